"""Side inputs: kinds that read more than candles, fed step by step and then built.

Each kind reads one input (docs/kinds.md says which): `Beta` the reference series,
`CumulativeVolumeDelta` the trades, `OrderBookImbalanceTop1` the order book,
`EffectiveSpread` the trades and the book, `FundingRate` and `LiquidationFeatures` the
derivatives ticks, `AdvanceDecline` the market cross-section. A step that lacks an input
some feature needs is refused, so every step here carries all five.

In "feed" a step's side inputs sit in "feeds"; in "build" each is a list as long as the
candles: "reference" (candles whose closes are the series), "derivs", "books", "trades"
(one list of trades per step) and "sections".
"""

import json
import random
from typing import Any

from korvel_zurado import Zurado

from common import send  # examples/common.py

MINUTE_MS = 60_000

spec = {
    "features": [
        {"kind": "price", "field": "close"},
        {"kind": "indicator", "name": "Beta", "params": [20]},
        {"kind": "indicator", "name": "CumulativeVolumeDelta"},
        {"kind": "indicator", "name": "OrderBookImbalanceTop1"},
        {"kind": "indicator", "name": "EffectiveSpread"},
        {"kind": "indicator", "name": "FundingRate"},
        {"kind": "indicator", "name": "LiquidationFeatures", "field": "imbalance"},
        {"kind": "indicator", "name": "AdvanceDecline"},
    ],
    "symbols": ["BTC", "ETH"],
}
z = Zurado(json.dumps(spec))



def market(rng: random.Random, steps: int) -> list[dict[str, Any]]:
    """One step per minute: a candle, the reference value and candle, a derivatives
    tick, an order book, the minute's trades and a cross-section of ten markets."""
    out = []
    close, reference = 100.0, 50.0
    for i in range(steps):
        time = i * MINUTE_MS
        open_ = close
        close *= 1 + rng.gauss(0, 0.002)
        reference *= 1 + rng.gauss(0, 0.002)
        high, low = max(open_, close) * 1.0005, min(open_, close) * 0.9995
        spread = close * 0.0002
        out.append({
            "candle": [time, open_, high, low, close, rng.uniform(5, 15)],
            "reference": reference,
            "reference_candle": [time, reference, reference, reference, reference, 0],
            "deriv": {
                "funding_rate": rng.uniform(-0.0001, 0.0003), "mark_price": close * 1.0001,
                "index_price": close, "futures_price": close * 1.0008,
                "open_interest": 1e6 + 1e4 * i, "long_size": rng.uniform(400, 600),
                "short_size": rng.uniform(400, 600), "taker_buy_volume": rng.uniform(0, 30),
                "taker_sell_volume": rng.uniform(0, 30), "long_liquidation": rng.uniform(0, 2),
                "short_liquidation": rng.uniform(0, 2), "timestamp": time,
            },
            "orderbook": {
                "bids": [[close - spread * k, rng.uniform(1, 5)] for k in (1, 2, 3)],
                "asks": [[close + spread * k, rng.uniform(1, 5)] for k in (1, 2, 3)],
            },
            "trades": [{"price": rng.uniform(low, high), "size": rng.uniform(0.1, 2),
                        "side": rng.choice(["buy", "sell"]), "timestamp": time + k}
                       for k in range(rng.randint(1, 4))],
            "cross_section": {"members": [{"change": rng.gauss(0, 0.01), "volume": rng.uniform(10, 100),
                                           "new_high": rng.random() < 0.1, "new_low": rng.random() < 0.1}
                                          for _ in range(10)],
                              "timestamp": time},
        })
    return out


rng = random.Random(3)
steps = {"BTC": market(rng, 40), "ETH": market(rng, 40)}

# Step by step: one "feed" per symbol and minute, with the step's side inputs.
for i in range(40):
    for symbol, series in steps.items():
        s = series[i]
        send(z, {"cmd": "feed", "symbol": symbol, "candle": s["candle"],
              "feeds": {"reference": s["reference"], "deriv": s["deriv"], "orderbook": s["orderbook"],
                        "trades": s["trades"], "cross_section": s["cross_section"]}})
fed = {symbol: send(z, {"cmd": "vector", "symbol": symbol}) for symbol in steps}
print("fed:", json.dumps(dict(zip(fed["BTC"]["keys"], fed["BTC"]["values"]))))

# The same market as whole histories: "build" replays both symbols from scratch.
data = {
    symbol: {
        "candles": [s["candle"] for s in series],
        "reference": [s["reference_candle"] for s in series],
        "derivs": [s["deriv"] for s in series],
        "books": [s["orderbook"] for s in series],
        "trades": [s["trades"] for s in series],
        "sections": [s["cross_section"] for s in series],
    }
    for symbol, series in steps.items()
}
send(z, {"cmd": "build", "data": data})
built = {symbol: send(z, {"cmd": "vector", "symbol": symbol}) for symbol in steps}
print("built:", json.dumps(dict(zip(built["BTC"]["keys"], built["BTC"]["values"]))))
print("feeding and building agree:", fed == built)

# A step without the trades that CumulativeVolumeDelta reads is refused and changes nothing.
s = steps["BTC"][0]
answer = z.command(json.dumps({"cmd": "feed", "symbol": "BTC", "candle": s["candle"],
                               "feeds": {"reference": s["reference"], "deriv": s["deriv"],
                                         "orderbook": s["orderbook"], "cross_section": s["cross_section"]}}))
print("without trades:", answer)
