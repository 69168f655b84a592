#!/usr/bin/env python3
"""Expected values for tests/vectors/bands_trend.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own), fma done exactly through fractions, and the
platform's log10 and sqrt. It is written from the kinds' rules alone and
shares no code with the library (only fma, the finiteness test and the
number format with averages_expected.py).

Run: python3 bands_trend_expected.py [case-name ...]; it prints each case's bars,
`value` and `out` lines, to paste under the case of the same name.
"""
import math
import sys

from averages_expected import candle_kind, close_kind, finite, fma, midpoint
from averages_expected import fmt as plain_fmt

INF = math.inf


def fmt(v):
    """As the averages script writes numbers, with -0 kept and 1e307 for 1e+307."""
    if v is not None and v == 0 and math.copysign(1.0, v) < 0:
        return "-0"
    return plain_fmt(v).replace("e+", "e")


def true_range(h, l, pc):
    tr = h - l
    if pc is None:
        return tr
    return max(max(tr, abs(h - pc)), abs(l - pc))


def quantile(sorted_values, p):
    n = len(sorted_values)
    pos = (n - 1.0) * p
    i = math.floor(pos)
    if i >= n - 1:
        return sorted_values[n - 1]
    return (sorted_values[i + 1] - sorted_values[i]) * (pos - i) + sorted_values[i]


def mean_from_minus_zero(values):
    s = -0.0
    for v in values:
        s = s + v
    return s / float(len(values))


def centred(values):
    """The mean, then with d_i = x_i - mean and i from 0 at the oldest value,
    the sums of d_i, i d_i and d_i d_i, each from 0, oldest first."""
    mu = mean_from_minus_zero(values)
    sd = sid = sdd = 0.0
    for i, x in enumerate(values):
        d = x - mu
        sd = sd + d
        sid = sid + float(i) * d
        sdd = sdd + d * d
    return mu, sd, sid, sdd


def window_step(n, compute):
    """A step over the last n values: none until n are held, then compute(window)."""
    win = []

    def step(x):
        win[:] = (win + [x])[-n:]
        return None if len(win) < n else compute(win)

    return step


# --- the stages the kinds embed ----------------------------------------------


class Sma:
    """The running sum as the core keeps it: x + (sum - o), re-summed from -0.0
    every 16 N pushes; a window of zeros reads 0."""

    def __init__(self, n):
        self.n, self.win, self.sum, self.pushes = n, [], 0.0, 0

    def push(self, x):
        if not finite(x):
            return None
        if len(self.win) == self.n:
            o = self.win.pop(0)
            self.win.append(x)
            self.sum = x + (self.sum - o)
        else:
            self.win.append(x)
            self.sum = x + self.sum
        self.pushes += 1
        if self.pushes >= 16 * self.n:
            self.sum = -0.0
            for v in self.win:
                self.sum = self.sum + v
            self.pushes = 0
        if len(self.win) < self.n:
            return None
        s = 0.0 if all(v == 0 for v in self.win) else self.sum
        return s / float(self.n)


class Ema:
    def __init__(self, n):
        self.n = n
        self.alpha = 2.0 / (float(n) + 1.0)
        self.keep = 1.0 - self.alpha
        self.seed, self.value, self.seeded = [], 0.0, False

    def push(self, x):
        if self.seeded:
            self.value = fma(self.alpha, x, self.keep * self.value)
            return self.value
        self.seed.append(x)
        if len(self.seed) < self.n:
            return None
        self.value = mean_from_minus_zero(self.seed)
        self.seeded = True
        return self.value


class Atr:
    def __init__(self, n):
        self.n, self.prev, self.seed, self.avg, self.seeded = n, None, [], 0.0, False

    def push(self, h, l, c):
        tr = true_range(h, l, self.prev)
        self.prev = c
        if self.seeded:
            self.avg = fma(self.avg, float(self.n - 1), tr) * (1.0 / float(self.n))
            return self.avg
        self.seed.append(tr)
        if len(self.seed) < self.n:
            return None
        self.avg = mean_from_minus_zero(self.seed)
        self.seeded = True
        return self.avg


class Bollinger:
    """Sums about a shift K, recentred on the window mean every N pushes."""

    def __init__(self, n, k):
        self.n, self.k, self.win = n, k, []
        self.shift, self.shift_set, self.s1, self.s2, self.pushes = 0.0, False, 0.0, 0.0, 0

    def push(self, x):
        if len(self.win) == self.n:
            o = self.win.pop(0)
            d = o - self.shift
            self.s1 = self.s1 - d
            self.s2 = self.s2 - d * d
        self.win.append(x)
        if not self.shift_set:
            self.shift, self.shift_set = x, True
        d = x - self.shift
        self.s1 = d + self.s1
        self.s2 = d * d + self.s2
        self.pushes += 1
        if self.pushes == self.n:
            s = 0.0
            for v in self.win:
                s = s + v
            self.shift = s / float(len(self.win))
            self.s1 = self.s2 = 0.0
            for v in self.win:
                dv = v - self.shift
                self.s1 = dv + self.s1
                self.s2 = dv * dv + self.s2
            self.pushes = 0
        if len(self.win) < self.n:
            return None
        n = float(self.n)
        m = self.s1 / n
        mean = self.shift + m
        var = self.s2 / n - m * m
        if not var >= 0:
            var = 0.0
        sd = math.sqrt(var)
        band = self.k * sd
        return mean + band, mean, mean - band, sd


# --- the kinds ---------------------------------------------------------------
# Each takes its parameters and the bars (o, h, l, c, v) and gives one entry
# per bar: None, or (value, {output: value}).


def bands(upper, middle, lower):
    return upper, {"upper": upper, "middle": middle, "lower": lower}


def double_bollinger(n, k_in, k_out):
    core = Bollinger(n, k_out)

    def step(x):
        r = core.push(x)
        if r is None:
            return None
        u, m, l, sd = r
        return u, {"upper_outer": u, "upper_inner": sd * k_in + m, "middle": m,
                   "lower_inner": m - sd * k_in, "lower_outer": l}

    return close_kind(step)


def ma_envelope(n, m):
    sma = Sma(n)

    def step(x):
        a = sma.push(x)
        return None if a is None else bands((1 + m) * a, a, (1 - m) * a)

    return close_kind(step)


def acceleration_bands(n, m):
    hi, mid, lo = Sma(n), Sma(n), Sma(n)

    def step(bar):
        _, h, l, c, _ = bar
        r = 0.0 if h + l == 0 else (h - l) / (h + l)
        a = hi.push(fma(m, r, 1.0) * h)
        b = mid.push(c)
        d = lo.push(fma(-m, r, 1.0) * l)
        return None if a is None or b is None or d is None else bands(a, b, d)

    return candle_kind(step)


def hurst_channel(n, m):
    highs, lows, sma = [], [], Sma(n)

    def step(bar):
        _, h, l, c, _ = bar
        highs[:] = (highs + [h])[-n:]
        lows[:] = (lows + [l])[-n:]
        a = sma.push(c)
        if a is None:
            return None
        w = (max(highs) - min(lows)) * m
        return bands(a + w, a, a - w)

    return candle_kind(step)


def starc_bands(s, a, m):
    sma, atr = Sma(s), Atr(a)

    def step(bar):
        _, h, l, c, _ = bar
        avg = sma.push(c)
        r = atr.push(h, l, c)
        if avg is None or r is None:
            return None
        w = r * m
        return bands(avg + w, avg, avg - w)

    return candle_kind(step)


def keltner(e, a, m):
    ema, atr = Ema(e), Atr(a)

    def step(bar):
        _, h, l, c, _ = bar
        t = ((h + l) + c) / 3.0
        ev = ema.push(t) if finite(t) else None
        r = atr.push(h, l, c)
        if ev is None or r is None:
            return None
        w = r * m
        return bands(ev + w, ev, ev - w)

    return candle_kind(step)


def atr_bands(n, m):
    atr = Atr(n)

    def step(bar):
        _, h, l, c, _ = bar
        r = atr.push(h, l, c)
        if r is None:
            return None
        w = r * m
        return bands(c + w, c, c - w)

    return candle_kind(step)


def bomar_bands(n, cov):
    def step(win):
        g = mean_from_minus_zero(win)
        h = abs(g)
        devs = sorted(0.0 if g == 0 else abs((v - g) / h) for v in win)
        q = quantile(devs, cov)
        return bands(g + h * q, g, g - h * q)

    return close_kind(window_step(n, step))


def regression_channel(n, m, divisor):
    nf = float(n)
    sx = 0.5 * ((nf - 1) * nf)
    sxx = ((nf + nf - 1) * ((nf - 1) * nf)) / 6

    def step(win):
        mu, sd, sid, _ = centred(win)
        d = [v - mu for v in win]
        b = (sid * nf - sd * sx) / (sxx * nf - sx * sx)
        a = (sd - sx * b) / nf
        r = 0.0
        for i, di in enumerate(d):
            e = di - (float(i) * b + a)
            r = r + e * e
        dev = math.sqrt(r / divisor(nf)) * m
        centre = (nf - 1) * b + (mu + a)
        return bands(centre + dev, centre, centre - dev)

    return close_kind(window_step(n, step))


def lin_reg_channel(n, m):
    return regression_channel(n, m, lambda nf: nf)


def standard_error_bands(n, m):
    return regression_channel(n, m, lambda nf: nf - 2)


def donchian(n):
    def step(win):
        hh = max(b[1] for b in win)
        ll = min(b[2] for b in win)
        return bands(hh, midpoint(hh, ll), ll)

    return candle_kind(window_step(n, step))


def fractal_chaos_bands(n):
    win, state = [], {"upper": None, "lower": None}

    def step(bar):
        win[:] = (win + [bar])[-(2 * n + 1):]
        if len(win) <= 2 * n:
            return None
        centre = win[n]
        others = win[:n] + win[n + 1:]
        if all(centre[1] > b[1] for b in others):
            state["upper"] = centre[1]
        if all(centre[2] < b[2] for b in others):
            state["lower"] = centre[2]
        if state["upper"] is None or state["lower"] is None:
            return None
        return state["upper"], dict(state)

    return candle_kind(step)


def median_channel(n, m):
    def step(win):
        med = quantile(sorted(win), 0.5)
        dev = quantile(sorted(abs(v - med) for v in win), 0.5)
        return bands(med + dev * m, med, med - dev * m)

    return close_kind(window_step(n, step))


def quartile_bands(n):
    def step(win):
        s = sorted(win)
        return bands(quantile(s, 0.75), quantile(s, 0.5), quantile(s, 0.25))

    return close_kind(window_step(n, step))


def projection_lines(n):
    highs, lows = [], []
    nf = float(n)
    sx = 0.5 * ((nf - 1) * nf)
    sxx = ((2 * nf - 1) * ((nf - 1) * nf)) / 6

    def slope(xs):
        _, sd, sid, _ = centred(xs)
        return (nf * sid - sx * sd) / (nf * sxx - sx * sx)

    def step(bar):
        _, h, l, _, _ = bar
        highs[:] = (highs + [h])[-n:]
        lows[:] = (lows + [l])[-n:]
        if len(highs) < n:
            return None
        bh, bl = slope(highs), slope(lows)
        upper, lower = -INF, INF
        for i in range(n):
            k = float((n - 1) - i)
            hi = highs[i] + k * bh
            lo = lows[i] + k * bl
            if hi > upper:
                upper = hi
            if lo < lower:
                lower = lo
        return upper, midpoint(upper, lower), lower

    return step


def projection_bands(n):
    lines = projection_lines(n)

    def step(bar):
        r = lines(bar)
        return None if r is None else bands(*r)

    return candle_kind(step)


def projection_oscillator(n):
    lines = projection_lines(n)

    def step(bar):
        r = lines(bar)
        if r is None:
            return None
        upper, _, lower = r
        if upper - lower == 0:
            return 50.0, {}
        return (bar[3] - lower) * 100.0 / (upper - lower), {}

    return candle_kind(step)


def aroon_lines(n):
    win = []

    def step(bar):
        win[:] = (win + [bar])[-(n + 1):]
        if len(win) < n + 1:
            return None
        hh, ll, ph, pl = -INF, INF, 0, 0
        for i, b in enumerate(win):
            if b[1] >= hh:
                hh, ph = b[1], i
            if b[2] <= ll:
                ll, pl = b[2], i
        return float(ph) * 100.0 / float(n), float(pl) * 100.0 / float(n)

    return step


def aroon(n):
    lines = aroon_lines(n)

    def step(bar):
        r = lines(bar)
        return None if r is None else (r[0], {"up": r[0], "down": r[1]})

    return candle_kind(step)


def aroon_oscillator(n):
    lines = aroon_lines(n)

    def step(bar):
        r = lines(bar)
        return None if r is None else (r[0] - r[1], {})

    return candle_kind(step)


def alligator_lines(jaw, teeth, lips):
    stages = {name: {"n": n, "v": None, "total": 0.0, "count": 0}
              for name, n in (("jaw", jaw), ("teeth", teeth), ("lips", lips))}

    def advance(st, m):
        nf = float(st["n"])
        if st["v"] is not None:
            st["v"] = ((nf - 1) * st["v"] + m) / nf
            return
        st["total"] = st["total"] + m
        st["count"] += 1
        if st["count"] == st["n"]:
            st["v"] = st["total"] / nf

    def step(bar):
        m = midpoint(bar[1], bar[2])
        for name in ("lips", "teeth", "jaw"):
            advance(stages[name], m)
        if any(st["v"] is None for st in stages.values()):
            return None
        return stages["jaw"]["v"], stages["teeth"]["v"], stages["lips"]["v"]

    return step


def alligator(jaw, teeth, lips):
    lines = alligator_lines(jaw, teeth, lips)

    def step(bar):
        r = lines(bar)
        return None if r is None else (r[0], {"jaw": r[0], "teeth": r[1], "lips": r[2]})

    return candle_kind(step)


def gator_oscillator(jaw, teeth, lips):
    lines = alligator_lines(jaw, teeth, lips)

    def step(bar):
        r = lines(bar)
        if r is None:
            return None
        upper = abs(r[0] - r[1])
        lower = -abs(r[1] - r[2])
        return upper, {"upper": upper, "lower": lower}

    return candle_kind(step)


def vortex(n, resum=True):
    """With resum=False: the sums are only ever added to and subtracted from,
    as the unmended rule had it (for the comment in the vector file)."""
    state = {"prev": None, "pushes": 0}
    win = []
    sums = [0.0, 0.0, 0.0]

    def step(bar):
        _, h, l, c, _ = bar
        if state["prev"] is None:
            state["prev"] = bar
            return None
        _, ph, pl, pc, _ = state["prev"]
        if len(win) == n:
            old = win.pop(0)
            sums[:] = [sums[i] - old[i] for i in range(3)]
        t = (abs(h - pl), abs(l - ph), true_range(h, l, pc))
        win.append(t)
        sums[0] = sums[0] + t[0]
        sums[1] = sums[1] + t[1]
        sums[2] = t[2] + sums[2]
        state["pushes"] += 1
        if resum and state["pushes"] == n:
            for i in range(3):
                s = -0.0
                for tr in win:
                    s = s + tr[i]
                sums[i] = s
            state["pushes"] = 0
        state["prev"] = bar
        if len(win) < n:
            return None
        read = [0.0 if resum and all(tr[i] == 0 for tr in win) else sums[i] for i in range(3)]
        if read[2] == 0:
            plus = minus = 0.0
        else:
            plus, minus = read[0] / read[2], read[1] / read[2]
        return plus, {"plus": plus, "minus": minus}

    return candle_kind(step)


def rwi(n):
    bars, trs = [], []

    def step(bar):
        _, h, l, c, _ = bar
        if bars:
            tr = true_range(h, l, bars[-1][3])
        bars[:] = (bars + [bar])[-n:]
        if len(bars) > 1:
            trs[:] = (trs + [tr])[-(n - 1):]
        if len(bars) < n:
            return None
        hi = lo = 0.0
        for x in range(2, n + 1):
            s = -0.0
            for t in trs[len(trs) - (x - 1):]:
                s = s + t
            a = s / float(x - 1)
            d = math.sqrt(float(x)) * a
            if d != 0:
                back = bars[len(bars) - 1 - (x - 1)]
                hi = max((h - back[2]) / d, hi)
                lo = max((back[1] - l) / d, lo)
        return hi, {"high": hi, "low": lo}

    return candle_kind(step)


def choppiness_index(n):
    state = {"prev": None, "sum": 0.0}
    win = []

    def step(bar):
        _, h, l, c, _ = bar
        tr = true_range(h, l, state["prev"])
        state["prev"] = c
        if len(win) == n:
            old = win.pop(0)
            state["sum"] = state["sum"] - old[0]
        win.append((tr, h, l))
        state["sum"] = tr + state["sum"]
        if len(win) < n:
            return None
        r = max(b[1] for b in win) - min(b[2] for b in win)
        if r == 0:
            return 100.0, {}
        return math.log10(state["sum"] / r) * 100.0 / math.log10(float(n)), {}

    return candle_kind(step)


def vertical_horizontal_filter(n):
    state = {"prev": None, "sum": 0.0}
    closes, changes = [], []

    def step(x):
        closes[:] = (closes + [x])[-n:]
        if state["prev"] is not None:
            if len(changes) == n:
                state["sum"] = state["sum"] - changes.pop(0)
            ch = abs(x - state["prev"])
            changes.append(ch)
            state["sum"] = ch + state["sum"]
        state["prev"] = x
        if len(closes) < n or len(changes) < n:
            return None
        if all(ch == 0 for ch in changes) or state["sum"] == 0:
            return 0.0, {}
        return (max(closes) - min(closes)) / state["sum"], {}

    return close_kind(step)


def tii(p, m, zero_rule=True):
    """With zero_rule=False: the sums as only ever added to and subtracted
    from, without reading exactly 0 once a side has left the window."""
    sma = Sma(p)
    devs, sd = [], {"up": 0.0, "down": 0.0}

    def step(x):
        a = sma.push(x)
        if a is None:
            return None
        if len(devs) == m:
            f = devs.pop(0)
            if f > 0:
                sd["up"] = sd["up"] - f
            if f < 0:
                sd["down"] = f + sd["down"]
        dev = x - a
        devs.append(dev)
        if dev > 0:
            sd["up"] = dev + sd["up"]
        if dev < 0:
            sd["down"] = sd["down"] - dev
        if len(devs) < m:
            return None
        # A side without deviations in the window reads exactly 0.
        up = sd["up"] if any(f > 0 for f in devs) or not zero_rule else 0.0
        down = sd["down"] if any(f < 0 for f in devs) or not zero_rule else 0.0
        t = down + up
        if t <= 0:
            return 50.0, {}
        return min(max(up * 100.0 / t, 0.0), 100.0), {}

    return close_kind(step)


def trend_strength_index(n):
    nf = float(n)

    def step(win):
        _, sd, sid, sdd = centred(win)
        sx = sxx = 0.0
        for i in range(n):
            sx = sx + float(i)
            sxx = sxx + float(i) * float(i)
        syy = fma(nf, sdd, sd * (-sd))
        if syy <= 0:
            return 0.0, {}
        sxx2 = fma(nf, sxx, (-sx) * sx)
        sxy = fma(nf, sid, (-sd) * sx)
        r2 = (sxy * sxy) / (syy * sxx2)
        return (-r2 if sxy < 0 else r2), {}

    return close_kind(window_step(n, step))


def correlation_trend_indicator(n):
    nf = float(n)

    def step(win):
        _, sd, sid, sdd = centred(win)
        sx = 0.5 * ((nf - 1) * nf)
        sxx = ((nf + nf - 1) * ((nf - 1) * nf)) / 6
        q = (nf * sdd - sd * sd) * (nf * sxx - sx * sx)
        if q == 0:
            return 0.0, {}
        r = (sid * nf - sx * sd) / math.sqrt(q)
        return min(max(r, -1.0), 1.0), {}

    return close_kind(window_step(n, step))


def polarized_fractal_efficiency(p, s):
    state = {"prev": None, "path": 0.0}
    closes, steps = [], []
    ema = Ema(s)

    def step(x):
        if state["prev"] is not None:
            d = x - state["prev"]
            st = math.sqrt(fma(d, d, 1.0))
            state["path"] = state["path"] + st
            steps.append(st)
            if len(steps) > p:
                state["path"] = state["path"] - steps.pop(0)
        state["prev"] = x
        closes[:] = (closes + [x])[-(p + 1):]
        if len(closes) < p + 1:
            return None
        delta = x - closes[0]
        sign = 100.0 if delta > 0 else -100.0 if delta < 0 else 0.0
        raw = math.sqrt(fma(delta, delta, float(p) * float(p))) * sign / state["path"]
        if not finite(raw):
            return None
        v = ema.push(raw)
        return None if v is None else (v, {})

    return close_kind(step)


def trend_label(n):
    nf = float(n)

    def step(win):
        c = (nf + (-1.0)) * 0.5
        mu = mean_from_minus_zero(win)
        s = 0.0
        for i, v in enumerate(win):
            s = s + (float(i) - c) * (v - mu)
        return (-1.0 if s < 0 else 1.0 if s > 0 else 0.0), {}

    return close_kind(window_step(n, step))


def ttm_trend(n):
    sma = Sma(n)

    def step(bar):
        a = sma.push(midpoint(bar[1], bar[2]))
        return None if a is None else ((1.0 if bar[3] > a else -1.0), {})

    return candle_kind(step)


def zig_zag(t):
    st = {"started": False, "dir": 1.0, "ext": 0.0}

    def step(bar):
        _, h, l, _, _ = bar
        if not st["started"]:
            st.update(started=True, dir=1.0, ext=h)
            return None
        if st["dir"] > 0:
            if h > st["ext"]:
                st["ext"] = h
                return None
            if l <= (1 - t) * st["ext"]:
                swing = st["ext"]
                st.update(dir=-1.0, ext=l)
                return swing, {"swing": swing, "direction": 1.0}
            return None
        if l < st["ext"]:
            st["ext"] = l
            return None
        if h >= (t + 1) * st["ext"]:
            swing = st["ext"]
            st.update(dir=1.0, ext=h)
            return swing, {"swing": swing, "direction": -1.0}
        return None

    return candle_kind(step)


# --- the series --------------------------------------------------------------

# Twelve hourly candles (open, high, low, close, volume), the first eight as in
# averages.vec.
MARKET = [
    (100, 101, 99, 100.5, 1200), (100.5, 102.5, 100, 102, 900), (102, 102.25, 98.5, 99, 1500),
    (99, 100, 97.75, 98.25, 1100), (98.25, 99.5, 98, 99.25, 800), (99.25, 103, 99, 102.75, 2000),
    (102.75, 104, 101.5, 103.5, 1700), (103.5, 103.75, 100.25, 101, 1300), (101, 102, 100.5, 101.75, 900),
    (101.75, 105.25, 101.5, 105, 2100), (105, 106, 103, 103.25, 1400), (103.25, 104.5, 102, 104, 1000),
]
# The same with a refused candle (high below low) after the fourth.
BAD = (99, 98, 99.5, 99, 100)
MARKET_WITH_REFUSAL = MARKET[:4] + [BAD] + MARKET[4:]
CLOSES = [b[3] for b in MARKET]


def flat(*closes):
    return [(c, c, c, c, 0.0) for c in closes]


def with_nan_close(bars, at):
    nan = float("nan")
    return bars[:at] + [(nan, nan, nan, nan, 0.0)] + bars[at:]


ACCEL_OVERFLOW = [(5, 6, 4, 5, 0), (5, 6, 4, 5, 0), (1e307, 1.5e308, 1e307, 1e308, 0), (5, 6, 4, 5, 0),
                  (5, 6, 4, 5, 0), (5, 6, 4, 5, 0)]
KELTNER_OVERFLOW = [(1e308, 1e308, 1e308, 1e308, 0)] * 3 + [(5, 6, 4, 5, 0)] * 2
VORTEX_RESUM = [(0, 1e16, 0, 0, 0), (1, 1, 0, 0, 0), (1, 1, 0, 1, 0), (1, 1, 0, 1, 0), (1, 1, 0, 1, 0),
                (1, 1, 0, 1, 0)]
FLAT_STEPS = flat(0.1, 0.2, 0.4, 0.4, 0.4, 0.4)
TII_FLAT = flat(0, 0, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3)

# name: (kind, bars, how the bars are written in the vector file)
CASES = {
    "double-bollinger": (double_bollinger(4, 1, 2), with_nan_close(MARKET, 3), "close"),
    "ma-envelope": (ma_envelope(3, 0.025), MARKET, "close"),
    "acceleration-bands": (acceleration_bands(3, 4), MARKET_WITH_REFUSAL, "bars"),
    "acceleration-overflow": (acceleration_bands(2, 4), ACCEL_OVERFLOW, "bars"),
    "hurst-channel": (hurst_channel(4, 0.5), MARKET_WITH_REFUSAL, "bars"),
    "starc-bands": (starc_bands(3, 5, 1.5), MARKET_WITH_REFUSAL, "bars"),
    "keltner": (keltner(4, 3, 2), MARKET_WITH_REFUSAL, "bars"),
    "keltner-overflow": (keltner(2, 2, 1), KELTNER_OVERFLOW, "bars"),
    "atr-bands": (atr_bands(3, 2.5), MARKET_WITH_REFUSAL, "bars"),
    "bomar-bands": (bomar_bands(5, 0.8), MARKET, "close"),
    "bomar-zero-mean": (bomar_bands(2, 0.5), flat(-1, 1, 3), "close"),
    "lin-reg-channel": (lin_reg_channel(5, 2), with_nan_close(MARKET, 6), "close"),
    "standard-error-bands": (standard_error_bands(5, 2), MARKET, "close"),
    "donchian": (donchian(3), MARKET_WITH_REFUSAL, "bars"),
    "median-channel": (median_channel(5, 1.5), MARKET, "close"),
    "quartile-bands": (quartile_bands(6), MARKET, "close"),
    "projection-bands": (projection_bands(4), MARKET_WITH_REFUSAL, "bars"),
    "projection-oscillator": (projection_oscillator(4), MARKET_WITH_REFUSAL, "bars"),
    "aroon": (aroon(4), MARKET_WITH_REFUSAL, "bars"),
    "aroon-oscillator": (aroon_oscillator(4), MARKET, "bars"),
    "alligator": (alligator(5, 3, 2), MARKET_WITH_REFUSAL, "bars"),
    "gator-oscillator": (gator_oscillator(5, 3, 2), MARKET, "bars"),
    "vortex": (vortex(3), MARKET_WITH_REFUSAL, "bars"),
    "vortex-flat": (vortex(2), FLAT_STEPS, "close"),
    "vortex-flat-unmended": (vortex(2, resum=False), FLAT_STEPS, "close"),
    "vortex-resum": (vortex(2), VORTEX_RESUM, "bars"),
    "vortex-resum-unmended": (vortex(2, resum=False), VORTEX_RESUM, "bars"),
    "rwi": (rwi(4), MARKET_WITH_REFUSAL, "bars"),
    "rwi-2": (rwi(2), [(9, 10, 8, 9, 0), (11, 12, 9, 11, 0), (10, 11, 10, 10, 0)], "bars"),
    "choppiness-index": (choppiness_index(4), MARKET_WITH_REFUSAL, "bars"),
    "vertical-horizontal-filter": (vertical_horizontal_filter(4), with_nan_close(MARKET, 2), "close"),
    "tii": (tii(3, 4), with_nan_close(MARKET, 5), "close"),
    "tii-flat": (tii(3, 3), TII_FLAT, "close"),
    "tii-flat-unmended": (tii(3, 3, zero_rule=False), TII_FLAT, "close"),
    "trend-strength-index": (trend_strength_index(5), MARKET, "close"),
    "correlation-trend-indicator": (correlation_trend_indicator(5), MARKET, "close"),
    "pfe": (polarized_fractal_efficiency(4, 3), with_nan_close(MARKET, 7), "close"),
    "pfe-hand": (polarized_fractal_efficiency(1, 1), flat(10, 13, 13, 12), "close"),
    "trend-label": (trend_label(4), MARKET, "close"),
    "ttm-trend": (ttm_trend(3), MARKET_WITH_REFUSAL, "bars"),
}


def show_inputs(bars, style):
    if style == "close":
        print("  close " + " ".join(fmt(float(b[3])) for b in bars))
        return
    for i in range(0, len(bars), 4):
        print("  bars " + ", ".join(" ".join(fmt(float(x)) for x in b) for b in bars[i:i + 4]))


def show(name):
    kind, bars, style = CASES[name]
    results = kind(bars)
    print("# " + name)
    show_inputs(bars, style)
    print("  value " + " ".join(fmt(None if r is None else r[0]) for r in results))
    names = []
    for r in results:
        if r is not None:
            names = list(r[1])
            break
    for out in names:
        print("  out %s %s" % (out, " ".join(fmt(None if r is None else r[1][out]) for r in results)))


if __name__ == "__main__":
    for case in sys.argv[1:] or CASES:
        show(case)
