#!/usr/bin/env python3
"""Expected values for tests/vectors/chart_patterns.vec.

Each function restates one kind's rules step by step with plain Python floats
(IEEE doubles, each operation rounded on its own). It is written from the
kinds' rules alone and shares no code with the library: the swing follower
keeps its pivots in a plain list (append, then drop the oldest), and the
windows are plain lists scanned in full.

The swing fixtures are made from the pivots a case wants: one bar per pivot
whose high (for a swing high) or low (for a swing low) is the pivot's price and
whose other end repeats the previous pivot, then one bar that confirms the
last pivot. The script checks that the follower confirms exactly those pivots
before it prints anything.

Run: python3 chart_patterns_expected.py [case-name ...]; it prints each case's
bars and `value` lines, to paste under the case of the same name.
"""
import sys

from expected_common import bars_lines, candle_kind, fmt

DEVIATION = 0.05
SMALLEST_NORMAL = 2.2250738585072014e-308


# --- swing follower ------------------------------------------------------------

class Swings:
    def __init__(self, max_pivots):
        self.max_pivots = max_pivots
        self.pivots = []        # (price, +1 high / -1 low, bar), oldest first
        self.leg = None         # [direction, extreme, extreme bar]
        self.bars = 0

    def feed(self, high, low):
        b = self.bars
        self.bars += 1
        if self.leg is None:
            self.leg = [1.0, high, b]
            return False
        direction, extreme, at = self.leg
        if direction > 0:
            if high > extreme:
                self.leg = [1.0, high, b]
                return False
            if low <= (1.0 - DEVIATION) * extreme:
                self.confirm((extreme, 1.0, at))
                self.leg = [-1.0, low, b]
                return True
            return False
        if low < extreme:
            self.leg = [-1.0, low, b]
            return False
        if high >= (1.0 + DEVIATION) * extreme:
            self.confirm((extreme, -1.0, at))
            self.leg = [1.0, high, b]
            return True
        return False

    def confirm(self, pivot):
        self.pivots.append(pivot)
        if len(self.pivots) > self.max_pivots:
            self.pivots.pop(0)


def near_equal(a, b, t):
    m = max(abs(a), abs(b))
    if m < SMALLEST_NORMAL:
        m = SMALLEST_NORMAL
    return abs(a - b) <= t * m


def in_band(p, q, lo, hi):
    """|p / q| in [lo, hi]; a zero q gives an infinite or undefined quotient."""
    if q == 0:
        return False
    r = abs(p / q)
    return lo <= r <= hi


def swing_kind(max_pivots, rule):
    def make():
        s = Swings(max_pivots)

        def step(bar):
            confirmed = s.feed(bar[1], bar[2])
            if len(s.pivots) < max_pivots:
                return None
            if not confirmed:
                return 0.0
            return rule([p[0] for p in s.pivots], [p[1] for p in s.pivots])
        return candle_kind(step)
    return make


def reversal(kinds):
    """+1 when the newest pivot is a swing low, -1 when it is a swing high."""
    return -1.0 if kinds[-1] > 0 else 1.0


# --- harmonic patterns ----------------------------------------------------------

def xabcd(b1, b2, b3, b4):
    def rule(p, kinds):
        x, a, b, c, d = p
        xa, ab, bc, cd, ad = a - x, b - a, c - b, d - c, d - a
        ok = (in_band(ab, xa, *b1) and in_band(bc, ab, *b2) and in_band(cd, bc, *b3)
              and in_band(ad, xa, *b4))
        return reversal(kinds) if ok else 0.0
    return swing_kind(5, rule)


GARTLEY = xabcd((0.55, 0.7), (0.382, 0.886), (1.13, 1.618), (0.74, 0.84))
BAT = xabcd((0.382, 0.5), (0.382, 0.886), (1.618, 2.618), (0.84, 0.93))
BUTTERFLY = xabcd((0.74, 0.84), (0.382, 0.886), (1.618, 2.618), (1.27, 1.618))
CRAB = xabcd((0.382, 0.618), (0.382, 0.886), (2.24, 3.618), (1.55, 1.65))
SHARK = xabcd((1.13, 1.618), (1.618, 2.24), (0.382, 0.886), (0.886, 1.13))


def cypher_rule(p, kinds):
    x, a, b, c, d = p
    xa, ab, cd, xc = a - x, b - a, d - c, c - x
    ok = in_band(ab, xa, 0.382, 0.618) and in_band(xc, xa, 1.272, 1.414) and in_band(cd, xc, 0.74, 0.83)
    return reversal(kinds) if ok else 0.0


CYPHER = swing_kind(5, cypher_rule)


def abcd_rule(p, kinds):
    a, b, c, d = p
    ab, bc, cd = abs(b - a), abs(c - b), abs(d - c)
    ok = in_band(bc, ab, 0.382, 0.886) and in_band(cd, bc, 1.13, 2.618) and near_equal(ab, cd, 0.1)
    return reversal(kinds) if ok else 0.0


ABCD = swing_kind(4, abcd_rule)


def three_drives_rule(p, kinds):
    l1, l2, l3, l4, l5, l6 = (abs(p[i + 1] - p[i]) for i in range(6))
    ok = (in_band(l2, l1, 1.13, 1.75) and in_band(l4, l3, 1.13, 1.75) and in_band(l6, l5, 1.13, 1.75)
          and near_equal(l2, l4, 0.2) and near_equal(l4, l6, 0.2)
          and near_equal(l1, l3, 0.3) and near_equal(l3, l5, 0.3))
    return reversal(kinds) if ok else 0.0


THREE_DRIVES = swing_kind(7, three_drives_rule)


# --- swing chart patterns -------------------------------------------------------

def level(a, b):
    return near_equal(a, b, 0.03)


def double_rule(p, kinds):
    return reversal(kinds) if level(p[0], p[2]) else 0.0


def triple_rule(p, kinds):
    return reversal(kinds) if level(p[0], p[2]) and level(p[2], p[4]) else 0.0


def head_shoulders_rule(p, kinds):
    p1, p2, p3, p4, p5 = p
    if kinds[4] > 0 and p3 > p1 and p3 > p5 and level(p1, p5) and level(p2, p4):
        return -1.0
    if kinds[4] < 0 and p3 < p1 and p3 < p5 and level(p1, p5) and level(p2, p4):
        return 1.0
    return 0.0


def cup_rule(p, kinds):
    p1, p2, p3, p4 = p
    if not level(p1, p3):
        return 0.0
    if kinds[3] < 0 and p4 > p2 and p4 < p3:
        return 1.0
    if kinds[3] > 0 and p4 < p2 and p4 > p3:
        return -1.0
    return 0.0


def flag_rule(p, kinds):
    if abs(p[2] - p[1]) < 0.5 * abs(p[1] - p[0]):
        return 1.0 if kinds[1] > 0 else -1.0
    return 0.0


def rectangle_rule(p, kinds):
    return reversal(kinds) if level(p[0], p[2]) and level(p[1], p[3]) else 0.0


def sides(p, kinds):
    """H1, H2, L1, L2."""
    if kinds[3] > 0:
        return p[1], p[3], p[0], p[2]
    return p[0], p[2], p[1], p[3]


def triangle_rule(p, kinds):
    h1, h2, l1, l2 = sides(p, kinds)
    flat_h, flat_l = level(h1, h2), level(l1, l2)
    falling, rising = h2 < 0.97 * h1, l2 > 1.03 * l1
    if flat_h and rising:
        return 1.0
    if flat_h and falling and flat_l:
        return -1.0
    if flat_h:
        return 0.0
    if not flat_h and not falling:
        return 0.0
    if falling and flat_l:
        return -1.0
    if falling and rising:
        return -1.0 if kinds[3] > 0 else 1.0
    return 0.0


def wedge_rule(p, kinds):
    h1, h2, l1, l2 = sides(p, kinds)
    dh, dl = h2 - h1, l2 - l1
    if dl > dh and dl > 0 and dh > 0:
        return -1.0
    if dl < 0 and dh < 0 and dh < dl:
        return 1.0
    return 0.0


DOUBLE = swing_kind(3, double_rule)
TRIPLE = swing_kind(5, triple_rule)
HEAD_SHOULDERS = swing_kind(5, head_shoulders_rule)
CUP = swing_kind(4, cup_rule)
FLAG = swing_kind(3, flag_rule)
RECTANGLE = swing_kind(4, rectangle_rule)
TRIANGLE = swing_kind(4, triangle_rule)
WEDGE = swing_kind(4, wedge_rule)


# --- window chart patterns --------------------------------------------------------

def rounded(period, top):
    def make():
        win = []

        def step(bar):
            win.append(bar[3])
            if len(win) > period:
                win.pop(0)
            if len(win) < period:
                return None
            first, close = win[0], win[-1]
            t = 0
            for i, x in enumerate(win):
                if (x > win[t]) if top else (x < win[t]):
                    t = i
            q = period // 4
            middle = q <= t < period - q
            if top:
                return -1.0 if close < first and middle and close < win[t] else 0.0
            return 1.0 if close > first and middle and close > win[t] else 0.0
        return candle_kind(step)
    return make


def new_price_lines(count):
    def make():
        st = {"prev": None, "up": 0, "down": 0}

        def step(bar):
            c = bar[3]
            if st["prev"] is None:
                st["prev"] = c
                return None
            if c > st["prev"]:
                st["up"], st["down"] = st["up"] + 1, 0
            elif c < st["prev"]:
                st["up"], st["down"] = 0, st["down"] + 1
            else:
                st["up"], st["down"] = 0, 0
            st["prev"] = c
            if st["up"] >= count:
                return -1.0
            if st["down"] >= count:
                return 1.0
            return 0.0
        return candle_kind(step)
    return make


def pivot_reversal(left, right):
    w = left + right + 1

    def make():
        st = {"high": None, "low": None, "prev": None}
        win = []

        def step(bar):
            win.append(bar)
            if len(win) > w:
                win.pop(0)
            c = bar[3]
            if len(win) < w:
                st["prev"] = c
                return None
            cand = win[left]
            others = win[:left] + win[left + 1:]
            if all(cand[1] > o[1] for o in others):
                st["high"] = cand[1]
            if all(cand[2] < o[2] for o in others):
                st["low"] = cand[2]
            v = 0.0
            p = st["prev"]
            if st["high"] is not None and p is not None and c > st["high"] and p <= st["high"]:
                v = 1.0
            if st["low"] is not None and p is not None and c < st["low"] and p >= st["low"]:
                v = -1.0
            st["prev"] = c
            return v
        return candle_kind(step)
    return make


# --- fixtures ---------------------------------------------------------------------

def from_pivots(pivots, start=None):
    """Bars that confirm `pivots` (alternating, the first a swing high) in turn:
    a swing high's bar rises from the previous pivot to it, a swing low's bar
    falls from the previous pivot to it, and a last bar confirms the last
    pivot. `start` is the low of the first bar (its high is the first pivot)."""
    bars = []
    prev = pivots[0] if start is None else start
    for i, p in enumerate(pivots):
        if i % 2 == 0:   # a swing high
            bars.append((prev, p, prev, p, 0.0))
        else:
            bars.append((prev, prev, p, p, 0.0))
        prev = p
    last = pivots[-1]
    if len(pivots) % 2 == 1:
        low = round(last * 0.9, 2) if last > 0 else round(last * 1.1, 2)
        bars.append((last, last, low, low, 0.0))
    else:
        high = round(last * 1.1, 2) if last > 0 else round(last * 0.9, 2)
        bars.append((last, high, last, high, 0.0))
    s = Swings(len(pivots))
    for b in bars:
        s.feed(b[1], b[2])
    got = [p[0] for p in s.pivots]
    assert got == list(pivots), (got, pivots)
    return bars


def swings(count, seed, start=100.0):
    """A seeded zigzag: legs of two to four bars, each moving 4 % to 16 %,
    every bar with some range around its path, prices on a grid of 0.25."""
    x = seed
    bars = []
    close = start
    up = True
    while len(bars) < count:
        x = (x * 1103515245 + 12345) % 2147483648
        span = 2 + (x >> 8) % 3
        x = (x * 1103515245 + 12345) % 2147483648
        move = close * (0.04 + ((x >> 9) % 13) * 0.01)
        step = (move if up else -move) / span
        for _ in range(span):
            x = (x * 1103515245 + 12345) % 2147483648
            wick = ((x >> 10) % 4) * 0.25
            o = close
            c = round((close + step) * 4) / 4
            h = max(o, c) + wick
            l = min(o, c) - (0.25 if wick else 0.0)
            bars.append((o, h, l, c, 100.0))
            close = c
        up = not up
    return bars[:count]


REFUSED = (50.0, 40.0, 45.0, 45.0, 0.0)   # high below low

SPEC_GARTLEY = [(195, 200, 195, 200, 0), (150, 150, 100, 100, 0), (120, 161.8, 120, 161.8, 0),
                (140, 140, 130.9, 130.9, 0), (135, 177.25, 135, 177.25, 0), (170, 170, 160, 160, 0),
                (163, 167, 162, 165, 0)]
SPEC_DOUBLE = [(98, 100, 98, 99, 0), (90, 90, 80, 80, 0), (85, 101, 85, 100, 0), (95, 95, 90, 90, 0),
               (92, 96, 92, 96, 0)]
SPEC_TRIANGLE = [(99, 100, 99, 100, 0), (95, 95, 90, 90, 0), (92, 100.5, 92, 100.5, 0), (98, 98, 95, 95, 0),
                 (97, 99.8, 97, 99.8, 0)]
S1 = swings(60, 4242)
S2 = swings(60, 777)


def closes(*cs):
    return [(c, c, c, c, 0.0) for c in cs]


CASES = {
    # harmonic
    "gartley-spec": (SPEC_GARTLEY, GARTLEY),
    "gartley-spec-refused": (SPEC_GARTLEY[:3] + [REFUSED] + SPEC_GARTLEY[3:], GARTLEY),
    "bat-spec": (SPEC_GARTLEY, BAT),
    "gartley-bullish": (from_pivots([1500, 1000, 2000, 1382, 1691, 1214]), GARTLEY),
    "gartley-band-end": (from_pivots([3000, 1000, 2600, 1600, 2486, 1336]), GARTLEY),
    "bat-bullish": (from_pivots([1500, 1000, 2000, 1550, 1850, 1120]), BAT),
    "bat-bearish": (from_pivots([2000, 1000, 1450, 1150, 1880]), BAT),
    "butterfly-bullish": (from_pivots([2500, 1000, 2000, 1214, 1600, 700]), BUTTERFLY),
    "butterfly-bearish": (from_pivots([2000, 1000, 1786, 1400, 2270]), BUTTERFLY),
    "crab-bullish": (from_pivots([2500, 1000, 2000, 1500, 1930, 400]), CRAB),
    "crab-bearish": (from_pivots([2000, 1000, 1500, 1070, 2600]), CRAB),
    "shark-bullish": (from_pivots([1500, 1000, 2000, 800, 2900, 1100]), SHARK),
    "shark-bearish": (from_pivots([2000, 1000, 2200, 100, 1900]), SHARK),
    "cypher-bullish": (from_pivots([1500, 1000, 2000, 1500, 2350, 1350]), CYPHER),
    "cypher-bearish": (from_pivots([2000, 1000, 1500, 650, 1703]), CYPHER),
    "abcd-bullish": (from_pivots([1400, 1000, 1300, 900]), ABCD),
    "abcd-bearish": (from_pivots([1200, 1000, 1300, 1100, 1400]), ABCD),
    "abcd-near-equal": (from_pivots([1200, 1000, 1100, 1030, 1140]), ABCD),
    "abcd-unequal": (from_pivots([1200, 1000, 1100, 1030, 1142]), ABCD),
    "three-drives-bullish": (from_pivots([2000, 1500, 1800, 1400, 1700, 1250, 1550, 1050]), THREE_DRIVES),
    "three-drives-bearish": (from_pivots([1200, 1000, 1300, 1080, 1400, 1160, 1500]), THREE_DRIVES),
    # swing chart
    "double-spec": (SPEC_DOUBLE, DOUBLE),
    "double-bottom": (from_pivots([120, 100, 110, 103]), DOUBLE),
    "double-edge-equal": (from_pivots([100, 90, 103]), DOUBLE),
    "double-edge-apart": (from_pivots([100, 90, 103.2]), DOUBLE),
    "triple-top": (from_pivots([100, 90, 102.9, 94, 105.8]), TRIPLE),
    "triple-bottom": (from_pivots([130, 100, 115, 101, 116, 99]), TRIPLE),
    "head-shoulders-top": (from_pivots([100, 90, 115, 91, 101]), HEAD_SHOULDERS),
    "head-shoulders-inverse": (from_pivots([120, 100, 110, 85, 111, 99]), HEAD_SHOULDERS),
    "head-shoulders-level-head": (from_pivots([100, 90, 100, 91, 98]), HEAD_SHOULDERS),
    "cup-bullish": (from_pivots([100, 80, 101, 95]), CUP),
    "cup-bearish": (from_pivots([130, 100, 120, 101, 110]), CUP),
    "cup-deep-handle": (from_pivots([100, 80, 101, 78]), CUP),
    "flag-edge": (from_pivots([60, 40, 50, 45]), FLAG),
    "flag-rising": (from_pivots([60, 40, 50, 45.2]), FLAG),
    "flag-falling": (from_pivots([50, 40, 44.9]), FLAG),
    "rectangle": (from_pivots([100, 90, 101, 91, 99]), RECTANGLE),
    "triangle-spec": (SPEC_TRIANGLE, TRIANGLE),
    "triangle-descending": (from_pivots([100, 90, 96, 90.5]), TRIANGLE),
    "triangle-symmetrical": (from_pivots([100, 70, 90, 75, 87]), TRIANGLE),
    "triangle-flat-highs": (from_pivots([100, 90, 100.5, 85]), TRIANGLE),
    "triangle-negative": (from_pivots([-100, -110, -102, -113.35], start=-100), TRIANGLE),
    "wedge-rising": (from_pivots([100, 80, 105, 90, 108]), WEDGE),
    "wedge-falling": (from_pivots([120, 100, 110, 90, 106, 86.5]), WEDGE),
    "wedge-parallel": (from_pivots([100, 80, 110, 90]), WEDGE),
    # the seeded zigzags
    "s1-double": (S1, DOUBLE), "s1-flag": (S1, FLAG), "s1-triple": (S1, TRIPLE),
    "s1-head-shoulders": (S1, HEAD_SHOULDERS), "s1-cup": (S1, CUP), "s1-rectangle": (S1, RECTANGLE),
    "s1-triangle": (S1, TRIANGLE), "s1-wedge": (S1, WEDGE), "s1-abcd": (S1, ABCD),
    "s1-gartley": (S1, GARTLEY), "s1-three-drives": (S1, THREE_DRIVES),
    "s2-double": (S2, DOUBLE), "s2-flag": (S2, FLAG), "s2-wedge": (S2, WEDGE), "s2-triangle": (S2, TRIANGLE),
    "s2-abcd": (S2, ABCD), "s2-cup": (S2, CUP),
    # windows
    "dumpling-s1": (S1, rounded(8, True)),
    "fry-pan-s1": (S1, rounded(8, False)),
    "dumpling-s2": (S2, rounded(6, True)),
    "fry-pan-s2": (S2, rounded(6, False)),
    "new-price-lines-s1": (S1, new_price_lines(3)),
    "pivot-reversal-s1": (S1, pivot_reversal(3, 3)),
    "pivot-reversal-s2": (S2, pivot_reversal(2, 4)),
}


def main(names):
    for name in names or CASES:
        series, make = CASES[name]
        print("# " + name)
        for line in bars_lines(series):
            print(line)
        values = make()(series)
        for i in range(0, len(values), 20):
            print("  value " + " ".join(fmt(v) for v in values[i:i + 20]))


if __name__ == "__main__":
    main(sys.argv[1:])
