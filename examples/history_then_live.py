"""History first, then live: "build" replays a few days of hourly candles for three
symbols at once, then "feed" pushes each new candle as it arrives, and "vector" reads
the features, named outputs among them.

The features: the close; Bollinger bands read three ways (without a field the kind
gives its upper band, the other lines are named outputs); the ADX, which `Adx` gives
only as the output "adx" (its value is +DI); and MACD's histogram. See docs/kinds.md for
every kind's parameters and outputs.
"""

import json
import random

from korvel_zurado import Zurado

from common import send  # examples/common.py

HOUR_MS = 3_600_000
START_MS = 1_700_000_000_000

spec = {
    "features": [
        {"kind": "price", "field": "close"},
        {"kind": "indicator", "name": "BollingerBands", "params": [20, 2]},
        {"kind": "indicator", "name": "BollingerBands", "params": [20, 2], "field": "middle"},
        {"kind": "indicator", "name": "BollingerBands", "params": [20, 2], "field": "lower"},
        {"kind": "indicator", "name": "Adx", "params": [14], "field": "adx"},
        {"kind": "indicator", "name": "MacdIndicator", "params": [12, 26, 9], "field": "histogram"},
    ],
    "symbols": ["BTC", "ETH", "SOL"],
}
z = Zurado(json.dumps(spec))



def walk(rng: random.Random, start: float, steps: int, first_step: int) -> list[list[float]]:
    """Hourly candles [time, open, high, low, close, volume] of a random walk."""
    candles = []
    close = start
    for i in range(first_step, first_step + steps):
        open_ = close
        close = max(0.01, close * (1 + rng.gauss(0, 0.01)))
        high = max(open_, close) * (1 + rng.random() * 0.004)
        low = min(open_, close) * (1 - rng.random() * 0.004)
        # time is an integer number of milliseconds; a float time is refused
        candles.append([START_MS + i * HOUR_MS, open_, high, low, close, rng.uniform(50, 150)])
    return candles


rng = random.Random(7)
starts = {"BTC": 37_000.0, "ETH": 2_000.0, "SOL": 60.0}
history = {symbol: walk(rng, price, 120, 0) for symbol, price in starts.items()}

send(z, {"cmd": "build", "data": history})
print("after the history of", len(history["BTC"]), "candles per symbol:")
for symbol in starts:
    vector = send(z, {"cmd": "vector", "symbol": symbol})
    print(" ", symbol, "ready" if vector["ready"] else "not ready", dict(zip(vector["keys"], vector["values"])))

# Live: each new candle continues its symbol's history.
for step in range(3):
    for symbol in starts:
        last_close = history[symbol][-1][4]
        candle = walk(rng, last_close, 1, len(history[symbol]))[0]
        history[symbol].append(candle)
        send(z, {"cmd": "feed", "symbol": symbol, "candle": candle})
    vector = send(z, {"cmd": "vector", "symbol": "BTC"})
    values = dict(zip(vector["keys"], vector["values"]))
    print(f"live step {step + 1}: BTC close {values['price.close']}, "
          f"bands {values['BollingerBands(20,2).lower']} .. {values['BollingerBands(20,2)']}, "
          f"ADX {values['Adx(14).adx']}, MACD histogram {values['MacdIndicator(12,26,9).histogram']}")
