#!/usr/bin/env python3
"""Expected values for tests/vectors/sessions.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own) and the platform's sqrt. The local calendar comes
from Python's own datetime and calendar modules (floor division of the time,
then the offset in seconds), not from the era arithmetic the library uses. It
is written from the kinds' rules alone and shares no code with the library
(only the helpers of expected_common.py).

Run: python3 sessions_expected.py [case-name ...]; it prints each case's bars
with their `time` lines, and the `value` and `out` lines, to paste under the
case of the same name.
"""
import calendar
import datetime
import math
import sys

from expected_common import INF, fmt, midpoint, valid, walk

EPOCH = datetime.datetime(1970, 1, 1)
HOUR = 3_600_000
DAY = 24 * HOUR


def local(t, offset):
    """(year, month, day) and hour of the bar time t (ms) under the offset (minutes)."""
    when = EPOCH + datetime.timedelta(seconds=t // 1000 + offset * 60)
    return (when.year, when.month, when.day), when.hour


def utc(year, month, day, hour=0, minute=0):
    return int((datetime.datetime(year, month, day, hour, minute) - EPOCH).total_seconds()) * 1000


def timed(step):
    """Runs step(bar, t) on the valid bars; refused bars give None."""
    def run(bars, times):
        return [step(b, t) if valid(b) else None for b, t in zip(bars, times)]
    return run


def ret(x, base):
    return 0.0 if base == 0 else x / base - 1.0


# --- session and calendar kinds ------------------------------------------------

def session_range(offset):
    st = {"date": None, "blocks": None}

    def step(bar, t):
        date, hour = local(t, offset)
        if date != st["date"]:
            st["date"] = date
            st["blocks"] = [[-INF, INF] for _ in range(3)]
        blk = st["blocks"][hour // 8]
        if bar[1] > blk[0]:
            blk[0] = bar[1]
        if bar[2] < blk[1]:
            blk[1] = bar[2]
        r = [h - l if l <= h else 0.0 for h, l in st["blocks"]]
        return r[0], {"asia": r[0], "eu": r[1], "us": r[2]}

    return timed(step)


def session_high_low(offset):
    st = {"date": None, "high": -INF, "low": INF}

    def step(bar, t):
        date, _ = local(t, offset)
        if date == st["date"]:
            st["high"] = max(st["high"], bar[1])
            st["low"] = min(st["low"], bar[2])
        else:
            st.update(date=date, high=bar[1], low=bar[2])
        return st["high"], {"high": st["high"], "low": st["low"]}

    return timed(step)


def overnight_gap(offset):
    st = {"date": None, "prev": None, "gap": None}

    def step(bar, t):
        date, _ = local(t, offset)
        if date != st["date"]:
            if st["prev"] is not None:
                st["gap"] = ret(bar[0], st["prev"])
            st["date"] = date
        st["prev"] = bar[3]
        return None if st["gap"] is None else (st["gap"], {})

    return timed(step)


def overnight_intraday_return(offset):
    st = {"date": None, "prev": None, "night": None, "open": 0.0}

    def step(bar, t):
        date, _ = local(t, offset)
        if date != st["date"]:
            if st["prev"] is not None:
                st["night"] = ret(bar[0], st["prev"])
            st["open"] = bar[0]
            st["date"] = date
        st["prev"] = bar[3]
        if st["night"] is None:
            return None
        day = ret(bar[3], st["open"])
        return st["night"], {"overnight": st["night"], "intraday": day}

    return timed(step)


def seasonal_z_score(offset):
    """Keeps each hour's whole history of returns and computes the mean and
    sample deviation afresh from the Welford recurrence over it."""
    st = {"prev": None, "hist": {h: [] for h in range(24)}}

    def stats(rs):
        n, mean, m2 = 0, 0.0, 0.0
        for r in rs:
            delta = r - mean
            mean = delta / float(n + 1) + mean
            m2 = m2 + (r - mean) * delta
            n += 1
        return n, mean, m2

    def step(bar, t):
        c = bar[3]
        if st["prev"] is None:
            st["prev"] = c
            return None
        _, hour = local(t, offset)
        r = ret(c, st["prev"])
        n, mean, m2 = stats(st["hist"][hour])
        z = None
        if n >= 2:
            var = m2 / float(n - 1)
            z = (r - mean) / math.sqrt(var) if var > 0 else 0.0
        st["hist"][hour].append(r)
        st["prev"] = c
        return None if z is None else (z, {})

    return timed(step)


def turn_of_month(first, last, offset):
    """Collects the last close of every local day, then scores each completed
    day that is not the first against the day before it."""
    days = []  # [date, last close], in stream order of dates

    def counts(date):
        y, m, d = date
        length = calendar.monthrange(y, m)[1]
        return d <= first or d > max(length - last, 0)

    def step(bar, t):
        date, _ = local(t, offset)
        if days and days[-1][0] == date:
            days[-1][1] = bar[3]
        else:
            days.append([date, bar[3]])
        total, n = 0.0, 0
        # every day but the current one is complete
        for i in range(1, len(days) - 1):
            if counts(days[i][0]):
                total = total + ret(days[i][1], days[i - 1][1])
                n += 1
        return None if n == 0 else (total / float(n), {})

    return timed(step)


def first_range(n, with_breakout):
    st = {"seen": 0, "high": -INF, "low": INF}

    def step(bar, t):
        if st["seen"] < n:
            st["high"] = max(st["high"], bar[1])
            st["low"] = min(st["low"], bar[2])
            st["seen"] += 1
        outs = {"high": st["high"], "low": st["low"]}
        if with_breakout:
            outs["breakout_distance"] = bar[3] - midpoint(st["low"], st["high"])
        return st["high"], outs

    return timed(step)


# --- profiles -----------------------------------------------------------------

def span(window):
    return min(b[2] for b in window), max(b[1] for b in window)


def profile(window, lo, hi, bins, by_volume=True):
    width = (hi - lo) / float(bins)

    def bin_of(x):
        q = (x - lo) / width
        if math.isnan(q):
            return 0
        if q == INF:
            return bins - 1
        return min(max(math.floor(q), 0), bins - 1)

    values = [0.0] * bins if by_volume else [0] * bins
    for b in window:
        a, z = bin_of(b[2]), bin_of(b[1])
        if by_volume:
            if b[4] == 0:
                continue
            share = b[4] / float(z - a + 1)
            for i in range(a, z + 1):
                values[i] = values[i] + share
        else:
            for i in range(a, z + 1):
                values[i] += 1
    return values, width


def poc(values):
    best = 0
    for i, v in enumerate(values):
        if v > values[best]:
            best = i
    return best


def centre(lo, width, i):
    return lo + width * (i + 0.5)


def windowed(w, compute):
    win = []

    def step(bar, t):
        win[:] = (win + [bar])[-w:]
        return None if len(win) < w else compute(win)

    return timed(step)


def candle_profile(w, bins):
    def compute(win):
        lo, hi = span(win)
        return lo, {"price_low": lo, "price_high": hi}

    return windowed(w, compute)


def value_area(w, bins, p, centres):
    def compute(win):
        lo, hi = span(win)
        if hi - lo <= 0:
            return lo, {"poc": lo, "vah": lo, "val": lo}
        vals, width = profile(win, lo, hi, bins)
        c = poc(vals)
        total = 0.0
        for v in vals:
            total = total + v
        target = total * p
        a = b = c
        acc = vals[c]
        while not target <= acc:
            if a == 0 and b == bins - 1:
                break
            if a == 0:
                b += 1
                acc = acc + vals[b]
            elif b == bins - 1:
                a -= 1
                acc = acc + vals[a]
            elif vals[b + 1] >= vals[a - 1]:
                b += 1
                acc = acc + vals[b]
            else:
                a -= 1
                acc = acc + vals[a]
        point = centre(lo, width, c)
        if centres:
            vah, val = lo + width * (b + 0.5), lo + (a + 0.5) * width
        else:
            vah, val = lo + width * (b + 1), lo + a * width
        return point, {"poc": point, "vah": vah, "val": val}

    return windowed(w, compute)


def high_low_volume_nodes(w, bins):
    def compute(win):
        lo, hi = span(win)
        if hi - lo <= 0:
            return lo, {"hvn": lo, "lvn": lo}
        vals, width = profile(win, lo, hi, bins)
        high = poc(vals)
        positive = [i for i, v in enumerate(vals) if v > 0]
        low = min(positive, key=lambda i: (vals[i], i)) if positive else high
        h, l = centre(lo, width, high), centre(lo, width, low)
        return h, {"hvn": h, "lvn": l}

    return windowed(w, compute)


def profile_shape(w, bins):
    def compute(win):
        lo, hi = span(win)
        c = 0
        if hi - lo > 0:
            c = poc(profile(win, lo, hi, bins)[0])
        t = bins // 3
        return (1.0 if c >= bins - t else -1.0 if c < t else 0.0), {}

    return windowed(w, compute)


def single_prints(w, bins):
    def compute(win):
        lo, hi = span(win)
        if hi - lo <= 0:
            return 0.0, {}
        counts = profile(win, lo, hi, bins, by_volume=False)[0]
        return float(sum(1 for n in counts if n == 1)), {}

    return windowed(w, compute)


def naked_poc(w, bins):
    st = {"block": [], "naked": [], "started": False}

    def step(bar, t):
        st["naked"] = [x for x in st["naked"] if not (bar[2] <= x <= bar[1])]
        close = bar[3]
        st["block"].append(bar)
        if len(st["block"]) == w:
            lo, hi = span(st["block"])
            if hi - lo <= 0:
                price = lo
            else:
                vals, width = profile(st["block"], lo, hi, bins)
                price = centre(lo, width, poc(vals))
            st["naked"].append(price)
            st["block"] = []
            st["started"] = True
        if not st["started"]:
            return None
        if not st["naked"]:
            return close, {}
        best = min(abs(x - close) for x in st["naked"])
        return next(x for x in st["naked"] if abs(x - close) == best), {}

    return timed(step)


# --- the series ---------------------------------------------------------------

BAD = (99, 98, 99.5, 99, 100)  # high below low: refused


def spaced(bars, start, step):
    return bars, [start + i * step for i in range(len(bars))]


def with_refusal(bars, times, at):
    return bars[:at] + [BAD] + bars[at:], times[:at] + [times[at - 1] + 1] + times[at:]


# Hourly candles from 20:00 UTC on 28 February 2024 over three local days.
HOURLY = spaced(walk(60, 4117), utc(2024, 2, 28, 20), HOUR)
# Four-hourly candles over six days.
FOUR_HOURLY = spaced(walk(36, 20240301), utc(2024, 3, 1, 2), 4 * HOUR)
# One candle every eight hours, late January to early April 2024.
EIGHT_HOURLY = spaced(walk(210, 3131), utc(2024, 1, 20, 5), 8 * HOUR)
# Candles 37 minutes apart, so hours and days fall irregularly.
UNEVEN = spaced(walk(80, 911), utc(2023, 12, 31, 19, 5), 37 * 60_000)
def some_without_volume(bars, every):
    """Every `every`-th candle traded nothing: it still sets the span."""
    return [b[:4] + (0.0,) if i % every == every - 1 else b for i, b in enumerate(bars)]


PROFILE = spaced(some_without_volume(walk(45, 4118), 7), utc(2024, 5, 6, 9), 60_000)
SMALL_PROFILE = spaced(walk(16, 4119), utc(2024, 5, 6, 9), 60_000)

CASES = {
    "session-range": (session_range(0), with_refusal(*HOURLY, 5), ["asia", "eu", "us"]),
    "session-range-uneven": (session_range(-330), UNEVEN, ["asia", "eu", "us"]),
    "session-high-low": (session_high_low(0), with_refusal(*HOURLY, 7), ["high", "low"]),
    "session-high-low-uneven": (session_high_low(540), UNEVEN, ["high", "low"]),
    "overnight-gap": (overnight_gap(0), with_refusal(*HOURLY, 4), []),
    "overnight-gap-uneven": (overnight_gap(-300), UNEVEN, []),
    "overnight-intraday-return": (overnight_intraday_return(0), with_refusal(*HOURLY, 4), ["overnight", "intraday"]),
    "overnight-intraday-return-uneven": (overnight_intraday_return(600), UNEVEN, ["overnight", "intraday"]),
    "seasonal-z-score": (seasonal_z_score(0), with_refusal(*FOUR_HOURLY, 9), []),
    "seasonal-z-score-uneven": (seasonal_z_score(90), UNEVEN, []),
    "turn-of-month": (turn_of_month(15, 15, 0), with_refusal(*EIGHT_HOURLY, 10), []),
    "turn-of-month-3-2": (turn_of_month(3, 2, -300), EIGHT_HOURLY, []),
    "initial-balance": (first_range(6, False), with_refusal(HOURLY[0][:12], HOURLY[1][:12], 3), ["high", "low"]),
    "opening-range": (first_range(6, True), with_refusal(HOURLY[0][:12], HOURLY[1][:12], 3),
                      ["high", "low", "breakout_distance"]),
    "volume-profile": (candle_profile(20, 10), with_refusal(*PROFILE, 21), ["price_low", "price_high"]),
    "value-area": (value_area(20, 10, 0.7, False), with_refusal(*PROFILE, 21), ["poc", "vah", "val"]),
    "value-area-fine": (value_area(5, 24, 0.7, False), SMALL_PROFILE, ["poc", "vah", "val"]),
    "value-area-whole": (value_area(4, 7, 1.0, False), SMALL_PROFILE, ["poc", "vah", "val"]),
    "composite-profile": (value_area(20, 10, 0.7, True), with_refusal(*PROFILE, 21), ["poc", "vah", "val"]),
    "composite-profile-fine": (value_area(5, 24, 0.7, True), SMALL_PROFILE, ["poc", "vah", "val"]),
    "high-low-volume-nodes": (high_low_volume_nodes(20, 10), with_refusal(*PROFILE, 21), ["hvn", "lvn"]),
    "high-low-volume-nodes-fine": (high_low_volume_nodes(4, 12), SMALL_PROFILE, ["hvn", "lvn"]),
    "naked-poc": (naked_poc(20, 10), with_refusal(*PROFILE, 21), []),
    "naked-poc-small": (naked_poc(3, 5), SMALL_PROFILE, []),
    "profile-shape": (profile_shape(20, 10), with_refusal(*PROFILE, 21), []),
    "profile-shape-small": (profile_shape(3, 4), SMALL_PROFILE, []),
    "single-prints": (single_prints(20, 10), with_refusal(*PROFILE, 21), []),
    "single-prints-small": (single_prints(3, 8), SMALL_PROFILE, []),
}


def show(name):
    run, (bars, times), outs = CASES[name]
    results = run(bars, times)
    print("# " + name)
    for i in range(0, len(bars), 6):
        chunk = bars[i:i + 6]
        print("  bars " + ", ".join(" ".join(fmt(float(v)) for v in b) for b in chunk))
        print("  time " + " ".join(str(t) for t in times[i:i + 6]))
    for i in range(0, len(results), 10):
        print("  value " + " ".join(fmt(None if r is None else r[0]) for r in results[i:i + 10]))
    for o in outs:
        for i in range(0, len(results), 10):
            print("  out " + o + " " + " ".join(fmt(None if r is None else r[1][o]) for r in results[i:i + 10]))


if __name__ == "__main__":
    for case in sys.argv[1:] or list(CASES):
        show(case)
