#!/usr/bin/env python3
"""Expected values for tests/vectors/candlesticks.vec.

Each pattern is restated from its rule table as one plain condition list over
the bars o1, h1, l1, c1, ... (bar 1 the oldest, the current bar last), in the
rules' order: the conditions every value needs, then the bullish ones, then
the bearish ones only when the bullish ones fail. Prices are plain Python
floats, so every difference, product and quotient is rounded as the rules
write it. It is written from the kinds' rules alone and shares no code with
the library.

Run:
  python3 candlesticks_expected.py series KIND [SEED [COUNT]]
      prints a case on a seeded series of COUNT (36) bars of small whole
      prices (the seed with the most varied values when none is given);
  python3 candlesticks_expected.py check [FILE]
      recomputes every candlestick case of the vector file (by default
      ../vectors/candlesticks.vec) and lists the bars where it disagrees.
"""
import sys
from pathlib import Path

from expected_common import bars_lines, candle_kind, fmt, midpoint


# --- the terms of one bar -----------------------------------------------------

class Bar:
    def __init__(self, bar):
        self.o, self.h, self.l, self.c = (float(x) for x in bar[:4])
        self.range = self.h - self.l
        self.body = abs(self.c - self.o)
        self.bull = self.c > self.o
        self.bear = self.c < self.o
        self.top = max(self.o, self.c)
        self.bottom = min(self.o, self.c)
        self.upper = self.h - self.top
        self.lower = self.bottom - self.l
        self.mid = midpoint(self.o, self.c)


def doji(b):
    return b.range > 0 and b.body <= 0.1 * b.range


def rel_equal(x, y, t=0.001):
    return abs(x - y) <= max(abs(x), abs(y)) * t


def signed(up, down):
    return 1.0 if up else (-1.0 if down else 0.0)


# --- one bar ------------------------------------------------------------------

def one(test):
    return 1, lambda bars: test(bars[0])


def spinning_top(b):
    if not (b.range > 0 and b.c != b.o and b.body <= 0.3 * b.range and b.upper >= b.body + b.body
            and b.lower >= b.body + b.body):
        return 0.0
    return 1.0 if b.bull else -1.0


def hammer(b):
    return b.range > 0 and b.c != b.o and b.upper <= b.body and b.lower >= b.body + b.body


def inverted(b):
    return b.range > 0 and b.c != b.o and b.lower <= b.body and b.upper >= b.body + b.body


def marubozu(b):
    if not (b.range > 0 and b.c != b.o and b.upper <= 0.05 * b.range and b.lower <= 0.05 * b.range):
        return 0.0
    return 1.0 if b.bull else -1.0


def opening(b, least):
    if not (b.range > 0 and b.body >= least * b.range):
        return 0.0
    if b.bull and b.o - b.l <= 0.05 * b.range:
        return 1.0
    if b.bear and b.h - b.o <= 0.05 * b.range:
        return -1.0
    return 0.0


def closing_marubozu(b):
    if not (b.range > 0 and b.body >= 0.7 * b.range):
        return 0.0
    if b.h - b.c <= 0.05 * b.range and b.bull:
        return 1.0
    if b.bear and b.c - b.l <= 0.05 * b.range:
        return -1.0
    return 0.0


def long_legged(b):
    return (b.range > 0 and b.body <= 0.1 * b.range and b.upper >= 0.3 * b.range
            and b.lower >= 0.3 * b.range)


def rickshaw(b):
    if not long_legged(b):
        return 0.0
    p = (b.mid - b.l) / b.range
    return 1.0 if 0.4 <= p <= 0.6 else 0.0


ONE_BAR = {
    "Doji": one(lambda b: 1.0 if b.range > 0 and b.body <= 0.1 * b.range else 0.0),
    "DragonflyDoji": one(lambda b: 1.0 if (b.range > 0 and b.body <= 0.1 * b.range and b.upper <= 0.1 * b.range
                                           and b.lower >= 0.5 * b.range) else 0.0),
    "GravestoneDoji": one(lambda b: -1.0 if (b.range > 0 and b.body <= 0.1 * b.range and b.lower <= 0.1 * b.range
                                             and b.upper >= 0.5 * b.range) else 0.0),
    "LongLeggedDoji": one(lambda b: 1.0 if long_legged(b) else 0.0),
    "RickshawMan": one(rickshaw),
    "HighWave": one(lambda b: 1.0 if (b.range > 0 and b.upper >= 0.4 * b.range
                                      and b.lower >= 0.4 * b.range) else 0.0),
    "SpinningTop": one(spinning_top),
    "Hammer": one(lambda b: 1.0 if hammer(b) else 0.0),
    "HangingMan": one(lambda b: -1.0 if hammer(b) else 0.0),
    "InvertedHammer": one(lambda b: 1.0 if inverted(b) else 0.0),
    "ShootingStar": one(lambda b: -1.0 if inverted(b) else 0.0),
    "Takuri": one(lambda b: 1.0 if (b.range > 0 and b.body <= 0.1 * b.range and b.upper <= 0.05 * b.range
                                    and b.lower >= 0.7 * b.range) else 0.0),
    "Marubozu": one(marubozu),
    "OpeningMarubozu": one(lambda b: opening(b, 0.7)),
    "ClosingMarubozu": one(closing_marubozu),
    "BeltHold": one(lambda b: opening(b, 0.5)),
}


# --- two bars -----------------------------------------------------------------

def counterattack(b1, b2):
    if not (b1.body >= 0.5 * b1.range and b2.body >= 0.5 * b2.range
            and abs(b2.c - b1.c) <= (b1.range + b2.range) * (0.05 * 0.5)):
        return 0.0
    return signed(b2.bull and b1.bear, b2.bear and b1.bull)


def doji_star(b1, b2):
    if not (b2.range > 0 and b1.range > 0 and b1.body >= 0.5 * b1.range and b2.body <= 0.1 * b2.range):
        return 0.0
    return signed(b2.top < b1.c and b1.bear, b2.bottom > b1.c and b1.bull)


def engulfing(b1, b2):
    if not (b1.c != b1.o and b1.body < b2.body):
        return 0.0
    return signed(b2.c >= b1.o and b2.o <= b1.c and b2.bull and b1.bear,
                  b2.bear and b1.bull and b2.c <= b1.o and b2.o >= b1.c)


def harami(b1, b2):
    if not (b2.c != b2.o and b1.c != b1.o and b2.body < b1.body):
        return 0.0
    return signed(b2.c <= b1.o and b2.o >= b1.c and b2.bull and b1.bear,
                  b2.bear and b1.bull and b2.o <= b1.c and b2.c >= b1.o)


def harami_cross(b1, b2):
    if not (b1.range <= 0 or b1.body > 0.1 * b1.range):
        return 0.0
    if not (b2.range > 0 and b2.body <= 0.1 * b2.range):
        return 0.0
    if not (b1.bottom <= b2.o <= b1.top and b1.bottom <= b2.c <= b1.top):
        return 0.0
    return 1.0 if b1.o > b1.c else -1.0


def homing_pigeon(b1, b2):
    return signed(b1.bear and b2.c >= b1.c and b2.bear and b2.o <= b1.o and (b1.o - b1.c) > (b2.o - b2.c), False)


def in_neck(b1, b2):
    return signed(False, b1.range > 0 and b1.bear and b1.o - b1.c >= 0.5 * b1.range and b2.c >= b1.c and b2.bull
                  and b2.o < b1.l and b2.c <= b1.c + (b1.o - b1.c) * 0.1)


def on_neck(b1, b2):
    return signed(False, b1.range > 0 and b1.bear and b1.o - b1.c >= 0.5 * b1.range and b2.bull and b2.o < b1.l
                  and abs(b2.c - b1.l) <= b1.range * 0.05)


def thrusting(b1, b2):
    return signed(False, b1.range > 0 and b1.bear and b1.o - b1.c >= 0.5 * b1.range and b2.bull and b2.o < b1.l
                  and b2.c > b1.c + (b1.o - b1.c) * 0.1 and b2.c < b1.mid)


def kicking_size(b1, b2):
    return b1.range > 0 and b1.body >= 0.95 * b1.range and b2.range > 0 and b2.body >= 0.95 * b2.range


def kicking(b1, b2):
    if not kicking_size(b1, b2):
        return 0.0
    return signed(b1.bear and b2.bull and b2.l > b1.h, b1.bull and b2.bear and b2.h < b1.l)


def kicking_by_length(b1, b2):
    if not kicking_size(b1, b2):
        return 0.0
    if b2.bull and b1.bear:
        if not b2.l > b1.h:
            return 0.0
        return -1.0 if b1.body >= b2.body else 1.0
    if b1.bull and b2.bear and b2.h < b1.l:
        return 1.0 if b1.body >= b2.body else -1.0
    return 0.0


def matching_low(b1, b2):
    a = midpoint(b1.range, b2.range)
    return signed(b1.bear and b2.bear and abs(b2.c - b1.c) <= a * 0.05, False)


def piercing_dark_cloud(b1, b2):
    m = b1.mid
    return signed(b2.o < b1.l and b2.bull and b1.bear and b2.c < b1.o and b2.c > m,
                  b2.o > b1.h and b2.bear and b1.bull and b2.c > b1.o and b2.c < m)


def separating_lines(b1, b2):
    if not (b2.range > 0 and b1.range > 0 and abs(b2.o - b1.o) <= 0.05 * b1.range and b2.body >= 0.5 * b2.range):
        return 0.0
    return signed(b2.o - b2.l <= 0.05 * b2.range and b2.bull and b1.bear,
                  b2.bear and b1.bull and b2.h - b2.o <= 0.05 * b2.range)


def tweezer(b1, b2):
    return signed(abs(b2.l - b1.l) <= max(abs(b1.l), abs(b2.l)) * 0.001,
                  abs(b2.h - b1.h) <= max(abs(b1.h), abs(b2.h)) * 0.001)


def bars_rule(n, rule):
    return n, lambda bars: rule(*bars)


TWO_BARS = {name: bars_rule(2, rule) for name, rule in {
    "Counterattack": counterattack, "DojiStar": doji_star, "Engulfing": engulfing, "Harami": harami,
    "HaramiCross": harami_cross, "HomingPigeon": homing_pigeon, "InNeck": in_neck, "OnNeck": on_neck,
    "Thrusting": thrusting, "Kicking": kicking, "KickingByLength": kicking_by_length,
    "MatchingLow": matching_low, "PiercingDarkCloud": piercing_dark_cloud,
    "SeparatingLines": separating_lines, "Tweezer": tweezer,
}.items()}


# --- three bars: reversals ----------------------------------------------------

def abandoned_baby(b1, b2, b3):
    if not b2.body <= max(abs(b2.o), abs(b2.c)) * 0.001:
        return 0.0
    return signed(b1.bear and b2.h < b1.l and b3.bull and b3.l > b2.h,
                  b1.bull and b2.l > b1.h and b3.bear and b3.h < b2.l)


def morning_evening_star(b1, b2, b3):
    if not (b3.c != b3.o and b1.c != b1.o and b2.body + b2.body <= b1.body and b2.body + b2.body <= b3.body):
        return 0.0
    m = b1.mid
    return signed(b3.bull and b1.bear and b3.c > m, b3.c < m and b3.bear and b1.bull)


def morning_doji_star(b1, b2, b3):
    if not (b1.range > 0 and b2.range > 0 and b1.o - b1.c >= 0.5 * b1.range and b2.body <= 0.1 * b2.range):
        return 0.0
    return signed(b3.bottom > b2.top and b3.bull and b2.top < b1.c and b3.c > b1.c + (b1.o - b1.c) * 0.3, False)


def evening_doji_star(b1, b2, b3):
    if not (b1.range > 0 and b2.range > 0 and b1.c - b1.o >= 0.5 * b1.range and b2.body <= 0.1 * b2.range):
        return 0.0
    return signed(False, b3.top < b2.bottom and b3.bear and b2.bottom > b1.c
                  and b3.c < b1.c - (b1.c - b1.o) * 0.3)


def three_inside(b1, b2, b3):
    if not (b1.c != b1.o and b2.c != b2.o and b2.body < b1.body):
        return 0.0
    return signed(b1.bear and b2.bull and b2.c <= b1.o and b2.o >= b1.c and b3.bull and b3.c > b1.o,
                  b1.bull and b2.bear and b2.o <= b1.c and b2.c >= b1.o and b3.bear and b3.c < b1.o)


def three_outside(b1, b2, b3):
    if not (b1.c != b1.o and b1.body < b2.body):
        return 0.0
    return signed(b1.bear and b2.bull and b2.o <= b1.c and b2.c >= b1.o and b3.bull and b3.c > b2.c,
                  b1.bull and b2.bear and b2.o >= b1.c and b2.c <= b1.o and b3.bear and b3.c < b2.c)


def tristar(b1, b2, b3):
    if not all(b.range > 0 and b.body <= 0.1 * b.range for b in (b1, b2, b3)):
        return 0.0
    return signed(b1.mid > b2.mid and b3.mid > b2.mid, b2.mid > b1.mid and b2.mid > b3.mid)


def tower_top_bottom(b1, b2, b3):
    if not (b1.range > 0 and b1.body / b1.range >= 0.5 and b3.range > 0 and b3.body / b3.range >= 0.5
            and (b2.range == 0 or b2.body / b2.range <= 0.3)):
        return 0.0
    return signed(b1.bear and b3.bull, b1.bull and b3.bear)


def three_stars_in_south(b1, b2, b3):
    a = max(abs(b3.h), abs(b3.l))
    return signed(b1.bear and b2.bear and b3.bear and b1.c - b1.l >= b1.o - b1.c and b1.o - b1.c > b2.o - b2.c
                  and b1.c <= b2.o <= b1.o and b2.c > b1.c and b2.l > b1.l and b3.h < b2.h and b3.l > b2.l
                  and b3.c - b3.l <= a * 0.001 and b3.h - b3.o <= a * 0.001, False)


def unique_three_river(b1, b2, b3):
    return signed(b1.bear and b1.o - b1.c >= 0.5 * b1.range and b2.bear and b2.o <= b1.o and b2.c >= b1.c
                  and b2.l < b1.l and b3.bull and b3.c - b3.o <= 0.3 * b3.range and b3.h <= b2.c, False)


def stick_sandwich(b1, b2, b3):
    return signed(b1.bear and b2.bull and b2.l > b1.c and b3.bear and abs(b3.c - b1.c) <= 0.1 * b1.range, False)


def two_crows(b1, b2, b3):
    return signed(False, b1.bull and b2.bear and b2.c > b1.c and b3.bear and b2.c < b3.o < b2.o
                  and b1.o < b3.c < b1.c)


def upside_gap_two_crows(b1, b2, b3):
    return signed(False, b1.bull and b2.bear and b2.c > b1.c and b3.bear and b3.o > b2.o and b1.c < b3.c < b2.c)


def identical_three_crows(b1, b2, b3):
    return signed(False, b1.bear and b2.bear and b3.bear and b1.c > b2.c > b3.c
                  and abs(b2.o - b1.c) <= max(abs(b2.o), abs(b1.c)) * 0.001
                  and abs(b3.o - b2.c) <= max(abs(b3.o), abs(b2.c)) * 0.001)


def soldiers(b1, b2, b3):
    return (b1.bull and b2.bull and b3.bull and b1.c < b2.c < b3.c and b1.o <= b2.o <= b1.c
            and b2.o <= b3.o <= b2.c)


def crows(b1, b2, b3):
    return (b1.bear and b2.bear and b3.bear and b1.c > b2.c > b3.c and b1.c <= b2.o <= b1.o
            and b2.c <= b3.o <= b2.o)


def advance_block(b1, b2, b3):
    return signed(False, soldiers(b1, b2, b3) and (b1.c - b1.o) > (b2.c - b2.o) > (b3.c - b3.o)
                  and b3.h - b3.c > 0 and b3.h - b3.c >= b2.h - b2.c)


def stalled_pattern(b1, b2, b3):
    return signed(False, b1.range > 0 and b2.range > 0 and b3.range > 0 and b1.bull and b2.bull and b3.bull
                  and b1.c < b2.c < b3.c and b1.c - b1.o >= 0.5 * b1.range and b2.c - b2.o >= 0.5 * b2.range
                  and b3.c - b3.o <= 0.3 * b3.range and b3.o >= b2.c - 0.1 * b2.range)


# --- three bars: continuation and gaps ----------------------------------------

def upside_gap_three_methods(b1, b2, b3):
    return signed(b1.bull and b2.bull and b2.o > b1.c and b3.bear and b2.o < b3.o < b2.c and b1.o < b3.c < b1.c,
                  False)


def downside_gap_three_methods(b1, b2, b3):
    return signed(False, b1.bear and b2.bear and b2.o < b1.c and b3.bull and b2.c < b3.o < b2.o
                  and b1.c < b3.c < b1.o)


def gap_side_by_side_white(b1, b2, b3):
    if not (b2.range > 0 and b2.bull and b3.bull and abs(b3.o - b2.o) <= 0.1 * b2.range
            and b2.body <= b3.body + b3.body and b3.body <= b2.body + b2.body):
        return 0.0
    return signed(b2.bottom > b1.top, b2.top < b1.bottom)


def tasuki_gap(b1, b2, b3):
    if b1.bull:
        return signed(b2.bull and b2.o > b1.c and b3.bear and b2.o < b3.o < b2.c and b1.c < b3.c < b2.o, False)
    return signed(False, b1.bear and b2.bear and b2.o < b1.c and b3.bull and b2.c < b3.o < b2.o
                  and b2.o < b3.c < b1.c)


def hikkake(b1, b2, b3):
    if not (b2.h < b1.h and b2.l > b1.l):
        return 0.0
    return signed(b3.h < b2.h and b3.l < b2.l, b3.h > b2.h and b3.l > b2.l)


def hikkake_modified(b1, b2, b3):
    if not (b2.h < b1.h and b2.l > b1.l):
        return 0.0
    return signed(b3.h < b2.h and b3.l < b2.l and b3.c > b2.l, b3.h > b2.h and b3.l > b2.l and b3.c < b2.h)


# --- four and five bars ------------------------------------------------------

def concealing_baby_swallow(b1, b2, b3, b4):
    return signed(b1.range > 0 and b1.bear and b1.h - b1.o <= 0.05 * b1.range and b1.c - b1.l <= 0.05 * b1.range
                  and b2.range > 0 and b2.bear and b2.h - b2.o <= 0.05 * b2.range
                  and b2.c - b2.l <= 0.05 * b2.range and b3.bear and b3.o < b2.c and b3.h > b2.c
                  and b4.bear and b4.o > b3.h and b4.c < b3.l, False)


def three_line_strike(b1, b2, b3, b4):
    return signed(soldiers(b1, b2, b3) and b4.bear and b4.o > b3.c and b4.c < b1.o,
                  crows(b1, b2, b3) and b4.bull and b4.o < b3.c and b4.c > b1.o)


def breakaway(b1, b2, b3, b4, b5):
    return signed(b1.bear and b2.bear and b2.o < b1.c and b3.h < b2.h and b3.l < b2.l and b4.h < b3.h
                  and b4.l < b3.l and b4.bear and b5.bull and b2.o < b5.c < b1.c,
                  b1.bull and b2.bull and b2.o > b1.c and b3.h > b2.h and b3.l > b2.l and b4.h > b3.h
                  and b4.l > b3.l and b4.bull and b5.bear and b1.c < b5.c < b2.o)


def rising_three_methods(b1, b2, b3, b4, b5):
    return signed(b1.range > 0 and b1.c - b1.o >= 0.5 * b1.range
                  and all(b.body < b1.c - b1.o and b.h <= b1.h and b.l >= b1.l for b in (b2, b3, b4))
                  and b5.bull and b5.c > b1.c, False)


def falling_three_methods(b1, b2, b3, b4, b5):
    return signed(False, b1.range > 0 and b1.o - b1.c >= 0.5 * b1.range
                  and all(b.body < b1.o - b1.c and b.h <= b1.h and b.l >= b1.l for b in (b2, b3, b4))
                  and b5.bear and b5.c < b1.c)


def ladder_bottom(b1, b2, b3, b4, b5):
    return signed(b1.bear and b2.bear and b3.bear and b1.o > b2.o > b3.o and b1.c > b2.c > b3.c and b4.bear
                  and b4.h > b4.o and b5.bull and b5.o > b4.o, False)


def mat_hold(b1, b2, b3, b4, b5):
    return signed(b1.range > 0 and b1.c - b1.o >= 0.5 * b1.range
                  and all(b.body <= 0.5 * (b1.c - b1.o) for b in (b2, b3, b4)) and b2.bottom > b1.c
                  and min(b2.l, b3.l, b4.l) > b1.c - (b1.c - b1.o) * 0.5
                  and b5.c > max(b1.h, b2.h, b3.h, b4.h) and b5.bull, False)


MORE_BARS = {name: bars_rule(n, rule) for name, (n, rule) in {
    "AbandonedBaby": (3, abandoned_baby), "MorningEveningStar": (3, morning_evening_star),
    "MorningDojiStar": (3, morning_doji_star), "EveningDojiStar": (3, evening_doji_star),
    "ThreeInside": (3, three_inside), "ThreeOutside": (3, three_outside), "Tristar": (3, tristar),
    "TowerTopBottom": (3, tower_top_bottom), "ThreeStarsInSouth": (3, three_stars_in_south),
    "UniqueThreeRiver": (3, unique_three_river), "StickSandwich": (3, stick_sandwich),
    "TwoCrows": (3, two_crows), "UpsideGapTwoCrows": (3, upside_gap_two_crows),
    "IdenticalThreeCrows": (3, identical_three_crows),
    "ThreeSoldiersOrCrows": (3, lambda b1, b2, b3: signed(soldiers(b1, b2, b3), crows(b1, b2, b3))),
    "AdvanceBlock": (3, advance_block), "StalledPattern": (3, stalled_pattern),
    "UpsideGapThreeMethods": (3, upside_gap_three_methods),
    "DownsideGapThreeMethods": (3, downside_gap_three_methods),
    "GapSideBySideWhite": (3, gap_side_by_side_white), "TasukiGap": (3, tasuki_gap),
    "Hikkake": (3, hikkake), "HikkakeModified": (3, hikkake_modified),
    "ConcealingBabySwallow": (4, concealing_baby_swallow), "ThreeLineStrike": (4, three_line_strike),
    "Breakaway": (5, breakaway), "RisingThreeMethods": (5, rising_three_methods),
    "FallingThreeMethods": (5, falling_three_methods), "LadderBottom": (5, ladder_bottom),
    "MatHold": (5, mat_hold),
}.items()}


# --- the range-window kinds ---------------------------------------------------

def range_line(longer):
    """LongLine (longer) or ShortLine: None for the first five valid bars."""
    def run(bars):
        ranges = []

        def step(bar):
            b = Bar(bar)
            r = b.h - b.l
            if len(ranges) < 5:
                ranges.append(r)
                return None
            s = 0.0
            for x in ranges:
                s = s + x
            m = s / 5.0
            ranges[:] = ranges[1:] + [r]
            beyond = r > m if longer else r < m
            if beyond and b.body >= 0.5 * r:
                return 1.0 if b.c > b.o else -1.0
            return 0.0

        return candle_kind(step)(bars)
    return run


# --- the runner ---------------------------------------------------------------

PATTERNS = {**ONE_BAR, **TWO_BARS, **MORE_BARS}
RUNNERS = {"LongLine": range_line(True), "ShortLine": range_line(False)}


def pattern_run(n, rule):
    """The last n valid bars, none until n are held; refused bars give None."""
    def run(bars):
        held = []

        def step(bar):
            held[:] = (held + [Bar(bar)])[-n:]
            return rule(held) if len(held) == n else None

        return candle_kind(step)(bars)
    return run


for _name, (_n, _rule) in PATTERNS.items():
    RUNNERS[_name] = pattern_run(_n, _rule)


# --- series -------------------------------------------------------------------

def grid_series(count, seed):
    """Small whole prices near 20 with frequent ties: bodies of 0 to 3, shadows
    of 0 to 2 (often none), and small drifts, so that equal prices, dojis and
    shaved bars come up often."""
    x = seed
    bars = []
    level = 20
    for _ in range(count):
        picks = []
        for _ in range(5):
            x = (x * 1103515245 + 12345) % 2147483648
            picks.append(x >> 16)
        level = max(8, min(32, level + picks[0] % 5 - 2))
        o = level + picks[1] % 3 - 1
        c = o + picks[2] % 7 - 3
        h = max(o, c) + (0, 0, 1, 2)[picks[3] % 4]
        lo = min(o, c) - (0, 0, 1, 2)[picks[4] % 4]
        bars.append((float(o), float(h), float(lo), float(c), 100.0))
        level = c
    return bars


def variety(values):
    given = [v for v in values if v is not None]
    return (1.0 in given) + (-1.0 in given) + sum(1 for v in given if v != 0) / (len(given) + 1.0)


def series_case(kind, seed=None, count=36):
    run = RUNNERS[kind]
    if seed is None:
        seed = max(range(1, 400), key=lambda s: variety(run(grid_series(count, s))))
    bars = grid_series(count, seed)
    values = run(bars)
    print("case " + kind)
    print("  source tools/candlesticks_expected.py series %s %d %d: small whole prices with many ties"
          % (kind, seed, count))
    if kind in ("LongLine", "ShortLine"):
        print("  events")  # the warm-up is one short of the first value
    print("\n".join(bars_lines(bars)))
    for i in range(0, len(values), 12):
        print("  value " + " ".join(fmt(v) for v in values[i:i + 12]))


# --- check --------------------------------------------------------------------

def number(word):
    return float(word)


def read_cases(path):
    cases, case = [], None
    for line_no, raw in enumerate(Path(path).read_text().splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, _, rest = line.partition(" ")
        if key == "case":
            case = {"kind": rest.split()[0], "line": line_no, "bars": [], "value": []}
            cases.append(case)
        elif key == "error":
            case = None
        elif case is not None and key == "bars":
            for item in rest.split(","):
                case["bars"].append(tuple(number(w) for w in item.split()))
        elif case is not None and key == "close":
            case["bars"] += [(c, c, c, c, 0.0) for c in map(number, rest.split())]
        elif case is not None and key == "value":
            case["value"] += [None if w == "-" else number(w) for w in rest.split()]
    return cases


def check(path):
    bad = 0
    cases = [c for c in read_cases(path) if c["kind"] in RUNNERS]
    for case in cases:
        got = RUNNERS[case["kind"]](case["bars"])
        want = case["value"]
        if len(want) != len(case["bars"]):
            print("%s:%d %s: %d values for %d bars" % (path, case["line"], case["kind"], len(want), len(case["bars"])))
            bad += 1
            continue
        for i, (g, w) in enumerate(zip(got, want)):
            if g != w:
                print("%s:%d %s: bar %d expected %s, the rules give %s" % (path, case["line"], case["kind"], i,
                                                                          fmt(w), fmt(g)))
                bad += 1
    print("%d cases, %d disagreements" % (len(cases), bad))
    return bad == 0


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    if len(sys.argv) >= 3 and sys.argv[1] == "series":
        series_case(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else None,
                    int(sys.argv[4]) if len(sys.argv) > 4 else 36)
    elif len(sys.argv) >= 2 and sys.argv[1] == "check":
        ok = check(sys.argv[2] if len(sys.argv) > 2 else here.parent / "vectors" / "candlesticks.vec")
        sys.exit(0 if ok else 1)
    else:
        print(__doc__)
