#!/usr/bin/env python3
"""Expected values for tests/vectors/statistics.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own) and the platform's log, log2, atan, pow and
sqrt. The running-sum kinds are restated with their sums about a shift and the
recentring at every N-th push; the order-statistic kinds sort a fresh copy of
the window at every step. It is written from the kinds' rules alone and shares
no code with the library (only the helpers of expected_common.py).

Run: python3 statistics_expected.py [case-name ...]; it prints each case's
closes and `value` line, to paste under the case of the same name.
"""
import math
import sys

from expected_common import close_kind, finite, flat, midpoint, quantile, show_case, walk


def kind(step):
    """A close-only kind from a step that gives a number or None."""
    def wrapped(x):
        v = step(x)
        return None if v is None else (v, {})
    return close_kind(wrapped)


def windowed(n, value):
    """Keeps the last n closes; value(window, close) once n are held."""
    win = []

    def step(x):
        win[:] = (win + [x])[-n:]
        return value(win, x) if len(win) == n else None

    return step


# --- moments -----------------------------------------------------------------


class ShiftedSums:
    """Sums of the powers 1 .. p of d = x - K over the window, K the first
    value and, at every n-th push, the window mean (summed from 0), the sums
    then recomputed about it. d^3 is d^2 d and d^4 is d^2 d^2."""

    def __init__(self, n, p):
        self.n, self.p, self.win, self.k, self.pushes = n, p, [], None, 0
        self.s = [0.0] * p

    def powers(self, d):
        d2 = d * d
        return [d, d2, d2 * d, d2 * d2][:self.p]

    def push(self, x):
        if len(self.win) == self.n:
            gone = self.powers(self.win.pop(0) - self.k)
            self.s = [s - g for s, g in zip(self.s, gone)]
        self.win.append(x)
        if self.k is None:
            self.k = x
        self.s = [t + s for s, t in zip(self.s, self.powers(x - self.k))]
        self.pushes += 1
        if self.pushes == self.n:
            total = 0.0
            for v in self.win:
                total = total + v
            self.k = total / float(len(self.win))
            self.s = [0.0] * self.p
            for v in self.win:
                self.s = [t + s for s, t in zip(self.s, self.powers(v - self.k))]
            self.pushes = 0
        return len(self.win) == self.n

    def raw(self):
        return [s / float(self.n) for s in self.s]

    def variance(self):
        m = self.raw()
        v = m[1] - m[0] * m[0]
        return v if v >= 0 else 0.0


def moments_kind(n, p, value):
    sums = ShiftedSums(n, p)
    return kind(lambda x: value(sums, x) if sums.push(x) else None)


def variance(n):
    return moments_kind(n, 2, lambda s, x: s.variance())


def std_dev(n):
    return moments_kind(n, 2, lambda s, x: math.sqrt(s.variance()))


def z_score(n):
    def value(s, x):
        v = s.variance()
        if v == 0:
            return 0.0
        return (x - (s.k + s.raw()[0])) / math.sqrt(v)
    return moments_kind(n, 2, value)


def coefficient_of_variation(n):
    def value(s, x):
        mean = s.k + s.raw()[0]
        if mean == 0:
            return 0.0
        return math.sqrt(s.variance()) / mean
    return moments_kind(n, 2, value)


def skewness(n):
    def value(s, x):
        m1, m2, m3, _ = s.raw()
        v = s.variance()
        if v == 0:
            return 0.0
        third = (m3 - (3 * m1) * m2) + ((m1 + m1) * m1) * m1
        return third / math.pow(v, 1.5)
    return moments_kind(n, 4, value)


def kurtosis(n):
    def value(s, x):
        m1, m2, m3, m4 = s.raw()
        v = s.variance()
        if v == 0:
            return 0.0
        fourth = (((m1 * m1) * -3.0) * (m1 * m1)) + ((m4 - (4 * m1) * m3) + (6 * (m1 * m1)) * m2)
        return fourth / (v * v) - 3.0
    return moments_kind(n, 4, value)


def jarque_bera(n):
    def value(win, x):
        if all(y == win[0] for y in win):
            return 0.0  # equal closes deviate by exactly 0
        total = -0.0
        for y in win:
            total = total + y
        mean = total / float(n)
        s2 = s3 = s4 = 0.0
        for y in win:
            d = y - mean
            s2 = s2 + d * d
            s3 = s3 + d * (d * d)
            s4 = s4 + (d * d) * (d * d)
        v = s2 / float(n)
        if v == 0:
            return 0.0
        skew = (s3 / float(n)) / math.pow(v, 1.5)
        k = (s4 / float(n)) / (v * v) - 3.0
        return (k * k * 0.25 + skew * skew) * (float(n) / 6.0)
    return kind(windowed(n, value))


# --- regressions ---------------------------------------------------------------


class Line:
    """The regression window: Sy, Sxy and Syy about K, positions 0 .. n - 1
    from the oldest; the oldest value leaves with Sxy = (Sxy - Sy) + d0."""

    def __init__(self, n):
        self.n, self.win, self.k, self.pushes = n, [], None, 0
        self.sy = self.sxy = self.syy = 0.0
        f = float(n)
        self.sx = ((f + (-1.0)) * f) * 0.5
        self.d = ((((f + f) + (-1.0)) * ((f + (-1.0)) * f)) / 6.0) * f - self.sx * self.sx

    def push(self, y):
        if len(self.win) == self.n:
            d0 = self.win.pop(0) - self.k
            self.sxy = (self.sxy - self.sy) + d0
            self.sy = self.sy - d0
            self.syy = self.syy - d0 * d0
        p = float(len(self.win))
        self.win.append(y)
        if self.k is None:
            self.k = y
        d = y - self.k
        self.sy = self.sy + d
        self.sxy = self.sxy + p * d
        self.syy = self.syy + d * d
        self.pushes += 1
        if self.pushes == self.n:
            total = 0.0
            for v in self.win:
                total = total + v
            self.k = total / float(len(self.win))
            self.sy = self.sxy = self.syy = 0.0
            for i, v in enumerate(self.win):
                self.sy = self.sy + (v - self.k)
                self.sxy = self.sxy + float(i) * (v - self.k)
                self.syy = self.syy + (v - self.k) * (v - self.k)
            self.pushes = 0
        return len(self.win) == self.n

    def slope(self):
        f = float(self.n)
        return (f * self.sxy - self.sx * self.sy) / self.d

    def start(self):
        return self.k + (self.sy - self.slope() * self.sx) / float(self.n)


def line_kind(n, value):
    line = Line(n)
    return kind(lambda x: value(line, x) if line.push(x) else None)


def lin_reg_slope(n):
    return line_kind(n, lambda l, x: l.slope())


def lin_reg_angle(n):
    return line_kind(n, lambda l, x: math.atan(l.slope()) * 57.29577951308232)


def lin_reg_intercept(n):
    return line_kind(n, lambda l, x: l.start())


def newest(l):
    b = l.slope()
    f = float(l.n)
    return (l.k + (l.sy - l.sx * b) / f) + (f + (-1.0)) * b


def forecast(l):
    b = l.slope()
    f = float(l.n)
    return (l.k + (l.sy - l.sx * b) / f) + b * f


def linear_regression(n):
    return line_kind(n, lambda l, x: newest(l))


def tsf(n):
    return line_kind(n, lambda l, x: forecast(l))


def percent_of_close(n, reading):
    line = Line(n)
    last = [None]

    def step(c):
        if not line.push(c):
            return None
        if c == 0:
            return last[0]
        last[0] = ((c - reading(line)) * 100.0) / c
        return last[0]

    return kind(step)


def tsf_oscillator(n):
    return percent_of_close(n, forecast)


def cfo(n):
    return percent_of_close(n, newest)


def r_squared(n):
    def value(l, x):
        f = float(l.n)
        m = l.sy / f
        t = l.syy - (m * f) * m
        if t < 0:
            t = 0.0
        if t == 0:
            return 1.0
        b = l.slope()
        r = ((b * b) * (l.d / f)) / t
        return min(max(r, 0.0), 1.0)
    return line_kind(n, value)


def residual_squares(win):
    n = float(len(win))
    sx = ((n + (-1.0)) * n) * 0.5
    d = ((((n + n) + (-1.0)) * ((n + (-1.0)) * n)) / 6.0) * n - sx * sx
    f = win[0]
    xbar = (n + (-1.0)) * 0.5
    total = 0.0
    for y in win:
        total = total + (y - f)
    ybar = total / n
    sxy = 0.0
    for i, y in enumerate(win):
        sxy = sxy + ((y - f) - ybar) * (float(i) - xbar)
    b = sxy / (d / n)
    r = 0.0
    for i, y in enumerate(win):
        e = ((y - f) - ybar) - ((float(i) - xbar) * b)
        r = r + e * e
    return r


def standard_error(n):
    return kind(windowed(n, lambda w, x: math.sqrt(residual_squares(w) / (float(n) + (-2.0)))))


def detrended_std_dev(n):
    return kind(windowed(n, lambda w, x: math.sqrt(residual_squares(w) / float(n))))


# --- order statistics ------------------------------------------------------------


def rolling_quantile(n, p):
    return kind(windowed(n, lambda w, x: quantile(sorted(w), p)))


def rolling_iqr(n):
    def value(w, x):
        q = sorted(w)
        return quantile(q, 0.75) - quantile(q, 0.25)
    return kind(windowed(n, value))


def median(q):
    k = len(q)
    return q[k // 2] if k % 2 == 1 else midpoint(q[k // 2 - 1], q[k // 2])


def median_absolute_deviation(n):
    def value(w, x):
        q = sorted(w)
        m = median(q)
        return median(sorted(abs(v - m) for v in q))
    return kind(windowed(n, value))


def rolling_percentile_rank(n):
    def value(w, x):
        below = sum(1 for v in w if v < x)
        equal = sum(1 for v in w if v == x)
        return ((float(equal) * 0.5 + float(below)) / float(n)) * 100.0
    return kind(windowed(n, value))


def rolling_min_max_scaler(n):
    def value(w, x):
        lo, hi = min(w), max(w)
        return (x - lo) / (hi - lo) if hi - lo > 0 else 0.5
    return kind(windowed(n, value))


# --- serial dependence, entropy, log return --------------------------------------


def autocorrelation(n, lag):
    def value(w, x):
        if all(y == w[0] for y in w):
            return 0.0  # equal closes deviate by exactly 0
        total = -0.0
        for y in w:
            total = total + y
        mean = total / float(n)
        den = 0.0
        for y in w:
            den = den + (y - mean) * (y - mean)
        num = 0.0
        for i in range(n - lag):
            num = num + (w[i + lag] - mean) * (w[i] - mean)
        return 0.0 if den == 0 else num / den
    return kind(windowed(n, value))


def hurst_exponent(n, chunks):
    def rescaled(chunk):
        if all(y == chunk[0] for y in chunk):
            return None  # equal closes deviate by exactly 0
        s = float(len(chunk))
        total = -0.0
        for y in chunk:
            total = total + y
        mu = total / s
        running, totals, squares = 0.0, [], 0.0
        for i, y in enumerate(chunk):
            d = y - mu
            running = d if i == 0 else running + d
            totals.append(running)
            squares = squares + d * d
        r = max(totals) - min(totals)
        v = squares / s
        if v == 0 or r == 0:
            return None
        return r / math.sqrt(v)

    def value(w, x):
        sxy = sxx = sy = sx = 0.0
        points = 0
        for c in range(1, chunks + 1):
            size = n // c
            ratios, counted = 0.0, 0
            for k in range(c):
                r = rescaled(w[k * size:(k + 1) * size])
                if r is not None:
                    ratios, counted = ratios + r, counted + 1
            if counted == 0:
                continue
            px = math.log(float(size))
            py = math.log(ratios / float(counted))
            sxy, sxx, sy, sx = sxy + px * py, sxx + px * px, sy + py, sx + px
            points += 1
        if points < 2:
            return 0.5
        p = float(points)
        slope = (p * sxy - sx * sy) / (p * sxx - sx * sx)
        return min(max(slope, 0.0), 1.0)

    return kind(windowed(n, value))


def sample_entropy(n, m, r_factor):
    def value(w, x):
        total = -0.0
        for y in w:
            total = total + y
        mean = total / float(n)
        sq = -0.0
        for y in w:
            sq = sq + (y - mean) * (y - mean)
        v = sq / float(n)
        if not v > 0:
            v = 0.0
        if v == 0:
            return 0.0
        r = math.sqrt(v) * r_factor
        b = a = 0
        for k in range(n - m - 1):
            for l in range(k + 1, n - m):
                if all(abs(w[k + i] - w[l + i]) <= r for i in range(m)):
                    b += 1
                    if abs(w[k + m] - w[l + m]) <= r:
                        a += 1
        if b == 0:
            return 0.0
        if a > 0:
            return -math.log(float(a) / float(b))
        return math.log(float(b))
    return kind(windowed(n, value))


def shannon_entropy(n, bins):
    def value(w, x):
        hi, lo = max(w), min(w)
        if hi <= lo:
            return 0.0
        width = (hi - lo) / float(bins)
        counts = [0] * bins
        for y in w:
            pos = (y - lo) / width
            if math.isnan(pos) or pos < 0:
                i = 0
            elif pos >= bins - 1:
                i = bins - 1
            else:
                i = math.trunc(pos)
            counts[i] += 1
        h = 0.0
        for c in counts:
            if c:
                p = float(c) / float(n)
                h = h - math.log2(p) * p
        return h
    return kind(windowed(n, value))


def log_return(n):
    win = []

    def step(x):
        if not x > 0:
            return None
        win[:] = (win + [x])[-(n + 1):]
        return math.log(x / win[0]) if len(win) == n + 1 else None

    return lambda bars: [step(b[3]) if finite(b[3]) else None for b in bars]


def log_return_kind(n):
    run = log_return(n)
    return lambda bars: [None if v is None else (v, {}) for v in run(bars)]


# --- the series ------------------------------------------------------------------

NAN = float("nan")
# Thirty closes of a walk on a quarter grid about 100, and the same with a
# NaN close after the tenth, which is refused.
WALK = [b[3] for b in walk(30, 20240601)]
WALK_NAN = WALK[:10] + [NAN] + WALK[10:]
# A walk long enough for a window of a thousand closes to slide 150 steps.
LONG_WALK = [b[3] for b in walk(1150, 20261215)]
# The same walk moved to 1e6: the sums about the shift keep its moments.
FAR = [1e6 + (c - 100.0) for c in WALK]


def series(closes):
    return flat(*closes)


CASES = {
    "variance": (variance(10), series(WALK_NAN), "close"),
    "variance-far": (variance(10), series(FAR), "close"),
    "variance-small": (variance(3), series([1, 2, 3, 4, 6]), "close"),
    "variance-tenths": (variance(3), series([0.1] * 6), "close"),
    "std-dev": (std_dev(10), series(WALK), "close"),
    "z-score": (z_score(10), series(WALK), "close"),
    "z-score-small": (z_score(3), series([1, 2, 3, 3]), "close"),
    "coefficient-of-variation": (coefficient_of_variation(10), series(WALK), "close"),
    "coefficient-of-variation-signs": (coefficient_of_variation(3), series([-1, 0, 1, -4, -5]), "close"),
    "skewness": (skewness(10), series(WALK), "close"),
    "skewness-far": (skewness(10), series(FAR), "close"),
    "skewness-small": (skewness(3), series([1, 2, 4, 1, 3, 4]), "close"),
    "kurtosis": (kurtosis(10), series(WALK), "close"),
    "kurtosis-far": (kurtosis(10), series(FAR), "close"),
    "jarque-bera": (jarque_bera(10), series(WALK), "close"),
    "jarque-bera-tenths": (jarque_bera(4), series([0.1] * 5 + [0.2]), "close"),
    "linear-regression": (linear_regression(10), series(WALK_NAN), "close"),
    "linear-regression-far": (linear_regression(10), series(FAR), "close"),
    "lin-reg-slope": (lin_reg_slope(10), series(WALK), "close"),
    "lin-reg-angle": (lin_reg_angle(10), series(WALK), "close"),
    "lin-reg-intercept": (lin_reg_intercept(10), series(WALK), "close"),
    "tsf": (tsf(10), series(WALK), "close"),
    "tsf-oscillator": (tsf_oscillator(10), series(WALK), "close"),
    "tsf-oscillator-zero": (tsf_oscillator(3), series([1, 2, 0, 3, 5, 0, 4]), "close"),
    "cfo": (cfo(10), series(WALK), "close"),
    "cfo-zero": (cfo(3), series([1, 2, 0, 3, 5, -0.0, 4]), "close"),
    "r-squared": (r_squared(10), series(WALK), "close"),
    "r-squared-far": (r_squared(10), series(FAR), "close"),
    "standard-error": (standard_error(10), series(WALK), "close"),
    "standard-error-far": (standard_error(10), series(FAR), "close"),
    "detrended-std-dev": (detrended_std_dev(10), series(WALK), "close"),
    "line-angle": (lin_reg_angle(4), series([1, 2, 3, 4, 5]), "close"),
    "rolling-quantile": (rolling_quantile(10, 0.3), series(WALK_NAN), "close"),
    "rolling-iqr": (rolling_iqr(10), series(WALK), "close"),
    "rolling-iqr-long": (rolling_iqr(1000), series(LONG_WALK), "close"),
    "median-absolute-deviation": (median_absolute_deviation(10), series(WALK), "close"),
    "median-absolute-deviation-odd": (median_absolute_deviation(7), series(WALK), "close"),
    "rolling-percentile-rank": (rolling_percentile_rank(10), series(WALK), "close"),
    "rolling-min-max-scaler": (rolling_min_max_scaler(10), series(WALK), "close"),
    "autocorrelation": (autocorrelation(10, 2), series(WALK_NAN), "close"),
    "autocorrelation-tenths": (autocorrelation(4, 1), series([0.1] * 5 + [0.2]), "close"),
    "hurst-exponent": (hurst_exponent(20, 4), series(WALK), "close"),
    "hurst-exponent-tenths": (hurst_exponent(6, 2), series([0.1] * 6 + [0.2, 0.3, 0.1]), "close"),
    "sample-entropy": (sample_entropy(12, 2, 0.5), series(WALK), "close"),
    "shannon-entropy": (shannon_entropy(10, 4), series(WALK), "close"),
    "shannon-entropy-wide": (shannon_entropy(3, 4), series([-1e308, 1e308, 0, 5e307]), "close"),
    "log-return": (log_return_kind(5), series(WALK), "close"),
}


def show(name):
    show_case(name, *CASES[name])


if __name__ == "__main__":
    for case in sys.argv[1:] or CASES:
        show(case)
