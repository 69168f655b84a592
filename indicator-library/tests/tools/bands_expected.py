#!/usr/bin/env python3
"""Expected values for tests/vectors/bands.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own), fma done exactly through fractions, and the
platform's log10 and sqrt. It is written from the kinds' rules alone and
shares no code with the library (only the helpers of expected_common.py).

Run: python3 bands_expected.py [case-name ...]; it prints each case's bars,
`value` and `out` lines, to paste under the case of the same name.
"""
import math
import sys

from expected_common import INF, Atr, Ema, Sma, candle_kind, centred, close_kind, finite, fma, mean_from_minus_zero, midpoint, quantile, window_step
from expected_common import MARKET, MARKET_WITH_REFUSAL, flat, show_case, with_nan_close


def bollinger(n, k, closes):
    win = []
    K = None
    s1 = s2 = 0.0
    pushes = 0
    out = []
    for x in closes:
        if not finite(x):
            out.append(None)
            continue
        if len(win) == n:
            o = win.pop(0)
            s1 = s1 - (o - K)
            s2 = s2 - (o - K) * (o - K)
        win.append(x)
        if K is None:
            K = x
        d = x - K
        s1 = d + s1
        s2 = d * d + s2
        pushes += 1
        if pushes == n:
            s = 0.0
            for v in win:
                s = s + v
            K = s / float(len(win))
            s1 = s2 = 0.0
            for v in win:
                s1 = (v - K) + s1
                s2 = (v - K) * (v - K) + s2
            pushes = 0
        if len(win) < n:
            out.append(None)
            continue
        m = s1 / float(n)
        mean = K + m
        var = s2 / float(n) - m * m
        if not var >= 0:
            var = 0.0
        sd = math.sqrt(var)
        band = k * sd
        out.append((mean + band, mean, mean - band, sd))
    return out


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


SERIES = [100.0, 101.5, 99.25, 102.0, 103.75, 101.0, 100.5, 104.25, 105.0, 103.5, 106.0, 107.25]


def bollinger_kind(n, k):
    """BollingerBands on the closes, in the form of the other band kinds."""
    def run(bars):
        return [None if r is None else (r[0], dict(zip(("upper", "middle", "lower", "stddev"), r)))
                for r in bollinger(n, k, [b[3] for b in bars])]
    return run


ACCEL_OVERFLOW = [(5, 6, 4, 5, 0), (5, 6, 4, 5, 0), (1e307, 1.5e308, 1e307, 1e308, 0), (5, 6, 4, 5, 0),
                  (5, 6, 4, 5, 0), (5, 6, 4, 5, 0)]
KELTNER_OVERFLOW = [(1e308, 1e308, 1e308, 1e308, 0)] * 3 + [(5, 6, 4, 5, 0)] * 2
CASES = {
    "bollinger-3-2": (bollinger_kind(3, 2.0), flat(1, 2, 3, 4, 5, 4), "close"),
    "bollinger-5-1.5": (bollinger_kind(5, 1.5), flat(*SERIES), "close"),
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
}


def show(name):
    show_case(name, *CASES[name])


if __name__ == "__main__":
    for case in sys.argv[1:] or CASES:
        show(case)
