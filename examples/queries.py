"""The queries on a few hundred symbols: "build" replays a day of hourly candles for
300 symbols in three families that drift up, sideways and down, then "similar" finds a
symbol's nearest neighbours, "cluster" groups the symbols by k-means and "anomaly" ranks
them by the distance to their nearest neighbour.

All three work on the ready symbols, each feature normalised across them by the spec's
"normalize" and measured by its "metric" (see the README's "Queries").
"""

import json
import random

from korvel_zurado import Zurado

from common import send  # examples/common.py

HOUR_MS = 3_600_000

spec = {
    "features": [
        {"kind": "indicator", "name": "Roc", "params": [12]},
        {"kind": "indicator", "name": "Rsi", "params": [14]},
        {"kind": "indicator", "name": "StdDev", "params": [20]},
    ],
    "symbols": ["S000"],  # symbols need not be listed to be built or fed
    "normalize": "z_score",
    "metric": "euclid",
    "seed": 24301,
}
z = Zurado(json.dumps(spec))



def history(rng: random.Random, drift: float, steps: int = 24) -> list[list[float]]:
    candles = []
    close = 100.0
    for i in range(steps):
        open_ = close
        close = close * (1 + drift + rng.gauss(0, 0.004))
        high, low = max(open_, close) * 1.001, min(open_, close) * 0.999
        candles.append([i * HOUR_MS, open_, high, low, close, 1000.0])
    return candles


rng = random.Random(11)
drifts = {"up": 0.003, "flat": 0.0, "down": -0.003}
data = {}
family_of = {}
for n in range(300):
    family = list(drifts)[n % 3]
    symbol = f"S{n:03d}"
    data[symbol] = history(rng, drifts[family])
    family_of[symbol] = family
# One symbol that behaves like no other.
data["ODD"] = history(rng, 0.02)
family_of["ODD"] = "odd"

send(z, {"cmd": "build", "data": data})

neighbors = send(z, {"cmd": "similar", "symbol": "S000", "k": 5})["neighbors"]
print("nearest to S000 (" + family_of["S000"] + "):")
for n in neighbors:
    print(f"  {n['symbol']} ({family_of[n['symbol']]}) at {n['distance']}")

clusters = send(z, {"cmd": "cluster", "k": 4})["clusters"]
print("clusters:")
for c in clusters:
    families: dict[str, int] = {}
    for member in c["members"]:
        families[family_of[member]] = families.get(family_of[member], 0) + 1
    print(f"  {len(c['members'])} symbols, centroid {c['centroid']}, families {families}")

anomalies = send(z, {"cmd": "anomaly"})["anomalies"]
print("most anomalous:", ", ".join(f"{a['symbol']} ({a['score']})" for a in anomalies[:3]))
