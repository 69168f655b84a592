#!/usr/bin/env python3
"""Expected values for tests/vectors/oscillators.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own) and fma done exactly through fractions. Ranges
are found by scanning the whole window, window sums by adding and subtracting
as the kinds do, with the zero rule (a sum over a window of zeros reads 0)
where the kind has it. It is written from the kinds' rules alone and shares
no code with the library (only the helpers of expected_common.py).

Run: python3 oscillators_expected.py [case-name ...]; it prints each case's
bars, `value` and `out` lines, to paste under the case of the same name.
"""
import math
import sys

from expected_common import Ema, Sma, bars_lines, candle_kind, close_kind, finite, flat, midpoint, show_case, true_range, value_lines, walk, window_step
from expected_common import MARKET, MARKET_WITH_REFUSAL, with_nan_close

EPS = 2.220446049250313e-16


def fresh_sum(values):
    s = -0.0
    for v in values:
        s = s + v
    return s


class RunningSum:
    """A window sum kept by adding and subtracting; with zero_rule it reads 0
    while every value in its window is zero."""

    def __init__(self, zero_rule=True):
        self.sum, self.zero_rule = 0.0, zero_rule

    def read(self, window):
        if self.zero_rule and all(v == 0 for v in window):
            return 0.0
        return self.sum


def single(step, runner=candle_kind):
    """A kind with no named outputs over `step`, which gives a value or None;
    run over candles, or with runner=close_kind over closes."""
    def run(x):
        v = step(x)
        return None if v is None else (v, {})

    return runner(run)


def over_range(p, compute):
    """A step over candles: None until p are held, then compute(bar, hh, ll)
    with the highest high and the lowest low of the last p, by a scan."""
    def value(win):
        return compute(win[-1], max(b[1] for b in win), min(b[2] for b in win))

    return window_step(p, value)


# --- stochastic family ---------------------------------------------------------


def stochastic(k, d):
    d_line = Sma(d)

    def step(bar, hh, ll):
        pk = ((bar[3] - ll) * 100.0) / (hh - ll) if hh - ll != 0 else 50.0
        pd = d_line.push(pk)
        return None if pd is None else (pk, {"k": pk, "d": pd})

    return candle_kind(over_range(k, step))


def williams_r(p):
    def step(bar, hh, ll):
        return ((hh - bar[3]) * -100.0) / (hh - ll) if hh - ll != 0 else -50.0

    return single(over_range(p, step))


def kase(p, s):
    fast, slow = Ema(s), Ema(s)

    def step(bar, hh, ll):
        raw = ((bar[3] - ll) * 100.0) / (hh - ll) if hh > ll else 50.0
        if not finite(raw):
            return None
        f = fast.push(raw)
        if f is None or not finite(f):
            return None
        sl = slow.push(f)
        return None if sl is None else (f, {"fast": f, "slow": sl})

    return candle_kind(over_range(p, step))


def smi(p, s1, s2):
    d1, d2, r1, r2 = Ema(s1), Ema(s2), Ema(s1), Ema(s2)
    last = [None]

    def feed(stage, x):
        return stage.push(x) if x is not None and finite(x) else None

    def step(bar, hh, ll):
        dist = bar[3] - midpoint(hh, ll)
        rng = hh - ll
        a = feed(d1, dist)
        b = feed(r1, rng)
        dd = feed(d2, a)
        rr = feed(r2, b)
        if dd is None or rr is None:
            return None
        if rr <= 0:
            return last[0]
        last[0] = (dd * 100.0) / (rr * 0.5)
        return last[0]

    return single(over_range(p, step))


def wave_trend(l1, l2, l3):
    esa_stage, dev_stage, wt1_stage = Ema(l1), Ema(l1), Ema(l2)
    wt2_line = Sma(l3)

    def step(bar):
        _, h, l, c, _ = bar
        ap = ((h + l) + c) / 3.0
        if not finite(ap):
            return None
        esa = esa_stage.push(ap)
        if esa is None:
            return None
        dev = ap - esa
        if not finite(dev):
            return None
        dd = dev_stage.push(abs(dev))
        if dd is None:
            return None
        tol = (max(abs(esa), 1.0) * 16.0) * EPS
        ci = 0.0 if dd <= tol else dev / (dd * 0.015)
        if not finite(ci):
            return None
        wt1 = wt1_stage.push(ci)
        if wt1 is None:
            return None
        wt2 = wt2_line.push(wt1)
        return None if wt2 is None else (wt1, {"wt1": wt1, "wt2": wt2})

    return candle_kind(step)


# --- channel indices -------------------------------------------------------------


def cci_step(p):
    """The typical price's p-bar sum is kept by subtracting the leaving price
    and adding the new one, recomputed from -0.0 at every p-th push."""
    win = []
    acc = RunningSum()
    state = {"pushes": 0}

    def step(bar):
        _, h, l, c, _ = bar
        tp = ((h + l) + c) / 3.0
        if len(win) == p:
            acc.sum = acc.sum - win.pop(0)
        win.append(tp)
        acc.sum = tp + acc.sum
        state["pushes"] += 1
        if state["pushes"] == p:
            acc.sum = fresh_sum(win)
            state["pushes"] = 0
        if len(win) < p:
            return None
        mean = acc.read(win) / float(p)
        md = fresh_sum(abs(x - mean) for x in win) / float(p)
        return 0.0 if md == 0 else (tp - mean) / (md * 0.015)

    return step


def cci(p):
    return single(cci_step(p))


def stochastic_cci(p):
    core = cci_step(p)
    win = []

    def step(bar):
        c = core(bar)
        if c is None:
            return None
        win[:] = (win + [c])[-p:]
        if len(win) < p:
            return None
        hi, lo = max(win), min(win)
        return ((c - lo) / (hi - lo)) * 100.0 if hi - lo != 0 else 50.0

    return single(step)


def adaptive_cci(p):
    win = []
    state = {"mean": None}

    def step(bar):
        _, h, l, c, _ = bar
        tp = ((h + l) + c) / 3.0
        win[:] = (win + [tp])[-p:]
        if len(win) < p:
            return None
        change = abs(tp - win[0])
        vol = 0.0
        for i in range(1, p):
            vol = vol + abs(win[i] - win[i - 1])
        if vol > 0:
            er = min(change / vol, 1.0)
            sc = er * (2.0 / 3.0 - 2.0 / 31.0) + 2.0 / 31.0
            sc = sc * sc
        else:
            sc = (2.0 / 31.0) * (2.0 / 31.0)
        if state["mean"] is None:
            state["mean"] = fresh_sum(win) / float(p)
        else:
            state["mean"] = sc * (tp - state["mean"]) + state["mean"]
        mean = state["mean"]
        md = fresh_sum(abs(x - mean) for x in win) / float(p)
        return (tp - mean) / (md * 0.015) if md > 0 else 0.0

    return single(step)


def intraday_momentum_index(p, zero_rule=True):
    win = []
    up, down = RunningSum(zero_rule), RunningSum(zero_rule)

    def step(bar):
        o, _, _, c, _ = bar
        if len(win) == p:
            u, w = win.pop(0)
            up.sum = up.sum - u
            down.sum = down.sum - w
        d = c - o
        pair = (d, 0.0) if d > 0 else ((0.0, -d) if d < 0 else (0.0, 0.0))
        win.append(pair)
        up.sum = up.sum + pair[0]
        down.sum = down.sum + pair[1]
        if len(win) < p:
            return None
        u = up.read([x[0] for x in win])
        total = down.read([x[1] for x in win]) + u
        return (u * 100.0) / total if total != 0 else 50.0

    return single(step)


# --- price-distance oscillators ------------------------------------------------------


def dpo(p):
    w = max(p, p // 2 + 2)
    s = p // 2 + 1
    win = []
    state = {"sum": 0.0, "pushes": 0}

    def step(x):
        win.append(x)
        state["sum"] = x + state["sum"]
        state["pushes"] += 1
        if len(win) > p:
            state["sum"] = state["sum"] - win[-1 - p]
        if len(win) > w:
            win.pop(0)
        if state["pushes"] == p:
            state["sum"] = fresh_sum(win[-p:])
            state["pushes"] = 0
        if len(win) < w:
            return None
        total = 0.0 if all(v == 0 for v in win[-p:]) else state["sum"]
        return win[-1 - s] - total / float(p)

    return single(step, close_kind)


def disparity_index(p):
    core = Sma(p)

    def step(x):
        sma = core.push(x)
        if sma is None:
            return None
        return ((x - sma) * 100.0) / sma if sma != 0 else 0.0

    return single(step, close_kind)


def qstick(p):
    core = Sma(p)
    return single(lambda bar: core.push(bar[3] - bar[0]))


def pgo(p):
    closes, ranges = Sma(p), Ema(p)
    state = {"pc": None, "last": None}

    def step(bar):
        _, h, l, c, _ = bar
        sma = closes.push(c)
        tr = true_range(h, l, state["pc"])
        state["pc"] = c
        if not finite(tr):
            return None
        atr = ranges.push(tr)
        if atr is None or sma is None:
            return None
        if atr <= 0:
            return state["last"]
        state["last"] = (c - sma) / atr
        return state["last"]

    return single(step)


def heikin_ashi_oscillator(p):
    stage = Ema(p)
    prev = []

    def step(bar):
        o, h, l, c, _ = bar
        ha_open = midpoint(prev[0], prev[1]) if prev else midpoint(o, c)
        ha_close = (((o + h) + l) + c) * 0.25
        prev[:] = [ha_open, ha_close]
        d = ha_close - ha_open
        if not finite(d):
            return None
        return stage.push(d)

    return single(step)


def elder_ray(p):
    stage = Ema(p)

    def step(bar):
        e = stage.push(bar[3])
        if e is None:
            return None
        bull, bear = bar[1] - e, bar[2] - e
        return bull, {"bull_power": bull, "bear_power": bear}

    return candle_kind(step)


# --- ultimate, Chande and dynamic momentum ----------------------------------------------


def ultimate_oscillator(a, b, c, zero_rule=True):
    lengths = (a, b, c)
    m = max(lengths)
    win = []
    sums = [[RunningSum(zero_rule), RunningSum(zero_rule)] for _ in lengths]
    state = {"pc": None, "count": 0}

    def step(bar):
        _, h, l, cl, _ = bar
        if state["pc"] is None:
            state["pc"] = cl
            return None
        pc = state["pc"]
        state["pc"] = cl
        low_t, high_t = min(l, pc), max(h, pc)
        bp, tr = cl - low_t, high_t - low_t
        win.append((bp, tr))
        for s in sums:
            s[0].sum = s[0].sum + bp
            s[1].sum = s[1].sum + tr
        for s, n in zip(sums, lengths):
            if len(win) > n:
                old = win[-1 - n]
                s[0].sum = s[0].sum - old[0]
                s[1].sum = s[1].sum - old[1]
        if len(win) > m:
            win.pop(0)
        state["count"] += 1
        if state["count"] < m:
            return None
        t = []
        for s, n, weight in zip(sums, lengths, (4.0, 2.0, 1.0)):
            last = win[-n:]
            bs = s[0].read([x[0] for x in last])
            ts = s[1].read([x[1] for x in last])
            t.append(weight * 0.5 if ts == 0 else (bs / ts) * weight)
        return (((t[0] + t[1]) + t[2]) * 100.0) / 7.0

    return single(step)


def cmo(n):
    """Rises and falls of the last n changes, their sums re-summed from -0.0 at
    every n-th change, read as 0 over a window of zeros, the value held to
    [-100, 100]."""
    win = []
    ups, downs = RunningSum(), RunningSum()
    state = {"prev": None, "pushes": 0}

    def step(x):
        if state["prev"] is None:
            state["prev"] = x
            return None
        d = x - state["prev"]
        state["prev"] = x
        if len(win) == n:
            u, w = win.pop(0)
            ups.sum = ups.sum - u
            downs.sum = downs.sum - w
        up = d if d > 0 else 0.0
        down = -d if -d > 0 else 0.0
        win.append((up, down))
        ups.sum = up + ups.sum
        downs.sum = down + downs.sum
        state["pushes"] += 1
        if state["pushes"] == n:
            ups.sum = fresh_sum(u for u, _ in win)
            downs.sum = fresh_sum(w for _, w in win)
            state["pushes"] = 0
        if len(win) < n:
            return None
        su = ups.read([u for u, _ in win])
        sd = downs.read([w for _, w in win])
        total = su + sd
        if total == 0:
            return 0.0
        return min(max(((su - sd) * 100.0) / total, -100.0), 100.0)

    return single(step, close_kind)


def population_sd(closes, state):
    """The 5-close standard deviation as the shifted running sums give it: the
    first close is the shift; every 5th push moves the shift to the window mean
    (summed from 0) and recomputes both sums from 0."""
    win = state["win"]
    x = closes
    if len(win) == 5:
        d0 = win.pop(0) - state["k"]
        state["s1"] = state["s1"] - d0
        state["s2"] = state["s2"] - d0 * d0
    win.append(x)
    if state["k"] is None:
        state["k"] = x
    d = x - state["k"]
    state["s1"] = d + state["s1"]
    state["s2"] = d * d + state["s2"]
    state["pushes"] += 1
    if state["pushes"] == 5:
        total = 0.0
        for v in win:
            total = total + v
        state["k"] = total / float(len(win))
        state["s1"] = state["s2"] = 0.0
        for v in win:
            dv = v - state["k"]
            state["s1"] = dv + state["s1"]
            state["s2"] = dv * dv + state["s2"]
        state["pushes"] = 0
    if len(win) < 5:
        return None
    m = state["s1"] / 5.0
    var = state["s2"] / 5.0 - m * m
    return math.sqrt(var if var >= 0 else 0.0)


LENGTHS = []  # the window lengths the dynamic momentum index chose, for the case notes


def dynamic_momentum_index(q):
    moments = {"win": [], "k": None, "s1": 0.0, "s2": 0.0, "pushes": 0}
    average = Sma(10)
    changes = []
    state = {"sd": None, "avg": None, "prev": None}

    def step(x):
        sd = population_sd(x, moments)
        if sd is not None:
            state["sd"] = sd
            state["avg"] = average.push(sd)
        if state["prev"] is not None:
            changes[:] = (changes + [x - state["prev"]])[-30:]
        state["prev"] = x
        if state["sd"] is None or len(changes) < 30 or state["avg"] is None:
            return None
        sd, avg = state["sd"], state["avg"]
        n = 30
        if sd > 0 and avg > 0:
            n = min(max(int(round_half_away(float(q) / (sd / avg))), 5), 30)
        LENGTHS.append(n)
        gains = losses = 0.0
        for d in changes[-n:]:
            if d > 0:
                gains = gains + d
            elif d < 0:
                losses = losses + -d
        total = losses + gains
        return (gains / total) * 100.0 if total != 0 else 50.0

    return single(step, close_kind)


def round_half_away(x):
    return math.floor(x + 0.5) if x >= 0 else math.ceil(x - 0.5)


# --- awesome and vigor oscillators ------------------------------------------------------


def awesome_step(a, b):
    fast, slow = Sma(a), Sma(b)

    def step(bar):
        m = midpoint(bar[1], bar[2])
        f = fast.push(m)
        s = slow.push(m)
        return None if f is None or s is None else f - s

    return step


def awesome_oscillator(a, b):
    return single(awesome_step(a, b))


def awesome_oscillator_histogram(a, b, c):
    ao = awesome_step(a, b)
    win = []

    def step(bar):
        v = ao(bar)
        if v is None:
            return None
        win.append(v)
        if len(win) <= c:
            return None
        return v - win.pop(0)

    return single(step)


def accelerator_oscillator(a, b, c):
    ao = awesome_step(a, b)
    average = Sma(c)

    def step(bar):
        v = ao(bar)
        if v is None:
            return None
        s = average.push(v)
        return None if s is None else v - s

    return single(step)


def rvi_step(p, zero_rule=True):
    win = []
    bodies, ranges = RunningSum(zero_rule), RunningSum(zero_rule)
    state = {"last": None}

    def step(bar):
        o, h, l, c, _ = bar
        if len(win) == p:
            b, r = win.pop(0)
            bodies.sum = bodies.sum - b
            ranges.sum = ranges.sum - r
        win.append((c - o, h - l))
        bodies.sum = (c - o) + bodies.sum
        ranges.sum = (h - l) + ranges.sum
        if len(win) < p:
            return None
        r = ranges.read([x[1] for x in win])
        if r <= 0:
            return state["last"]
        state["last"] = bodies.read([x[0] for x in win]) / r
        return state["last"]

    return step


def rvi(p, zero_rule=True):
    return single(rvi_step(p, zero_rule))


def least_squares(n):
    """The line through the last n values at the newest one, with its sums
    about a shift: the first value, then the window mean at every n-th push."""
    nf = float(n)
    sx = ((nf - 1.0) * nf) * 0.5
    dd = ((((nf + nf) - 1.0) * ((nf - 1.0) * nf)) / 6.0) * nf - sx * sx
    win = []
    st = {"k": None, "sy": 0.0, "sxy": 0.0, "pushes": 0}

    def step(y):
        if len(win) == n:
            do = win.pop(0) - st["k"]
            st["sxy"] = (st["sxy"] - st["sy"]) + do
            st["sy"] = st["sy"] - do
        if st["k"] is None:
            st["k"] = y
        i = float(len(win))
        win.append(y)
        d = y - st["k"]
        st["sy"] = d + st["sy"]
        st["sxy"] = i * d + st["sxy"]
        st["pushes"] += 1
        if st["pushes"] == n:
            total = 0.0
            for v in win:
                total = total + v
            st["k"] = total / float(len(win))
            st["sy"] = st["sxy"] = 0.0
            for j, v in enumerate(win):
                dv = v - st["k"]
                st["sy"] = dv + st["sy"]
                st["sxy"] = float(j) * dv + st["sxy"]
            st["pushes"] = 0
        if len(win) < n:
            return None
        slope = (nf * st["sxy"] - sx * st["sy"]) / dd
        intercept = st["k"] + (st["sy"] - sx * slope) / nf
        return (nf - 1.0) * slope + intercept

    return step


def inertia(r, n):
    core = rvi_step(r)
    line = least_squares(n)

    def step(bar):
        v = core(bar)
        return None if v is None else line(v)

    return single(step)


# --- the series ------------------------------------------------------------------------

W = walk(48, 4107)
def calm_then_wild_closes():
    """Closes that move a tick at a time, then swing by many ticks, then calm
    down again: the window length of the dynamic momentum index goes from 30
    down to 5 and back."""
    closes, x = [], 100.0
    for i in range(34):
        x = x + (0.25 if i % 3 else -0.25)
        closes.append(x)
    for i in range(4):
        x = x + (6.0 if i % 2 else -5.0)
        closes.append(x)
    for i in range(10):
        x = x + (0.25 if i % 2 else -0.25)
        closes.append(x)
    return [(c, c, c, c, 0.0) for c in closes]


DMI_SERIES = calm_then_wild_closes()
DOJI_AFTER_BODIES = [(0, 0.1, 0, 0.1, 0), (0, 0.2, 0, 0.2, 0), (0, 0, 0, 0, 0), (0, 0, 0, 0, 0)]
RVI_FLAT_AFTER_RANGE = [(0, 0.1, 0, 0.1, 0), (0.2, 0.2, 0, 0, 0), (0, 0, 0, 0, 0), (0, 0, 0, 0, 0)]
UO_FLAT_AFTER_MOVES = flat(0.1, 0.2, 0.4, 0.4, 0.4)

# name: (kind, bars, how the bars are written in the vector file)
CASES = {
    "stochastic": (stochastic(5, 3), MARKET_WITH_REFUSAL, "bars"),
    "williams-r": (williams_r(5), MARKET_WITH_REFUSAL, "bars"),
    "kase": (kase(4, 3), MARKET_WITH_REFUSAL, "bars"),
    "smi": (smi(5, 3, 2), MARKET_WITH_REFUSAL, "bars"),
    "wave-trend": (wave_trend(3, 4, 2), MARKET_WITH_REFUSAL, "bars"),
    "wave-trend-flat": (wave_trend(6, 1, 1), flat(*[1.1] * 12), "close"),
    "cci": (cci(5), MARKET_WITH_REFUSAL, "bars"),
    "stochastic-cci": (stochastic_cci(3), MARKET_WITH_REFUSAL, "bars"),
    "adaptive-cci": (adaptive_cci(4), MARKET_WITH_REFUSAL, "bars"),
    "imi": (intraday_momentum_index(4), MARKET_WITH_REFUSAL, "bars"),
    "imi-dojis": (intraday_momentum_index(2), DOJI_AFTER_BODIES, "bars"),
    "imi-dojis-unmended": (intraday_momentum_index(2, zero_rule=False), DOJI_AFTER_BODIES, "bars"),
    "dpo": (dpo(6), with_nan_close(MARKET, 5), "close"),
    "disparity-index": (disparity_index(4), with_nan_close(MARKET, 5), "close"),
    "qstick": (qstick(4), MARKET_WITH_REFUSAL, "bars"),
    "pgo": (pgo(4), MARKET_WITH_REFUSAL, "bars"),
    "pgo-flat": (pgo(2), [(10, 10, 10, 10, 0), (10, 10, 10, 10, 0), (10, 13, 10, 13, 0), (13, 13, 13, 13, 0)], "bars"),
    "heikin-ashi-oscillator": (heikin_ashi_oscillator(3), MARKET_WITH_REFUSAL, "bars"),
    "elder-ray": (elder_ray(4), MARKET_WITH_REFUSAL, "bars"),
    "ultimate-oscillator": (ultimate_oscillator(2, 4, 7), MARKET_WITH_REFUSAL, "bars"),
    "ultimate-oscillator-reversed": (ultimate_oscillator(7, 4, 2), MARKET, "bars"),
    "uo-flat": (ultimate_oscillator(1, 1, 1), UO_FLAT_AFTER_MOVES, "close"),
    "uo-flat-unmended": (ultimate_oscillator(1, 1, 1, zero_rule=False), UO_FLAT_AFTER_MOVES, "close"),
    "cmo": (cmo(5), with_nan_close(MARKET, 5), "close"),
    "cmo-flat": (cmo(2), flat(1.0, 1.3, 0.4, 0.2, 0.2, 0.2), "close"),
    "awesome-oscillator": (awesome_oscillator(3, 5), MARKET_WITH_REFUSAL, "bars"),
    "awesome-oscillator-histogram": (awesome_oscillator_histogram(3, 5, 2), MARKET_WITH_REFUSAL, "bars"),
    "accelerator-oscillator": (accelerator_oscillator(3, 5, 3), MARKET_WITH_REFUSAL, "bars"),
    "rvi": (rvi(4), MARKET_WITH_REFUSAL, "bars"),
    "rvi-flat": (rvi(2), RVI_FLAT_AFTER_RANGE, "bars"),
    "rvi-flat-unmended": (rvi(2, zero_rule=False), RVI_FLAT_AFTER_RANGE, "bars"),
    "inertia": (inertia(4, 3), MARKET_WITH_REFUSAL, "bars"),
}

# Longer series: a case's bars, its runner and the outputs it names.
SERIES_CASES = {
    "stochastic-14": (W, stochastic(14, 3), ["k", "d"]),
    "smi-10": (W, smi(10, 3, 3), []),
    "wave-trend-10": (W, wave_trend(10, 21, 4), ["wt1", "wt2"]),
    "cci-14": (W, cci(14), []),
    "ultimate-oscillator-7": (W, ultimate_oscillator(7, 14, 28), []),
    "dynamic-momentum-index": (DMI_SERIES, dynamic_momentum_index(14), []),
    "inertia-10": (W, inertia(10, 14), []),
}


def show(name):
    if name in SERIES_CASES:
        series, run, outs = SERIES_CASES[name]
        print("# " + name)
        if all(b[0] == b[1] == b[2] == b[3] and b[4] == 0 for b in series):
            closes = " ".join(repr(b[3]).removesuffix(".0") for b in series)
            print("  close " + closes)
        else:
            for line in bars_lines(series):
                print(line)
        del LENGTHS[:]
        for line in value_lines(run(series), outs):
            print(line)
        if LENGTHS:
            print("# window lengths: " + " ".join(str(n) for n in LENGTHS))
        return
    show_case(name, *CASES[name])


if __name__ == "__main__":
    for case in sys.argv[1:] or list(CASES) + list(SERIES_CASES):
        show(case)
