#!/usr/bin/env python3
"""Expected values for tests/vectors/volume.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own), fma done exactly through fractions, and the
platform's sqrt. Window sums are kept as the kinds keep them: the value
leaving is subtracted, the value entering added, re-summed from -0.0 where
the kind says so, and read as exactly 0 over a window of zeros. The local
date comes from Python's datetime (floor division of the time, then the
offset in seconds), not from the era arithmetic the library uses. It is
written from the kinds' rules alone and shares no code with the library
(only the helpers of expected_common.py).

Run: python3 volume_expected.py [case-name ...]; it prints each case's bars
(with their `time` lines where the kind reads the time) and the `value` and
`out` lines, to paste under the case of the same name.
"""
import datetime
import math
import sys

from expected_common import Ema, ResummedSum, Sma, fmt, fmt_signed, midpoint, valid, walk

EPOCH = datetime.datetime(1970, 1, 1)
HOUR = 3_600_000


def local_date(t, offset):
    when = EPOCH + datetime.timedelta(seconds=t // 1000 + offset * 60)
    return when.year, when.month, when.day


def utc(year, month, day, hour=0, minute=0):
    return int((datetime.datetime(year, month, day, hour, minute) - EPOCH).total_seconds()) * 1000


def typical(bar):
    _, h, l, c, _ = bar
    return ((h + l) + c) / 3.0


class RunningSum:
    """The last n values with a sum that is only ever added to and subtracted
    from; a window of zeros reads 0."""

    def __init__(self, n):
        self.n, self.win, self.sum = n, [], 0.0

    def push(self, x):
        if len(self.win) == self.n:
            self.sum = self.sum - self.win.pop(0)
        self.win.append(x)
        self.sum = x + self.sum

    def full(self):
        return len(self.win) == self.n

    def value(self):
        return 0.0 if all(v == 0 for v in self.win) else self.sum


def candles(step):
    """Runs step(bar) on the valid bars; refused bars give None. A step gives
    None, a value, or (value, {output: value})."""

    def run(bars, times):
        return [step(b) if valid(b) else None for b in bars]

    return run


def timed(step):
    def run(bars, times):
        return [step(b, t) if valid(b) else None for b, t in zip(bars, times)]

    return run


# --- cumulative volume lines -----------------------------------------------------

def obv():
    st = {"pc": None, "total": 0.0}

    def step(bar):
        c, v = bar[3], bar[4]
        if st["pc"] is not None:
            if c > st["pc"]:
                st["total"] = st["total"] + v
            elif c < st["pc"]:
                st["total"] = st["total"] - v
        st["pc"] = c
        return st["total"]

    return candles(step)


def adl_addition(bar):
    _, h, l, c, v = bar
    r = h - l
    return 0.0 if r == 0 else v * (((c - l) - (h - c)) / r)


def adl():
    st = {"total": 0.0}

    def step(bar):
        st["total"] = adl_addition(bar) + st["total"]
        return st["total"]

    return candles(step)


def volume_price_trend():
    st = {"pc": None, "total": 0.0}

    def step(bar):
        c, v = bar[3], bar[4]
        if st["pc"] is not None:
            pc = st["pc"]
            change = 0.0 if pc == 0 else (c - pc) / pc
            st["total"] = v * change + st["total"]
        st["pc"] = c
        return st["total"]

    return candles(step)


def williams_amount(bar, pc):
    _, h, l, c, _ = bar
    if c > pc:
        return c - min(l, pc)
    if c < pc:
        return c - max(h, pc)
    return 0.0


def wad():
    st = {"pc": None, "total": 0.0}

    def step(bar):
        if st["pc"] is None:
            st["pc"] = bar[3]
            return None
        st["total"] = williams_amount(bar, st["pc"]) + st["total"]
        st["pc"] = bar[3]
        return st["total"]

    return candles(step)


def volume_index(rising):
    st = {"pc": None, "pv": None, "index": 1000.0}

    def step(bar):
        c, v = bar[3], bar[4]
        pc, pv = st["pc"], st["pv"]
        if pc is not None and pv is not None and pc != 0 and (v > pv if rising else v < pv):
            st["index"] = ((c - pc) / pc) * st["index"] + st["index"]
        st["pc"], st["pv"] = c, v
        return st["index"]

    return candles(step)


def intraday_intensity():
    def step(bar):
        _, h, l, c, v = bar
        r = h - l
        return (v * (((c + c) - h) - l)) / r if r > 0 else 0.0

    return candles(step)


def market_facilitation_index():
    def step(bar):
        _, h, l, _, v = bar
        return None if v == 0 else (h - l) / v

    return candles(step)


# --- volume-weighted average prices ----------------------------------------------

def vwap():
    st = {"pv": 0.0, "v": 0.0}

    def step(bar):
        st["pv"] = typical(bar) * bar[4] + st["pv"]
        st["v"] = bar[4] + st["v"]
        return None if st["v"] == 0 else st["pv"] / st["v"]

    return candles(step)


def vwap_std_dev_bands(m):
    st = {"k": None, "s1": 0.0, "s2": 0.0, "v": 0.0}

    def step(bar):
        tp, v = typical(bar), bar[4]
        if st["k"] is None:
            st["k"] = tp
        d = tp - st["k"]
        st["s1"] = st["s1"] + d * v
        st["s2"] = st["s2"] + (d * d) * v
        st["v"] = v + st["v"]
        if st["v"] == 0:
            return None
        mean1 = st["s1"] / st["v"]
        mean2 = st["s2"] / st["v"]
        variance = mean2 - mean1 * mean1
        if not variance > 0:
            variance = 0.0
        sd = math.sqrt(variance)
        middle = st["k"] + mean1
        band = m * sd
        upper, lower = middle + band, middle - band
        return upper, {"upper": upper, "middle": middle, "lower": lower, "stddev": sd}

    return candles(step)


def session_vwap(offset):
    st = {"date": None, "pv": 0.0, "v": 0.0}

    def step(bar, t):
        date = local_date(t, offset)
        if date != st["date"]:
            st.update(date=date, pv=0.0, v=0.0)
        tp, v = typical(bar), bar[4]
        st["pv"] = v * tp + st["pv"]
        st["v"] = v + st["v"]
        return st["pv"] / st["v"] if st["v"] > 0 else tp

    return timed(step)


def rolling_vwap(p):
    pv, vol = ResummedSum(p), ResummedSum(p)

    def step(bar):
        v = bar[4]
        pv.push(typical(bar) * v)
        vol.push(v)
        if not vol.full() or vol.value() == 0:
            return None
        return pv.value() / vol.value()

    return candles(step)


# --- money flow ----------------------------------------------------------------

def mfi(p):
    up, down = ResummedSum(p), ResummedSum(p)
    st = {"tp": None}

    def step(bar):
        tp = typical(bar)
        if st["tp"] is None:
            st["tp"] = tp
            return None
        raw = bar[4] * tp
        up.push(raw if tp > st["tp"] else 0.0)
        down.push(raw if tp < st["tp"] else 0.0)
        st["tp"] = tp
        if not up.full():
            return None
        pos, neg = up.value(), down.value()
        if neg != 0:
            return 100.0 - 100.0 / (1.0 + pos / neg)
        return 50.0 if pos == 0 else 100.0

    return candles(step)


def chaikin_money_flow(p):
    mf, vol = RunningSum(p), RunningSum(p)

    def step(bar):
        _, h, l, c, v = bar
        r = h - l
        mf.push(0.0 if r == 0 else (((c - l) - (h - c)) / r) * v)
        vol.push(v)
        if not vol.full() or vol.value() == 0:
            return None
        return mf.value() / vol.value()

    return candles(step)


def seeded(p, advance):
    """Two averages that start as the means of their first p inputs (sums from
    0), then move by advance(x, average)."""
    st = {"avg": None, "sa": 0.0, "sb": 0.0, "count": 0}

    def push(a, b):
        if st["avg"] is not None:
            st["avg"] = (advance(a, st["avg"][0]), advance(b, st["avg"][1]))
            return st["avg"]
        st["sa"], st["sb"] = st["sa"] + a, st["sb"] + b
        st["count"] += 1
        if st["count"] < p:
            return None
        st["avg"] = (st["sa"] / float(p), st["sb"] / float(p))
        return st["avg"]

    return push


def twiggs_money_flow(p):
    P = float(p)
    push = seeded(p, lambda x, s: (x - s) / P + s)
    st = {"pc": None}

    def step(bar):
        _, h, l, c, v = bar
        if st["pc"] is None:
            st["pc"] = c
            return None
        th, tl = max(h, st["pc"]), min(l, st["pc"])
        tr = th - tl
        flow = ((((c + c) - th) - tl) * v) / tr if tr > 0 else 0.0
        st["pc"] = c
        avg = push(flow, v)
        if avg is None:
            return None
        return 0.0 if avg[1] == 0 else avg[0] / avg[1]

    return candles(step)


def ad_oscillator():
    sma = Sma(13)
    st = {"pc": None, "total": 0.0}

    def step(bar):
        if st["pc"] is None:
            st["pc"] = bar[3]
            return None
        st["total"] = williams_amount(bar, st["pc"]) + st["total"]
        st["pc"] = bar[3]
        m = sma.push(st["total"])
        return None if m is None else st["total"] - m

    return candles(step)


def ease_of_movement(p):
    values = ResummedSum(p)
    st = {"mid": None}

    def step(bar):
        _, h, l, _, v = bar
        mid = midpoint(h, l)
        if st["mid"] is None:
            st["mid"] = mid
            return None
        x = 0.0 if v == 0 else (((mid - st["mid"]) * (h - l)) * 100000000.0) / v
        st["mid"] = mid
        values.push(x)
        return values.value() / float(p) if values.full() else None

    return candles(step)


# --- volume oscillators ------------------------------------------------------------

def better_volume(p):
    vol, rng = RunningSum(p), RunningSum(p)

    def step(bar):
        _, h, l, _, v = bar
        r = h - l
        vol.push(v)
        rng.push(r)
        if not vol.full():
            return None
        av, ar = vol.value() / float(p), rng.value() / float(p)
        return (v / av if av > 0 else 0.0) - (r / ar if ar > 0 else 0.0)

    return candles(step)


def volume_rsi(p):
    P = float(p)
    push = seeded(p, lambda x, a: (x + a * (P + -1.0)) / P)
    st = {"pv": None}

    def step(bar):
        v = bar[4]
        if st["pv"] is None:
            st["pv"] = v
            return None
        d = v - st["pv"]
        st["pv"] = v
        avg = push(d if d > 0 else 0.0, -d if d < 0 else 0.0)
        if avg is None:
            return None
        total = avg[1] + avg[0]
        return 50.0 if total == 0 else (avg[0] / total) * 100.0

    return candles(step)


def tsv(p):
    s = RunningSum(p)
    st = {"pc": None}

    def step(bar):
        c, v = bar[3], bar[4]
        if st["pc"] is None:
            st["pc"] = c
            return None
        d = c - st["pc"]
        st["pc"] = c
        s.push(v * d)
        return s.value() if s.full() else None

    return candles(step)


def trade_volume_index(tick):
    st = {"pc": None, "dir": 0.0, "total": 0.0}

    def step(bar):
        c, v = bar[3], bar[4]
        if st["pc"] is None:
            st["pc"] = c
            return None
        change = c - st["pc"]
        if change > tick:
            st["dir"] = 1.0
        elif change < -tick:
            st["dir"] = -1.0
        st["total"] = v * st["dir"] + st["total"]
        st["pc"] = c
        return st["total"]

    return candles(step)


def volume_oscillator(fast, slow):
    f, s = Sma(fast), Sma(slow)

    def step(bar):
        a, b = f.push(bar[4]), s.push(bar[4])
        if a is None or b is None:
            return None
        return 0.0 if b == 0 else ((a - b) * 100.0) / b

    return candles(step)


# --- exponentially smoothed volume forces --------------------------------------------

def chaikin_oscillator(fast, slow):
    f, s = Ema(fast), Ema(slow)
    st = {"total": 0.0}

    def step(bar):
        st["total"] = adl_addition(bar) + st["total"]
        if not math.isfinite(st["total"]):
            return None
        a, b = f.push(st["total"]), s.push(st["total"])
        return None if a is None or b is None else a - b

    return candles(step)


def kvo(fast, slow):
    f, s = Ema(fast), Ema(slow)
    st = {"ps": None, "cm": 0.0, "trend": 0}

    def step(bar):
        _, h, l, c, v = bar
        x = (h + l) + c
        if st["ps"] is None:
            st["ps"] = x
            return None
        ps = st["ps"]
        trend = 1 if x > ps else -1 if x < ps else st["trend"]
        if trend == st["trend"] and st["trend"] != 0:
            st["cm"] = st["cm"] + x
        else:
            st["cm"] = ps + x
        st["trend"] = trend
        vf = 0.0
        if st["cm"] != 0:
            q = x / st["cm"]
            q = q + -1.0
            q = q + q
            vf = (float(trend) * (v * abs(q))) * 100.0
        st["ps"] = x
        if not math.isfinite(vf):
            return None
        a, b = f.push(vf), s.push(vf)
        return None if a is None or b is None else a - b

    return candles(step)


def close_force(p, force):
    e = Ema(p)
    st = {"pc": None}

    def step(bar):
        if st["pc"] is None:
            st["pc"] = bar[3]
            return None
        raw = force(bar, st["pc"])
        st["pc"] = bar[3]
        return e.push(raw) if math.isfinite(raw) else None

    return candles(step)


def force_index(p):
    return close_force(p, lambda bar, pc: bar[4] * (bar[3] - pc))


def demand_index(p):
    def demand(bar, pc):
        _, h, l, c, v = bar
        if pc == 0:
            return 0.0
        return (((c - pc) / pc) * v) * (1.0 + (h - l) / pc)

    return close_force(p, demand)


def vzo(p):
    zone, total = Ema(p), Ema(p)
    st = {"pc": None}

    def step(bar):
        c, v = bar[3], bar[4]
        if st["pc"] is None:
            st["pc"] = c
            return None
        sv = v if c > st["pc"] else -v if c < st["pc"] else 0.0
        st["pc"] = c
        a, b = zone.push(sv), total.push(v)
        if a is None or b is None:
            return None
        return 0.0 if b == 0 else (a * 100.0) / b

    return candles(step)


# --- the series ----------------------------------------------------------------

BAD = (99, 98, 99.5, 99, 100)  # high below low: refused


def decimal_walk(count, seed):
    """A walk on a grid of 0.05 with volumes in tenths, so that sums of prices
    and volumes round and the order of the additions shows."""
    return [tuple(x / 20.0 for x in b[:4]) + (b[4] / 10.0,) for b in walk(count, seed, 2000.0, 1.0)]


def with_refusal(bars, at):
    return bars[:at] + [BAD] + bars[at:]


def with_quiet(bars, zero_volume, flat):
    """Bars at the `zero_volume` positions traded nothing; those at `flat`
    closed where they opened, with no range."""
    out = []
    for i, (o, h, l, c, v) in enumerate(bars):
        if i in flat:
            h = l = c = o
        if i in zero_volume:
            v = 0.0
        out.append((o, h, l, c, v))
    return out


def hourly(bars, start):
    return [start + i * HOUR for i in range(len(bars))]


# Sixty bars with a refused candle after the eleventh, a few without volume and
# a few without range.
MIXED = with_refusal(with_quiet(decimal_walk(60, 4112), {6, 7, 23, 41}, {15, 16, 33}), 11)
# Thirty bars for the parameterless lines.
SHORT = with_refusal(with_quiet(decimal_walk(30, 4113), {4, 17}, {9, 10, 20}), 6)
# Long enough for the averages to recompute their sums more than once.
LONG = with_refusal(with_quiet(decimal_walk(240, 4115), {50, 51, 52, 120}, {80, 81}), 30)
# Hourly bars from 20:00 UTC, across three local midnights; the first bar of
# the second day traded nothing.
SESSION = with_refusal(with_quiet(decimal_walk(54, 4117), {4, 5}, {30}), 9)
SESSION_TIMES = hourly(SESSION, utc(2024, 2, 28, 20))

# Volumes 0.1 and 0.2 leave the window, then bars without volume: the running
# sums keep a residue of 2.8e-17 that the window of zeros must not show.
RESIDUE = [(10.5, 11, 10, 11, 0.1), (10.5, 11, 10, 10, 0.2), (10.5, 11, 10, 10.5, 0.0), (10.5, 11, 10, 10.5, 0.0)]
# Eight traded bars, then four without volume.
WIDE_RESIDUE = [(10.5, 10.91, 10.25, 10.66, 1.8), (10.9, 11.04, 10.8, 10.85, 1.3), (11.0, 11.52, 10.99, 11.01, 2.2),
                (10.5, 10.86, 10.39, 10.51, 2.7), (11.0, 11.21, 10.99, 11.11, 0.3), (11.0, 11.64, 10.84, 11.09, 0.4),
                (10.9, 11.02, 10.83, 11.0, 0.8), (10.4, 10.55, 10.16, 10.4, 0.3)] + [(10.5, 11, 10, 10.7, 0.0)] * 4
# Volumes 0.1 and 0.2, then none.
VOLUME_RESIDUE = [(10.0, 10.0, 10.0, 10.0, v) for v in (0.1, 0.2, 0.0, 0.0, 0.0)]
# A volume of 1e16 swamps the next volume of 1 in the running sum; the sum
# that remains after it leaves is wrong until the re-sum at the next even push.
SWAMPED = [(x, x, x, x, v) for x, v in ((10.0, 1e16), (20.0, 1.0), (30.0, 1.0), (40.0, 1.0), (50.0, 3.0))]
# One typical price after a first bar without volume: the variance of a single
# price about a centre 9.9 away comes out at -1.4e-14 and must read 0.
ONE_PRICE = [(20, 20, 20, 20, 0.0), (10.1, 10.1, 10.1, 10.1, 0.1), (10.1, 10.1, 10.1, 10.1, 0.3)]
# s = (h + l) + c: 30, 30, 33, 36, 36, 33, 33, 39: no trend yet, then up, a
# repeat that keeps the rise, a turn down, a repeat of the fall, a turn up.
KVO_STEPS = [(10, 10, 10, 10, 5), (10, 11, 9, 10, 4), (11, 11, 11, 11, 3), (12, 12, 12, 12, 6),
             (12, 13, 11, 12, 2), (11, 11, 11, 11, 7), (11, 12, 10, 11, 1), (13, 13, 13, 13, 8)]

CASES = {
    "obv": (obv(), SHORT, None, []),
    "adl": (adl(), SHORT, None, []),
    "volume-price-trend": (volume_price_trend(), SHORT, None, []),
    "wad": (wad(), SHORT, None, []),
    "pvi": (volume_index(True), SHORT, None, []),
    "nvi": (volume_index(False), SHORT, None, []),
    "intraday-intensity": (intraday_intensity(), SHORT, None, []),
    "market-facilitation-index": (market_facilitation_index(), SHORT, None, []),
    "vwap": (vwap(), SHORT, None, []),
    "vwap-std-dev-bands": (vwap_std_dev_bands(2.0), SHORT, None, ["upper", "middle", "lower", "stddev"]),
    "vwap-std-dev-bands-one-price": (vwap_std_dev_bands(2.0), ONE_PRICE, None, ["upper", "middle", "lower", "stddev"]),
    "vwap-std-dev-bands-half": (vwap_std_dev_bands(0.5), MIXED, None, ["upper", "middle", "lower", "stddev"]),
    "session-vwap": (session_vwap(0), SESSION, SESSION_TIMES, []),
    "session-vwap-east": (session_vwap(330), SESSION, SESSION_TIMES, []),
    "rolling-vwap": (rolling_vwap(14), MIXED, None, []),
    "rolling-vwap-3": (rolling_vwap(3), MIXED, None, []),
    "rolling-vwap-swamped": (rolling_vwap(2), SWAMPED, None, []),
    "mfi": (mfi(14), MIXED, None, []),
    "mfi-3": (mfi(3), MIXED, None, []),
    "chaikin-money-flow": (chaikin_money_flow(14), MIXED, None, []),
    "chaikin-money-flow-3": (chaikin_money_flow(3), MIXED, None, []),
    "chaikin-money-flow-residue": (chaikin_money_flow(2), RESIDUE, None, []),
    "chaikin-money-flow-wide-residue": (chaikin_money_flow(4), WIDE_RESIDUE, None, []),
    "twiggs-money-flow": (twiggs_money_flow(14), MIXED, None, []),
    "twiggs-money-flow-3": (twiggs_money_flow(3), MIXED, None, []),
    "ad-oscillator": (ad_oscillator(), LONG, None, []),
    "ease-of-movement": (ease_of_movement(14), MIXED, None, []),
    "ease-of-movement-3": (ease_of_movement(3), MIXED, None, []),
    "better-volume": (better_volume(14), MIXED, None, []),
    "better-volume-3": (better_volume(3), MIXED, None, []),
    "volume-rsi": (volume_rsi(14), MIXED, None, []),
    "volume-rsi-3": (volume_rsi(3), MIXED, None, []),
    "tsv": (tsv(14), MIXED, None, []),
    "tsv-3": (tsv(3), MIXED, None, []),
    "trade-volume-index": (trade_volume_index(0.25), MIXED, None, []),
    "trade-volume-index-0": (trade_volume_index(0.0), SHORT, None, []),
    "volume-oscillator": (volume_oscillator(5, 10), LONG, None, []),
    "volume-oscillator-residue": (volume_oscillator(1, 2), VOLUME_RESIDUE, None, []),
    "chaikin-oscillator": (chaikin_oscillator(3, 10), MIXED, None, []),
    "kvo": (kvo(10, 20), MIXED, None, []),
    "kvo-2-3": (kvo(2, 3), SHORT, None, []),
    "kvo-steps": (kvo(1, 2), KVO_STEPS, None, []),
    "force-index": (force_index(14), MIXED, None, []),
    "force-index-3": (force_index(3), SHORT, None, []),
    "demand-index": (demand_index(14), MIXED, None, []),
    "demand-index-3": (demand_index(3), SHORT, None, []),
    "vzo": (vzo(14), MIXED, None, []),
    "vzo-3": (vzo(3), SHORT, None, []),
}


def show(name):
    run, bars, times, outs = CASES[name]
    results = run(bars, times)
    print("# " + name)
    for i in range(0, len(bars), 6):
        print("  bars " + ", ".join(" ".join(fmt_signed(float(v)) for v in b) for b in bars[i:i + 6]))
        if times is not None:
            print("  time " + " ".join(str(t) for t in times[i:i + 6]))
    for i in range(0, len(results), 10):
        print("  value " + " ".join(fmt(None if r is None else r[0] if isinstance(r, tuple) else r)
                                    for r in results[i:i + 10]))
    for o in outs:
        for i in range(0, len(results), 10):
            print("  out " + o + " " + " ".join(fmt(None if r is None else r[1][o]) for r in results[i:i + 10]))


if __name__ == "__main__":
    for case in sys.argv[1:] or list(CASES):
        show(case)
