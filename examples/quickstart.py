"""A few symbols fed candle by candle and queried; prints each response."""

import json
from typing import Any

from korvel_zurado import Zurado

spec = {
    "features": [
        {"kind": "price", "field": "close"},
        {"kind": "price", "field": "volume"},
        {"kind": "indicator", "name": "Sma", "params": [3]},
    ],
    "symbols": ["BTC", "ETH", "SOL"],
}
z = Zurado(json.dumps(spec))


def send(command: dict[str, Any]) -> None:
    text = json.dumps(command, separators=(",", ":"))
    print(">", text)
    print("<", z.command(text))


closes = {"BTC": [100.0, 101.5, 103.0, 102.0], "ETH": [50.0, 49.0, 51.5], "SOL": [20.0, 21.0]}
for symbol, series in closes.items():
    for t, close in enumerate(series):
        candle = {"time": 1_700_000_000_000 + 60_000 * t, "open": close, "high": close + 1,
                  "low": close - 1, "close": close, "volume": 10.0 + t}
        send({"cmd": "feed", "symbol": symbol, "candle": candle})

for symbol in closes:
    send({"cmd": "vector", "symbol": symbol})

# A batch of candles (array form: time, open, high, low, close, volume).
send({"cmd": "feed_batch", "symbol": "SOL", "candles": [[1_700_000_120_000, 22, 23, 21, 22.5, 12]]})
send({"cmd": "vector", "symbol": "SOL"})

# Errors come back in-band.
send({"cmd": "vector", "symbol": "DOGE"})
send({"cmd": "feed", "symbol": "BTC", "candle": [1, 2, 3]})
send({"cmd": "version"})
