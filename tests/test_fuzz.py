"""Random and mutated command texts: a command never crashes, raises nothing,
answers one JSON object, and a failing one leaves the handle as it was."""

import json

from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

from conftest import SMA_SPEC, Driver, candle, text

COMMANDS = ["feed", "feed_batch", "build", "reset", "set_spec", "vector", "similar", "cluster", "anomaly",
            "version"]
MEMBERS = ["cmd", "symbol", "candle", "candles", "feeds", "k", "spec", "data", "time", "open", "high", "low",
           "close", "volume", "reference", "deriv", "orderbook", "trades", "cross_section", "features",
           "symbols", "normalize", "metric", "seed", "kind", "name", "params", "field", "price", "size", "side",
           "bids", "asks", "members", "change", "new_high"]

scalars = (st.none() | st.booleans() | st.integers(min_value=-2**70, max_value=2**70)
           | st.floats(allow_nan=False, allow_infinity=False) | st.sampled_from(["AAA", "BBB", "buy", "sell", "Sma",
                                                                                  "price", "close", "indicator"])
           | st.text(max_size=4))
values = st.recursive(scalars, lambda inner: st.lists(inner, max_size=6)
                      | st.dictionaries(st.sampled_from(MEMBERS) | st.text(max_size=3), inner, max_size=5),
                      max_leaves=20)
commands = st.builds(lambda cmd, members: text({"cmd": cmd, **members}), st.sampled_from(COMMANDS),
                     st.dictionaries(st.sampled_from(MEMBERS[1:]), values, max_size=4))

VALID = [
    text({"cmd": "feed", "symbol": "AAA", "candle": candle(9, 4),
          "feeds": {"reference": 1, "trades": [[100.5, 2, "buy"]], "orderbook": {"bids": [[99, 1]],
                                                                                 "asks": [[101, 1]]}}}),
    text({"cmd": "feed_batch", "symbol": "BBB", "candles": [candle(1, 2), [2, 4, 5, 3, 4]]}),
    text({"cmd": "set_spec", "spec": {"features": [["price", "close"], ["indicator", "Sma", [2], "x"]],
                                      "symbols": ["A"], "seed": 3, "normalize": {"min_max": None}}}),
    text({"cmd": "vector", "symbol": "AAA"}),
    text({"cmd": "similar", "symbol": "AAA", "k": 2}),
    text({"cmd": "cluster", "k": 2}),
    text({"cmd": "reset"}),
]
PIECES = list(' []{}",:0123456789-.eE\\/unltrfas') + ["null", "true", "\\u", "\\uD800", "1e400", "-0", '"cmd"']


@st.composite
def mutated(draw):
    s = draw(st.sampled_from(VALID))
    for _ in range(draw(st.integers(1, 4))):
        i = draw(st.integers(0, len(s)))
        op = draw(st.sampled_from(["delete", "insert", "replace"]))
        if op == "delete":
            s = s[:i] + s[i + draw(st.integers(1, 6)):]
        elif op == "insert":
            s = s[:i] + draw(st.sampled_from(PIECES)) + s[i:]
        else:
            s = s[:i] + draw(st.sampled_from(PIECES)) + s[i + 1:]
    return s


def fresh():
    d = Driver(SMA_SPEC)
    d.feed("AAA", 1, 2)  # one step short of ready
    d.feed("BBB", 1, 2, 3)
    return d


def probe(d, extra_symbols):
    """Responses that differ when the spec or any symbol's state differs."""
    out = []
    symbols = ["AAA", "BBB", ""] + extra_symbols
    for s in symbols:
        out.append(d.z.command(text({"cmd": "vector", "symbol": s})))
    for s in symbols:
        d.z.command(text({"cmd": "feed", "symbol": s, "candle": candle(100, 50)}))
        out.append(d.z.command(text({"cmd": "vector", "symbol": s})))
    return out


def symbols_in(command_text):
    try:
        value = json.loads(command_text)
    except ValueError:
        return []
    if isinstance(value, dict) and isinstance(value.get("symbol"), str):
        return [value["symbol"]]
    return []


@settings(max_examples=400, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(st.one_of(commands, mutated(), st.text(max_size=30)))
def test_random_commands(command_text):
    d = fresh()
    response = d.z.command(command_text)
    assert isinstance(response, str)
    parsed = json.loads(response)
    assert isinstance(parsed, dict)
    if "error" in parsed:
        assert list(parsed) == ["error", "ok"] and parsed["ok"] is False
        assert isinstance(parsed["error"], str) and parsed["error"]
        extra = symbols_in(command_text)
        assert probe(d, extra) == probe(fresh(), extra)
