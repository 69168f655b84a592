#!/usr/bin/env python3
"""Expected values for tests/vectors/averages.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own) and fma done exactly through fractions. It is
written from the kinds' rules alone and shares no code with the library.

Run: python3 averages_expected.py [case-name ...]; it prints `value` / `out`
lines to paste under the case of the same name.
"""
import math
import sys

from expected_common import finite, fma, fmt, midpoint, per_window

NONE = None



# --- stages -----------------------------------------------------------------

class EmaStage:
    def __init__(self, n):
        self.n = n
        self.alpha = 2.0 / (float(n) + 1.0)
        self.one_minus = 1.0 - self.alpha
        self.seed = []
        self.value = 0.0
        self.seeded = False

    def push(self, x):
        if self.seeded:
            self.value = fma(self.alpha, x, self.one_minus * self.value)
            return self.value
        self.seed.append(x)
        if len(self.seed) < self.n:
            return None
        s = -0.0
        for v in self.seed:
            s = s + v
        self.value = s / float(self.n)
        self.seeded = True
        return self.value


def ema(n, closes):
    st = EmaStage(n)
    return [st.push(x) if finite(x) else None for x in closes]


def atr(n, bars):
    """bars: (o, h, l, c, v); invalid candles give none and are skipped."""
    out = []
    prev = None
    seed = []
    avg = 0.0
    seeded = False
    for (o, h, l, c, v) in bars:
        if not (l <= h and o <= h and c <= h and l <= o and l <= c):
            out.append(None)
            continue
        tr = h - l
        if prev is not None:
            tr = max(tr, abs(h - prev))
            tr = max(tr, abs(l - prev))
        prev = c
        if seeded:
            avg = fma(avg, float(n - 1), tr) * (1.0 / float(n))
            out.append(avg)
            continue
        seed.append(tr)
        if len(seed) < n:
            out.append(None)
            continue
        s = -0.0
        for t in seed:
            s = s + t
        avg = s / float(n)
        seeded = True
        out.append(avg)
    return out


class WmaStage:
    """Incremental sums as the stage keeps them, both re-summed every n pushes;
    a window of zeros reads 0."""

    def __init__(self, n):
        self.n = n
        self.win = []
        self.weighted = 0.0
        self.total = 0.0
        self.pushes = 0
        self.den = ((1.0 + n) * n) * 0.5

    def push(self, x):
        n = self.n
        win = self.win
        if not finite(x):
            return None
        if len(win) == n:
            o = win.pop(0)
            win.append(x)
            self.weighted = float(n) * x + (self.weighted - self.total)
            self.total = x + (self.total - o)
        else:
            win.append(x)
            self.total = x + self.total
        self.pushes += 1
        if self.pushes == n:
            self.total = -0.0
            for v in win:
                self.total = self.total + v
            self.weighted = -0.0
            for i, v in enumerate(win):
                self.weighted = self.weighted + (i + 1.0) * v
            self.pushes = 0
        if len(win) < n:
            return None
        if all(v == 0 for v in win):
            return 0.0
        return self.weighted / self.den


def wma(n, closes):
    st = WmaStage(n)
    return [st.push(x) for x in closes]


def hull_lengths(p):
    root = int(math.floor(math.sqrt(p) + 0.5))  # halves away from zero
    return max(p // 2, 1), p, max(root, 1)


def hma(p, closes):
    half, full, root = (WmaStage(n) for n in hull_lengths(p))
    out = []
    for x in closes:
        h = half.push(x)
        f = full.push(x)
        out.append(None if h is None or f is None else root.push((h + h) - f))
    return out


def ehma(p, closes):
    half, full, root = (EmaStage(n) for n in hull_lengths(p))
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        h = half.push(x)
        f = full.push(x)
        if h is None or f is None:
            out.append(None)
            continue
        d = (h + h) - f
        out.append(root.push(d) if finite(d) else None)
    return out


def alma(p, offset, sigma, closes):
    m = (p + (-1.0)) * offset
    s = p / sigma
    c = (s + s) * s
    r = [math.exp((-(i - m)) * (i - m) / c) for i in range(p)]
    total = -0.0
    for v in r:
        total = total + v
    w = [v / total for v in r]

    def value(x, win):
        acc = 0.0
        for i in range(p):
            acc = w[i] * win[i] + acc
        return acc
    return per_window(p, closes, value)


def swma(p, closes):
    w = [math.sin(((i + 1.0) * 3.141592653589793) / (p + 1.0)) for i in range(p)]
    W = -0.0
    for v in w:
        W = W + v

    def value(x, win):
        acc = -0.0
        for i in range(p):
            acc = acc + win[i] * w[i]
        return acc / W
    return per_window(p, closes, value)


def zlema(n, closes):
    lag = (n - 1) // 2
    ring = []
    st = EmaStage(n)
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        ring.append(x)
        if len(ring) > lag + 1:
            ring.pop(0)
        if len(ring) < lag + 1:
            out.append(None)
            continue
        d = fma(x, 2.0, -ring[0])
        if not finite(d):
            out.append(None)
            continue
        out.append(st.push(d))
    return out


def vwma(n, bars):
    win = []
    spv = sv = sp = 0.0
    pushes = 0
    out = []
    for (o, h, l, c, v) in bars:
        if len(win) == n:
            po, vo = win.pop(0)
            spv = spv - po * vo
            sv = sv - vo
            sp = sp - po
        win.append((c, v))
        spv = c * v + spv
        sv = v + sv
        sp = c + sp
        pushes += 1
        if pushes == n:
            spv = sv = sp = -0.0
            for (pi, vi) in win:
                spv = spv + pi * vi
                sv = sv + vi
                sp = sp + pi
            pushes = 0
        if len(win) < n:
            out.append(None)
            continue
        if all(vi == 0 for (_, vi) in win):
            sv = 0.0 if sv != 0 else sv
        out.append(spv / sv if sv > 0 else sp / float(n))
    return out


def sma(n, closes):
    """The running sum as the kind keeps it: x + (sum - oldest), re-summed every
    16 n pushes; a window of zeros reads 0."""
    win = []
    s = 0.0
    pushes = 0
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        if len(win) == n:
            o = win.pop(0)
            win.append(x)
            s = x + (s - o)
        else:
            win.append(x)
            s = x + s
        pushes += 1
        if pushes >= 16 * n:
            s = -0.0
            for v in win:
                s = s + v
            pushes = 0
        if len(win) < n:
            out.append(None)
        elif all(v == 0 for v in win):
            out.append(0.0)
        else:
            out.append(s / float(n))
    return out


def mama(fast, slow, closes):
    """The MESA pipeline step by step; histories newest first."""
    eps = 2.220446049250313e-16
    c, det, q1h, i1h = [], [], [], []
    i2 = q2 = re = im = period = phase = m = f_ = 0.0
    count = 0
    out = []

    def push(h, v):
        h.insert(0, v)
        del h[7:]

    def tr(s0, s, f):
        return (((s[2] * 0.5769 + s0 * 0.0962) - s[4] * 0.5769) - s[6] * 0.0962) * f

    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        count += 1
        push(c, x)
        if len(c) < 4:
            out.append(None)
            continue
        smooth = (((c[2] + c[2]) + (3 * c[1] + 4 * x)) + c[3]) / 10
        if len(c) < 7:
            m = f_ = smooth
            out.append(None)
            continue
        f = min(max(period, 6), 50) * 0.075 + 0.54
        push(det, tr(smooth, c, f))
        if len(det) < 7:
            out.append(None)
            continue
        push(q1h, tr(det[0], det, f))
        push(i1h, det[3])
        if len(q1h) < 7:
            out.append(None)
            continue
        I1, Q1 = i1h[0], q1h[0]
        jI = tr(I1, i1h, f)
        jQ = tr(Q1, q1h, f)
        I2 = 0.2 * (I1 - jQ) + 0.8 * i2
        Q2 = 0.2 * (Q1 + jI) + 0.8 * q2
        re = 0.2 * (I2 * i2 + Q2 * q2) + 0.8 * re
        im = 0.2 * (I2 * q2 - Q2 * i2) + 0.8 * im
        i2, q2 = I2, Q2
        P = period
        raw = 6.283185307179586 / math.atan2(im, re) if abs(re) > eps and abs(im) > eps else P
        a = min(raw, 1.5 * P)
        b = max(a, 0.67 * P)
        cc = min(max(b, 6), 50)
        period = 0.8 * P + 0.2 * cc
        prev_phase = phase
        if abs(I1) > eps:
            phase = math.atan(Q1 / I1) * 57.29577951308232
        delta = max(prev_phase - phase, 1)
        alpha = max(fast / delta, slow)
        m = (1 - alpha) * m + x * alpha
        f_ = (1 - 0.5 * alpha) * f_ + (0.5 * alpha) * m
        out.append((m, f_) if count >= 33 else None)
    return out


def chain(n, k, closes, combine):
    stages = [EmaStage(n) for _ in range(k)]
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        vals = []
        v = x
        for st in stages:
            v = st.push(v)
            if v is None or not finite(v):
                break
            vals.append(v)
        out.append(combine(vals) if len(vals) == k else None)
    return out


def dema(n, closes):
    return chain(n, 2, closes, lambda e: (e[0] + e[0]) - e[1])


def tema(n, closes):
    return chain(n, 3, closes, lambda e: ((e[0] * 3.0) - (e[1] * 3.0)) + e[2])


def gdema(n, v, closes):
    return chain(n, 2, closes, lambda e: (e[0] * (1.0 + v)) - (e[1] * v))


def t3(n, v, closes):
    p2 = v * v
    p3 = v * p2
    c1 = -p3
    c2 = (p2 * 3.0) + (p3 * 3.0)
    c3 = ((p2 * -6.0) - (3.0 * v)) - (p3 * 3.0)
    c4 = (((3.0 * v) + 1.0) + p3) + (p2 * 3.0)

    def combine(e):
        s = (c1 * e[5]) + (c2 * e[4])
        s = s + (c3 * e[3])
        return (c4 * e[2]) + s
    return chain(n, 6, closes, combine)


def trima(n, closes):
    first = sma(n - n // 2, closes)
    inner = [v for v in first if v is not None]
    second = iter(sma(n // 2 + 1, inner))
    return [None if v is None else next(second) for v in first]


def smma(n, closes):
    out = []
    seed = []
    acc = 0.0
    value = None
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        if value is not None:
            value = (x + ((-1.0 + n) * value)) / n
            out.append(value)
            continue
        seed.append(x)
        acc = x + acc
        if len(seed) == n:
            value = acc / n
        out.append(value)
    return out


def kama(er, fast, slow, closes):
    fa = 2.0 / (fast + 1.0)
    sl = 2.0 / (slow + 1.0)
    state = {}

    def value(x, win):
        o = win[0]
        vol = -0.0
        for k in range(er):
            vol = vol + abs(win[k + 1] - win[k])
        e = abs(x - o) / vol if vol != 0 else 0.0
        sc = (fa - sl) * e + sl
        g = sc * sc
        prev = state.get("value", o)
        state["value"] = g * (x - prev) + prev
        return state["value"]
    return per_window(er + 1, closes, value)


def cmo(n, closes):
    """Rises and falls of the last n changes; sums re-summed every n changes,
    0 for a side without moves, the value held to [-100, 100]."""
    prev = None
    win = []
    su = sd = 0.0
    pushes = 0
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        if prev is None:
            prev = x
            out.append(None)
            continue
        d = x - prev
        prev = x
        up = d if d > 0 else 0.0
        dn = -d if -d > 0 else 0.0
        if len(win) == n:
            u, w = win.pop(0)
            su = su - u
            sd = sd - w
        win.append((up, dn))
        su = su + up
        sd = sd + dn
        pushes += 1
        if pushes == n:
            su = sd = -0.0
            for (u, w) in win:
                su = su + u
                sd = sd + w
            pushes = 0
        if len(win) < n:
            out.append(None)
            continue
        U = 0.0 if all(u == 0 for (u, _) in win) else su
        D = 0.0 if all(w == 0 for (_, w) in win) else sd
        total = U + D
        v = ((U - D) * 100.0) / total if total != 0 else 0.0
        out.append(min(100.0, max(-100.0, v)))
    return out


def vidya(n, c, closes):
    alpha = 2.0 / (n + 1.0)
    value = None
    out = []
    for x, m in zip(closes, cmo(c, closes)):
        if m is None:
            out.append(None)
            continue
        k = (abs(m) / 100.0) * alpha
        prev = x if value is None else value
        value = (1.0 - k) * prev + x * k
        out.append(value)
    return out


def frama(p, closes):
    h = p // 2
    state = {}

    def value(x, win):
        n3 = (max(win) - min(win)) / p
        n1 = (max(win[:h]) - min(win[:h])) / h
        n2 = (max(win[h:]) - min(win[h:])) / h
        if n3 > 0 and n1 > 0 and n2 > 0:
            D = (math.log(n1 + n2) - math.log(n3)) / 0.6931471805599453
            a = math.exp((D + (-1)) * (-4.6))
            a = min(1.0, max(0.01, a))
        else:
            a = 0.01
        prev = state.get("value", x)
        state["value"] = (1 - a) * prev + x * a
        return state["value"]
    return per_window(p, closes, value)


def jma(p, phase, power, closes):
    t = (p + (-1.0)) * 0.45
    beta = t / (2 + t)
    alpha = {1: beta, 2: beta * beta, 3: beta * (beta * beta), 4: (beta * beta) * (beta * beta)}[power]
    r = min(2.5, max(0.5, phase / 100 + 1.5))
    e0 = d0 = d1 = 0.0
    value = None
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        if value is None:
            e0 = x
            value = x
            out.append(value)
            continue
        prev = value
        e0 = e0 * alpha + x * (1 - alpha)
        d0 = beta * d0 + (1 - beta) * (x - e0)
        d1 = (alpha * alpha) * d1 + ((d0 * r + e0) - prev) * (1 - alpha) * (1 - alpha)
        value = d1 + prev
        out.append(value)
    return out


def mcginley(p, closes):
    seed = []
    acc = 0.0
    value = None
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        if value is None:
            seed.append(x)
            acc = x + acc
            if len(seed) == p:
                value = acc / p
            out.append(value)
            continue
        prev = value
        if x <= 0 or prev <= 0:
            out.append(prev)
            continue
        q = x / prev
        q4 = (q * q) * (q * q)
        value = prev + (x - prev) / (q4 * (p * 0.6))
        out.append(value)
    return out


def holt_winters(alpha, beta, closes):
    first = level = trend = None
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        if first is None:
            first = x
            out.append(None)
        elif level is None:
            trend = x - first
            level = x
            out.append(trend + level)
        else:
            nl = (level + trend) * (1 - alpha) + x * alpha
            trend = (1 - beta) * trend + (nl - level) * beta
            level = nl
            out.append(trend + level)
    return out


def evwma(p, bars):
    win = []
    s = 0.0
    value = None
    out = []
    for (o, h, l, c, v) in bars:
        if not (v >= 0 and l <= h and o <= h and c <= h and l <= o and l <= c):
            out.append(None)
            continue
        if len(win) == p:
            s = s - win.pop(0)
        win.append(v)
        s = v + s
        if len(win) < p:
            out.append(None)
            continue
        S = 0.0 if all(w == 0 for w in win) else s
        if S > 0:
            prev = c if value is None else value
            value = (c * v + (S - v) * prev) / S
        elif value is None:
            value = c
        out.append(value)
    return out


def geometric(p, closes):
    win = []
    s = 0.0
    pushes = 0
    out = []
    for x in closes:
        if not (finite(x) and x > 0):
            out.append(None)
            continue
        lx = math.log(x)
        if len(win) == p:
            s = s - win.pop(0)
        win.append(lx)
        s = s + lx
        pushes += 1
        if pushes == p:
            s = -0.0
            for v in win:
                s = s + v
            pushes = 0
        if len(win) < p:
            out.append(None)
            continue
        S = 0.0 if all(v == 0 for v in win) else s
        out.append(math.exp(S / p))
    return out


def median(p, closes):
    def value(x, win):
        q = sorted(win, key=lambda v: (v, math.copysign(1, v)))
        return q[p // 2] if p % 2 else midpoint(q[p // 2 - 1], q[p // 2])
    return per_window(p, closes, value)


def mid_point(p, closes):
    return per_window(p, closes, lambda x, win: midpoint(min(win), max(win)))


def mid_price(p, bars):
    win = []
    out = []
    for (o, h, l, c, v) in bars:
        if not (v >= 0 and l <= h and o <= h and c <= h and l <= o and l <= c):
            out.append(None)
            continue
        win = (win + [(h, l)])[-p:]
        out.append(midpoint(min(b[1] for b in win), max(b[0] for b in win)) if len(win) == p else None)
    return out


CYCLE = [round(100 + 5 * math.sin(2 * math.pi * i / 20) + 0.1 * i, 2) for i in range(60)]
CYCLE_NAN = CYCLE[:25] + [math.nan] + CYCLE[25:]


# --- cases ------------------------------------------------------------------

SERIES = [100.0, 101.5, 99.25, 102.0, 103.75, 101.0, 100.5, 104.25, 105.0, 103.5, 106.0, 107.25]

BARS = [  # open, high, low, close, volume
    (100.0, 101.0, 99.0, 100.5, 1200.0),
    (100.5, 102.5, 100.0, 102.0, 900.0),
    (102.0, 102.25, 98.5, 99.0, 1500.0),
    (99.0, 100.0, 97.75, 98.25, 1100.0),
    (98.25, 99.5, 98.0, 99.25, 800.0),
    (99.25, 103.0, 99.0, 102.75, 2000.0),
    (102.75, 104.0, 101.5, 103.5, 1700.0),
    (103.5, 103.75, 100.25, 101.0, 1300.0),
]


def show(name, values, outputs=None):
    print("#", name)
    if outputs is None:
        print("  value", " ".join(fmt(v) for v in values))
        return
    firsts = [None if v is None else v[0] for v in values]
    print("  value", " ".join(fmt(v) for v in firsts))
    for i, o in enumerate(outputs):
        print("  out", o, " ".join(fmt(None if v is None else v[i]) for v in values))


CASES = {
    "sma-zeros": lambda: show("Sma 2 over 0.1 0.2 0 0 5", sma(2, [0.1, 0.2, 0.0, 0.0, 5.0])),
    "ema-4": lambda: show("Ema 4 over SERIES", ema(4, SERIES)),
    "atr-3": lambda: show("Atr 3 over BARS", atr(3, BARS)),
    "wma-4": lambda: show("Wma 4 over SERIES", wma(4, SERIES)),
    "wma-outlier": lambda: show("Wma 2 over 1e16 then ones", wma(2, [1e16, 1, 1, 1, 1, 1])),
    "zlema-4": lambda: show("Zlema 4 over SERIES", zlema(4, SERIES)),
    "zlema-overflow": lambda: show("Zlema 3 over 1 2 1.5e308 3 4 5",
                                   zlema(3, [1.0, 2.0, 1.5e308, 3.0, 4.0, 5.0])),
    "vwma-3": lambda: show("Vwma 3 over BARS", vwma(3, BARS)),
    "vwma-residue": lambda: show("Vwma 3, volumes 0.1 0.2 0 0 0", vwma(3, [
        (10.0, 10.0, 10.0, 10.0, 0.1), (20.0, 20.0, 20.0, 20.0, 0.2), (30.0, 30.0, 30.0, 30.0, 0.0),
        (40.0, 40.0, 40.0, 40.0, 0.0), (50.0, 50.0, 50.0, 50.0, 0.0), (60.0, 60.0, 60.0, 60.0, 0.0)])),
    "mama-cycle": lambda: (print("  close", " ".join(fmt(v) for v in CYCLE_NAN)),
                           show("Mama 0.5 0.05 over CYCLE_NAN", mama(0.5, 0.05, CYCLE_NAN), ["mama", "fama"])),
    "mama-constant": lambda: show("Mama 0.5 0.05 over 40 x 7.25", mama(0.5, 0.05, [7.25] * 40), ["mama", "fama"]),
    "fama-cycle": lambda: show("Fama 0.3 0.1 over CYCLE", [None if v is None else v[1] for v in mama(0.3, 0.1, CYCLE)]),
    "dema-3": lambda: show("Dema 3 over SERIES", dema(3, SERIES)),
    "tema-3": lambda: show("Tema 3 over SERIES", tema(3, SERIES)),
    "gdema-3-0.7": lambda: show("GeneralizedDema 3 0.7 over SERIES", gdema(3, 0.7, SERIES)),
    "t3-2-0.7": lambda: show("T3 2 0.7 over SERIES", t3(2, 0.7, SERIES)),
    "t3-2-0": lambda: show("T3 2 0 over SERIES", t3(2, 0.0, SERIES)),
    "trima-4": lambda: show("Trima 4 over SERIES", trima(4, SERIES)),
    "trima-5": lambda: show("Trima 5 over SERIES", trima(5, SERIES)),
    "smma-4": lambda: show("Smma 4 over SERIES", smma(4, SERIES)),
    "hma-4": lambda: show("Hma 4 over SERIES", hma(4, SERIES)),
    "hma-3": lambda: show("Hma 3 over SERIES", hma(3, SERIES)),
    "ehma-4": lambda: show("Ehma 4 over SERIES", ehma(4, SERIES)),
    "ehma-7": lambda: show("Ehma 7 over SERIES", ehma(7, SERIES)),
    "alma-5-0.85-6": lambda: show("Alma 5 0.85 6 over SERIES", alma(5, 0.85, 6.0, SERIES)),
    "alma-3-0-1": lambda: show("Alma 3 0 1 over 1 2 3 4", alma(3, 0.0, 1.0, [1.0, 2.0, 3.0, 4.0])),
    "alma-3-1-1": lambda: show("Alma 3 1 1 over 1 2 3 4", alma(3, 1.0, 1.0, [1.0, 2.0, 3.0, 4.0])),
    "swma-4": lambda: show("SineWeightedMa 4 over SERIES", swma(4, SERIES)),
    "swma-2": lambda: show("SineWeightedMa 2 over 1 3 5", swma(2, [1.0, 3.0, 5.0])),
    "kama-4-2-30": lambda: show("Kama 4 2 30 over SERIES", kama(4, 2, 30, SERIES)),
    "kama-flat": lambda: show("Kama 3 2 5 over 10 10 10 10 12", kama(3, 2, 5, [10.0, 10.0, 10.0, 10.0, 12.0])),
    "vidya-5-3": lambda: show("Vidya 5 3 over SERIES", vidya(5, 3, SERIES)),
    "vidya-flat": lambda: show("Vidya 3 2 over 1 1 1 1.05 2.15 3.25 3.25 3.25 3.25",
                               vidya(3, 2, [1.0, 1.0, 1.0, 1.05, 2.15, 3.25, 3.25, 3.25, 3.25])),
    "frama-4": lambda: show("Frama 4 over SERIES", frama(4, SERIES)),
    "frama-2": lambda: show("Frama 2 over 1 2 2 5", frama(2, [1.0, 2.0, 2.0, 5.0])),
    "jma-7-50-2": lambda: show("Jma 7 50 2 over SERIES", jma(7, 50.0, 2, SERIES)),
    "jma-10-minus100-4": lambda: show("Jma 10 -100 4 over SERIES", jma(10, -100.0, 4, SERIES)),
    "jma-1": lambda: show("Jma 1 0 1 over 3 5 4", jma(1, 0.0, 1, [3.0, 5.0, 4.0])),
    "mcginley-4": lambda: show("McGinleyDynamic 4 over SERIES", mcginley(4, SERIES)),
    "mcginley-tick": lambda: show("McGinleyDynamic 2 over 100 100 0 -5 1e-77 200",
                                  mcginley(2, [100.0, 100.0, 0.0, -5.0, 1e-77, 200.0])),
    "holt-winters": lambda: show("HoltWinters 0.5 0.3 over SERIES", holt_winters(0.5, 0.3, SERIES)),
    "evwma-3": lambda: show("Evwma 3 over BARS", evwma(3, BARS)),
    "geometric-3": lambda: show("GeometricMa 3 over 1 0 2 -3 4 8", geometric(3, [1.0, 0.0, 2.0, -3.0, 4.0, 8.0])),
    "geometric-4": lambda: show("GeometricMa 4 over SERIES", geometric(4, SERIES)),
    "median-4": lambda: show("MedianMa 4 over SERIES", median(4, SERIES)),
    "median-5": lambda: show("MedianMa 5 over SERIES", median(5, SERIES)),
    "midpoint-3": lambda: show("MidPoint 3 over SERIES", mid_point(3, SERIES)),
    "midprice-3": lambda: show("MidPrice 3 over BARS", mid_price(3, BARS)),
}

if __name__ == "__main__":
    for name in sys.argv[1:] or CASES:
        CASES[name]()
