#!/usr/bin/env python3
"""Expected values for tests/vectors/volatility.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own), fma done exactly through fractions, and the
platform's log, exp and sqrt. It is written from the kinds' rules alone and
shares no code with the library (only the helpers of expected_common.py):
windows are plain lists, and the running sums are kept, dropped from and
recomputed exactly where and when the rules say.

Run: python3 volatility_expected.py [case-name ...]; it prints each case's
bars or closes and its `value` / `out` lines, to paste under the case of the
same name.
"""
import datetime
import math
import sys

from expected_common import Atr, Ema, Moments, ResummedSum, clamp0, Sma, candle_kind, close_kind, finite, fma, midpoint, quantile
from expected_common import BAD, MARKET, MARKET_WITH_REFUSAL, flat, show_case, valid, walk

NAN = float("nan")


def single(step):
    """A single-output kind's entries: (value, {}) or None."""
    def wrapped(x):
        v = step(x)
        return None if v is None else (v, {})
    return wrapped


# --- windows and sums ----------------------------------------------------------


def log_returns(step):
    """A close-only kind over log returns: a close that is not finite or not
    above 0 is refused; the first accepted close only becomes the previous
    one; each later one gives step(ln(close / previous))."""
    prev = [None]

    def run(close):
        if not finite(close) or not close > 0:
            return None
        p, prev[0] = prev[0], close
        return None if p is None else step(math.log(close / p))

    def kind(bars):
        return [run(b[3]) for b in bars]

    return kind


def annualised(v, p):
    return (math.sqrt(float(p)) * math.sqrt(clamp0(v))) * 100.0


# --- range-based estimators ------------------------------------------------------


def parkinson_term(o, h, l, c):
    a = math.log(h / l)
    return a * a


def garman_klass_term(o, h, l, c):
    a = math.log(h / l)
    b = math.log(c / o)
    return ((0.5 * a) * a) + ((-0.3862943611198906 * b) * b)


def rs_term(o, h, l, c):
    return fma(math.log(h / c), math.log(h / o), math.log(l / c) * math.log(l / o))


def safe(f, *args):
    """f(*args), or NaN where a logarithm of zero or of a negative number
    (which the platform gives as -inf or NaN) would be taken."""
    try:
        return f(*args)
    except (ValueError, ZeroDivisionError):
        return NAN


def range_volatility(term, parkinson, n, p):
    sums = ResummedSum(n)

    def step(bar):
        o, h, l, c, _ = bar
        t = safe(term, o, h, l, c)
        if not finite(t):
            return None  # refused: a term that is not finite
        sums.push(t)
        if not sums.full():
            return None
        s = sums.value()
        m = (s * 0.3606737602222412) / float(n) if parkinson else s / float(n)
        return annualised(m, p), {}

    return candle_kind(step)


def yang_zhang(n, p):
    st = {"prev": None, "rs": [], "rs_sum": 0.0}
    over, oc = Moments(n), Moments(n)
    nf = float(n)
    k = 0.34 / (((1 + nf) / (nf - 1)) + 1.34)

    def step(bar):
        o, h, l, c, _ = bar
        cr = safe(lambda: math.log(c / o))
        r = safe(rs_term, o, h, l, c)
        if st["prev"] is None:
            if not finite(cr) or not finite(r):
                return None
            st["prev"] = c
            return None
        on = safe(lambda: math.log(o / st["prev"]))
        if not (finite(on) and finite(cr) and finite(r)):
            return None
        st["prev"] = c
        if len(st["rs"]) == n:
            st["rs_sum"] = st["rs_sum"] - st["rs"].pop(0)
        over.push(on)
        oc.push(cr)
        st["rs"].append(r)
        st["rs_sum"] = r + st["rs_sum"]
        if not over.full():
            return None
        rs_sum = 0.0 if all(v == 0 for v in st["rs"]) else st["rs_sum"]
        v_rs = clamp0(rs_sum / nf)
        var = ((1 - k) * v_rs) + ((oc.sample_variance() * k) + over.sample_variance())
        return annualised(var, p), {}

    return candle_kind(step)


def average_daily_range(d, offset):
    """Bars carry their time as a sixth field here (see with_times)."""
    st = {"day": None, "hi": -math.inf, "lo": math.inf, "ranges": [], "sum": 0.0}

    def local_date(t):
        seconds = (t // 1000) + offset * 60  # floor divisions
        days = seconds // 86400
        # The proleptic Gregorian date, by the standard library's calendar
        # (days since 1970-01-01).
        return datetime.date(1970, 1, 1) + datetime.timedelta(days=days)

    def step(bar):
        _, h, l, _, _, t = bar
        date = local_date(t)
        if st["day"] is None:
            st.update(day=date, hi=h, lo=l)
            return None
        if date == st["day"]:
            st["hi"] = max(st["hi"], h)
            st["lo"] = min(st["lo"], l)
        else:
            rng = st["hi"] - st["lo"]
            st["ranges"].append(rng)
            st["sum"] = st["sum"] + rng
            if len(st["ranges"]) > d:
                st["sum"] = st["sum"] - st["ranges"].pop(0)
            st.update(day=date, hi=h, lo=l)
        if not st["ranges"]:
            return None
        s = 0.0 if all(v == 0 for v in st["ranges"]) else st["sum"]
        return s / float(len(st["ranges"])), {}

    def kind(bars):
        return [step(b) if valid_timed(b) else None for b in bars]

    return kind


def valid_timed(bar):
    return valid(bar[:5])


def smoothed_range(ema, bar):
    """The exponential average of H - L, None for a range or an average that
    is not finite (the average has taken a finite range all the same)."""
    d = bar[1] - bar[2]
    if not finite(d):
        return None
    v = ema.push(d)
    return None if v is None or not finite(v) else v


def chaikin_volatility(e, r):
    ema = Ema(e)
    ring = []

    def step(bar):
        v = smoothed_range(ema, bar)
        if v is None:
            return None
        ring.append(v)
        if len(ring) > r + 1:
            ring.pop(0)
        if len(ring) < r + 1:
            return None
        a, b = ring[-1], ring[0]
        return (0.0 if b == 0 else ((a - b) / b) * 100.0), {}

    return candle_kind(step)


def mass_index(e, m):
    first, second = Ema(e), Ema(e)
    st = {"ratios": [], "sum": 0.0}

    def step(bar):
        e1 = smoothed_range(first, bar)
        if e1 is None:
            return None
        e2 = second.push(e1)
        if e2 is None:
            return None
        ratio = 1.0 if e2 == 0 else e1 / e2
        if len(st["ratios"]) == m:
            st["sum"] = st["sum"] - st["ratios"].pop(0)
        st["ratios"].append(ratio)
        st["sum"] = ratio + st["sum"]
        if len(st["ratios"]) < m:
            return None
        return st["sum"], {}

    return candle_kind(step)


def natr(n):
    atr = Atr(n)

    def step(bar):
        _, h, l, c, _ = bar
        a = atr.push(h, l, c)
        if a is None:
            return None
        return (0.0 if c == 0 else (a * 100.0) / c), {}

    return candle_kind(step)


def volatility_ratio(n):
    st = {"prev": None, "s": None, "seed": 0.0, "count": 0}
    alpha = 2.0 / (float(n) + 1.0)

    def step(bar):
        _, h, l, c, _ = bar
        if st["prev"] is None:
            st["prev"] = c
            return None
        pc = st["prev"]
        t = max(max(h - l, abs(h - pc)), abs(l - pc))
        st["prev"] = c
        if st["s"] is None:
            st["seed"] = st["seed"] + t
            st["count"] += 1
            if st["count"] == n:
                st["s"] = st["seed"] / float(n)
            return None
        s = st["s"]
        v = t / s if s > 0 else 0.0
        st["s"] = s * (1 - alpha) + t * alpha
        return v, {}

    return candle_kind(step)


# --- close-to-close estimators and models ----------------------------------------


def historical_volatility(n, p):
    mom = Moments(n)

    def step(r):
        mom.push(r)
        return annualised(mom.sample_variance(), p) if mom.full() else None

    return log_returns(single(step))


def realized_volatility(n):
    st = {"rets": [], "sum": 0.0, "pushes": 0}

    def step(r):
        rs = st["rets"]
        if len(rs) == n:
            o = rs.pop(0)
            st["sum"] = st["sum"] - o * o
        rs.append(r)
        st["sum"] = r * r + st["sum"]
        st["pushes"] += 1
        if st["pushes"] == n:
            s = -0.0
            for x in rs:
                s = s + x * x
            st["sum"], st["pushes"] = s, 0
        if len(rs) < n:
            return None
        s = 0.0 if all(x * x == 0 for x in rs) else st["sum"]
        return math.sqrt(clamp0(s))

    return log_returns(single(step))


def bipower_variation(n):
    st = {"rets": [], "sum": 0.0, "count": 0}

    def products():
        rs = st["rets"]
        return [abs(rs[i] * rs[i + 1]) for i in range(len(rs) - 1)]

    def step(r):
        rs = st["rets"]
        if rs:
            st["sum"] = abs(rs[-1] * r) + st["sum"]
            st["count"] += 1
        rs.append(r)
        if len(rs) > n:
            o = rs.pop(0)
            st["sum"] = st["sum"] - abs(o * rs[0])
            if st["count"] >= n:
                s = -0.0
                for x in products():
                    s = s + x
                st["sum"] = s
                st["count"] = 0
        if len(rs) < n:
            return None
        s = 0.0 if all(x == 0 for x in products()) else st["sum"]
        return clamp0(s) * 1.5707963267948966

    return log_returns(single(step))


def jump_indicator(n, z):
    mom = Moments(n)

    def step(r):
        if not mom.full():
            mom.push(r, recompute=False)
            return None
        v = mom.sample_variance()
        if v == 0:
            out = 0.0
        else:
            d = r - (mom.s1 / float(n) + mom.k)
            out = 1.0 if d > math.sqrt(v) * z else (-1.0 if d < math.sqrt(v) * (-z) else 0.0)
        mom.push(r)
        return out

    return log_returns(single(step))


def ewma_volatility(lam):
    st = {"avg": None}

    def step(r):
        if st["avg"] is None:
            st["avg"] = r * r
        else:
            st["avg"] = (((1 - lam) * r) * r) + (st["avg"] * lam)
        return math.sqrt(clamp0(st["avg"]))

    return log_returns(single(step))


def garch11(omega, alpha, beta):
    st = {"var": None, "prev_sq": 0.0}

    def step(r):
        if st["var"] is None:
            st["var"] = omega / ((1 - alpha) - beta)
        else:
            st["var"] = (omega + alpha * st["prev_sq"]) + beta * st["var"]
        st["prev_sq"] = r * r
        return math.sqrt(st["var"])

    return log_returns(single(step))


# --- band-derived volatility, squeeze and cone ----------------------------------------


def bollinger(n, k):
    """The bands of the closes: population deviation about the moments' mean."""
    mom = Moments(n)

    def push(x):
        mom.push(x)
        if not mom.full():
            return None
        mean = mom.k + mom.s1 / float(n)
        sd = math.sqrt(mom.population_variance())
        return mean + k * sd, mean, mean - k * sd

    return push


def bollinger_reading(n, k, reading):
    """A close kind giving reading(upper, middle, lower, close) of the bands."""
    bands = bollinger(n, k)

    def step(x):
        b = bands(x)
        return None if b is None else reading(*b, x)

    return close_kind(single(step))


def bollinger_bandwidth(n, k):
    return bollinger_reading(n, k, lambda u, m, lo, x: 0.0 if m == 0 else (u - lo) / m)


def percent_b(n, k):
    return bollinger_reading(n, k, lambda u, m, lo, x: 0.5 if u - lo == 0 else (x - lo) / (u - lo))


def ttm_squeeze(n, kb, kk):
    highs, lows, closes = [], [], []
    bands, sma, atr = bollinger(n, kb), Sma(n), Atr(n)
    nf = float(n)
    sx = 0.5 * ((nf - 1) * nf)
    den = ((((nf + nf) - 1) * ((nf - 1) * nf)) / 6) * nf - sx * sx

    def step(bar):
        _, h, l, c, _ = bar
        for ring, v in ((highs, h), (lows, l), (closes, c)):
            ring.append(v)
            if len(ring) > n:
                ring.pop(0)
        b = bands(c)
        m = sma.push(c)
        a = atr.push(h, l, c)
        if b is None or m is None or a is None:
            return None
        upper_b, _, lower_b = b
        lower_k = m - (a * kk)
        upper_k = (a * kk) + m
        flag = 1.0 if lower_k <= lower_b and upper_b <= upper_k else 0.0
        mid = midpoint(m, midpoint(max(highs), min(lows)))
        sy = sxy = 0.0
        for i, x in enumerate(closes):
            y = x - mid
            sy = sy + y
            sxy = sxy + float(i) * y
        slope = ((sxy * nf) - (sy * sx)) / den
        momentum = ((sy - slope * sx) / nf) + ((nf - 1) * slope)
        return flag, {"squeeze": flag, "momentum": momentum}

    return candle_kind(step)


def volatility_cone(w, lb):
    mom = Moments(w)
    st = {"prev": None, "vols": [], "snap": None}

    def step(bar):
        c = bar[3]
        if not c > 0:
            s = st["snap"]
            return None if s is None else (s["current"], dict(s))
        if st["prev"] is None:
            st["prev"] = c
            return None
        r = math.log(c / st["prev"])
        st["prev"] = c
        mom.push(r)
        if not mom.full():
            return None
        sigma = math.sqrt(mom.sample_variance())
        st["vols"].append(sigma)
        if len(st["vols"]) > lb:
            st["vols"].pop(0)
        if len(st["vols"]) < lb:
            return None
        q = sorted(st["vols"])
        med = q[lb // 2] if lb % 2 else midpoint(q[lb // 2 - 1], q[lb // 2])
        pct = (float(sum(1 for v in st["vols"] if v <= sigma)) / float(lb)) * 100.0
        st["snap"] = {"current": sigma, "min": q[0], "median": med, "max": q[-1], "percentile": pct}
        return sigma, dict(st["snap"])

    return candle_kind(step)


# --- volatility of volatility, regime labels and oscillators ---------------------------


def volatility_of_volatility(v, w):
    rets, vols = Moments(v), Moments(w)

    def step(r):
        rets.push(r)
        if not rets.full():
            return None
        vols.push(math.sqrt(rets.sample_variance()))
        return math.sqrt(vols.sample_variance()) if vols.full() else None

    return log_returns(single(step))


def regime_label(v, lb):
    rets = Moments(v)
    vols = []

    def step(r):
        rets.push(r)
        if not rets.full():
            return None
        sigma = math.sqrt(rets.sample_variance())
        vols.append(sigma)
        if len(vols) > lb:
            vols.pop(0)
        if len(vols) < lb:
            return None
        q = sorted(vols)
        if sigma < quantile(q, 0.25):
            return -1.0
        return 1.0 if quantile(q, 0.75) < sigma else 0.0

    return log_returns(single(step))


def rvi_volatility(n):
    closes = Moments(n)
    st = {"prev": None, "up": None, "down": None, "ups": [], "downs": []}
    nf = float(n)

    def step(x):
        closes.push(x)
        if not closes.full():
            st["prev"] = x
            return None
        sd = math.sqrt(closes.population_variance())
        p = st["prev"]
        up = sd if x > p else 0.0
        down = sd if x < p else 0.0
        st["prev"] = x
        if st["up"] is None:
            st["ups"].append(up)
            st["downs"].append(down)
            if len(st["ups"]) < n:
                return None
            su = sd_ = -0.0
            for u in st["ups"]:
                su = su + u
            for d in st["downs"]:
                sd_ = sd_ + d
            st["up"], st["down"] = su / nf, sd_ / nf
        else:
            st["up"] = fma(st["up"], nf - 1, up) / nf
            st["down"] = fma(st["down"], nf - 1, down) / nf
        total = st["up"] + st["down"]
        return 50.0 if total == 0 else (st["up"] * 100.0) / total

    return close_kind(single(step))


def wave_pm(n, m):
    ring = []
    first, second = Ema(n), Ema(m)

    def step(x):
        ring.append(x)
        if len(ring) > n + 1:
            ring.pop(0)
        if len(ring) < n + 1:
            return None
        d = x - ring[0]
        xx = d * d
        if not finite(xx):
            return None
        e = first.push(xx)
        if e is None:
            return None
        y = 0.0 if e <= 0 else 1.0 - math.exp((-xx) / (e + e))
        if not finite(y):
            return None
        s = second.push(y)
        return None if s is None else s * 100.0

    return close_kind(single(step))


# --- series ----------------------------------------------------------------------

# A candle whose low is 0: valid as a candle, but its logarithms are not finite.
ZERO_LOW = (100, 101, 0, 100.5, 500)
MARKET_WITH_ZERO_LOW = MARKET[:6] + [ZERO_LOW] + MARKET[6:]
# Forty candles of walk(40, 9) rescaled by 1.0137 and rounded to cents:
# prices that binary doubles do not hold exactly, so that every difference,
# product and sum rounds and an operation done out of order shows.
WALK = [tuple(round(x * 1.0137, 2) for x in b[:4]) + (b[4],) for b in walk(40, 9)]
WALK_CLOSES = [b[3] for b in WALK]
# Long windows: a walk on a quarter grid, forty closes without a move (whose
# volatilities fall to 0 and repeat), then another walk.
LONG_WALK = [b[3] for b in walk(70, 23)]
LONG_CLOSES = LONG_WALK + [LONG_WALK[-1]] * 40 + [b[3] for b in walk(70, 31)]
# Closes with every refusal of a log-return kind between accepted ones.
REFUSED_CLOSES = [100, 0, 101.5, -3, 99.25, NAN, 102, math.inf, 103.75, 101, 100.5, 104.25, 105]
# For the kinds that take any finite close: a NaN, then a zero and a negative
# close as ordinary inputs.
SIGNED_CLOSES = [3, 1, NAN, 4, 1, 0, -5, 9, 2, 6, 5, 3]


def timed(bars, times):
    return [tuple(b) + (t,) for b, t in zip(bars, times)]


H = 3_600_000
DAY = 86_400_000
# Six-hourly bars from 22:00 UTC: local midnight at an offset of +120 minutes.
ADR_TIMES = [22 * H + 6 * H * i for i in range(12)]
# Eight-hourly bars from 00:00 UTC, three to a day.
ADR_UTC_TIMES = [8 * H * i for i in range(12)]
# 23:59 and 00:00 UTC: two days at offset 0, one day at offset 60.
EDGE_TIMES = [DAY - 60_000, DAY, DAY + 60_000, 2 * DAY]
# A bar that steps back to an earlier date also completes the current day.
BACK_TIMES = [DAY, DAY + H, 0, 2 * DAY]
# A valid candle with a close of 0, then one below 0.
ZERO_CLOSE, NEGATIVE_CLOSE = (1, 1, 0, 0, 0), (1, 1, -2, -1, 0)

CASES = {
    "parkinson": (range_volatility(parkinson_term, True, 20, 252), WALK, "bars"),
    "parkinson-zero-low": (range_volatility(parkinson_term, True, 5, 252), MARKET_WITH_ZERO_LOW, "bars"),
    "parkinson-refusal": (range_volatility(parkinson_term, True, 3, 252), MARKET_WITH_REFUSAL, "bars"),
    "parkinson-one": (range_volatility(parkinson_term, True, 1, 1), [(1, 2, 1, 1, 0)], "bars"),
    "garman-klass": (range_volatility(garman_klass_term, False, 20, 252), WALK, "bars"),
    "garman-klass-zero-low": (range_volatility(garman_klass_term, False, 5, 252), MARKET_WITH_ZERO_LOW, "bars"),
    "garman-klass-n1": (range_volatility(garman_klass_term, False, 1, 1), MARKET[:4], "bars"),
    "rogers-satchell": (range_volatility(rs_term, False, 20, 252), WALK, "bars"),
    "rogers-satchell-zero-low": (range_volatility(rs_term, False, 5, 252), MARKET_WITH_ZERO_LOW, "bars"),
    "yang-zhang": (yang_zhang(20, 252), WALK, "bars"),
    "yang-zhang-zero-low": (yang_zhang(5, 252), MARKET_WITH_ZERO_LOW, "bars"),
    "yang-zhang-refusal": (yang_zhang(3, 365), MARKET_WITH_REFUSAL, "bars"),
    "yang-zhang-zero-first": (yang_zhang(2, 1), [ZERO_LOW] + MARKET[:4], "bars"),
    "adr": (average_daily_range(5, 120), timed(MARKET, ADR_TIMES), "bars"),
    "adr-utc": (average_daily_range(2, 0), timed(MARKET, ADR_UTC_TIMES), "bars"),
    "adr-edge": (average_daily_range(3, 0), timed(MARKET[:4], EDGE_TIMES), "bars"),
    "adr-offset": (average_daily_range(3, 60), timed(MARKET[:4], EDGE_TIMES), "bars"),
    "adr-back": (average_daily_range(3, 0), timed(MARKET[:4], BACK_TIMES), "bars"),
    "chaikin": (chaikin_volatility(10, 10), WALK, "bars"),
    "chaikin-refusal": (chaikin_volatility(3, 2), MARKET_WITH_REFUSAL, "bars"),
    "mass-index": (mass_index(4, 8), WALK, "bars"),
    "natr": (natr(14), WALK, "bars"),
    "natr-refusal": (natr(4), MARKET_WITH_REFUSAL, "bars"),
    "volatility-ratio": (volatility_ratio(14), WALK, "bars"),
    "volatility-ratio-refusal": (volatility_ratio(3), MARKET_WITH_REFUSAL, "bars"),
    "historical": (historical_volatility(20, 252), flat(*WALK_CLOSES), "close"),
    "historical-refusals": (historical_volatility(3, 252), flat(*REFUSED_CLOSES), "close"),
    "realized": (realized_volatility(20), flat(*WALK_CLOSES), "close"),
    "realized-short": (realized_volatility(3), flat(*REFUSED_CLOSES), "close"),
    "bipower": (bipower_variation(20), flat(*WALK_CLOSES), "close"),
    "bipower-short": (bipower_variation(3), flat(*REFUSED_CLOSES), "close"),
    "jump": (jump_indicator(10, 2), flat(*WALK_CLOSES), "close"),
    "jump-deferred": (jump_indicator(3, 0.7649593133207), flat(102.13, 102.89, 102.64, 101.62, 102.13), "close"),
    "jump-identical": (jump_indicator(2, 0.5), flat(1, 2, 4, 8, 1024, 2048, 4096, 16384), "close"),
    "ewma": (ewma_volatility(0.94), flat(*WALK_CLOSES), "close"),
    "ewma-refusals": (ewma_volatility(0.94), flat(*REFUSED_CLOSES), "close"),
    "ewma-half": (ewma_volatility(0.5), flat(100, 110, 99), "close"),
    "garch": (garch11(0.00001, 0.1, 0.85), flat(*WALK_CLOSES), "close"),
    "garch-refusals": (garch11(0.00001, 0.1, 0.85), flat(*REFUSED_CLOSES), "close"),
    "bandwidth": (bollinger_bandwidth(20, 2), flat(*WALK_CLOSES), "close"),
    "bandwidth-short": (bollinger_bandwidth(3, 2), flat(*SIGNED_CLOSES), "close"),
    "percent-b": (percent_b(20, 2), flat(*WALK_CLOSES), "close"),
    "percent-b-short": (percent_b(3, 1.5), flat(*SIGNED_CLOSES), "close"),
    "ttm": (ttm_squeeze(20, 2, 1.5), WALK, "bars"),
    "ttm-refusal": (ttm_squeeze(4, 2, 1), MARKET_WITH_REFUSAL, "bars"),
    "cone": (volatility_cone(5, 12), WALK, "bars"),
    "cone-two": (volatility_cone(2, 2), flat(100, 101, 103, 102, 102.5) + [ZERO_CLOSE, NEGATIVE_CLOSE, BAD]
                 + flat(104, 103), "bars"),
    "cone-long": (volatility_cone(5, 60), flat(*LONG_CLOSES), "close"),
    "cone-24": (volatility_cone(5, 24), flat(*LONG_CLOSES), "close"),
    "vol-of-vol": (volatility_of_volatility(10, 10), flat(*WALK_CLOSES), "close"),
    "vol-of-vol-short": (volatility_of_volatility(2, 3), flat(*REFUSED_CLOSES), "close"),
    "regime": (regime_label(5, 10), flat(*WALK_CLOSES), "close"),
    "regime-short": (regime_label(2, 3), flat(*REFUSED_CLOSES), "close"),
    "regime-long": (regime_label(5, 60), flat(*LONG_CLOSES), "close"),
    "regime-24": (regime_label(5, 24), flat(*LONG_CLOSES), "close"),
    "rvi": (rvi_volatility(10), flat(*WALK_CLOSES), "close"),
    "rvi-signed": (rvi_volatility(2), flat(*SIGNED_CLOSES), "close"),
    "wave-pm": (wave_pm(8, 5), flat(*WALK_CLOSES), "close"),
    "wave-pm-signed": (wave_pm(2, 2), flat(*SIGNED_CLOSES), "close"),
}


def show(name):
    kind, bars, style = CASES[name]
    if len(bars[0]) == 5:
        show_case(name, kind, bars, style)
        return
    # Timed bars: the case's bars, then their times.
    show_case(name, lambda plain: kind(bars), [b[:5] for b in bars], style)
    print("  time " + " ".join(str(b[5]) for b in bars))


if __name__ == "__main__":
    for case in sys.argv[1:] or CASES:
        show(case)
