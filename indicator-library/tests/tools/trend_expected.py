#!/usr/bin/env python3
"""Expected values for tests/vectors/trend.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own), fma done exactly through fractions, and the
platform's log10 and sqrt. It is written from the kinds' rules alone and
shares no code with the library (only the helpers of expected_common.py).

Run: python3 trend_expected.py [case-name ...]; it prints each case's bars,
`value` and `out` lines, to paste under the case of the same name.
"""
import math
import sys

from expected_common import INF, Ema, Sma, bars_lines, candle_kind, centred, close_kind, finite, fma, mean_from_minus_zero, midpoint, true_range, valid, value_lines, walk, window_step
from expected_common import MARKET, MARKET_WITH_REFUSAL, flat, show_case, with_nan_close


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




# --- directional movement ----------------------------------------------------

def directional(n):
    """Per valid bar: None, or (tr, +dm, -dm, +di, -di, dx, adx or None)."""
    st = {"prev": None, "sm": None, "seed": [0.0, 0.0, 0.0], "count": 0, "adx": None, "dxs": []}

    def step(bar):
        _, h, l, c, _ = bar
        if st["prev"] is None:
            st["prev"] = (h, l, c)
            return None
        ph, pl, pc = st["prev"]
        st["prev"] = (h, l, c)
        up = h - ph
        down = pl - l
        pdm = up if (up > down and up > 0) else 0.0
        mdm = down if (down > up and down > 0) else 0.0
        tr = max(max(h - l, abs(h - pc)), abs(l - pc))
        x = [tr, pdm, mdm]
        if st["sm"] is not None:
            st["sm"] = [x[i] + (st["sm"][i] - st["sm"][i] / float(n)) for i in range(3)]
        else:
            st["seed"] = [x[i] + st["seed"][i] for i in range(3)]
            st["count"] += 1
            if st["count"] < n:
                return None
            st["sm"] = list(st["seed"])
        str_, spdm, smdm = st["sm"]
        if str_ == 0:
            pdi = mdi = 0.0
        else:
            pdi = (spdm * 100.0) / str_
            mdi = (smdm * 100.0) / str_
        if pdi + mdi == 0:
            dx = 0.0
        else:
            dx = (abs(pdi - mdi) * 100.0) / (pdi + mdi)
        adx = None
        if st["adx"] is not None:
            st["adx"] = (dx + (-1.0 + float(n)) * st["adx"]) / float(n)
            adx = st["adx"]
        else:
            st["dxs"].append(dx)
            if len(st["dxs"]) == n:
                s = -0.0
                for d in st["dxs"]:
                    s = s + d
                st["adx"] = s / float(n)
                adx = st["adx"]
        return (str_, spdm, smdm, pdi, mdi, dx, adx)
    return step


def dm_line(n, index):
    step = directional(n)

    def run(bars):
        out = []
        for b in bars:
            r = step(b) if valid(b) else None
            out.append(None if r is None else r[index])
        return out
    return run


def adx(n):
    step = directional(n)

    def run(bars):
        out = []
        for b in bars:
            r = step(b) if valid(b) else None
            if r is None or r[6] is None:
                out.append(None)
            else:
                out.append((r[3], {"plus_di": r[3], "minus_di": r[4], "adx": r[6]}))
        return out
    return run


def adxr(n):
    step = directional(n)
    ring = []

    def run(bars):
        out = []
        for b in bars:
            r = step(b) if valid(b) else None
            if r is None or r[6] is None:
                out.append(None)
                continue
            ring.append(r[6])
            del ring[:-n]
            out.append(midpoint(ring[-1], ring[0]) if len(ring) == n else None)
        return out
    return run


VORTEX_RESUM = [(0, 1e16, 0, 0, 0), (1, 1, 0, 0, 0), (1, 1, 0, 1, 0), (1, 1, 0, 1, 0), (1, 1, 0, 1, 0),
                (1, 1, 0, 1, 0)]
FLAT_STEPS = flat(0.1, 0.2, 0.4, 0.4, 0.4, 0.4)
TII_FLAT = flat(0, 0, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3)

# name: (kind, bars, how the bars are written in the vector file)
CASES = {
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


# The directional-movement cases: a candle series, its runner and the outputs
# it names. The short series DM is worked by hand in the vector file; the
# script only supplies the digits of the last place.
W = walk(40, 20261214)
L = walk(45, 77)
DM = [(10, 11, 9, 10, 0), (10, 12, 9.5, 11.5, 0), (11, 10, 11, 10.5, 0), (11.5, 12.5, 10, 10.5, 0),
      (10.5, 11, 8, 8.5, 0), (8.5, 10.5, 8.5, 9, 0), (9, 11.5, 7.5, 8, 0)]

SERIES_CASES = {
    "dm-hand": (DM, dm_line(2, 0), []),
    "plus-dm-hand": (DM, dm_line(2, 1), []),
    "minus-dm-hand": (DM, dm_line(2, 2), []),
    "plus-di-hand": (DM, dm_line(2, 3), []),
    "minus-di-hand": (DM, dm_line(2, 4), []),
    "dx-hand": (DM, dm_line(2, 5), []),
    "adx-hand": (DM, adx(2), ["plus_di", "minus_di", "adx"]),
    "adxr-hand": (DM, adxr(2), []),
    "plus-dm-3": (W, dm_line(3, 1), []),
    "minus-dm-3": (W, dm_line(3, 2), []),
    "plus-di-3": (W, dm_line(3, 3), []),
    "minus-di-3": (W, dm_line(3, 4), []),
    "dx-3": (W, dm_line(3, 5), []),
    "adx-3": (W, adx(3), ["plus_di", "minus_di", "adx"]),
    "adxr-3": (W, adxr(3), []),
    "adx-14": (L, adx(14), ["plus_di", "minus_di", "adx"]),
    "adxr-14": (L, adxr(14), []),
}


def show(name):
    if name in SERIES_CASES:
        series, run, outs = SERIES_CASES[name]
        print("# " + name)
        for line in bars_lines(series):
            print(line)
        for line in value_lines(run(series), outs):
            print(line)
        return
    show_case(name, *CASES[name])


if __name__ == "__main__":
    for case in sys.argv[1:] or list(CASES) + list(SERIES_CASES):
        show(case)
