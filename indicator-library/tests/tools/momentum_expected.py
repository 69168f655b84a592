#!/usr/bin/env python3
"""Expected values for tests/vectors/momentum.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own), fma done exactly through fractions, and the
platform's natural logarithm. Windows are plain lists scanned whole, seed
means are summed from stored lists. It is written from the kinds' rules alone
and shares no code with the library (only the helpers of expected_common.py
and the weighted stage of averages_expected.py).

Run: python3 momentum_expected.py [case-name ...]; it prints each case whole
(case, source, bars, value and out lines), to paste into the vector file.
"""
import math
import sys

from averages_expected import WmaStage, vwma, zlema
from expected_common import Ema, Sma, finite, fma, fmt, mean_from_minus_zero, valid, walk

# --- the cores --------------------------------------------------------------


class RsiCore:
    """Wilder averages seeded by the first-n means of the gains and losses."""

    def __init__(self, n):
        self.n, self.prev, self.gains, self.losses = n, None, [], []
        self.ag = self.al = None

    def push(self, x):
        if not finite(x):
            return None
        if self.prev is None:
            self.prev = x
            return None
        d = x - self.prev
        self.prev = x
        gain = d if d > 0 else 0.0
        loss = -d if d < 0 else 0.0
        if self.ag is None:
            self.gains.append(gain)
            self.losses.append(loss)
            if len(self.gains) < self.n:
                return None
            self.ag = mean_from_minus_zero(self.gains)
            self.al = mean_from_minus_zero(self.losses)
        else:
            inv = 1.0 / float(self.n)
            self.ag = fma(self.ag, float(self.n - 1), gain) * inv
            self.al = fma(self.al, float(self.n - 1), loss) * inv
        s = self.ag + self.al
        if s == 0:
            return 50.0
        # Without losses the index is exactly 100, and it never exceeds 100.
        return 100.0 if self.al == 0 else min(100.0, (self.ag * 100.0) / s)


def pct(x, old):
    return 0.0 if old == 0 else ((x - old) / old) * 100.0


def lagged(n):
    """A step giving (x, the value n pushes back) once n + 1 values are held."""
    win = []

    def step(x):
        win[:] = (win + [x])[-(n + 1):]
        return None if len(win) < n + 1 else win[0]
    return step


# --- the RSI family -----------------------------------------------------------

def rsi(n):
    return RsiCore(n).push


def fisher_rsi(n):
    core = RsiCore(n)

    def step(x):
        r = core.push(x)
        if r is None:
            return None
        y = (r - 50.0) / 50.0
        y = min(max(y, -0.999), 0.999)
        return 0.5 * math.log((y + 1.0) / (1.0 - y))
    return step


def stoch_rsi(a, s):
    core = RsiCore(a)
    win = []

    def step(x):
        r = core.push(x)
        if r is None:
            return None
        win[:] = (win + [r])[-s:]
        if len(win) < s:
            return None
        hi, lo = max(win), min(win)
        return 50.0 if hi - lo == 0 else min(100.0, ((r - lo) * 100.0) / (hi - lo))
    return step


def connors_rsi(a, b, r):
    price, streak_core = RsiCore(a), RsiCore(b)
    st = {"prev": None, "streak": 0.0}
    returns = []

    def step(c):
        rp = price.push(c)
        if st["prev"] is None:
            st["prev"] = c
            return None
        p = st["prev"]
        if c > p:
            st["streak"] = max(st["streak"], 0.0) + 1
        elif c < p:
            st["streak"] = min(st["streak"], 0.0) - 1
        else:
            st["streak"] = 0.0
        rs = streak_core.push(st["streak"])
        if p != 0:
            returns[:] = (returns + [(c - p) / p])[-r:]
        st["prev"] = c
        if len(returns) < r:
            return None
        v = returns[-1]
        rank = (float(sum(1 for q in returns if q < v)) * 100.0) / float(r)
        if rp is None or rs is None:
            return None
        return ((rp + rs) + rank) / 3.0
    return step


# --- RSI variants ---------------------------------------------------------------

def adaptive_rsi(n):
    st = {"prev": None, "ag": None, "al": None, "sg": 0.0, "sl": 0.0, "count": 0, "v": 0.0}
    closes, changes = [], []

    def step(x):
        if st["prev"] is None:
            st["prev"] = x
            closes.append(x)
            return None
        d = x - st["prev"]
        st["prev"] = x
        closes[:] = (closes + [x])[-(n + 1):]
        if len(changes) == n:
            st["v"] = st["v"] - changes.pop(0)
        changes.append(abs(d))
        st["v"] = abs(d) + st["v"]
        gain = d if d > 0 else 0.0
        loss = -d if d < 0 else 0.0
        if st["ag"] is None:
            st["sg"] = st["sg"] + gain
            st["sl"] = st["sl"] + loss
            st["count"] += 1
            if st["count"] < n:
                return None
            st["ag"] = st["sg"] / float(n)
            st["al"] = st["sl"] / float(n)
        else:
            v = st["v"]
            if v == 0:
                sc = 0.004162330905306971
            else:
                er = abs(x - closes[0]) / v
                er = min(max(er, 0.0), 1.0)
                t = er * 0.6021505376344085 + 0.06451612903225806
                sc = t * t
            st["ag"] = sc * (gain - st["ag"]) + st["ag"]
            st["al"] = sc * (loss - st["al"]) + st["al"]
        t = st["al"] + st["ag"]
        return 50.0 if t == 0 else (st["ag"] / t) * 100.0
    return step


def anchored_rsi():
    st = {"prev": None, "g": 0.0, "l": 0.0}

    def step(x):
        if st["prev"] is None:
            st["prev"] = x
            return None
        d = x - st["prev"]
        st["prev"] = x
        if d > 0:
            st["g"] = d + st["g"]
        elif d < 0:
            st["l"] = st["l"] - d
        if st["l"] == 0:
            return 50.0 if st["g"] == 0 else 100.0
        return 100.0 - 100.0 / (st["g"] / st["l"] + 1.0)
    return step


def rmi(n, k):
    closes, ups, downs = [], [], []
    st = {"au": None, "ad": None}

    def step(x):
        if len(closes) < k:
            closes.append(x)
            return None
        c = closes.pop(0)
        closes.append(x)
        m = x - c
        up = m if m > 0 else 0.0
        down = -m if m < 0 else 0.0
        if st["au"] is None:
            ups.append(up)
            downs.append(down)
            if len(ups) < n:
                return None
            st["au"] = mean_from_minus_zero(ups)
            st["ad"] = mean_from_minus_zero(downs)
        else:
            st["au"] = (up + (n - 1.0) * st["au"]) / float(n)
            st["ad"] = (down + (n - 1.0) * st["ad"]) / float(n)
        t = st["ad"] + st["au"]
        return 50.0 if t == 0 else (st["au"] / t) * 100.0
    return step


def rsx(n):
    alpha = 3.0 / (float(n) + 2.0)
    beta = 1.0 - alpha
    st = {"prev": None, "count": 0}
    s = [0.0] * 6
    a = [0.0] * 6

    def cascade(f, x):
        f[0] = beta * f[0] + alpha * x
        f[1] = beta * f[1] + alpha * f[0]
        u1 = 1.5 * f[0] - 0.5 * f[1]
        f[2] = beta * f[2] + alpha * u1
        f[3] = beta * f[3] + alpha * f[2]
        u2 = 1.5 * f[2] - 0.5 * f[3]
        f[4] = beta * f[4] + alpha * u2
        f[5] = beta * f[5] + alpha * f[4]
        return 1.5 * f[4] - 0.5 * f[5]

    def step(x):
        if st["prev"] is None:
            st["prev"] = x
            return None
        d = x - st["prev"]
        st["prev"] = x
        num = cascade(s, d)
        den = cascade(a, abs(d))
        v = (num / den + 1.0) * 50.0 if den > 0 else 50.0
        v = min(max(v, 0.0), 100.0)
        st["count"] += 1
        return v if st["count"] >= n else None
    return step


# --- MACD and price oscillators -------------------------------------------------

def macd_parts(a, b, c):
    """The MACD step: (m, signal, histogram) or None."""
    fast, slow, signal = Ema(a), Ema(b), Ema(c)

    def step(x):
        f = fast.push(x)
        s = slow.push(x)
        if f is None or s is None:
            return None
        m = f - s
        if not finite(m):
            return None
        sg = signal.push(m)
        if sg is None:
            return None
        return (m, sg, m - sg)
    return step


def three_lines(parts):
    def step(x):
        r = parts(x)
        return None if r is None else (r[0], {"macd": r[0], "signal": r[1], "histogram": r[2]})
    return step


def macd(a, b, c):
    return three_lines(macd_parts(a, b, c))


def macd_histogram(a, b, c):
    parts = macd_parts(a, b, c)

    def step(x):
        r = parts(x)
        return None if r is None else r[2]
    return step


def apo(a, b):
    fast, slow = Ema(a), Ema(b)

    def step(x):
        f, s = fast.push(x), slow.push(x)
        return None if f is None or s is None else f - s
    return step


def ppo(a, b):
    fast, slow = Ema(a), Ema(b)

    def step(x):
        f, s = fast.push(x), slow.push(x)
        if f is None or s is None:
            return None
        return 0.0 if s == 0 else ((f - s) * 100.0) / s
    return step


def ppo_histogram(a, b, c):
    osc, signal = ppo(a, b), Ema(c)

    def step(x):
        p = osc(x)
        if p is None or not finite(p):
            return None
        sg = signal.push(p)
        return None if sg is None else p - sg
    return step


def elder_impulse(e, a, b, c):
    trend, parts = Ema(e), macd_parts(a, b, c)
    st = {"prev": None}

    def step(x):
        t = trend.push(x)
        r = parts(x)
        if r is None or t is None:
            return None
        h = r[2]
        before = st["prev"]
        st["prev"] = (t, h)
        if before is None:
            return None
        if t > before[0] and h > before[1]:
            return 1.0
        if t < before[0] and h < before[1]:
            return -1.0
        return 0.0
    return step


def volume_weighted_macd(a, b, c, bars):
    """Runs over whole candles; the Vwma stages see only the valid ones."""
    good = [bar for bar in bars if valid(bar)]
    fast, slow = iter(vwma(a, good)), iter(vwma(b, good))
    signal = Ema(c)
    out = []
    for bar in bars:
        if not valid(bar):
            out.append(None)
            continue
        f, s = next(fast), next(slow)
        if f is None or s is None:
            out.append(None)
            continue
        m = f - s
        sg = signal.push(m) if finite(m) else None
        out.append(None if sg is None else (m, {"macd": m, "signal": sg, "histogram": m - sg}))
    return out


def zero_lag_macd(a, b, c, closes):
    """The two averages over the closes, the signal over the lines they give."""
    fast, slow = zlema(a, closes), zlema(b, closes)
    lines = [f - s for f, s in zip(fast, slow) if f is not None and s is not None]
    signal = iter(zlema(c, lines))
    out = []
    for f, s in zip(fast, slow):
        if f is None or s is None:
            out.append(None)
            continue
        m = f - s
        sg = next(signal)
        out.append(None if sg is None else (m, {"macd": m, "signal": sg, "histogram": m - sg}))
    return out


# --- smoothed momentum ------------------------------------------------------------

def trix(n):
    e1, e2, e3 = Ema(n), Ema(n), Ema(n)
    st = {"prev": None}

    def step(x):
        v1 = e1.push(x)
        if v1 is None or not finite(v1):
            return None
        v2 = e2.push(v1)
        if v2 is None or not finite(v2):
            return None
        v3 = e3.push(v2)
        if v3 is None:
            return None
        prev = st["prev"]
        st["prev"] = v3
        if prev is None:
            return None
        return 0.0 if prev == 0 else ((v3 - prev) * 100.0) / prev
    return step


def tsi(r, s):
    m1, m2, a1, a2 = Ema(r), Ema(s), Ema(r), Ema(s)
    st = {"prev": None}

    def step(x):
        if st["prev"] is None:
            st["prev"] = x
            return None
        m = x - st["prev"]
        st["prev"] = x
        if not finite(m):
            return None
        u = None
        e = m1.push(m)
        if e is not None and finite(e):
            u = m2.push(e)
        ea = a1.push(abs(m))
        if ea is None or not finite(ea):
            return None
        d = a2.push(ea)
        if d is None or u is None:
            return None
        return 0.0 if d == 0 else (u * 100.0) / d
    return step


def stc(f, w, c, k):
    fast, slow = Ema(f), Ema(w)
    macds, firsts = [], []
    st = {"P": None, "Q": None}

    def step(x):
        fv, sv = fast.push(x), slow.push(x)
        if fv is None or sv is None:
            return None
        m = fv - sv
        macds[:] = (macds + [m])[-c:]
        if len(macds) < c:
            return None
        hi, lo = max(macds), min(macds)
        k1 = ((m - lo) * 100.0) / (hi - lo) if hi > lo else 0.0
        if st["P"] is not None:
            k1 = (k1 - st["P"]) * k + st["P"]
        st["P"] = k1
        firsts[:] = (firsts + [k1])[-c:]
        if len(firsts) < c:
            return None
        hi2, lo2 = max(firsts), min(firsts)
        k2 = ((k1 - lo2) * 100.0) / (hi2 - lo2) if hi2 > lo2 else 0.0
        if st["Q"] is not None:
            k2 = (k2 - st["Q"]) * k + st["Q"]
        st["Q"] = k2
        return min(max(k2, 0.0), 100.0)
    return step


def pmo(p, q):
    a1, a2 = 2.0 / float(p), 2.0 / float(q)
    st = {"prev": None, "v1": None, "v2": None}

    def step(x):
        if st["prev"] is None:
            st["prev"] = x
            return None
        prev = st["prev"]
        roc = 0.0 if prev == 0 else ((x / prev) - 1.0) * 100.0
        st["prev"] = x
        if not finite(roc):
            return None
        st["v1"] = roc if st["v1"] is None else fma(a1, roc, (1.0 - a1) * st["v1"])
        t = st["v1"] * 10.0
        if not finite(t):
            return None
        st["v2"] = t if st["v2"] is None else fma(a2, t, (1.0 - a2) * st["v2"])
        return st["v2"]
    return step


def kst(r1, r2, r3, r4, s1, s2, s3, s4, g):
    lags = [lagged(r) for r in (r1, r2, r3, r4)]
    avgs = [Sma(s) for s in (s1, s2, s3, s4)]
    signal = Sma(g)

    def step(x):
        a = []
        for lag, avg in zip(lags, avgs):
            old = lag(x)
            a.append(None if old is None else avg.push(pct(x, old)))
        if any(v is None for v in a):
            return None
        k = ((a[0] + (a[1] + a[1])) + 3.0 * a[2]) + 4.0 * a[3]
        sg = signal.push(k)
        return None if sg is None else (k, {"kst": k, "signal": sg})
    return step


def coppock(r1, r2, m):
    l1, l2, wma = lagged(r1), lagged(r2), WmaStage(m)

    def step(x):
        o1, o2 = l1(x), l2(x)
        if o1 is None or o2 is None:
            return None
        return wma.push(pct(x, o1) + pct(x, o2))
    return step


# --- smoothed RSI composites --------------------------------------------------------

def derivative_oscillator(a, p1, p2, q):
    core, e1, e2, sma = RsiCore(a), Ema(p1), Ema(p2), Sma(q)

    def step(x):
        r = core.push(x)
        if r is None or not finite(r):
            return None
        v1 = e1.push(r)
        if v1 is None or not finite(v1):
            return None
        v2 = e2.push(v1)
        if v2 is None:
            return None
        s = sma.push(v2)
        return None if s is None else v2 - s
    return step


def qqe(a, m, k):
    core, smoother = RsiCore(a), Ema(m)
    w = 2 * a - 1
    r1, r2 = Ema(w), Ema(w)
    st = {"prev": None, "bands": None}

    def step(x):
        r = core.push(x)
        if r is None or not finite(r):
            return None
        ma = smoother.push(r)
        if ma is None:
            return None
        if st["prev"] is None:
            st["prev"] = ma
            return None
        prev_ma = st["prev"]
        q = ma - prev_ma
        st["prev"] = ma
        if not finite(q):
            return None
        e1 = r1.push(abs(q))
        if e1 is None or not finite(e1):
            return None
        e = r2.push(e1)
        if e is None:
            return None
        dar = e * k
        new_long, new_short = ma - dar, dar + ma
        if st["bands"] is None:
            long_, short_, trend = new_long, new_short, 1
        else:
            L, S, t = st["bands"]
            long_ = max(L, new_long) if prev_ma > L and ma > L else new_long
            short_ = min(S, new_short) if prev_ma < S and ma < S else new_short
            if prev_ma <= S and ma > S:
                trend = 1
            elif prev_ma >= L and ma < L:
                trend = -1
            else:
                trend = t
        st["bands"] = (long_, short_, trend)
        line = long_ if trend == 1 else short_
        return (ma, {"rsi_ma": ma, "trailing_line": line})
    return step


# --- rates of change ------------------------------------------------------------------

def rate(n, rule):
    lag = lagged(n)

    def step(x):
        b = lag(x)
        return None if b is None else rule(x, b)
    return step


RULES = {
    "Mom": lambda x, b: x - b,
    "Roc": pct,
    "Rocp": lambda x, b: 0.0 if b == 0 else (x - b) / b,
    "Rocr": lambda x, b: 0.0 if b == 0 else x / b,
    "Rocr100": lambda x, b: 0.0 if b == 0 else (x / b) * 100.0,
}


# --- series and printing ----------------------------------------------------------------

NAN = float("nan")
# A hundred closes on a quarter grid: the series of the typical cases (finite,
# so that they also run through the engine's JSON).
WALK = [b[3] for b in walk(100, 11)]
# The same walk as whole candles, with a candle whose high is below its low
# after the 37th.
CANDLES = walk(100, 11)
CANDLES_BAD = CANDLES[:37] + [(100.0, 99.0, 100.5, 100.0, 100.0)] + CANDLES[37:]
# Closes that cross zero and stand at exactly 0.
THROUGH_ZERO = [3.0, 2.0, 0.0, -1.0, -2.5, 0.0, 0.0, 1.5, 2.0, -0.5, 1.0, 4.0]


def run_closes(step, closes):
    return [step(x) if finite(x) else None for x in closes]


def line(key, words, per_line=12):
    return ["  %s %s" % (key, " ".join(words[i:i + per_line])) for i in range(0, len(words), per_line)]


def num(v):
    return fmt(None if v is None else float(v))


def emit(head, source, results, closes=None, bars=None, outs=()):
    lines = ["case " + head, "  source tools/momentum_expected.py " + source]
    if closes is not None:
        lines += line("close", [num(c) for c in closes])
    else:
        for i in range(0, len(bars), 6):
            lines.append("  bars " + ", ".join(" ".join(num(x) for x in b) for b in bars[i:i + 6]))
    values = [r[0] if isinstance(r, tuple) else r for r in results]
    lines += line("value", [num(v) for v in values], 10)
    for o in outs:
        lines += line("out " + o, [num(None if r is None else r[1][o]) for r in results], 10)
    print("\n".join(lines) + "\n")


def on_closes(head, source, make, closes, outs=()):
    return lambda: emit(head, source, run_closes(make(), closes), closes=closes, outs=outs)


MACD = ("macd", "signal", "histogram")

CASES = {
    # RSI family
    "rsi-14": on_closes("Rsi 14", "rsi-14: the first value with the 15th close", lambda: rsi(14), WALK),
    "fisher-rsi-14": on_closes("FisherRsi 14", "fisher-rsi-14", lambda: fisher_rsi(14), WALK),
    "fisher-rsi-rising": on_closes("FisherRsi 2", "fisher-rsi-rising: RSI 100 clamps to 0.999, 0.5 ln(1.999 / 0.001)",
                                   lambda: fisher_rsi(2), [1.0, 2.0, 3.0, 4.0, 5.0]),
    "stoch-rsi-14-14": on_closes("StochRsi 14 14", "stoch-rsi-14-14: the first value with the 28th close",
                                 lambda: stoch_rsi(14, 14), WALK),
    "connors-rsi-3-3-20": on_closes("ConnorsRsi 3 3 20", "connors-rsi-3-3-20: the rank window fills at the 21st close",
                                    lambda: connors_rsi(3, 3, 20), WALK),
    "connors-rsi-zero": on_closes("ConnorsRsi 2 2 3",
                                  "connors-rsi-zero: a previous close of 0 pushes no return, so the rank stays that of the return before",
                                  lambda: connors_rsi(2, 2, 3), THROUGH_ZERO),
    # RSI variants
    "adaptive-rsi-14": on_closes("AdaptiveRsi 14", "adaptive-rsi-14", lambda: adaptive_rsi(14), WALK),
    "adaptive-rsi-2": on_closes("AdaptiveRsi 2",
                                "adaptive-rsi-2: er over the last two changes, the slow constant once the window is flat",
                                lambda: adaptive_rsi(2), [10.0, 11.0, 10.5, 12.0, 12.0, 12.0, 11.0, 13.5]),
    "anchored-rsi": on_closes("AnchoredRsi", "anchored-rsi: every change since the first close",
                              anchored_rsi, WALK),
    "rmi-14-5": on_closes("Rmi 14 5", "rmi-14-5: five-bar momentum, the first value with the 19th close",
                          lambda: rmi(14, 5), WALK),
    "rmi-2-3": on_closes("Rmi 2 3", "rmi-2-3: seed (up + up) / 2 from -0.0, then (x + avg) / 2",
                         lambda: rmi(2, 3), [10.0, 11.0, 12.0, 11.5, 10.0, 13.0, 13.0, 9.0]),
    "rsx-14": on_closes("Rsx 14", "rsx-14: alpha 3 / 16 = 0.1875", lambda: rsx(14), WALK),
    "rsx-3": on_closes("Rsx 3", "rsx-3: the filters run from the first change, the first two values withheld",
                       lambda: rsx(3), [10.0, 11.0, 10.5, 12.0, 11.0, 11.0, 9.5, 10.0]),
    # MACD and price oscillators
    "macd-12-20-9": on_closes("MacdIndicator 12 20 9", "macd-12-20-9: the first lines with the 28th close",
                              lambda: macd(12, 20, 9), WALK, MACD),
    "macd-2-3-1": on_closes("MacdIndicator 2 3 1", "macd-2-3-1: the signal of length 1 is the line itself",
                            lambda: macd(2, 3, 1), [1.0, 2.0, 4.0, 3.0], MACD),
    "macd-alias": on_closes("Macd 3 5 2", "macd-alias: the alias builds MacdIndicator",
                            lambda: macd(3, 5, 2), [10.0, 10.5, 11.0, 10.0, 9.5, 9.75, 10.5, 12.0], MACD),
    "macd-fix-9": on_closes("MacdFix 9", "macd-fix-9: MacdIndicator 12 26 9", lambda: macd(12, 26, 9), WALK, MACD),
    "macd-histogram-12-20-9": on_closes("MacdHistogram 12 20 9", "macd-histogram-12-20-9",
                                        lambda: macd_histogram(12, 20, 9), WALK),
    "apo-10-20": on_closes("Apo 10 20", "apo-10-20", lambda: apo(10, 20), WALK),
    "ppo-10-20": on_closes("Ppo 10 20", "ppo-10-20", lambda: ppo(10, 20), WALK),
    "ppo-zero": on_closes("Ppo 1 2", "ppo-zero: 0 while the slow average is exactly 0",
                          lambda: ppo(1, 2), [1.0, -1.0, 2.0, -2.0, 0.5]),
    "ppo-histogram-12-20-9": on_closes("PpoHistogram 12 20 9", "ppo-histogram-12-20-9",
                                       lambda: ppo_histogram(12, 20, 9), WALK),
    "elder-impulse-13-12-20-9": on_closes("ElderImpulse 13 12 20 9",
                                          "elder-impulse-13-12-20-9: one bar after the first histogram",
                                          lambda: elder_impulse(13, 12, 20, 9), WALK),
    "elder-impulse-1-2-3-1": on_closes("ElderImpulse 1 2 3 1",
                                       "elder-impulse-1-2-3-1: the histogram (0 with a signal of length 1) first exists at the third close",
                                       lambda: elder_impulse(1, 2, 3, 1), [1.0, 2.0, 4.0, 5.0, 7.0, 6.0, 6.0, 8.0]),
    "elder-impulse-1-2-3-2": on_closes("ElderImpulse 1 2 3 2",
                                       "elder-impulse-1-2-3-2: rising, falling and mixed steps of the close and the histogram",
                                       lambda: elder_impulse(1, 2, 3, 2),
                                       [10.0, 11.0, 12.5, 12.0, 13.0, 12.0, 11.0, 10.5, 9.0, 9.5, 10.0, 12.0]),
    "volume-weighted-macd-12-20-9": lambda: emit(
        "VolumeWeightedMacd 12 20 9",
        "volume-weighted-macd-12-20-9: the candle with high below low after the 37th is refused",
        volume_weighted_macd(12, 20, 9, CANDLES_BAD), bars=CANDLES_BAD, outs=MACD),
    "volume-weighted-macd-zero-volume": lambda: emit(
        "VolumeWeightedMacd 2 3 2",
        "volume-weighted-macd-zero-volume: windows without volume take the mean close",
        volume_weighted_macd(2, 3, 2, ZERO_VOLUME), bars=ZERO_VOLUME, outs=MACD),
    "zero-lag-macd-12-20-9": lambda: emit(
        "ZeroLagMacd 12 20 9", "zero-lag-macd-12-20-9: warm-up (20 + 9) + (9 + 4) - 1 = 41",
        zero_lag_macd(12, 20, 9, WALK), closes=WALK, outs=MACD),
    "zero-lag-macd-1-2-1": lambda: emit(
        "ZeroLagMacd 1 2 1", "zero-lag-macd-1-2-1: warm-up (2 + 0) + (1 + 0) - 1 = 2",
        zero_lag_macd(1, 2, 1, SHORT), closes=SHORT, outs=MACD),
    "zero-lag-macd-4-6-3": lambda: emit(
        "ZeroLagMacd 4 6 3", "zero-lag-macd-4-6-3: lags 1, 2 and 1",
        zero_lag_macd(4, 6, 3, WALK[:30]), closes=WALK[:30], outs=MACD),
    # smoothed momentum
    "trix-15": on_closes("Trix 15", "trix-15: the first value with the 44th close", lambda: trix(15), WALK),
    "trix-3": on_closes("Trix 3", "trix-3: through a zero triple average", lambda: trix(3),
                        [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 1.5]),
    "tsi-20-13": on_closes("Tsi 20 13", "tsi-20-13: the first value with the 33rd close",
                           lambda: tsi(20, 13), WALK),
    "tsi-2-3": on_closes("Tsi 2 3", "tsi-2-3", lambda: tsi(2, 3), [10.0, 11.0, 10.5, 12.0, 11.0, 11.0, 9.5, 10.0, 12.5]),
    "stc-10-20-10-0.5": on_closes("Stc 10 20 10 0.5", "stc-10-20-10-0.5: the first value with the 38th close",
                                  lambda: stc(10, 20, 10, 0.5), WALK),
    "stc-23-50-10-1": on_closes("Stc 23 50 10 1", "stc-23-50-10-1: factor 1 leaves each pass unsmoothed",
                                lambda: stc(23, 50, 10, 1.0), WALK),
    "stc-2-3-2-0.25": on_closes("Stc 2 3 2 0.25", "stc-2-3-2-0.25: short windows, a clamp below 0",
                                lambda: stc(2, 3, 2, 0.25), [10.0, 12.0, 11.0, 9.0, 9.5, 13.0, 12.0, 12.5, 8.0, 10.0]),
    "pmo-20-10": on_closes("Pmo 20 10", "pmo-20-10: a value from the second close on", lambda: pmo(20, 10), WALK),
    "pmo-2-2": on_closes("Pmo 2 2", "pmo-2-2: alpha 1, so ten times the latest one-bar percentage change",
                         lambda: pmo(2, 2), [10.0, 11.0, NAN, 0.0, 5.0, 4.0]),
    "pmo-3-4": on_closes("Pmo 3 4", "pmo-3-4: alphas 2/3 and 1/2", lambda: pmo(3, 4), [10.0, 11.0, 10.5, 0.0, 5.0, 5.5]),
    "pmo-no-bound": on_closes("Pmo 16777217 16777218", "pmo-no-bound: no window, so no length bound",
                              lambda: pmo(16777217, 16777218), [10.0, 11.0, 12.0]),
    "kst-typical": on_closes("Kst 10 13 15 20 10 10 10 15 9", "kst-typical: kst with the 35th close, the signal with the 43rd",
                             lambda: kst(10, 13, 15, 20, 10, 10, 10, 15, 9), WALK, ("kst", "signal")),
    "kst-small": on_closes("Kst 1 2 3 4 2 2 1 1 2", "kst-small: each average fed from its own block's first rate",
                           lambda: kst(1, 2, 3, 4, 2, 2, 1, 1, 2), [10.0, 11.0, 12.0, 11.0, 0.0, 13.0, 14.0, 12.0, 15.0],
                           ("kst", "signal")),
    "coppock-11-14-10": on_closes("Coppock 11 14 10", "coppock-11-14-10: the first value with the 24th close",
                                  lambda: coppock(11, 14, 10), WALK),
    "coppock-1-2-1": on_closes("Coppock 1 2 1", "coppock-1-2-1: the first value with the third close",
                               lambda: coppock(1, 2, 1), [10.0, 11.0, 12.0, 10.5]),
    "coppock-1-2-2": on_closes("Coppock 1 2 2", "coppock-1-2-2: rates from a close of 0 are 0",
                               lambda: coppock(1, 2, 2), [10.0, 11.0, 0.0, 12.0, 11.0, 13.0]),
    # smoothed RSI composites
    "derivative-oscillator-14-5-3-9": on_closes("DerivativeOscillator 14 5 3 9",
                                                "derivative-oscillator-14-5-3-9: warm-up 14 + 5 + 3 + 9 - 2 = 29",
                                                lambda: derivative_oscillator(14, 5, 3, 9), WALK),
    "derivative-oscillator-2-3-2-2": on_closes("DerivativeOscillator 2 3 2 2",
                                               "derivative-oscillator-2-3-2-2: the first value with the 7th close",
                                               lambda: derivative_oscillator(2, 3, 2, 2),
                                               [10.0, 11.0, 10.5, 12.0, 11.0, 11.5, 9.5, 10.0, 12.5]),
    "qqe-14-5-4.236": on_closes("Qqe 14 5 4.236", "qqe-14-5-4.236: warm-up 14 + 5 + 2 x 27 - 1 = 72",
                                lambda: qqe(14, 5, 4.236), WALK, ("rsi_ma", "trailing_line")),
    "qqe-1-2-1.5": on_closes("Qqe 1 2 1.5", "qqe-1-2-1.5: w = 1, so the band width is 1.5 |q|; the trend flips both ways",
                             lambda: qqe(1, 2, 1.5),
                             [10.0, 11.0, 12.0, 11.0, 10.0, 9.0, 9.5, 11.0, 12.5, 13.0, 12.0, 11.0, 10.5, 12.0],
                             ("rsi_ma", "trailing_line")),
    "qqe-2-2-3": on_closes("Qqe 2 2 3", "qqe-2-2-3: both range smoothers of length 3",
                           lambda: qqe(2, 2, 3.0), WALK[:40], ("rsi_ma", "trailing_line")),
}

SHORT = [5.0, 6.0, 8.0, 7.0, 7.5, 9.0]
ZERO_VOLUME = [(10.0, 11.0, 9.0, 10.0, 0.0), (10.0, 12.0, 10.0, 12.0, 0.0), (12.0, 12.0, 10.5, 11.0, 0.0),
               (11.0, 13.0, 11.0, 13.0, 2.0), (13.0, 13.0, 11.5, 12.0, 1.0), (12.0, 12.5, 11.0, 11.5, 0.0),
               (11.5, 12.0, 11.5, 12.0, 0.0), (12.0, 12.0, 12.0, 12.0, 0.0)]

for _kind, _rule in RULES.items():
    CASES[_kind.lower() + "-10"] = on_closes(_kind + " 10", _kind.lower() + "-10", (lambda r=_rule: rate(10, r)), WALK)


def main(names):
    for name in names or CASES:
        CASES[name]()


if __name__ == "__main__":
    main(sys.argv[1:])
