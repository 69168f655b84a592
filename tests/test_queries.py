"""similar, anomaly and cluster over the ready symbols: hand-worked sets, and
random sets checked against the naive versions of the rules in naive.py."""

import itertools
import json
import math
import random

import pytest

import naive
from conftest import Driver, error

NORMALIZE = ["z_score", "min_max"]
METRIC = ["euclid", "cosine"]
THREE = [["price", "open"], ["price", "close"], ["price", "volume"]]


def driver(features, normalize="z_score", metric="euclid", seed=None):
    spec = {"features": features, "symbols": ["A"], "normalize": normalize, "metric": metric}
    if seed is not None:
        spec["seed"] = seed
    return Driver(spec)


def set_vectors(d, rows):
    """One step per symbol whose candle carries the vector as open, close and
    volume (one value: the close)."""
    for symbol, v in rows.items():
        o, c, vol = (v[0], v[0], 0) if len(v) == 1 else v
        assert d({"cmd": "feed", "symbol": symbol, "candle": [1, o, 0, 0, c, vol]}) == '{"ok":true}'


def similar(d, symbol, k):
    return json.loads(d({"cmd": "similar", "symbol": symbol, "k": k}))["neighbors"]


def anomalies(d):
    return json.loads(d({"cmd": "anomaly"}))["anomalies"]


def clusters(d, k):
    return json.loads(d({"cmd": "cluster", "k": k}))["clusters"]


def pairs(entries, name):
    return [(e["symbol"], e[name]) for e in entries]


# Raw values 1 and 2: z_score gives -1 and 1, min_max 0 and 1 (and under
# cosine the 0 is an all-zero vector, at distance 1 from everything).
@pytest.mark.parametrize("normalize,metric,expected", [
    ("z_score", "euclid", 2.0), ("z_score", "cosine", 2.0), ("min_max", "euclid", 1.0), ("min_max", "cosine", 1.0)])
def test_two_symbols_one_feature(normalize, metric, expected):
    d = driver([["price", "close"]], normalize, metric)
    set_vectors(d, {"B": [2], "A": [1]})
    assert d({"cmd": "anomaly"}) == (
        '{"anomalies":[{"symbol":"A","score":%r},{"symbol":"B","score":%r}]}' % (expected, expected))
    assert d({"cmd": "similar", "symbol": "B", "k": 1}) == (
        '{"neighbors":[{"symbol":"A","distance":%r}]}' % expected)
    centre = 0.0 if normalize == "z_score" else 0.5
    assert d({"cmd": "cluster", "k": 0}) == (
        '{"clusters":[{"centroid":[%r],"members":["A","B"]}]}' % centre)


def random_rows(rng, symbols):
    """Vectors with repeats, so that ties in distance and score occur."""
    pool = [rng.uniform(-50, 50) for _ in range(4)] + [0.0, 1.0]
    return {s: [rng.choice(pool) if rng.random() < 0.3 else rng.uniform(-100, 100) for _ in range(3)]
            for s in symbols}


SYMBOLS = ["a", "B", "\u00e9", "ab", "a\u0000", "Z", "zz", "m1", "m10", "m2", "q", "\u00e9a", "b"]


@pytest.mark.parametrize("normalize,metric,seed", list(itertools.product(NORMALIZE, METRIC, [24301, 7, 2 ** 64 - 1])))
def test_queries_follow_the_rules(normalize, metric, seed):
    rng = random.Random(seed)
    rows = random_rows(rng, SYMBOLS)
    d = driver(THREE, normalize, metric, seed)
    set_vectors(d, rows)
    symbols = sorted(rows, key=naive.key)
    vectors = [rows[s] for s in symbols]
    for query in symbols:
        for k in (0, 1, 5, 12, 100):
            assert pairs(similar(d, query, k), "distance") == naive.similar(symbols, vectors, query, k,
                                                                            normalize, metric)
    assert pairs(anomalies(d), "score") == naive.anomaly(symbols, vectors, normalize, metric)
    for k in (0, 1, 2, 3, 5, 13, 40):
        assert clusters(d, k) == naive.cluster(symbols, vectors, k, normalize, metric, seed), k


def test_distances_equal_after_rounding_are_ordered_by_symbol():
    # min_max with the range 0..1 keeps the raw values. y is at
    # 0.30000000000000004 and x at 0.300000002: both round to 0.3.
    d = driver([["price", "close"]], "min_max", "euclid")
    set_vectors(d, {"lo": [0], "hi": [1], "q": [0.5], "y": [0.8], "x": [0.2 - 2e-9], "w": [0.5 + 3e-8]})
    assert d({"cmd": "similar", "symbol": "q", "k": 3}) == (
        '{"neighbors":[{"symbol":"w","distance":3.0000000000000004e-8},{"symbol":"x","distance":0.3},'
        '{"symbol":"y","distance":0.3}]}')


def test_k_and_the_ready_count():
    d = driver([["price", "close"]])
    set_vectors(d, {"A": [1]})
    assert d({"cmd": "similar", "symbol": "A", "k": 5}) == '{"neighbors":[]}'
    assert d({"cmd": "anomaly"}) == '{"anomalies":[{"symbol":"A","score":0.0}]}'
    assert d({"cmd": "cluster", "k": 5}) == '{"clusters":[{"centroid":[0.0],"members":["A"]}]}'
    set_vectors(d, {"B": [2], "C": [4]})
    assert d({"cmd": "similar", "symbol": "A", "k": 0}) == '{"neighbors":[]}'
    assert [n["symbol"] for n in similar(d, "A", 18446744073709551615)] == ["B", "C"]
    assert [n["symbol"] for n in similar(d, "A", 1)] == ["B"]


def test_no_ready_symbol():
    d = Driver({"features": [["price", "close"], ["indicator", "Sma", [3]]], "symbols": ["A"]})
    assert d('{"cmd":"anomaly"}') == '{"anomalies":[]}'
    assert d('{"cmd":"cluster","k":0}') == '{"clusters":[]}'
    d.feed("A", 1, 2)  # has state, not ready
    assert d('{"cmd":"anomaly"}') == '{"anomalies":[]}'
    assert d('{"cmd":"cluster","k":2}') == '{"clusters":[]}'
    assert error(d, {"cmd": "similar", "symbol": "A", "k": 1}) == "unknown symbol: A"


def test_only_ready_symbols_take_part():
    d = Driver({"features": [["price", "close"], ["indicator", "Sma", [3]]], "symbols": ["A"],
                "metric": "euclid"})
    d.feed("A", 1, 2, 3)
    d.feed("C", 5, 6, 7)
    d.feed("B", 9, 9)  # two steps of the three the average needs
    d.feed("D", 2, 2, 2)
    assert error(d, {"cmd": "similar", "symbol": "B", "k": 3}) == "unknown symbol: B"
    assert error(d, {"cmd": "similar", "symbol": "E", "k": 3}) == "unknown symbol: E"
    assert [n["symbol"] for n in similar(d, "A", 9)] == ["D", "C"]
    assert sorted(a["symbol"] for a in anomalies(d)) == ["A", "C", "D"]
    assert [c["members"] for c in clusters(d, 0)] == [["A", "C", "D"]]
    # The values are normalised over A, C, D only: closes 3, 7, 2 and
    # averages 2, 6, 2.
    vectors = [[3, 2], [7, 6], [2, 2]]
    assert pairs(anomalies(d), "score") == naive.anomaly(["A", "C", "D"], vectors, "z_score", "euclid")


@pytest.mark.parametrize("metric,distance", [("euclid", 0.0), ("cosine", 1.0)])
def test_identical_vectors(metric, distance):
    for normalize in NORMALIZE:
        d = driver(THREE, normalize, metric)
        set_vectors(d, {s: [3, -1, 7] for s in "EDCBA"})
        assert {n["distance"] for n in similar(d, "C", 9)} == {distance}
        assert pairs(anomalies(d), "score") == [(s, distance) for s in "ABCDE"]
        # Every weight is 0 under euclid: the seeding falls back to the first
        # point each time. Under cosine every distance is 1: drawn seeding,
        # ties to the first centroid.
        assert clusters(d, 3) == [{"centroid": [0.0, 0.0, 0.0], "members": list("ABCDE")}]


def test_each_symbol_its_own_cluster():
    # min_max per dimension: open 0..4, close 0..3, volume 0..3.
    d = driver(THREE, "min_max", "euclid")
    set_vectors(d, {"C": [0, 1, 2], "A": [4, 0, 2], "B": [1, 1, 0], "D": [2, 3, 3]})
    assert clusters(d, 4) == [
        {"centroid": [1.0, 0.0, 0.66666667], "members": ["A"]},
        {"centroid": [0.25, 0.33333333, 0.0], "members": ["B"]},
        {"centroid": [0.0, 0.33333333, 0.66666667], "members": ["C"]},
        {"centroid": [0.5, 1.0, 1.0], "members": ["D"]},
    ]
    assert d({"cmd": "cluster", "k": 4}) == d({"cmd": "cluster", "k": 9})
    # The same command twice gives the same text.
    assert d({"cmd": "cluster", "k": 2}) == d({"cmd": "cluster", "k": 2})


def test_the_seed_only_matters_when_seeding_draws():
    rows = random_rows(random.Random(5), SYMBOLS)
    texts = {}
    for seed in (1, 2, 3, 4, 24301):
        d = driver(THREE, "z_score", "euclid", seed)
        set_vectors(d, rows)
        texts[seed] = (d({"cmd": "cluster", "k": 0}), d({"cmd": "cluster", "k": 1}), d({"cmd": "cluster", "k": 4}))
    assert len({t[0] for t in texts.values()}) == 1
    assert len({t[1] for t in texts.values()}) == 1
    assert len({t[2] for t in texts.values()}) > 1


# Raw values near the largest double make min_max overflow: the range is
# infinite, the largest value normalises to NaN and the others to 0, so the
# distances to that symbol are NaN.
HUGE = 1.7e308


def nan_set(count):
    """A driver holding lo, hi and `count` more symbols, with the symbols in
    order and their raw vectors."""
    rows = {"lo": [-HUGE, 0, 1], "hi": [HUGE, 0, 2]}
    rng = random.Random(count)
    for i in range(count):
        rows["s%02d" % i] = [0, 0, round(rng.uniform(-5, 5), 1)]
    d = driver(THREE, "min_max", "euclid")
    set_vectors(d, rows)
    symbols = sorted(rows)
    return d, symbols, [rows[s] for s in symbols]


def test_nan_distances_in_short_lists_follow_the_insertion_order():
    d, symbols, vectors = nan_set(6)
    for query in symbols:
        got = similar(d, query, 30)
        want = naive.similar(symbols, vectors, query, 30, "min_max", "euclid")
        assert [n["symbol"] for n in got] == [s for s, _ in want]
        for n, (_, w) in zip(got, want):
            assert (n["distance"] is None) == math.isnan(w)
    hi = [n for n in similar(d, "lo", 30) if n["symbol"] == "hi"]
    assert hi == [{"symbol": "hi", "distance": None}]
    assert d({"cmd": "similar", "symbol": "hi", "k": 2}) == (
        '{"neighbors":[{"symbol":"lo","distance":null},{"symbol":"s00","distance":null}]}')
    # hi has no numeric distance: its score is 0.
    assert {"symbol": "hi", "score": 0.0} in anomalies(d)


def test_nan_distances_in_long_lists_come_last():
    d, symbols, vectors = nan_set(25)
    got = similar(d, "s03", 100)
    assert got[-1] == {"symbol": "hi", "distance": None}
    want = [e for e in naive.similar(symbols, vectors, "s03", 100, "min_max", "euclid") if e[0] != "hi"]
    assert pairs(got[:-1], "distance") == want
    assert [n["symbol"] for n in similar(d, "hi", 100)] == [s for s in symbols if s != "hi"]
    assert len(clusters(d, 3)) >= 1  # NaN coordinates do not upset the clustering
