"""build: reading "data", the checks in symbol order, the all-or-nothing
swap, the worker pool (its size, any worker count giving the same answers, a
forked child), and the same vectors whichever way the candles came."""

import json
import multiprocessing
import os
import random
import subprocess
import sys
import textwrap

import pytest

from conftest import Driver, error, text

OK = '{"ok":true}'
C = [1, 1, 2, 0.5, 1.5]
TICK = [0.001, 100, 100, 100, 5, 1, 1, 1, 1, 0, 0]
BOOK = {"bids": [[99, 1]], "asks": [[101, 1]]}
TRADE = [100, 1, "buy"]
SECTION = [[[0.5, 10]]]
UNTAGGED = "parse: data did not match any variant of untagged enum SymbolInput"


def build(d, data):
    return d({"cmd": "build", "data": data})


def steps(n, entry):
    return [entry] * n


@pytest.mark.parametrize("data", [
    {},
    {"ABC": []},
    {"ABC": [C, [2, 1, 2, 0.5, 1.5, 7]]},
    {"ABC": {"candles": []}},
    {"ABC": [[]]},
    {"ABC": {"candles": [C], "derivs": None, "other": [1, {"x": None}]}},
    {"ABC": [[C], None, [TICK]]},
    {"ABC": [[C], [C], [TICK], [BOOK], [[TRADE]], [SECTION]]},
    {"ABC": [[C], None, None, None, None, None]},
    {"ABC": {"candles": [C, C], "reference": [C, C], "derivs": [TICK, TICK], "books": [BOOK, BOOK],
             "trades": [[], [TRADE, TRADE]], "sections": [SECTION, SECTION]}},
    {"ABC": {"candles": [{"time": 1, "open": 1, "high": 2, "low": 0.5, "close": 1.5}],
             "trades": [[{"price": 1, "size": 1, "side": {"sell": None}}]]}},
    {"A": [C], "B": {"candles": [C]}, "C": [[C]]},
])
def test_data_accepted(price, data):
    assert build(price, data) == OK


@pytest.mark.parametrize("data,message", [
    (None, "parse: invalid type: null, expected a map"),
    ([], "parse: invalid type: sequence, expected a map"),
    (5, "parse: invalid type: integer `5`, expected a map"),
    ("x", 'parse: invalid type: string "x", expected a map'),
    (True, "parse: invalid type: boolean `true`, expected a map"),
    ({"ABC": {}}, UNTAGGED),
    ({"ABC": None}, UNTAGGED),
    ({"ABC": 5}, UNTAGGED),
    ({"ABC": [[1, 1, 2, 0.5]]}, UNTAGGED),
    ({"ABC": [C, [1, "x", 2, 0.5, 1.5]]}, UNTAGGED),
    ({"ABC": {"candles": None}}, UNTAGGED),
    ({"ABC": {"candles": [C], "derivs": 5}}, UNTAGGED),
    ({"ABC": {"candles": [C], "trades": [TRADE]}}, UNTAGGED),  # a list of trades per step
    ({"ABC": {"candles": [C], "books": [{"bids": []}]}}, UNTAGGED),
    ({"ABC": [None, [C]]}, UNTAGGED),
    ({"ABC": [[C], None, None, None, None, None, None]}, UNTAGGED),
    ({"A": [C], "B": [C, {}]}, UNTAGGED),
])
def test_data_refused(price, data, message):
    assert error(price, {"cmd": "build", "data": data}) == message


def entry_error(symbol, kind, reason):
    return "data: %s: malformed feed entry: invalid input data: invalid %s: %s" % (symbol, kind, reason)


BAD_TICK = [0.001, 0, 100, 100, 5, 1, 1, 1, 1, 0, 0]
BAD_TICK_TEXT = entry_error("X", "derivatives tick", "mark_price, index_price and futures_price must be finite and "
                                                     "positive")
NEGATIVE_TICK = [0.001, 100, 100, 100, 5, 1, 1, 1, 1, -1, 0]
BAD_BOOK = {"bids": [[101, 1]], "asks": [[100, 1]]}
BAD_BOOK_TEXT = entry_error("X", "order book", "order book must be uncrossed (best_bid < best_ask)")
BAD_SECTION = [[]]
BAD_SECTION_TEXT = entry_error("X", "cross-section", "cross-section must contain at least one member")
BAD_TRADE = [0, 1, "buy"]
BAD_TRADE_TEXT = entry_error("X", "trade", "trade price must be finite and positive")


def series(n=3, **lists):
    return {"candles": steps(n, C), **lists}


@pytest.mark.parametrize("data,message", [
    ({"X": series(5, derivs=steps(3, TICK))}, "data: X: derivs feed length 3 does not match 5 candles"),
    ({"X": series(1, reference=[])}, "data: X: reference feed length 0 does not match 1 candles"),
    ({"X": series(0, sections=[SECTION])}, "data: X: sections feed length 1 does not match 0 candles"),
    # Lengths in the order reference, derivs, books, trades, sections.
    ({"X": series(3, derivs=[TICK], reference=[C])}, "data: X: reference feed length 1 does not match 3 candles"),
    ({"X": series(3, books=[BOOK], derivs=[TICK])}, "data: X: derivs feed length 1 does not match 3 candles"),
    ({"X": series(3, trades=[[]], books=[BOOK])}, "data: X: books feed length 1 does not match 3 candles"),
    ({"X": series(3, sections=[SECTION], trades=[[]])}, "data: X: trades feed length 1 does not match 3 candles"),
    # Every length before any entry.
    ({"X": series(3, derivs=[BAD_TICK] * 3, trades=[[]])}, "data: X: trades feed length 1 does not match 3 candles"),
    # Entries: derivs, books, sections, trades; each list in step order.
    ({"X": series(3, derivs=[TICK, BAD_TICK, NEGATIVE_TICK], books=[BAD_BOOK] * 3)}, BAD_TICK_TEXT),
    ({"X": series(3, derivs=[TICK, NEGATIVE_TICK, BAD_TICK])},
     entry_error("X", "derivatives tick", "open interest, sizes, volumes and liquidations must be finite and "
                                          "non-negative")),
    ({"X": series(2, books=[BOOK, BAD_BOOK], sections=[BAD_SECTION] * 2)}, BAD_BOOK_TEXT),
    ({"X": series(2, books=[BOOK, {"bids": [], "asks": []}])},
     entry_error("X", "order book", "order book must have at least one bid and one ask")),
    ({"X": series(2, sections=[SECTION, BAD_SECTION], trades=[[BAD_TRADE], []])}, BAD_SECTION_TEXT),
    ({"X": series(2, trades=[[TRADE, [1, -1, "sell"]], [BAD_TRADE]])},
     entry_error("X", "trade", "trade size must be finite and non-negative")),
    ({"X": series(2, trades=[[], [TRADE, BAD_TRADE]])}, BAD_TRADE_TEXT),
    # The reference candles are not checked: only their closes are used.
    ({"X": series(1, reference=[[1, 1, 0, 5, -3]], trades=[[BAD_TRADE]])}, BAD_TRADE_TEXT),
    # Symbols in byte order, each checked whole before the next.
    ({"a": series(3, derivs=[TICK]), "B": series(1, books=[BAD_BOOK])},
     "data: B: malformed feed entry: invalid input data: invalid order book: "
     "order book must be uncrossed (best_bid < best_ask)"),
    ({"\u00e9": series(1, books=[BAD_BOOK]), "z": series(2, derivs=[TICK])},
     "data: z: derivs feed length 1 does not match 2 candles"),
    ({"ab": series(1, trades=[[BAD_TRADE]]), "a": series(2, sections=[SECTION])},
     "data: a: sections feed length 1 does not match 2 candles"),
])
def test_checks(price, data, message):
    price.feed("OLD", 7)
    before = price.vector("OLD")
    assert error(price, {"cmd": "build", "data": data}) == message
    assert price.vector("OLD") == before
    for symbol in data:
        if symbol != "OLD":
            assert error(price, {"cmd": "vector", "symbol": symbol}) == "unknown symbol: " + symbol


def test_the_state_is_replaced_whole(sma):
    sma.feed("AAA", 1, 2, 3)
    sma.feed("BBB", 5, 6, 7)
    assert build(sma, {"BBB": [[1, 9, 10, 8, 9]], "CCC": [[1, 1, 2, 0, 1], [2, 2, 3, 1, 2], [3, 3, 4, 2, 6]],
                       "DDD": []}) == OK
    # Symbols absent from data lose their state; the others start afresh.
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"
    assert sma.vector("BBB") == (
        '{"symbol":"BBB","dim":2,"values":[null,null],"keys":["price.close","Sma(3)"],"ready":false}')
    assert sma.vector("CCC") == (
        '{"symbol":"CCC","dim":2,"values":[6.0,3.0],"keys":["price.close","Sma(3)"],"ready":true}')
    assert json.loads(sma.vector("DDD"))["ready"] is False
    # A failing build changes nothing.
    before = [sma.vector(s) for s in ("BBB", "CCC", "DDD")]
    assert error(sma, {"cmd": "build", "data": {"AAA": [C], "ZZZ": {}}}) == UNTAGGED
    assert error(sma, {"cmd": "build", "data": {"AAA": [C], "ZZZ": series(2, derivs=[TICK])}}).startswith("data: ZZZ")
    assert [sma.vector(s) for s in ("BBB", "CCC", "DDD")] == before
    assert error(sma, {"cmd": "vector", "symbol": "AAA"}) == "unknown symbol: AAA"
    # An empty data object leaves no symbol with state.
    assert build(sma, {}) == OK
    for symbol in ("BBB", "CCC", "DDD"):
        assert error(sma, {"cmd": "vector", "symbol": symbol}) == "unknown symbol: " + symbol


# The same vectors whether the candles came one by one, in batches of any
# size, or in one build.
SPEC = {"features": [["price", "close"], ["indicator", "Sma", [5]], ["indicator", "Ema", [4]],
                     ["indicator", "BollingerBands", [6, 2], "upper"],
                     ["indicator", "BollingerBands", [6, 2], "lower"],
                     ["indicator", "BollingerBands", [6, 2], "middle"], ["price", "volume"]],
        "symbols": ["A"], "metric": "euclid", "seed": 99}


def random_candles(rng, n):
    out, p = [], 100.0
    for t in range(n):
        o, p = p, round(p * (1 + rng.gauss(0, 0.02)), 6)
        out.append([t, o, max(o, p) + 0.5, min(o, p) - 0.5, p, round(rng.uniform(1, 100), 3)])
    # An inconsistent candle on the way (high below low): each kind judges it by its own rule.
    if n > 10:
        out[7] = [7, 1, 0, 2, 1, 1]
    return out


def answers(d, symbols):
    return ([d.vector(s) for s in symbols] + [d({"cmd": "similar", "symbol": symbols[0], "k": 5}),
                                              d({"cmd": "anomaly"}), d({"cmd": "cluster", "k": 3})])


def test_feed_batches_and_build_agree():
    rng = random.Random(3)
    data = {"S%d" % i: random_candles(rng, n) for i, n in enumerate([1, 5, 6, 7, 40, 61, 100])}
    symbols = sorted(data)
    by_build = Driver(SPEC)
    assert build(by_build, data) == OK
    expected = answers(by_build, symbols)
    assert sum('"ready":true' in v for v in expected[:len(symbols)]) == 5

    by_feed = Driver(SPEC)
    for s, candles in data.items():
        for c in candles:
            assert by_feed({"cmd": "feed", "symbol": s, "candle": c}) == OK
    assert answers(by_feed, symbols) == expected

    for size in (1, 2, 3, 5, 7, 13, 100):
        by_batch = Driver(SPEC)
        for s, candles in data.items():
            for i in range(0, len(candles), size):
                assert by_batch({"cmd": "feed_batch", "symbol": s, "candles": candles[i:i + size]}) == OK
        assert answers(by_batch, symbols) == expected, size


# Worker counts: the same answers for one worker, two and the default, and
# the pool is as large as the setting says, made by the first build that
# reaches the replay.
WORKERS_CHILD = textwrap.dedent(r'''
    import json, os, random, sys
    from korvel_zurado import Zurado

    def threads():
        return len(os.listdir("/proc/self/task"))

    spec = json.loads(sys.argv[1])
    z = Zurado(json.dumps(spec))
    base = threads()
    rng = random.Random(11)
    data = {}
    for i in range(60):
        p, candles = 50.0 + i, []
        for t in range(30 + i % 9):
            p = round(p * (1 + rng.gauss(0, 0.03)), 5)
            candles.append([t, p, p + 1, p - 1, p, t % 7])
        data["sym%02d" % i] = candles
    bad = dict(data, zzz={"candles": [[1, 1, 2, 0.5, 1.5]], "derivs": []})
    print(z.command(json.dumps({"cmd": "build", "data": bad})))
    print("threads after a failed check:", threads() - base)
    print(z.command(json.dumps({"cmd": "build", "data": data})))
    print("threads:", threads() - base)
    for s in sorted(data):
        print(z.command(json.dumps({"cmd": "vector", "symbol": s})))
    print(z.command(json.dumps({"cmd": "anomaly"})))
    print(z.command(json.dumps({"cmd": "cluster", "k": 4})))
    print(z.command(json.dumps({"cmd": "similar", "symbol": "sym07", "k": 10})))
''')


def run_child(env_update):
    env = {k: v for k, v in os.environ.items() if not k.startswith("KORVEL_ZURADO_")}
    env.update(env_update)
    done = subprocess.run([sys.executable, "-c", WORKERS_CHILD, text(SPEC)], capture_output=True, text=True,
                          env=env, timeout=120)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    assert lines[0].startswith('{"error":"data: zzz: derivs feed length 0')
    assert lines[1] == "threads after a failed check: 0"
    assert lines[2] == OK
    return int(lines[3].split()[1]), lines[4:]


def test_any_worker_count_gives_the_same_answers():
    processors = len(os.sched_getaffinity(0))
    runs = {
        "1": ({"KORVEL_ZURADO_NUM_THREADS": "1"}, 1),
        "2": ({"KORVEL_ZURADO_NUM_THREADS": "+2"}, 2),
        "default": ({}, processors),
        "zero": ({"KORVEL_ZURADO_NUM_THREADS": "0", "KORVEL_ZURADO_NUM_CPUS": "3"}, processors),
        "older": ({"KORVEL_ZURADO_NUM_THREADS": "two", "KORVEL_ZURADO_NUM_CPUS": "3"}, 3),
        "many": ({"KORVEL_ZURADO_NUM_THREADS": "23"}, 23),
    }
    outputs = {}
    for name, (env, workers) in runs.items():
        threads, outputs[name] = run_child(env)
        assert threads == workers, name
    assert all(out == outputs["1"] for out in outputs.values())
    assert sum('"ready":true' in line for line in outputs["1"]) == 60


def fork_child(queue, spec, data):
    d = Driver(spec)
    queue.put((d({"cmd": "build", "data": data}), d({"cmd": "anomaly"}), d({"cmd": "cluster", "k": 2})))


def test_a_forked_child_builds_after_the_parent_started_the_pool():
    rng = random.Random(8)
    data = {"F%d" % i: random_candles(rng, 12 + i) for i in range(20)}
    parent = Driver(SPEC)
    assert build(parent, data) == OK  # the pool runs in this process now
    expected = (OK, parent({"cmd": "anomaly"}), parent({"cmd": "cluster", "k": 2}))
    context = multiprocessing.get_context("fork")
    queue = context.Queue()
    child = context.Process(target=fork_child, args=(queue, SPEC, data))
    child.start()
    try:
        assert queue.get(timeout=60) == expected
    finally:
        child.join(timeout=60)
        if child.is_alive():
            child.kill()
    assert child.exitcode == 0
    assert build(parent, data) == OK  # and the parent's pool still serves



# "data" is read symbol by symbol on the workers: the answers stay those of
# reading the whole text first, then checking the symbols in byte order.
# Columns counted by hand.
@pytest.mark.parametrize("text,message", [
    # A syntax error late in the text, after good symbols.
    ('{"cmd":"build","data":{"A":[[1,1,2,0.5,1.5]],"B":[[1,1,2,0.5,1.5]]},"x":[1,2}',
     "expected `,` or `]` at line 1 column 77"),
    # A symbol that fails its checks, then a malformed one.
    ('{"cmd":"build","data":{"A":{"candles":[[1,1,2,0.5,1.5]],"derivs":[]},"B":[[1,1,2,0.5,1.5}]}}',
     "expected `,` or `]` at line 1 column 89"),
    # A malformed symbol given again afterwards.
    ('{"cmd":"build","data":{"A":[1,2,],"A":[[1,1,2,0.5,1.5]]}}', "trailing comma at line 1 column 33"),
    ('{"cmd":"build","data":{"A":[[1,1,2,0.5,1.5]],"B":[[1,1,2,0.5,1e999]]}}',
     "number out of range at line 1 column 66"),
    # Rows with room after them, read by the shorter path for plain numbers,
    # fail as before.
    ('{"cmd":"build","data":{"A":[[1,1.25,2,0.5,1.5],[2,1.25,2,0.5,01]]},"pad":"%s"}' % (" " * 48),
     "invalid number at line 1 column 63"),
    ('{"cmd":"build","data":{"A":[[1,1.25,2,0.5,1.5],[2,1.25,2,0.5,1.]]},"pad":"%s"}' % (" " * 48),
     "invalid number at line 1 column 64"),
    ('{"cmd":"build","data":{"A":[[1,1.25,2,0.5,1.5],[2,1.25,2,0.5,01]]},"pad":"%s"}' % (" " * 100),
     "invalid number at line 1 column 63"),
    # Lines counted across symbols.
    ('{"cmd":"build","data":{\n' + '"S":[[1,1,2,0.5,1.5]],\n' * 6 + '"T":[[1,1,2,0.5,1.5],\n  [2,1,2,0.5,nul]]}}',
     "expected ident at line 9 column 17"),
])
def test_syntax_errors_among_good_symbols(price, text, message):
    price.feed("OLD", 7)
    before = price.vector("OLD")
    assert error(price, text) == "parse: " + message
    assert price.vector("OLD") == before


# Rows of plain numbers with room after them are read by a shorter path; the
# rows it leaves (blanks, exponents, long numbers, objects) are read as before,
# among them.
@pytest.mark.parametrize("rows,vector", [
    ('[[1,1.25,2,0.5,1.5],[2, 1,2,0.5,2.5e0 ,7],'
     '{"time":3,"open":1,"high":2,"low":0.5,"close":0.125,"volume":5}]', [0.125, 5.0]),
    ("[[1,1.25,2,0.5,1.5],[2,1,2,0.5,1.12345678,0.0000001]]", [1.12345678, 1e-7]),
    ("[[1,1.25,2,0.5,1.5],[2,1,2,0.5,1.5,1234567.1234567]]", [1.5, 1234567.1234567]),
    ("[[1,1.25,2,0.5,1.5],[2,1,2,0.5,1.5]]", [1.5, 0.0]),
])
def test_plain_rows_among_others(price, rows, vector):
    # Rows read one number at a time, and rows read whole, with more room.
    for room in (48, 100):
        command = '{"cmd":"build","data":{"A":%s},"pad":"%s"}' % (rows, " " * room)
        assert price(command) == OK
        assert json.loads(price.vector("A"))["values"] == vector


FIRST = "[[1,1,2,0.5,1.5]]"
LAST = "[[1,1,2,0.5,3.0,9]]"


@pytest.mark.parametrize("data,answer", [
    # The last of a repeated symbol counts, even when an earlier one is no history.
    ('{"A":5,"A":%s}' % LAST, {"A": [3.0, 9.0]}),
    ('{"A":%s,"A":{}}' % LAST, UNTAGGED),
    # Symbols compare unescaped: "\u0041" is "A", "\"" a quote.
    ('{"\\u0041":%s,"A":%s}' % (FIRST, LAST), {"A": [3.0, 9.0]}),
    ('{"A":%s,"\\u0041":%s,"\\"":%s}' % (FIRST, LAST, FIRST), {"A": [3.0, 9.0], '"': [1.5, 0.0]}),
    # Byte order of the unescaped symbols: "z" before "\u00e9".
    ('{"\\u00e9":{"candles":%s,"derivs":[]},"z":{"candles":%s,"books":[]}}' % (FIRST, FIRST),
     "data: z: books feed length 0 does not match 1 candles"),
    # A value that is no history, anywhere, comes before any failing check.
    ('{"A":{"candles":%s,"derivs":[]},"B":[[1,1,2]]}' % FIRST, UNTAGGED),
])
def test_symbols_repeated_escaped_and_ordered(price, data, answer):
    response = price('{"cmd":"build","data":%s}' % data)
    if isinstance(answer, str):
        assert json.loads(response)["error"] == answer
        return
    assert response == OK
    for symbol, values in answer.items():
        assert json.loads(price.vector(symbol))["values"] == values
