"""How fast the engine is. Run after `pip install .`:

    python3 bench/bench.py [--runs 5]

Every figure is the median of --runs runs. "build" runs in child processes,
one per worker count, the count set by KORVEL_ZURADO_NUM_THREADS. The reading
of "data" is timed as a build whose last symbol fails the length check: all
of "data" has been read and every other symbol checked by then, and nothing
is replayed; the replay (with the swap of the state) is the rest of a full
build. The reading and the replay apart, in one process and by worker count,
are timed by the C++ program zurado_replay_bench, built with the C++ tests."""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

from korvel_zurado import Zurado

PRICE_2 = [["price", "close"], ["price", "volume"]]
# Ten features on prices: the five candle fields and five averages.
PRICE_10 = [["price", f] for f in ("open", "high", "low", "close", "volume")] + [
    ["indicator", "Sma", [5]], ["indicator", "Sma", [20]], ["indicator", "Ema", [12]], ["indicator", "Ema", [26]],
    ["indicator", "BollingerBands", [20, 2], "upper"]]
# Sixteen features for the queries.
QUERY_16 = [["price", f] for f in ("open", "high", "low", "close", "volume")] + [
    ["indicator", "Sma", [n]] for n in range(2, 8)] + [["indicator", "Ema", [n]] for n in range(2, 7)]


def spec(features):
    return json.dumps({"features": features, "symbols": ["S0000"]}, separators=(",", ":"))


def candles(rng, n, start=100.0):
    out, p = [], start
    for i in range(n):
        o, p = p, round(p * (1 + rng.gauss(0, 0.01)), 4)
        out.append([1_700_000_000_000 + i * 60_000, o, round(max(o, p) * 1.001, 4), round(min(o, p) * 0.999, 4), p,
                    round(rng.uniform(10, 1000), 3)])
    return out


def median_of(runs, work):
    return statistics.median(work() for _ in range(runs))


def timed(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def bench_feed(features, runs, count=20_000):
    z = Zurado(spec(features))
    rng = random.Random(1)
    texts = [json.dumps({"cmd": "feed", "symbol": "S%d" % (i % 10), "candle": c}, separators=(",", ":"))
             for i, c in enumerate(candles(rng, count))]
    assert all(z.command(t) == '{"ok":true}' for t in texts)

    def run():
        return count / timed(lambda: [z.command(t) for t in texts])
    return median_of(runs, run)


def build_child(path, features, runs):
    """In a child process: times of a full build and of the reading alone."""
    with open(path) as f:
        full, failing = f.read().split("\n")
    z = Zurado(spec(features))
    assert z.command(full) == '{"ok":true}'  # starts the pool
    build = median_of(runs, lambda: timed(lambda: z.command(full)))
    reading = median_of(runs, lambda: timed(lambda: z.command(failing)))
    assert json.loads(z.command(failing))["ok"] is False
    print(json.dumps({"build": build, "reading": reading}))


def bench_build(features, runs, path, workers):
    env = dict(os.environ, KORVEL_ZURADO_NUM_THREADS=str(workers))
    done = subprocess.run([sys.executable, __file__, "--child", path, "--features", json.dumps(features),
                           "--runs", str(runs)], env=env, capture_output=True, text=True, check=True)
    return json.loads(done.stdout)


def build_texts(symbols, steps):
    rng = random.Random(2)
    data = {"S%04d" % i: candles(rng, steps, 50.0 + i) for i in range(symbols)}
    full = json.dumps({"cmd": "build", "data": data}, separators=(",", ":"))
    # "zzzz" sorts after every "S" symbol and fails the length check.
    data["zzzz"] = {"candles": [data["S0000"][0]], "derivs": []}
    failing = json.dumps({"cmd": "build", "data": data}, separators=(",", ":"))
    return full, failing


def bench_queries(runs, symbols=2000):
    z = Zurado(json.dumps({"features": QUERY_16, "symbols": ["S0000"], "metric": "euclid"}))
    rng = random.Random(3)
    data = {"S%04d" % i: candles(rng, 20, 10.0 + i % 97) for i in range(symbols)}
    assert z.command(json.dumps({"cmd": "build", "data": data})) == '{"ok":true}'
    assert len(json.loads(z.command('{"cmd":"anomaly"}'))["anomalies"]) == symbols
    queries = [json.dumps({"cmd": "similar", "symbol": "S%04d" % (i * 37 % symbols), "k": 10}) for i in range(20)]
    similar = median_of(runs, lambda: timed(lambda: [z.command(q) for q in queries]) / len(queries))
    anomaly = median_of(runs, lambda: timed(lambda: z.command('{"cmd":"anomaly"}')))
    cluster = median_of(runs, lambda: timed(lambda: z.command('{"cmd":"cluster","k":8}')))
    return similar, anomaly, cluster


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--child")
    parser.add_argument("--features")
    args = parser.parse_args()
    if args.child:
        build_child(args.child, json.loads(args.features), args.runs)
        return

    runs = args.runs
    print("median of %d runs each\n" % runs)
    print("feed, 2 price features:          %9.0f round trips/s" % bench_feed(PRICE_2, runs))
    print("feed, 10 features on prices:     %9.0f round trips/s" % bench_feed(PRICE_10, runs))

    symbols, steps = 500, 2000
    full, failing = build_texts(symbols, steps)
    workers = len(os.sched_getaffinity(0))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "build.txt")
        with open(path, "w") as f:
            f.write(full + "\n" + failing)
        for name, features in (("2 price features", PRICE_2), ("10 features on prices", PRICE_10)):
            print("\nbuild, %d symbols x %d candles, %s (%.1f MB of JSON):" % (symbols, steps, name, len(full) / 1e6))
            results = {n: bench_build(features, runs, path, n) for n in (1, workers)}
            for n, r in results.items():
                replay = r["build"] - r["reading"]
                print("  %2d worker%s: %10.0f candles/s   whole build %.3f s = reading %.3f s (%.0f MB/s) + "
                      "replay and swap %.3f s" % (n, " " if n == 1 else "s", symbols * steps / r["build"], r["build"],
                                         r["reading"], len(full) / 1e6 / r["reading"], replay))
            one, all_ = results[1], results[workers]
            print("  speed-up of the whole build with %d workers: %.2f" % (workers, one["build"] / all_["build"]))

    similar, anomaly, cluster = bench_queries(runs)
    print("\nqueries over 2000 ready symbols with 16 features:")
    print("  similar, k = 10:  %7.2f ms" % (similar * 1e3))
    print("  anomaly:          %7.2f ms" % (anomaly * 1e3))
    print("  cluster, k = 8:   %7.2f ms" % (cluster * 1e3))


if __name__ == "__main__":
    main()
