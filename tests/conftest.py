import json

import pytest

from korvel_zurado import Zurado

PRICE_SPEC = {"features": [{"kind": "price", "field": "close"}, {"kind": "price", "field": "volume"}],
              "symbols": ["AAA"]}
SMA_SPEC = {"features": [{"kind": "price", "field": "close"},
                         {"kind": "indicator", "name": "Sma", "params": [3]}],
            "symbols": ["AAA", "BBB"]}


def text(value):
    """A command or spec given as a Python value becomes compact JSON text."""
    return value if isinstance(value, str) else json.dumps(value, separators=(",", ":"))


def error(d, command):
    """The text of the in-band error a command answers with."""
    response = d(command)
    parsed = json.loads(response)
    assert list(parsed) == ["error", "ok"] and parsed["ok"] is False, response
    return parsed["error"]


def candle(t, close, volume=None):
    c = {"time": t, "open": close, "high": close + 1, "low": close - 1, "close": close}
    if volume is not None:
        c["volume"] = volume
    return c


class Driver:
    """A Zurado with a shorter way to send commands."""

    def __init__(self, spec):
        self.z = Zurado(text(spec))

    def __call__(self, command):
        return self.z.command(text(command))

    def feed(self, symbol, *closes):
        for i, close in enumerate(closes):
            assert self({"cmd": "feed", "symbol": symbol, "candle": candle(i, close)}) == '{"ok":true}'

    def vector(self, symbol):
        return self({"cmd": "vector", "symbol": symbol})


@pytest.fixture
def price():
    return Driver(PRICE_SPEC)


@pytest.fixture
def sma():
    return Driver(SMA_SPEC)
