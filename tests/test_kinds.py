"""Every kind's vector cases and error rows, driven through Zurado.

The indicator library's vector files hold hand-worked cases per kind. Here each
case becomes a spec (the kind itself plus one feature per named output it
checks), its bars are fed one by one with their side inputs, and the final
"vector" must show the latest value each feature was given, rounded to the
response grid; a bar without the side input the kind reads is refused with the
engine's missing-feed error. A case whose side inputs are there at every bar is
also replayed by "build" from the series form, which must agree. Each error row
must reach Python whole, nested in the constructor's message.
"""

import json
import math
from pathlib import Path

import pytest

from korvel_zurado import Zurado

LIBRARY_TESTS = Path(__file__).resolve().parent.parent / "indicator-library" / "tests"
VECTORS = LIBRARY_TESTS / "vectors"
BAR_MILLIS = 60_000

# The feed a kind's input needs, in the words of the missing-feed error.
FEED_WORD = {"Reference": "reference", "Trade": "trades", "OrderBook": "books",
             "Tick": "trades and books", "Derivatives": "derivs", "CrossSection": "sections"}


def kind_inputs():
    """Every kind's input, from the kind table's data."""
    inputs = {}
    for line in (LIBRARY_TESTS / "data" / "all_kinds.tsv").read_text().splitlines():
        if line and not line.startswith("#"):
            name, input_kind = line.split("\t")[:2]
            inputs[name] = input_kind
    return inputs


INPUTS = kind_inputs()


def number(word):
    return {"nan": math.nan, "inf": math.inf, "-inf": -math.inf}.get(word) or float(word)


def maybe(word):
    return None if word == "-" else number(word)


def bar_groups(rest):
    """The entries of a per-bar side-input key: None for "-", else the words."""
    groups = [g.split() for g in rest.split(",") if g.split()]
    return [None if g == ["-"] else g for g in groups]


def read_deriv(words):
    if len(words) != 11:
        raise ValueError("a derivatives tick is eleven numbers")
    return [number(w) for w in words]


def read_book(words):
    slash = words.index("/")
    bids, asks = words[:slash], words[slash + 1:]
    return {"bids": [[number(p), number(q)] for p, q in zip(bids[::2], bids[1::2])],
            "asks": [[number(p), number(q)] for p, q in zip(asks[::2], asks[1::2])]}


def read_trades(words):
    return [[number(words[k]), number(words[k + 1]), words[k + 2]] for k in range(0, len(words), 3)]


def read_section(words):
    return [[number(words[k]), number(words[k + 1]), number(words[k + 2]) != 0, number(words[k + 3]) != 0]
            for k in range(0, len(words), 4)]


SIDE_READERS = {"deriv": read_deriv, "book": read_book, "trades": read_trades, "section": read_section}


def parse(path):
    """The cases and error rows of one vector file (see the folder's README)."""
    cases, errors, case = [], [], None
    for line_no, line in enumerate(path.read_text().splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        key, _, rest = stripped.partition(" ")
        words = rest.split()
        where = f"{path.name}:{line_no}"
        if key == "error":
            head, _, message = rest.partition(" => ")
            kind, *params = head.split()
            errors.append((where, kind, [number(p) for p in params], message))
            continue
        if key == "case":
            case = {"where": where, "kind": words[0], "params": [number(p) for p in words[1:]],
                    "bars": [], "reference": [], "value": [], "outputs": {},
                    "deriv": [], "book": [], "trades": [], "section": []}
            cases.append(case)
        elif key == "close":
            for w in words:
                c = number(w)
                case["bars"].append([len(case["bars"]) * BAR_MILLIS, c, c, c, c, 0.0])
        elif key == "bars":
            for group in rest.split(","):
                if group.split():
                    o, h, l, c, v = (number(w) for w in group.split())
                    case["bars"].append([len(case["bars"]) * BAR_MILLIS, o, h, l, c, v])
        elif key == "time":
            start = len(case["bars"]) - len(words)
            for i, w in enumerate(words):
                case["bars"][start + i][0] = int(w)
        elif key == "reference":
            case["reference"] += [maybe(w) for w in words]
        elif key in SIDE_READERS:
            read = SIDE_READERS[key]
            case[key] += [None if g is None else read(g) for g in bar_groups(rest)]
        elif key == "value":
            case["value"] += [maybe(w) for w in words]
        elif key == "out":
            case["outputs"].setdefault(words[0], []).extend(maybe(w) for w in words[1:])
        elif key not in ("source", "tol", "events"):
            raise ValueError(f"{where}: unknown key {key!r}")
        if key == "tol":
            case["tol"] = number(words[0])
    return cases, errors


FILES = sorted(VECTORS.glob("*.vec"))
CASES = [c for f in FILES for c in parse(f)[0]]
ERRORS = [e for f in FILES for e in parse(f)[1]]


def grid(x):
    """The response grid: round(x / 1e-8) * 1e-8, halves away from zero, -0 as 0."""
    q = x / 1e-8
    if not math.isfinite(q):
        return q
    a = abs(q)
    r = math.floor(a)
    if a - r >= 0.5:
        r += 1
    v = math.copysign(r, q) * 1e-8
    return 0.0 if v == 0 else v


def label(kind, params):
    return f"{kind}({','.join(format_param(p) for p in params)})"


def format_param(p):
    # Shortest decimal without exponent, as labels print parameters.
    text = repr(float(p))
    if "e" in text or "E" in text:
        mantissa, exponent = text.lower().split("e")
        digits = mantissa.replace(".", "").lstrip("-")
        point = (mantissa.lstrip("-").find(".") if "." in mantissa else len(mantissa.lstrip("-"))) + int(exponent)
        if point <= 0:
            text = "0." + "0" * (-point) + digits
        else:
            text = digits + "0" * (point - len(digits)) if point >= len(digits) else digits[:point] + "." + digits[point:]
        text = ("-" if p < 0 else "") + text
    if text.endswith(".0"):
        text = text[:-2]
    return text


def latest(series):
    """What the engine keeps for a feature: the last value given, if any."""
    given = [v for v in series if v is not None]
    return given[-1] if given else None


def side_values(case):
    """Every number a case's side inputs carry."""
    out = [r for r in case["reference"] if r is not None]
    out += [x for tick in case["deriv"] if tick for x in tick]
    for book in case["book"]:
        if book:
            out += [x for level in book["bids"] + book["asks"] for x in level]
    out += [x for trades in case["trades"] if trades for t in trades for x in t[:2]]
    out += [x for section in case["section"] if section for m in section for x in m[:2]]
    return out


def step_feeds(case, i):
    """The "feeds" member of bar i: the side inputs the case gives there."""
    t = case["bars"][i][0]
    feeds = {}
    if case["reference"] and case["reference"][i] is not None:
        feeds["reference"] = case["reference"][i]
    if case["deriv"] and case["deriv"][i] is not None:
        feeds["deriv"] = case["deriv"][i] + [t]
    if case["book"] and case["book"][i] is not None:
        feeds["orderbook"] = case["book"][i]
    if case["trades"] and case["trades"][i]:
        feeds["trades"] = [trade + [t] for trade in case["trades"][i]]
    if case["section"] and case["section"][i] is not None:
        feeds["cross_section"] = {"members": case["section"][i], "timestamp": t}
    return feeds


def has_needed_input(kind, feeds):
    """Whether a step carries the side input the kind reads."""
    word = FEED_WORD.get(INPUTS.get(kind, "Candle"))
    needed = {"reference": ["reference"], "trades": ["trades"], "books": ["orderbook"],
              "trades and books": ["trades", "orderbook"], "derivs": ["deriv"],
              "sections": ["cross_section"]}.get(word, [])
    return all(member in feeds for member in needed)


def missing_feed(kind):
    word = FEED_WORD[INPUTS[kind]]
    return json.dumps({"error": f"{kind} needs the {word} feed, which this build does not supply", "ok": False},
                      separators=(",", ":"))


def case_spec(case):
    features = [{"kind": "indicator", "name": case["kind"], "params": case["params"]}]
    features += [{"kind": "indicator", "name": case["kind"], "params": case["params"], "field": name}
                 for name in case["outputs"]]
    return json.dumps({"features": features, "symbols": ["S"]})


def build_series(case):
    """The case as one symbol's "build" series, when every bar carries every
    side input the case gives (the series form has no gaps); else None."""
    n = len(case["bars"])
    series = {"candles": case["bars"]}
    if case["reference"]:
        if any(r is None for r in case["reference"]):
            return None
        series["reference"] = [[bar[0], r, r, r, r, 0.0] for bar, r in zip(case["bars"], case["reference"])]
    for key, member in (("deriv", "derivs"), ("book", "books"), ("section", "sections")):
        if case[key]:
            if any(entry is None for entry in case[key]):
                return None
            series[member] = [step_feeds(case, i)[{"deriv": "deriv", "book": "orderbook",
                                                    "section": "cross_section"}[key]] for i in range(n)]
    if case["trades"]:
        if any(not trades for trades in case["trades"]):
            return None
        series["trades"] = [step_feeds(case, i)["trades"] for i in range(n)]
    return series


@pytest.mark.parametrize("case", CASES, ids=[f"{c['kind']}-{c['where']}" for c in CASES])
def test_case_through_engine(case):
    if any(not math.isfinite(p) for p in case["params"]):
        pytest.skip("JSON carries only finite parameters")
    if not all(math.isfinite(x) for bar in case["bars"] for x in bar[1:]):
        pytest.skip("JSON cannot carry a non-finite price; such cases are checked in C++")
    if not all(math.isfinite(x) for x in side_values(case)):
        pytest.skip("JSON cannot carry a non-finite side input; such cases are checked in C++")
    z = Zurado(case_spec(case))
    for i, bar in enumerate(case["bars"]):
        command = {"cmd": "feed", "symbol": "S", "candle": bar}
        feeds = step_feeds(case, i)
        if feeds:
            command["feeds"] = feeds
        response = z.command(json.dumps(command))
        if has_needed_input(case["kind"], feeds):
            assert response == '{"ok":true}'
        else:
            # The engine refuses the step before any kind sees it, as the kind
            # would refuse it: no value, nothing changed.
            assert response == missing_feed(case["kind"])
            assert case["value"][i] is None
    response = json.loads(z.command('{"cmd":"vector","symbol":"S"}'))
    base = label(case["kind"], case["params"])
    assert response["keys"] == [base] + [f"{base}.{name}" for name in case["outputs"]]
    series = build_series(case) if INPUTS.get(case["kind"], "Candle") != "Candle" else None
    if series is not None:
        built = Zurado(case_spec(case))
        assert built.command(json.dumps({"cmd": "build", "data": {"S": series}})) == '{"ok":true}'
        assert json.loads(built.command('{"cmd":"vector","symbol":"S"}')) == response
    expected = [latest(case["value"])] + [latest(series) for series in case["outputs"].values()]
    if any(v is None or not math.isfinite(v) for v in expected):
        assert response["ready"] is False or any(v is None for v in response["values"])
        return
    if not response["ready"]:
        # Ready also needs as many steps as the warm-up; the case may be shorter.
        return
    tol = case.get("tol", 0.0)
    for want, got in zip(expected, response["values"]):
        want = grid(want)
        if math.isinf(want):
            assert got is None
        elif tol == 0.0:
            assert got == want
        else:
            assert abs(got - want) <= max(tol * abs(want), 1.1e-8)


SIDE_KINDS = sorted({c["kind"] for c in CASES if INPUTS.get(c["kind"], "Candle") != "Candle"})


def first_params(kind):
    return next(c["params"] for c in CASES if c["kind"] == kind)


@pytest.mark.parametrize("kind", SIDE_KINDS)
def test_missing_side_input_is_refused(kind):
    """Without the side input its kind reads, "feed" refuses the step and
    "build" the whole request, with the kind and the feed named, and neither
    leaves state behind."""
    spec = json.dumps({"features": [{"kind": "indicator", "name": kind, "params": first_params(kind)}],
                       "symbols": ["S"]})
    z = Zurado(spec)
    bar = [0, 100.0, 101.0, 99.0, 100.5, 10.0]
    assert z.command(json.dumps({"cmd": "feed", "symbol": "S", "candle": bar})) == missing_feed(kind)
    assert z.command(json.dumps({"cmd": "build", "data": {"S": [bar]}})) == missing_feed(kind)
    assert z.command(json.dumps({"cmd": "build", "data": {"S": {"candles": [bar]}}})) == missing_feed(kind)
    assert json.loads(z.command('{"cmd":"vector","symbol":"S"}'))["error"] == "unknown symbol: S"
    if INPUTS[kind] == "Tick":
        # Trades alone, or a book alone, are not enough.
        trades = {"trades": [[100.5, 1.0, "buy"]]}
        book = {"orderbook": {"bids": [[100.0, 1.0]], "asks": [[101.0, 1.0]]}}
        for feeds in (trades, book):
            command = {"cmd": "feed", "symbol": "S", "candle": bar, "feeds": feeds}
            assert z.command(json.dumps(command)) == missing_feed(kind)


@pytest.mark.parametrize("row", ERRORS, ids=[f"{e[1]}-{e[0]}" for e in ERRORS])
def test_error_row_through_engine(row):
    where, kind, params, message = row
    if any(not math.isfinite(p) for p in params):
        pytest.skip("JSON carries only finite parameters")
    spec = {"features": [{"kind": "indicator", "name": kind, "params": params}], "symbols": ["S"]}
    with pytest.raises(ValueError) as caught:
        Zurado(json.dumps(spec))
    assert str(caught.value) == f"unknown indicator: {kind}: {message}"
