#!/usr/bin/env python3
"""Expected values for tests/vectors/levels.vec.

Each function restates one kind's rules step by step with plain Python floats
(IEEE doubles, each operation rounded on its own), in the order the kind
states. It is written from the kinds' rules alone and shares no code with the
library (only the helpers of expected_common.py, and the swing follower of
chart_patterns_expected.py, which keeps its pivots in a plain list): the
windows are plain lists scanned in full, and the pitchfork keeps whole candles
and scans them for its fractals.

Run: python3 levels_expected.py [case-name ...]; it prints each case's bars,
`value` and `out` lines, to paste under the case of the same name.
"""
import math
import sys

from chart_patterns_expected import Swings, near_equal
from expected_common import ResummedSum, candle_kind, demark_sum, midpoint, show_case, valid, walk

# --- the Fibonacci kinds ---------------------------------------------------------
#
# They follow swings exactly as the chart patterns do, so they take that
# script's follower (pivots (price, +1 high / -1 low, bar), oldest first) and
# its relative equality rather than restating them a second time.


def retracement(o, n):
    r = o - n
    names = ["level_0", "level_236", "level_382", "level_500", "level_618", "level_786", "level_1000"]
    values = [0.0 * r + n, 0.236 * r + n, 0.382 * r + n, 0.5 * r + n, 0.618 * r + n, 0.786 * r + n, n + r]
    return dict(zip(names, values))


def fib_retracement(p, k):
    return retracement(p[0][0], p[1][0])


def fib_extension(p, k):
    o = p[0][0]
    d = p[1][0] - o
    return {"level_1272": 1.272 * d + o, "level_1414": 1.414 * d + o, "level_1618": 1.618 * d + o,
            "level_2000": (d + d) + o, "level_2618": 2.618 * d + o}


def fib_projection(p, k):
    a, b, c = p[0][0], p[1][0], p[2][0]
    d = b - a
    return {"level_618": 0.618 * d + c, "level_1000": c + d, "level_1618": 1.618 * d + c, "level_2618": 2.618 * d + c}


def fib_fan(p, k):
    (o, _, bo), (n, _, bn) = p
    t = float(k - bo) / float(bn - bo)
    d = n - o
    return {"fan_382": ((0.382 * d) * t) + o, "fan_500": ((d * 0.5) * t) + o, "fan_618": ((0.618 * d) * t) + o}


def fib_arcs(p, k):
    (o, _, bo), (n, _, bn) = p
    t = float(k - bn) / float(bn - bo)
    u = 1.0 - t * t
    s = math.sqrt(u) if u > 0 else 0.0
    d = o - n
    return {"arc_382": ((0.382 * d) * s) + n, "arc_500": ((d * 0.5) * s) + n, "arc_618": ((0.618 * d) * s) + n}


def fib_time_zones(p, k):
    e = k - p[-1][2]
    zones = [1, 2]
    while zones[-1] <= e:
        zones.append(zones[-1] + zones[-2])
    z = min(x for x in zones if x > e)
    return {"on_zone": 1.0 if e in zones else 0.0, "bars_to_next": float(z - e)}


def golden_pocket(p, k):
    o, n = p[0][0], p[1][0]
    r = o - n
    a = 0.618 * r + n
    b = r * 0.65 + n
    low, high = min(a, b), max(a, b)
    return {"low": low, "mid": midpoint(low, high), "high": high}


def fib_channel(p, k):
    (a, _, ba), (b, _, bb), (c, _, bc) = p
    slope = (c - a) / float(bc - ba)
    base = float(k - ba) * slope + a
    off = b - (float(bb - ba) * slope + a)
    return {"base": base, "level_618": off * 0.618 + base, "level_1000": off + base, "level_1618": 1.618 * off + base}


def auto_fib(p, k):
    best = None
    for j in range(len(p) - 1):
        swing = abs(p[j][0] - p[j + 1][0])
        if best is None or swing >= best[0]:
            best = (swing, j)
    j = best[1]
    return retracement(p[j][0], p[j + 1][0])


def fib_confluence(p, k):
    candidates = []
    for j in range(len(p) - 1):
        o, n = p[j][0], p[j + 1][0]
        r = o - n
        candidates += [n + 0.382 * r, n + 0.5 * r, n + 0.618 * r]
    kept = None
    for ref in candidates:
        count, total = 0, -0.0
        for x in candidates:
            if near_equal(x, ref, 0.03):
                count += 1
                total = total + x
        if kept is None or count >= kept[0]:
            kept = (count, total)
    return {"price": kept[1] / float(kept[0]), "strength": float(kept[0])}


FIB = {  # kind: (max pivots, pivots needed, levels)
    "FibRetracement": (2, 2, fib_retracement),
    "FibExtension": (2, 2, fib_extension),
    "FibProjection": (3, 3, fib_projection),
    "FibFan": (2, 2, fib_fan),
    "FibArcs": (2, 2, fib_arcs),
    "FibTimeZones": (2, 1, fib_time_zones),
    "GoldenPocket": (2, 2, golden_pocket),
    "FibChannel": (3, 3, fib_channel),
    "AutoFib": (6, 2, auto_fib),
    "FibConfluence": (6, 3, fib_confluence),
}


def fib_kind(name):
    max_pivots, needed, levels = FIB[name]
    swings = Swings(max_pivots)

    def step(bar):
        o, h, l, c, v = bar
        swings.feed(h, l)
        if len(swings.pivots) < needed:
            return None
        out = levels(swings.pivots, swings.bars - 1)
        return (list(out.values())[0], out)

    return candle_kind(step)


# --- window levels ---------------------------------------------------------------

def murrey(n):
    highs, lows = [], []
    names = ["mm%d_8" % i for i in range(8, -1, -1)]

    def step(bar):
        highs.append(bar[1])
        lows.append(bar[2])
        del highs[:-n], lows[:-n]
        if len(highs) < n:
            return None
        hh = -math.inf
        for x in highs:
            if x > hh:
                hh = x
        ll = math.inf
        for x in lows:
            if x < ll:
                ll = x
        u = (hh - ll) * 0.125
        values = [8.0 * u + ll, 7.0 * u + ll, 6.0 * u + ll, 5.0 * u + ll, 4.0 * u + ll, 3.0 * u + ll,
                  (u + u) + ll, ll + u, 0.0 * u + ll]
        return (values[0], dict(zip(names, values)))

    return candle_kind(step)


def pitchfork(p):
    w = 2 * p + 1
    window = []
    pivots = []  # [bar, price, is high], oldest first
    count = [0]

    def step(bar):
        count[0] += 1
        window.append(bar)
        del window[:-w]
        if len(window) == w:
            centre = window[p]
            others = window[:p] + window[p + 1:]
            is_high = all(centre[1] > b[1] for b in others)
            is_low = all(centre[2] < b[2] for b in others)
            c = float(count[0] - 1 - p)
            if is_high and not is_low:
                if not pivots or not pivots[-1][2]:
                    pivots.append([c, centre[1], True])
                elif centre[1] > pivots[-1][1]:
                    pivots[-1][0], pivots[-1][1] = c, centre[1]
            elif is_low and not is_high:
                if not pivots or pivots[-1][2]:
                    pivots.append([c, centre[2], False])
                elif centre[2] < pivots[-1][1]:
                    pivots[-1][0], pivots[-1][1] = c, centre[2]
            if len(pivots) == 4:
                pivots.pop(0)
        if len(pivots) < 3:
            return None
        (ba, a, _), (bb, b, _), (bc, c_, _) = pivots
        m_bar = midpoint(bb, bc)
        m_price = midpoint(b, c_)
        slope = (m_price - a) / (m_bar - ba)
        median = (float(count[0] - 1) - ba) * slope + a
        off_b = b - ((bb - ba) * slope + a)
        off_c = c_ - ((bc - ba) * slope + a)
        return (median, {"median": median, "upper": max(off_b, off_c) + median, "lower": min(off_b, off_c) + median})

    return candle_kind(step)


def volume_weighted_sr(n):
    """Five running sums re-summed together every n pushes; each reads 0 over
    a window of zeros, the volume sum included, so a window without volume
    gives the plain means."""
    hv, lv, vol, hs, ls = (ResummedSum(n) for _ in range(5))

    def step(bar):
        o, h, l, c, v = bar
        hv.push(h * v)
        lv.push(l * v)
        vol.push(v)
        hs.push(h)
        ls.push(l)
        if not vol.full():
            return None
        if vol.value() > 0:
            resistance = hv.value() / vol.value()
            support = lv.value() / vol.value()
        else:
            resistance = hs.value() / float(n)
            support = ls.value() / float(n)
        return (support, {"support": support, "resistance": resistance})

    return candle_kind(step)


# --- pivot points ----------------------------------------------------------------

def tp(h, l, c):
    return ((h + l) + c) / 3.0


def classic(o, h, l, c):
    r = h - l
    pp = tp(h, l, c)
    return {"pp": pp, "r1": (pp + pp) - l, "r2": r + pp, "r3": ((pp - l) + (pp - l)) + h,
            "s1": (pp + pp) - h, "s2": pp - r, "s3": l - ((h - pp) + (h - pp))}


def fibonacci(o, h, l, c):
    r = h - l
    pp = tp(h, l, c)
    return {"pp": pp, "r1": 0.382 * r + pp, "r2": 0.618 * r + pp, "r3": r + pp,
            "s1": pp - 0.382 * r, "s2": pp - 0.618 * r, "s3": pp - r}


def woodie(o, h, l, c):
    r = h - l
    pp = ((c + c) + (l + h)) * 0.25
    return {"pp": pp, "r1": (pp + pp) - l, "r2": r + pp, "s1": (pp + pp) - h, "s2": pp - r}


def camarilla(o, h, l, c):
    d = (h - l) * 1.1
    return {"pp": tp(h, l, c), "r1": d / 12.0 + c, "r2": d / 6.0 + c, "r3": 0.25 * d + c, "r4": 0.5 * d + c,
            "s1": c - d / 12.0, "s2": c - d / 6.0, "s3": c - 0.25 * d, "s4": c - 0.5 * d}


def central_pivot_range(o, h, l, c):
    pivot = tp(h, l, c)
    m = midpoint(h, l)
    t = (pivot + pivot) - m
    return {"pivot": pivot, "tc": max(t, m), "bc": min(t, m)}


def demark(o, h, l, c):
    x = demark_sum(o, h, l, c)
    return {"pp": 0.25 * x, "r1": 0.5 * x - l, "s1": 0.5 * x - h}


def bar_levels(levels):
    def step(bar):
        out = levels(*bar[:4])
        return (list(out.values())[0], out)
    return candle_kind(step)


# --- series --------------------------------------------------------------------

REFUSED = (100.0, 99.0, 101.0, 100.0, 10.0)  # high below low


def with_refusal(bars, at):
    return bars[:at] + [REFUSED] + bars[at:]


# A walk with ticks of 1 around 100: moves of up to 6 % a bar, so the 5 %
# swings come every few bars. A refused candle after the seventh.
SWINGS = with_refusal(walk(60, 2024, start=100.0, tick=0.5), 7)
# The pivots 200 (older) and 100 (newer) on the third bar.
SPEC_PAIR = [(196, 200, 195, 197, 0), (150, 150, 100, 100, 0), (120, 161.8, 120, 161.8, 0)]
# A swing high 200 on bar 1, down to the low 100 on bar 4, confirmed on bar 6,
# then bars that move neither leg.
LONG_SWING = [(190, 195, 185, 195, 10), (195, 200, 190, 190, 10), (180, 185, 150, 150, 10),
              (150, 152, 120, 120, 10), (120, 121, 100, 101, 10), (101, 104, 101, 103, 10),
              (103, 106, 103, 105, 10), (105, 106, 104, 104, 10), (104, 105.5, 103, 105, 10),
              (105, 106, 104, 104, 10)]
GARTLEY4 = [(196, 200, 195, 197, 0), (150, 150, 100, 100, 0), (120, 161.8, 120, 161.8, 0), (140, 140, 130.9, 130.9, 0)]
AUTOFIB = [(109, 110, 108, 109, 0), (104, 105, 100, 101, 0), (107, 110, 106, 109, 0), (105, 108, 104, 105, 0)]
# Pitchfork, half-width 1: pivots high 12 at bar 1, low 8 at bar 2, high 13 at bar 4.
FORK = [(9.5, 10, 9, 9.5, 1), (11, 12, 10, 11, 1), (9, 11, 8, 9, 1), (9.5, 10, 9, 9.5, 1), (11, 13, 10, 12, 1),
        (11.5, 12, 11, 11.5, 1), (12, 12.5, 11.5, 12, 1)]
# The volume residue: after the volumes 0.1 and 0.2 leave, a running volume
# sum of three zero volumes is not 0.
VWSR_RESIDUE = [(10, 10, 9, 9.5, 1), (10, 10, 9, 9.5, 1), (10, 10, 9, 9.5, 1), (10, 10.3, 9.7, 10, 0.1),
                (10, 10.1, 9.9, 10, 0.2), (10, 10, 9, 9.5, 0), (10.5, 11, 10, 10.5, 0), (11.5, 12, 11, 11.5, 0),
                (12, 12.5, 11.5, 12, 0)]
# Bar 0's high ties bar 1's, so bar 1 is no pivot high and the fork above
# never gets its three pivots.
FORK_TIE = [(9, 12, 9, 10, 1)] + FORK[1:]


def rising(h, l):
    return (l, h, l, h, 1)


# Half-width 1: a pivot high 12 at bar 1 gives way to the higher 13 at bar 3;
# the lower 12.8 at bar 5 leaves it; then the low 8 at bar 7 and the high
# 12.5 at bar 9.
FORK_HIGHS = [rising(*b) for b in [(10, 9), (12, 10), (11, 10.5), (13, 11), (12, 11.5), (12.8, 11.6), (12, 11.4),
                                   (10.5, 8), (11, 9), (12.5, 10), (12, 10.5), (12.2, 11), (11.8, 10.8)]]
# Half-width 1: the high 12 at bar 1 and the low 8 at bar 2, then bar 4 is
# both the highest and the lowest of its window, so it is no pivot; the high
# 14 at bar 6 completes the three.
FORK_OUTSIDE = [rising(*b) for b in [(10, 9), (12, 10), (11, 8), (10, 9), (13, 7), (12, 11), (14, 12), (13, 12.5),
                                     (12.8, 12)]]
# The first pivot, the high 200 at bar 0, confirmed on bar 1; the bars after
# neither extend the falling leg nor reverse it, so e runs 1 to 9.
TIME_ZONES = [(196, 200, 195, 197, 0), (150, 150, 100, 100, 0)] + [(101, 103, 101, 102, 0)] * 8
PIVOT_BARS = with_refusal(walk(8, 77, start=50.0, tick=0.5), 3) + [(10, 12, 8, 10, 5), (10, 10, 10, 10, 0)]

CASES = {
    "fib-retracement": (fib_kind("FibRetracement"), SWINGS, "bars"),
    "fib-retracement-spec": (fib_kind("FibRetracement"), SPEC_PAIR, "bars"),
    "fib-extension": (fib_kind("FibExtension"), SWINGS, "bars"),
    "fib-extension-spec": (fib_kind("FibExtension"), SPEC_PAIR, "bars"),
    "fib-projection": (fib_kind("FibProjection"), SWINGS, "bars"),
    "fib-projection-three": (fib_kind("FibProjection"), GARTLEY4, "bars"),
    "fib-fan": (fib_kind("FibFan"), SWINGS, "bars"),
    "fib-fan-long": (fib_kind("FibFan"), LONG_SWING, "bars"),
    "fib-arcs": (fib_kind("FibArcs"), SWINGS, "bars"),
    "fib-arcs-long": (fib_kind("FibArcs"), LONG_SWING, "bars"),
    "fib-time-zones": (fib_kind("FibTimeZones"), SWINGS, "bars"),
    "fib-time-zones-run": (fib_kind("FibTimeZones"), TIME_ZONES, "bars"),
    "golden-pocket": (fib_kind("GoldenPocket"), SWINGS, "bars"),
    "golden-pocket-spec": (fib_kind("GoldenPocket"), SPEC_PAIR, "bars"),
    "fib-channel": (fib_kind("FibChannel"), SWINGS, "bars"),
    "fib-channel-three": (fib_kind("FibChannel"), GARTLEY4 + [(135, 138, 134, 136, 0), (136, 139, 135, 137, 0)], "bars"),
    "auto-fib": (fib_kind("AutoFib"), SWINGS, "bars"),
    "auto-fib-spec": (fib_kind("AutoFib"), AUTOFIB, "bars"),
    "fib-confluence": (fib_kind("FibConfluence"), SWINGS, "bars"),
    "fib-confluence-spec": (fib_kind("FibConfluence"), GARTLEY4, "bars"),
    "murrey-5": (murrey(5), SWINGS[:20], "bars"),
    "murrey-2": (murrey(2), [(6, 10, 2, 6, 0), (5, 8, 4, 5, 0)], "bars"),
    "pitchfork-1": (pitchfork(1), FORK, "bars"),
    "pitchfork-2": (pitchfork(2), SWINGS, "bars"),
    "pitchfork-tie": (pitchfork(1), FORK_TIE, "bars"),
    "pitchfork-highs": (pitchfork(1), FORK_HIGHS, "bars"),
    "pitchfork-outside": (pitchfork(1), FORK_OUTSIDE, "bars"),
    "vwsr-3": (volume_weighted_sr(3), SWINGS[:16], "bars"),
    "vwsr-residue": (volume_weighted_sr(3), VWSR_RESIDUE, "bars"),
    "vwsr-spec": (volume_weighted_sr(2), [(9, 10, 8, 9, 1), (10, 12, 9, 11, 3)], "bars"),
    "vwsr-no-volume": (volume_weighted_sr(2), [(9, 10, 8, 9, 0), (10, 12, 9, 11, 0), (12, 14, 10, 13, 0)], "bars"),
    "classic": (bar_levels(classic), PIVOT_BARS, "bars"),
    "fibonacci": (bar_levels(fibonacci), PIVOT_BARS, "bars"),
    "woodie": (bar_levels(woodie), PIVOT_BARS, "bars"),
    "camarilla": (bar_levels(camarilla), PIVOT_BARS, "bars"),
    "central-pivot-range": (bar_levels(central_pivot_range), PIVOT_BARS, "bars"),
    "demark": (bar_levels(demark), PIVOT_BARS, "bars"),
}


def show(name):
    show_case(name, *CASES[name])


if __name__ == "__main__":
    for case in sys.argv[1:] or CASES:
        show(case)
