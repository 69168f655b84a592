#!/usr/bin/env python3
"""Expected values for tests/vectors/transforms.vec.

Each function restates one kind's rules step by step with plain Python floats
(IEEE doubles, each operation rounded on its own), in the order the kind
states, with fma done exactly through fractions (in the exponential stage of
expected_common.py). It is written from the kinds' rules alone and shares no
code with the library: the line-break chart keeps its lines in a plain list
and scans it.

Run: python3 transforms_expected.py [case-name ...]; it prints each case's
bars, `value` and `out` lines, to paste under the case of the same name.
"""
import sys

from expected_common import Ema, Sma, candle_kind, midpoint, show_case, walk


def one_bar(value):
    def step(bar):
        return (value(*bar[:4]), {})
    return candle_kind(step)


def avg_price(o, h, l, c):
    return (((o + h) + l) + c) * 0.25


def median_price(o, h, l, c):
    return midpoint(h, l)


def typical_price(o, h, l, c):
    return ((h + l) + c) / 3.0


def weighted_close(o, h, l, c):
    return ((h + l) + (c + c)) * 0.25


def high_low_range(o, h, l, c):
    return 0.0 if c == 0 else (h - l) / c


def close_vs_open(o, h, l, c):
    return 0.0 if o == 0 else (c - o) / o


def body_size_pct(o, h, l, c):
    return 0.0 if h - l == 0 else abs(c - o) / (h - l)


def balance_of_power(o, h, l, c):
    return 0.0 if h - l == 0 else (c - o) / (h - l)


def wick_ratio(o, h, l, c):
    upper = h - max(o, c)
    lower = min(o, c) - l
    return 0.0 if h - l == 0 else (upper - lower) / (h - l)


def true_range():
    prev = [None]

    def step(bar):
        o, h, l, c, v = bar
        tr = h - l
        if prev[0] is not None:
            tr = max(tr, abs(h - prev[0]))
            tr = max(tr, abs(l - prev[0]))
        prev[0] = c
        return (tr, {})

    return candle_kind(step)


class HaChart:
    def __init__(self):
        self.prev = None  # (open, close)

    def push(self, o, h, l, c):
        ha_close = (((o + h) + l) + c) * 0.25
        ha_open = midpoint(self.prev[0], self.prev[1]) if self.prev else midpoint(o, c)
        ha_high = max(max(h, ha_open), ha_close)
        ha_low = min(min(l, ha_open), ha_close)
        self.prev = (ha_open, ha_close)
        return (ha_open, {"open": ha_open, "high": ha_high, "low": ha_low, "close": ha_close})


def heikin_ashi():
    chart = HaChart()
    return candle_kind(lambda bar: chart.push(*bar[:4]))


def smoothed_heikin_ashi(n):
    stages = [Ema(n) for _ in range(4)]
    chart = HaChart()

    def step(bar):
        smoothed = [stage.push(x) for stage, x in zip(stages, bar[:4])]
        if smoothed[0] is None:
            return None
        return chart.push(*smoothed)

    return candle_kind(step)


def three_line_break(n):
    lines = []
    state = {"direction": 0}

    def draw(c, d):
        state["direction"] = d
        lines.append(c)
        if len(lines) > n:
            lines.pop(0)
        return (float(d), {})

    def step(bar):
        c = bar[3]
        if not lines:
            lines.append(c)
            return None
        last = lines[-1]
        if state["direction"] == -1:
            if c < last:
                return draw(c, -1)
            if c > max(lines):
                return draw(c, 1)
            return (-1.0, {})
        if c > last:
            return draw(c, 1)
        if c < min(lines):
            return draw(c, -1)
        if state["direction"] == 1:
            return (1.0, {})
        return None

    return candle_kind(step)


def volume_width(n, measure, name):
    sma = Sma(n)

    def step(bar):
        o, h, l, c, v = bar
        avg = sma.push(v)
        if avg is None:
            return None
        width = v / avg if avg > 0 else 0.0
        m = measure(o, h, l, c)
        return (m, {name: m, "width": width})

    return candle_kind(step)


REFUSED = (100.0, 99.0, 101.0, 100.0, 10.0)  # high below low


def with_refusal(bars, at):
    return bars[:at] + [REFUSED] + bars[at:]


WALK = with_refusal(walk(24, 99, start=100.0, tick=0.25), 5)
# Flat bars, zero prices and a bar from its low to its high, for the zero rules.
EDGES = [(10, 10, 10, 10, 0), (0, 2, 0, 1, 5), (3, 3, 0, 0, 5), (1, 4, 1, 4, 5), (4, 4, 1, 1, 5),
         (-2, 1, -3, 0, 5), (5, 9, 4, 7, 5)]
# Closes around three-line-break reversals.
LINES = [(10, 10, 10, 10, 0), (10, 10, 10, 10, 0), (11, 11, 11, 11, 0), (12, 12, 12, 12, 0),
         (11.5, 11.5, 11.5, 11.5, 0), (9.9, 9.9, 9.9, 9.9, 0), (9.5, 9.5, 9.5, 9.5, 0), (11, 11, 11, 11, 0),
         (12.5, 12.5, 12.5, 12.5, 0), (12, 12, 12, 12, 0), (9.4, 9.4, 9.4, 9.4, 0)]

# No volume on the first three bars, then 100 on every bar.
ZERO_VOLUME = [(10, 11, 9, 10.5, 0), (10.5, 12, 10, 11, 0), (11, 11.5, 10, 10.25, 0), (10.25, 11, 9.5, 9.75, 100),
               (9.75, 10.5, 9.5, 10, 100), (10, 10.75, 9.75, 10.5, 100)]

CASES = {
    "avg-price": (one_bar(avg_price), WALK, "bars"),
    "median-price": (one_bar(median_price), WALK, "bars"),
    "typical-price": (one_bar(typical_price), WALK, "bars"),
    "weighted-close": (one_bar(weighted_close), WALK, "bars"),
    "high-low-range": (one_bar(high_low_range), WALK, "bars"),
    "high-low-range-edges": (one_bar(high_low_range), EDGES, "bars"),
    "close-vs-open": (one_bar(close_vs_open), WALK, "bars"),
    "close-vs-open-edges": (one_bar(close_vs_open), EDGES, "bars"),
    "body-size-pct": (one_bar(body_size_pct), WALK, "bars"),
    "body-size-pct-edges": (one_bar(body_size_pct), EDGES, "bars"),
    "balance-of-power": (one_bar(balance_of_power), WALK, "bars"),
    "balance-of-power-edges": (one_bar(balance_of_power), EDGES, "bars"),
    "wick-ratio": (one_bar(wick_ratio), WALK, "bars"),
    "wick-ratio-edges": (one_bar(wick_ratio), EDGES, "bars"),
    "true-range": (true_range(), WALK, "bars"),
    "heikin-ashi": (heikin_ashi(), WALK, "bars"),
    "heikin-ashi-short": (heikin_ashi(), WALK[:8], "bars"),
    "smoothed-heikin-ashi-4": (smoothed_heikin_ashi(4), WALK, "bars"),
    "smoothed-heikin-ashi-1": (smoothed_heikin_ashi(1), WALK[:8], "bars"),
    "three-line-break-walk": (three_line_break(3), WALK, "bars"),
    "three-line-break-3": (three_line_break(3), LINES, "bars"),
    "three-line-break-1": (three_line_break(1), LINES, "bars"),
    "candle-volume-5": (volume_width(5, lambda o, h, l, c: c - o, "body"), WALK, "bars"),
    "equivolume-5": (volume_width(5, lambda o, h, l, c: h - l, "height"), WALK, "bars"),
    "equivolume-zero": (volume_width(2, lambda o, h, l, c: h - l, "height"), ZERO_VOLUME, "bars"),
    "candle-volume-zero": (volume_width(2, lambda o, h, l, c: c - o, "body"), ZERO_VOLUME, "bars"),
}


def show(name):
    show_case(name, *CASES[name])


if __name__ == "__main__":
    for case in sys.argv[1:] or CASES:
        show(case)
