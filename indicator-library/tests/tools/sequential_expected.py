#!/usr/bin/env python3
"""Expected values for tests/vectors/sequential.vec.

Each function restates one TD kind's rules step by step with plain Python
floats (IEEE doubles, each operation rounded on its own). It is written from
the kinds' rules alone and shares no code with the library: the windows are
plain lists that hold one bar more than the look-back and drop their oldest
before the comparison, as the rules describe them, the swing test scans its
whole window, and every window sum is taken afresh from -0.0.

Every kind is a factory make() that returns a runner over a list of bars
(o, h, l, c, v); a runner gives, per bar, None (no value, or a refused bar) or
(value, {output: value}).

Run: python3 sequential_expected.py [case-name ...]; it prints each case's
bars and `value` / `out` lines, to paste under the case of the same name.
"""
import math
import sys

from expected_common import Sma, candle_kind, demark_sum, fmt_signed, midpoint, trend, walk

NAN = math.nan
INF = math.inf


def single(step):
    """A runner for a kind without named outputs."""
    def run(bars):
        return [None if v is None else (v, {}) for v in candle_kind(step)(bars)]
    return run


def named(step):
    """A runner for a kind whose step gives None or (value, outputs)."""
    return candle_kind(step)


# --- the setup count ---------------------------------------------------------------

class Count:
    """Buy count b (falling closes, reported +), sell count s (rising, -), both
    capped at S; an equal close clears both."""

    def __init__(self, S):
        self.S, self.b, self.s = S, 0, 0

    def step(self, c, cl):
        if c < cl:
            self.b, self.s = min(self.b + 1, self.S), 0
        elif c > cl:
            self.s, self.b = min(self.s + 1, self.S), 0
        else:
            self.b = self.s = 0

    def signed(self):
        if self.b > 0:
            return float(self.b)
        if self.s > 0:
            return -float(self.s)
        return 0.0


def nan_if_none(x):
    return NAN if x is None else x


def lookback(ring, L, c):
    """The ring of up to L + 1 closes: drop the oldest of a full ring; with
    fewer than L left, keep c and give None; else give the oldest, the close L
    bars back, and keep c."""
    if len(ring) == L + 1:
        ring.pop(0)
    if len(ring) < L:
        ring.append(c)
        return None
    cl = ring[0]
    ring.append(c)
    return cl


def levels(first, second, names):
    """Nothing until one level is set; then the first (NaN while unset) with
    both levels under their names."""
    if first is None and second is None:
        return None
    a, b = nan_if_none(first), nan_if_none(second)
    return (a, {names[0]: a, names[1]: b})


def td_setup(L, S):
    def make():
        ring, cnt = [], Count(S)

        def step(bar):
            c = bar[3]
            cl = lookback(ring, L, c)
            if cl is None:
                return None
            cnt.step(c, cl)
            return cnt.signed()
        return single(step)
    return make


def td_sequence(L, S, C, N, combo, report):
    """report: 'countdown' (TdCountdown / TdCombo) or 'sequential'."""
    M = max(L, C)

    def make():
        ring, cnt = [], Count(S)
        st = {"cb": 0, "cs": 0, "dir": 0}

        def buy_bar(bar, R, P):
            o, h, l, c, v = bar
            if combo:
                return c < P[3] and c <= R[2] and l <= P[2]
            return c <= R[2]

        def sell_bar(bar, R, P):
            o, h, l, c, v = bar
            if combo:
                return c > P[3] and c >= R[1] and h >= P[1]
            return c >= R[1]

        def step(bar):
            if len(ring) == M + 1:
                ring.pop(0)
            if len(ring) < M:
                ring.append(bar)
                return None
            back = lambda k: ring[len(ring) - k]
            cnt.step(bar[3], back(L)[3])
            if cnt.b == S:
                if st["dir"] != 1:
                    st["cb"] = st["cs"] = 0
                st["dir"] = 1
            elif cnt.s == S:
                if st["dir"] != -1:
                    st["cb"] = st["cs"] = 0
                st["dir"] = -1
            R, P = back(C), back(1)
            if st["dir"] == 1 and buy_bar(bar, R, P) and st["cb"] < N:
                st["cb"] += 1
            if st["dir"] == -1 and sell_bar(bar, R, P) and st["cs"] < N:
                st["cs"] += 1
            ring.append(bar)
            cd = {1: float(st["cb"]), -1: -float(st["cs"]), 0: 0.0}[st["dir"]]
            if report == "countdown":
                return (cd, {})
            setup = cnt.signed()
            return (setup, {"setup": setup, "countdown": cd, "direction": float(st["dir"])})
        return named(step)
    return make


# --- oscillators and the wave count ------------------------------------------------------

def plain_sum(values):
    s = -0.0
    for x in values:
        s = s + x
    return s


def push_pair(xs, ys, x, y, N):
    """Two windows of N filled together: drop both oldest when full, append;
    True once both hold N values."""
    if len(xs) == N:
        xs.pop(0)
        ys.pop(0)
    xs.append(x)
    ys.append(y)
    return len(xs) == N


def td_demarker(N):
    def make():
        prev, ups, downs = [None], [], []

        def step(bar):
            o, h, l, c, v = bar
            if prev[0] is None:
                prev[0] = bar
                return None
            up = max(h - prev[0][1], 0.0)
            down = max(prev[0][2] - l, 0.0)
            prev[0] = bar
            if not push_pair(ups, downs, up, down, N):
                return None
            a = plain_sum(ups) / float(N)
            b = plain_sum(downs) / float(N)
            d = b + a
            return 0.5 if d == 0 else a / d
        return single(step)
    return make


def td_pressure(N):
    def make():
        ps, vs = [], []

        def step(bar):
            o, h, l, c, v = bar
            p = ((c - o) / (h - l)) * v if h - l > 0 else 0.0
            if not push_pair(ps, vs, p, v, N):
                return None
            P = plain_sum(ps) / float(N)
            V = plain_sum(vs) / float(N)
            return 0.0 if V == 0 else (P * 100.0) / V
        return single(step)
    return make


def td_rei(N):
    def make():
        ring, ss, aa = [], [], []

        def step(bar):
            o, h, l, c, v = bar
            if len(ring) == 7:
                ring.pop(0)
            if len(ring) < 6:
                ring.append(bar)
                return None
            B = lambda k: ring[len(ring) - k]
            overlap = (h >= B(5)[2] or h >= B(6)[2]) and (l <= B(5)[1] or l <= B(6)[1])
            s = (h - B(2)[1]) + (l - B(2)[2]) if overlap else 0.0
            a = abs(h - B(2)[1]) + abs(l - B(2)[2])
            full = push_pair(ss, aa, s, a, N)
            ring.append(bar)
            if not full:
                return None
            S_, A = plain_sum(ss), plain_sum(aa)
            return 0.0 if A == 0 else (S_ * 100.0) / A
        return single(step)
    return make


def td_dwave(N):
    def make():
        ring = []
        st = {"w": 0, "last": None, "value": None}

        def step(bar):
            if len(ring) == 2 * N + 1:
                ring.pop(0)
            held = len(ring)
            ring.append(bar)
            if held < 2 * N:
                return None
            q = ring[N]
            others = ring[:N] + ring[N + 1:]
            is_high = all(q[1] > b[1] for b in others)
            is_low = all(q[2] < b[2] for b in others)
            if is_high and not is_low and st["last"] != "high":
                st["w"] = st["w"] % 8 + 1
                st["last"] = "high"
                st["value"] = float(st["w"])
            if is_low and not is_high and st["last"] != "low":
                st["w"] = st["w"] % 8 + 1
                st["last"] = "low"
                st["value"] = float(st["w"])
            return st["value"]
        return single(step)
    return make


# --- levels and averages -------------------------------------------------------------------

def td_lines(L, S):
    def make():
        ring, cnt = [], Count(S)
        st = {"res": None, "sup": None, "hi": -INF, "lo": INF}

        def step(bar):
            o, h, l, c, v = bar
            cl = lookback(ring, L, c)
            if cl is None:
                return None
            if c < cl:
                st["hi"] = h if cnt.b == 0 else max(st["hi"], h)
                st["lo"] = INF
                cnt.step(c, cl)
                if cnt.b == S:
                    st["res"] = st["hi"]
            elif c > cl:
                st["lo"] = l if cnt.s == 0 else min(st["lo"], l)
                st["hi"] = -INF
                cnt.step(c, cl)
                if cnt.s == S:
                    st["sup"] = st["lo"]
            else:
                cnt.step(c, cl)
                st["hi"], st["lo"] = -INF, INF
            return levels(st["res"], st["sup"], ("resistance", "support"))
        return named(step)
    return make


def td_risk_level(L, S):
    def make():
        ring, cnt = [], Count(S)
        st = {"prev": None, "buy": None, "sell": None, "br": None, "sr": None}

        def step(bar):
            o, h, l, c, v = bar
            if st["prev"] is None:
                tr = h - l
            else:
                pc = st["prev"][3]
                tr = max(h - l, abs(h - pc), abs(l - pc))
            cl = lookback(ring, L, c)
            if cl is None:
                st["prev"] = bar
                return None
            if c < cl:
                if not (st["buy"] is not None and l >= st["buy"][0]):
                    st["buy"] = (l, tr)
                cnt.step(c, cl)
                st["sell"] = None
                if cnt.b == S:
                    st["br"] = st["buy"][0] - st["buy"][1]
            elif c > cl:
                if not (st["sell"] is not None and st["sell"][0] >= h):
                    st["sell"] = (h, tr)
                cnt.step(c, cl)
                st["buy"] = None
                if cnt.s == S:
                    st["sr"] = st["sell"][0] + st["sell"][1]
            else:
                st["buy"] = st["sell"] = None
                cnt.step(c, cl)
            st["prev"] = bar
            return levels(st["br"], st["sr"], ("buy_risk", "sell_risk"))
        return named(step)
    return make


def td_moving_average(A, B):
    def make():
        st1, st2 = Sma(A), Sma(B)

        def step(bar):
            m = midpoint(bar[1], bar[2])
            a = st1.push(m)
            b = st2.push(m)
            if a is None or b is None:
                return None
            return (a, {"st1": a, "st2": b})
        return named(step)
    return make


def td_range_projection():
    def make():
        def step(bar):
            o, h, l, c, v = bar
            x = demark_sum(o, h, l, c)
            half = x * 0.5
            hi, lo = half - l, half - h
            return (hi, {"high": hi, "low": lo})
        return named(step)
    return make


# --- bar setups ---------------------------------------------------------------------------

def sign(buy, sell):
    return 1.0 if buy else (-1.0 if sell else 0.0)


def previous_bar(rule):
    def make():
        prev = [None]

        def step(bar):
            if prev[0] is None:
                prev[0] = bar
                return None
            v = rule(prev[0], bar)
            prev[0] = bar
            return v
        return single(step)
    return make


def td_trap():
    def make():
        kept = []   # oldest first, at most two

        def step(bar):
            if len(kept) < 2:
                kept.append(bar)
                return None
            b, a = kept
            inside = a[1] < b[1] and a[2] > b[2]
            v = sign(inside and bar[3] > a[1], inside and bar[3] < a[2])
            kept[:] = [a, bar]
            return v
        return single(step)
    return make


def clop(p, x):
    po, pc, o, c = p[0], p[3], x[0], x[3]
    return sign(o < po and o < pc and c > po and c > pc, o > po and o > pc and c < po and c < pc)


def clopwin(p, x):
    lo, hi = min(p[0], p[3]), max(p[0], p[3])
    o, c = x[0], x[3]
    within = lo <= o <= hi and lo <= c <= hi
    return sign(within and c >= o, within and c < o)


def open_(p, x):
    o, h, l = x[0], x[1], x[2]
    return sign(o < p[2] and h > p[2], o > p[1] and l < p[1])


def propulsion(p, x):
    o, c = x[0], x[3]
    return sign(o >= p[3] and c > p[1], o <= p[3] and c < p[2])


def differential(p, x):
    o, h, l, c = x[:4]
    po, ph, pl, pc = p[:4]
    return sign(c < pc and (c - l) > (pc - pl) and (h - c) < (ph - pc),
                c > pc and (c - l) < (pc - pl) and (h - c) > (ph - pc))


def camouflage(p, x):
    o, h, l, c = x[:4]
    return sign(c < p[3] and c > o and l < p[2], c > p[3] and c < o and h > p[1])


# --- cases ---------------------------------------------------------------------------------

W1 = walk(60, 2024)
W2 = walk(48, 99, start=50.0)
T1 = trend(66, 31)
REFUSED = (10.0, 9.0, 9.5, 9.5, 0.0)   # high below low
ZERO_VOLUME = [(b[0], b[1], b[2], b[3], 0.0) for b in W2[:20]]


def refused_at(bars, at):
    return bars[:at] + [REFUSED] + bars[at:]


def bars(*rows):
    return [tuple(float(x) for x in r) + ((0.0,) if len(r) == 4 else ()) for r in rows]


def closes(*cs):
    return [(float(c), float(c), float(c), float(c), 0.0) for c in cs]


# The hand-worked cases: the script only checks the numbers written by hand
# in their `source` lines.
SEQ_CLOSES = closes(10, 9, 8, 7, 7.5, 6, 5, 6, 7, 7, 8)
ALTERNATE = bars(*[(10, 12, 10, 11) if i % 2 == 0 else (11, 11, 9, 10) for i in range(12)])
DWAVE_TIES = bars((10, 11, 9, 10), (10, 12, 9, 11), (11, 12, 10, 11), (11, 11.5, 10.5, 11), (11, 13, 8, 12),
                  (12, 12.5, 9, 12), (12, 12.5, 9.5, 12), (12, 14, 10, 13), (13, 13.5, 11, 12),
                  (12, 13, 10.5, 11), (11, 15, 11, 14))
COMBO_REACH = bars((10, 11, 9, 10), (10, 10.5, 9.5, 10.25), (10.25, 12, 10, 11.5), (11.5, 11.8, 11, 11.75),
                   (11.75, 11.9, 10.5, 10.75), (10.75, 11, 9.5, 9.75), (9.75, 9.9, 9.6, 9.7), (9.7, 9.8, 9, 9.25))
HAND = {
    "setup-hand": (closes(10, 9, 8, 7, 6, 6, 7, 8, 9, 10), td_setup(1, 3)),
    "setup-refused": (bars((10, 10, 10, 10), (11, 11, 11, 11), (9, 9, 9, 9), (10, 9, 9.5, 9.5), (8, 8, 8, 8),
                           (7, 7, 7, 7), (7, 7, 7, 7), (7, 7, 7, 7)), td_setup(2, 2)),
    "sequential-hand": (SEQ_CLOSES, td_sequence(1, 2, 1, 2, False, "sequential")),
    "countdown-hand": (SEQ_CLOSES, td_sequence(1, 2, 1, 2, False, "countdown")),
    "combo-hand": (SEQ_CLOSES, td_sequence(1, 2, 1, 2, True, "countdown")),
    "demarker-hand": (bars((7, 10, 5, 7), (7, 12, 4, 8), (8, 11, 3, 9), (9, 14, 3, 10), (10, 14, 3, 12),
                           (12, 14, 3, 13)), td_demarker(2)),
    "pressure-hand": (bars((10, 12, 10, 12, 100), (11, 13, 11, 13, 300), (12, 12, 12, 12, 200),
                           (12, 14, 10, 11, 0), (11, 12, 10, 10, 0)), td_pressure(2)),
    "rei-hand": (bars((10, 11, 9, 10), (10, 12, 10, 11), (11, 12, 10, 11), (11, 13, 11, 12), (12, 13, 11, 12),
                      (12, 14, 12, 13), (13, 15, 13, 14), (14, 16, 14, 15), (15, 15, 12, 12.5),
                      (12.5, 14, 12, 13.5)), td_rei(2)),
    "rei-identical": (bars(*[(10, 11, 9, 10)] * 8), td_rei(1)),
    "dwave-alternate": (ALTERNATE, td_dwave(1)),
    "dwave-ties": (DWAVE_TIES, td_dwave(1)),
    "lines-s1": (bars((10, 11, 9, 10), (10, 10.5, 8, 9), (9, 12, 8.5, 8.75), (8.75, 9, 7, 8), (8, 9.5, 7.5, 9),
                      (9, 9.5, 8.5, 9), (9, 9.25, 8, 8.5)), td_lines(1, 1)),
    "lines-sell-first": (bars((10, 10.5, 9.5, 10), (10, 11, 8, 10.5), (10.5, 11.5, 9, 11), (11, 11.5, 10, 11),
                              (11, 12, 10.5, 11.5), (11.5, 12.5, 11, 12), (12, 12.25, 9, 9.5), (9.5, 10, 7, 8)),
                         td_lines(1, 2)),
    "risk-hand": (bars((105, 106, 104, 105), (105, 105, 101, 102), (102, 104, 100, 101), (101, 102.5, 100, 100.5),
                       (100.5, 100.5, 99, 99.25), (99.25, 101, 99, 100.75), (100.75, 101, 100, 100.75)),
                  td_risk_level(1, 3)),
    "ma-hand": (bars((11, 12, 10, 11), (11, 13, 10, 12), (12, 15, 12, 14)), td_moving_average(1, 2)),
    "projection-spec": (bars((11, 12, 9, 10), (10, 12, 9, 11), (10, 12, 8, 10)), td_range_projection()),
    "trap-hand": (bars((10, 12, 8, 10), (10, 11, 9, 10.5), (10.5, 12, 10, 11.5), (11.5, 11.75, 10.5, 11),
                       (11, 11, 10, 10.25), (10.25, 10.75, 10.1, 10.5), (10.5, 10.75, 10.3, 10.75),
                       (10.75, 12, 10.5, 12)), td_trap()),
    "trap-refused": (bars((10, 12, 8, 10), (10, 11, 9, 10.5), (10, 9, 9.5, 9.5), (10.5, 12, 10, 11.5)), td_trap()),
    "clop-hand": (bars((10, 11, 9, 10.5), (9.5, 11.5, 9.25, 11), (11.5, 12, 9, 9), (9, 10, 8.5, 9.75)),
                  previous_bar(clop)),
    "clopwin-hand": (bars((10, 10.5, 9.5, 10), (10, 10, 10, 10), (10, 10.5, 9.5, 10), (10, 11, 9.5, 11),
                          (11, 11.25, 9.75, 10), (10.5, 10.75, 10.25, 10.5)), previous_bar(clopwin)),
    "open-hand": (bars((10, 11, 9, 10), (9, 10, 8.5, 9.5), (8, 8.5, 7.5, 8), (7, 8, 6.5, 7.75), (8.5, 9, 7.5, 8)),
                  previous_bar(open_)),
    "propulsion-hand": (bars((10, 11, 9, 10.5), (10.5, 12, 10.25, 11.5), (11.5, 11.5, 9.5, 10),
                             (10.25, 11.25, 10, 11)), previous_bar(propulsion)),
    "differential-hand": (bars((10, 12, 9, 10), (9.5, 10.5, 7.5, 9.75), (10, 11.5, 9, 10.5), (10, 11.5, 8.5, 10)),
                          previous_bar(differential)),
    "camouflage-hand": (bars((10, 11, 9, 10), (10, 9, 9.5, 9.5), (9, 9.75, 8.5, 9.5), (10.5, 11, 9.5, 10),
                             (9.6, 9.9, 9.5, 9.8)), previous_bar(camouflage)),
    "combo-reach": (COMBO_REACH, td_sequence(1, 1, 2, 3, True, "countdown")),
    "countdown-reach": (COMBO_REACH, td_sequence(1, 1, 2, 3, False, "countdown")),
    "pressure-no-drift": (bars((0, 1, 0, 1, 1e16), (0, 1, 0, 1, 1), (0, 1, 0, 1, 1)), td_pressure(2)),
    "setup-unbounded-length": (closes(5, 4, 3, 2), td_setup(1, 10 ** 300)),
}


CASES = {
    "setup-t1": (T1, td_setup(4, 9)),
    "setup-w1-refused": (refused_at(W1[:30], 12), td_setup(2, 3)),
    "countdown-t1": (T1, td_sequence(4, 9, 2, 13, False, "countdown")),
    "countdown-w1": (W1, td_sequence(2, 3, 3, 4, False, "countdown")),
    "combo-t1": (T1, td_sequence(4, 9, 2, 13, True, "countdown")),
    "combo-w1": (W1, td_sequence(2, 3, 3, 4, True, "countdown")),
    "sequential-t1": (T1, td_sequence(4, 9, 2, 13, False, "sequential")),
    "sequential-w1": (refused_at(W1, 20), td_sequence(2, 3, 5, 4, False, "sequential")),
    "demarker-w1": (W1[:30], td_demarker(13)),
    "demarker-w2-refused": (refused_at(W2[:24], 9), td_demarker(5)),
    "pressure-w1": (W1[:30], td_pressure(10)),
    "pressure-zero-volume": (ZERO_VOLUME, td_pressure(4)),
    "rei-w1": (W1[:30], td_rei(5)),
    "rei-w2-refused": (refused_at(W2[:30], 11), td_rei(8)),
    "dwave-w1": (W1, td_dwave(3)),
    "dwave-w2": (W2, td_dwave(1)),
    "lines-t1": (T1, td_lines(4, 4)),
    "lines-w1": (W1, td_lines(2, 3)),
    "risk-t1": (T1, td_risk_level(4, 4)),
    "risk-w1": (refused_at(W1, 25), td_risk_level(2, 3)),
    "ma-w1": (W1[:30], td_moving_average(5, 13)),
    "projection-w2": (W2[:12], td_range_projection()),
    "trap-w1": (W1[:40], td_trap()),
    "clop-w1": (W1[:40], previous_bar(clop)),
    "clopwin-w1": (W1[:40], previous_bar(clopwin)),
    "open-w1": (W1[:40], previous_bar(open_)),
    "propulsion-w1": (W1[:40], previous_bar(propulsion)),
    "differential-w1": (W1[:40], previous_bar(differential)),
    "camouflage-w1": (W1[:40], previous_bar(camouflage)),
}


def print_case(name, bars, results, per_line=20):
    print("# " + name)
    for i in range(0, len(bars), 6):
        print("  bars " + ", ".join(" ".join(fmt_signed(float(x)) for x in b) for b in bars[i:i + 6]))

    def rows(key, column):
        for i in range(0, len(column), per_line):
            print("  %s %s" % (key, " ".join(fmt_signed(v) for v in column[i:i + per_line])))

    rows("value", [None if r is None else r[0] for r in results])
    names = next((list(r[1]) for r in results if r is not None), [])
    for out in names:
        rows("out " + out, [None if r is None else r[1][out] for r in results])


def main(names):
    cases = dict(HAND, **CASES)
    for name in names or cases:
        series, make = cases[name]
        print_case(name, series, make()(series))


if __name__ == "__main__":
    main(sys.argv[1:])
