#!/usr/bin/env python3
"""Expected values for tests/vectors/breadth.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own). A cross-section is a list of members
(change, volume, new_high, new_low); a step without one (None) gives nothing
and changes nothing, and the candle is never read. The terms of a
cross-section are taken one pass per term, as the kinds' rules list them. It is
written from the kinds' rules alone and shares no code with the library (only
the helpers of expected_common.py).

Run: python3 breadth_expected.py [case-name ...]; it prints each case's bars,
`section` and `value` lines, to paste under the case of the same name.
"""
import math
import sys

from expected_common import Sma, drawer, fmt, fmt_signed, value_lines

TINY = 2.2250738585072014e-308  # the smallest positive normal double


# --- the terms of one cross-section ------------------------------------------------

def adv(section):
    return float(sum(1 for m in section if m[0] > 0))


def dec(section):
    return float(sum(1 for m in section if m[0] < 0))


def volume_of(section, keep):
    s = -0.0
    for m in section:
        if keep(m):
            s = s + m[1]
    return s


def up_volume(section):
    return volume_of(section, lambda m: m[0] > 0)


def down_volume(section):
    return volume_of(section, lambda m: m[0] < 0)


def total_volume(section):
    return volume_of(section, lambda m: True)


def highs(section):
    return float(sum(1 for m in section if m[2]))


def lows(section):
    return float(sum(1 for m in section if m[3]))


def decliners_or_one(section):
    return 1.0 if dec(section) == 0 else dec(section)


def movers_or_one(section):
    s = adv(section) + dec(section)
    return 1.0 if s == 0 else s


# --- the kinds ------------------------------------------------------------------------

def per_section(step):
    def run(sections):
        return [None if s is None else step(s) for s in sections]
    return run


def formula(f):
    return per_section(f)


def tick_index(s):
    return adv(s) - dec(s)


def absolute_breadth_index(s):
    return abs(adv(s) - dec(s))


def new_highs_new_lows(s):
    return highs(s) - lows(s)


def advance_decline_ratio(s):
    return adv(s) / decliners_or_one(s)


def up_down_volume_ratio(s):
    return up_volume(s) / max(down_volume(s), 1.0)


def trin(s):
    return (adv(s) / decliners_or_one(s)) / (max(up_volume(s), 1.0) / max(down_volume(s), 1.0))


def flag_percent(s):
    # No input form sets `above_ma` or `bullish`: every member counts as unflagged.
    flagged = 0.0
    return (flagged * 100.0) / float(len(s))


def running_total(term):
    st = {"total": 0.0}

    def step(s):
        st["total"] = term(s) + st["total"]
        return st["total"]

    return per_section(step)


def net_advances(s):
    return adv(s) - dec(s)


def net_volume(s):
    return up_volume(s) - down_volume(s)


def net_volume_share(s):
    return (up_volume(s) - down_volume(s)) / max(total_volume(s), TINY)


def smoothed(n, ratio):
    sma = Sma(n)
    return per_section(lambda s: sma.push(ratio(s)))


def advancing_share(s):
    return adv(s) / movers_or_one(s)


def new_high_percent(s):
    den = highs(s) + lows(s)
    return (highs(s) * 100.0) / (1.0 if den == 0 else den)


def mcclellan(summation):
    st = {"fast": 0.0, "slow": 0.0, "seeded": False, "total": 0.0}

    def step(s):
        r = ((adv(s) - dec(s)) / movers_or_one(s)) * 1000.0
        if st["seeded"]:
            st["fast"] = (r - st["fast"]) * 0.1 + st["fast"]
            st["slow"] = (r - st["slow"]) * 0.05 + st["slow"]
        else:
            st["fast"] = st["slow"] = r
            st["seeded"] = True
        oscillator = st["fast"] - st["slow"]
        if not summation:
            return oscillator
        st["total"] = oscillator + st["total"]
        return st["total"]

    return per_section(step)


# --- the series -------------------------------------------------------------------------

def member(change, volume, high=0, low=0):
    return (float(change), float(volume), bool(high), bool(low))


def market(count, seed):
    """Cross-sections of three to eight members: changes on a half grid (zero
    included), volumes in tens, a new high or low now and then."""
    draw = drawer(seed)
    out = []
    for _ in range(count):
        size = 3 + draw(6)
        section = []
        for _ in range(size):
            change = (draw(9) - 4) * 0.5
            section.append(member(change, draw(60) * 10, draw(6) == 0, draw(6) == 0))
        out.append(section)
    return out


def main_series():
    """Sixteen steps: a market run with a section whose changes are all zero
    (one of them -0), one without any volume, one with advancers only, one whose
    down volume is below 1 and one without new highs or lows, and a step
    without a cross-section."""
    ss = market(15, 20240607)
    ss[3] = [member(0, 120, 1), member(-0.0, 40), member(0, 300, 0, 1)]
    ss[6] = [member(1.5, 0, 1), member(-0.5, 0), member(-2, 0, 0, 1), member(0.5, 0)]
    ss[9] = [member(0.5, 70), member(2, 30, 1), member(0, 50), member(1, 20, 1)]
    ss[11] = [member(1, 80), member(-1.5, 0.5, 0, 1), member(0.5, 20.25), member(-0.5, 0.25)]
    ss[13] = [member(1, 10), member(-1, 20), member(-0.5, 30), member(0, 40)]
    return ss[:5] + [None] + ss[5:]


MAIN = main_series()
# The candle of the eighth step has its high below its low: the candle kinds
# refuse it, these kinds do not look at it.
REFUSED_CANDLE = 7

# Two advancers, then two decliners: r goes from 1000 to -1000.
MCCLELLAN = [[member(1, 10), member(2, 10)], [member(-1, 10), member(-2, 10)],
             [member(1, 10), member(-1, 10), member(0.5, 10)]]
UP_DOWN = [[member(1, 200), member(2, 300)], [member(1, 0.2), member(-1, 0.4), member(0, 7)]]
THRUST = [[member(1, 1), member(-1, 1)], [member(1, 1), member(1, 1), member(1, 1)],
          [member(0, 1), member(-0.0, 1)], [member(-1, 1)]]

CASES = {
    "advance-decline": running_total(net_advances),
    "ad-volume-line": running_total(net_volume),
    "cumulative-volume-index": running_total(net_volume_share),
    "advance-decline-ratio": formula(advance_decline_ratio),
    "absolute-breadth-index": formula(absolute_breadth_index),
    "tick-index": formula(tick_index),
    "new-highs-new-lows": formula(new_highs_new_lows),
    "up-down-volume-ratio": formula(up_down_volume_ratio),
    "trin": formula(trin),
    "percent-above-ma": formula(flag_percent),
    "bullish-percent-index": formula(flag_percent),
    "breadth-thrust": smoothed(3, advancing_share),
    "high-low-index": smoothed(3, new_high_percent),
    "mcclellan-oscillator": mcclellan(False),
    "mcclellan-summation-index": mcclellan(True),
}

SMALL = {
    "mcclellan-oscillator-turn": (mcclellan(False), MCCLELLAN),
    "mcclellan-summation-index-turn": (mcclellan(True), MCCLELLAN),
    "up-down-volume-ratio-floor": (formula(up_down_volume_ratio), UP_DOWN),
    "breadth-thrust-3": (smoothed(3, advancing_share), THRUST),
}


def show(name):
    if name in CASES:
        run, sections, refused = CASES[name], MAIN, REFUSED_CANDLE
    else:
        (run, sections), refused = SMALL[name], None
    results = run(sections)
    print("# " + name)
    bars = ["100 100 100 100 0"] * len(sections)
    if refused is not None:
        bars[refused] = "99 98 99.5 99 100"
    for i in range(0, len(bars), 6):
        print("  bars " + ", ".join(bars[i:i + 6]))
    for i in range(0, len(sections), 2):
        chunk = sections[i:i + 2]
        print("  section " + ", ".join(
            "-" if s is None else " ".join("%s %s %d %d" % (fmt_signed(m[0]), fmt(m[1]), m[2], m[3]) for m in s)
            for s in chunk))
    print("\n".join(value_lines(results, [])))


if __name__ == "__main__":
    for case in sys.argv[1:] or list(CASES) + list(SMALL):
        show(case)
