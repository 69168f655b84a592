#!/usr/bin/env python3
"""Expected values for tests/vectors/stops.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own) and fma done exactly through fractions (the
number helpers and series come from expected_common.py). It is
written from the kinds' rules alone and shares no code with the library: the
windows are plain lists, re-summed or scanned in full where the rules say so.

Run: python3 stops_expected.py [case-name ...]; it prints the
`bars` lines of the case's series and the `value` / `out` lines to paste
under the case of the same name.
"""
import math
import sys

from expected_common import ResummedSum, bars_lines, candle_kind, close_kind, fma, midpoint, trend, value_lines, walk


# --- average true range stage ------------------------------------------------

class AtrStage:
    def __init__(self, n):
        self.n = n
        self.prev_close = None
        self.seed = []
        self.avg = 0.0
        self.seeded = False

    def push(self, h, l, c):
        tr = h - l
        if self.prev_close is not None:
            tr = max(max(tr, abs(h - self.prev_close)), abs(l - self.prev_close))
        self.prev_close = c
        if self.seeded:
            self.avg = fma(self.avg, float(self.n - 1), tr) * (1.0 / float(self.n))
            return self.avg
        self.seed.append(tr)
        if len(self.seed) < self.n:
            return None
        s = -0.0
        for x in self.seed:
            s = s + x
        self.avg = s / float(self.n)
        self.seeded = True
        return self.avg


# --- parabolic stops ---------------------------------------------------------

def sar_ext(start, offset, li, ls, lm, si, ss, sm):
    st = {"started": False}

    def step(bar):
        _, h, l, _, _ = bar
        if not st["started"]:
            st.update(started=True, ph=h, pl=l)
            if start > 0:
                st.update(short=False, stop=start, ext=h, af=li)
            elif start < 0:
                st.update(short=True, stop=-start, ext=l, af=si)
            else:
                st.update(short=False, stop=l, ext=h, af=li)
            return None
        q = ((st["ext"] - st["stop"]) * st["af"]) + st["stop"]
        if not st["short"]:
            s = min(q, st["pl"])
            if l <= s:
                e = st["ext"]
                st.update(short=True, stop=(abs(e) * offset) + e, ext=l, af=si)
            else:
                if h > st["ext"]:
                    st["ext"] = h
                    st["af"] = min(st["af"] + ls, lm)
                st["stop"] = s
        else:
            s = max(q, st["ph"])
            if h >= s:
                e = st["ext"]
                st.update(short=False, stop=e - (abs(e) * offset), ext=h, af=li)
            else:
                if l < st["ext"]:
                    st["ext"] = l
                    st["af"] = min(st["af"] + ss, sm)
                st["stop"] = s
        st["ph"], st["pl"] = h, l
        return -st["stop"] if st["short"] else st["stop"]
    return candle_kind(step)


def psar(a0, step_, amax):
    """Psar: the SarExt rules with start 0, offset 0 and one schedule, but a
    reversal puts the stop at the old extreme itself and the value is never
    negated."""
    st = {"started": False}

    def step(bar):
        _, h, l, _, _ = bar
        if not st["started"]:
            st.update(started=True, ph=h, pl=l, short=False, stop=l, ext=h, af=a0)
            return None
        q = ((st["ext"] - st["stop"]) * st["af"]) + st["stop"]
        if not st["short"]:
            s = min(q, st["pl"])
            if l <= s:
                st.update(short=True, stop=st["ext"], ext=l, af=a0)
            else:
                if h > st["ext"]:
                    st["ext"] = h
                    st["af"] = min(st["af"] + step_, amax)
                st["stop"] = s
        else:
            s = max(q, st["ph"])
            if h >= s:
                st.update(short=False, stop=st["ext"], ext=h, af=a0)
            else:
                if l < st["ext"]:
                    st["ext"] = l
                    st["af"] = min(st["af"] + step_, amax)
                st["stop"] = s
        st["ph"], st["pl"] = h, l
        return st["stop"]
    return candle_kind(step)


# --- ATR trailing stops ------------------------------------------------------

def atr_kind(n, rule):
    """rule(h, l, c, atr) on each valid bar once the ATR stage has a value."""
    stage = AtrStage(n)

    def step(bar):
        _, h, l, c, _ = bar
        a = stage.push(h, l, c)
        return None if a is None else rule(h, l, c, a)
    return candle_kind(step)


def super_trend(n, mult):
    st = {"prev": None}

    def rule(h, l, c, a):
        d = a * mult
        m = midpoint(h, l)
        bu, bl = m + d, m - d
        if st["prev"] is None:
            fu, fl, dr = bu, bl, 1.0
        else:
            pu, pl, pc, pd = st["prev"]
            fu = bu if (bu < pu or pc > pu) else pu
            fl = bl if (bl > pl or pc < pl) else pl
            if pd < 0:
                dr = 1.0 if c > fu else -1.0
            else:
                dr = -1.0 if c < fl else 1.0
        st["prev"] = (fu, fl, c, dr)
        v = fl if dr == 1.0 else fu
        return (v, {"value": v, "direction": dr})
    return atr_kind(n, rule)


def atr_trailing_stop(n, mult):
    st = {"s": None, "pc": None}

    def rule(h, l, c, a):
        d = a * mult
        s, pc = st["s"], st["pc"]
        if s is None:
            stop = c - d
        elif c > s:
            stop = max(c - d, s) if pc > s else c - d
        else:
            stop = min(c + d, s) if (s > c and s > pc) else c + d
        st["s"], st["pc"] = stop, c
        return stop
    return atr_kind(n, rule)


def atr_ratchet(n, k, r):
    st = {"dir": 0.0, "stop": 0.0}

    def rule(h, l, c, a):
        if st["dir"] == 0:
            st["dir"], st["stop"] = 1.0, c - a * k
        elif st["dir"] > 0:
            st["stop"] = st["stop"] + r * a
            if st["stop"] > c:
                st["dir"], st["stop"] = -1.0, c + a * k
        else:
            st["stop"] = st["stop"] - r * a
            if c > st["stop"]:
                st["dir"], st["stop"] = 1.0, c - a * k
        return (st["stop"], {"value": st["stop"], "direction": st["dir"]})
    return atr_kind(n, rule)


def volty_stop(n, mult):
    st = {"a": None, "long": True}

    def rule(h, l, c, x):
        d = x * mult
        if st["a"] is None:
            st["a"] = c
            return c - d
        if st["long"]:
            if st["a"] - d > c:
                st["long"], st["a"] = False, c
                return c + d
            st["a"] = max(st["a"], c)
            return st["a"] - d
        if c > st["a"] + d:
            st["long"], st["a"] = True, c
            return c - d
        st["a"] = min(st["a"], c)
        return st["a"] + d
    return atr_kind(n, rule)


def yoyo_exit(n, mult):
    st = {"s": None, "long": True}

    def rule(h, l, c, x):
        d = x * mult
        if st["s"] is None:
            st["s"] = c - d
        elif st["long"]:
            if st["s"] > c:
                st["long"] = False
            else:
                st["s"] = max(st["s"], c - d)
        elif c > st["s"] + d:
            st["long"], st["s"] = True, c - d
        return st["s"]
    return atr_kind(n, rule)


# --- channel and average stops -----------------------------------------------

def trail(st, c, long_trail, short_trail, long_start, short_start):
    """One step of a started run in st ("dir", "stop"): a long stop only rises
    towards long_trail and a close strictly below it turns the run short at
    short_start; mirrored for a short run."""
    if st["dir"] > 0:
        st["stop"] = max(st["stop"], long_trail)
        if st["stop"] > c:
            st["dir"], st["stop"] = -1.0, short_start
    else:
        st["stop"] = min(st["stop"], short_trail)
        if c > st["stop"]:
            st["dir"], st["stop"] = 1.0, long_start


def donchian_stop(n):
    win = []

    def step(bar):
        _, h, l, _, _ = bar
        win.append((h, l))
        del win[:-n]
        if len(win) < n:
            return None
        lo = min(x[1] for x in win)
        hi = max(x[0] for x in win)
        return (lo, {"stop_long": lo, "stop_short": hi})
    return candle_kind(step)


def hi_lo_activator(n):
    highs, lows = ResummedSum(n), ResummedSum(n)
    st = {"prev": None, "up": True}

    def step(bar):
        _, h, l, c, _ = bar
        highs.push(h)
        lows.push(l)
        if not highs.full():
            return None
        ah, al = highs.value() / float(n), lows.value() / float(n)
        prev = st["prev"]
        st["prev"] = (ah, al)
        if prev is None:
            return None
        ph, pl = prev
        if c > ph:
            st["up"] = True
        elif c < pl:
            st["up"] = False
        return pl if st["up"] else ph
    return candle_kind(step)


def modified_ma_stop(n):
    st = {"avg": None, "seed": [], "ssum": 0.0, "dir": 0.0, "stop": 0.0}

    def step(bar):
        c = bar[3]
        if st["avg"] is None:
            st["seed"].append(c)
            st["ssum"] = c + st["ssum"]
            if len(st["seed"]) < n:
                return None
            st["avg"] = st["ssum"] / float(n)
        else:
            st["avg"] = ((-1.0 + float(n)) * st["avg"] + c) / float(n)
        a = st["avg"]
        if st["dir"] == 0:
            st["dir"], st["stop"] = (-1.0 if c < a else 1.0), a
        else:
            trail(st, c, a, a, a, a)
        return (st["stop"], {"value": st["stop"], "direction": st["dir"]})
    return candle_kind(step)


# --- extreme and deviation stops ---------------------------------------------

def chandelier_stops(n, mult):
    """Per valid bar: None, or (HH - d, LL + d) over the last n candles with
    d = ATR * mult."""
    atr = AtrStage(n)
    win = []

    def step(bar):
        _, h, l, c, _ = bar
        a = atr.push(h, l, c)
        win.append((h, l))
        del win[:-n]
        if a is None or len(win) < n:
            return None
        hh = max(x[0] for x in win)
        ll = min(x[1] for x in win)
        d = a * mult
        return (hh - d, ll + d)
    return step


def chandelier_exit(n, mult):
    first = chandelier_stops(n, mult)

    def step(bar):
        s = first(bar)
        return None if s is None else (s[0], {"long_stop": s[0], "short_stop": s[1]})
    return candle_kind(step)


def chande_kroll_stop(p, x, q):
    first = chandelier_stops(p, x)
    stops = []

    def step(bar):
        s = first(bar)
        if s is None:
            return None
        stops.append(s)
        del stops[:-q]
        if len(stops) < q:
            return None
        stop_short = max(s[0] for s in stops)
        stop_long = min(s[1] for s in stops)
        return (stop_long, {"stop_long": stop_long, "stop_short": stop_short})
    return candle_kind(step)


def kase_dev_stop(n, mult):
    st = {"prev": None, "win": [], "K": None, "s1": 0.0, "s2": 0.0, "pushes": 0,
          "dir": 0.0, "ext": 0.0, "stop": 0.0}

    def step(bar):
        _, h, l, c, _ = bar
        if st["prev"] is None:
            st["prev"] = (h, l)
            return None
        ph, pl = st["prev"]
        r = max(h, ph) - min(l, pl)
        st["prev"] = (h, l)
        if len(st["win"]) == n:
            o = st["win"].pop(0)
            st["s1"] = st["s1"] - (o - st["K"])
            st["s2"] = st["s2"] - (o - st["K"]) * (o - st["K"])
        st["win"].append(r)
        if st["K"] is None:
            st["K"] = r
        st["s1"] = (r - st["K"]) + st["s1"]
        st["s2"] = (r - st["K"]) * (r - st["K"]) + st["s2"]
        st["pushes"] += 1
        if st["pushes"] == n:
            s = 0.0
            for v in st["win"]:
                s = s + v
            st["K"] = s / float(len(st["win"]))
            st["s1"] = st["s2"] = 0.0
            for v in st["win"]:
                st["s1"] = (v - st["K"]) + st["s1"]
                st["s2"] = (v - st["K"]) * (v - st["K"]) + st["s2"]
            st["pushes"] = 0
        if len(st["win"]) < n:
            return None
        N = float(n)
        m = st["s1"] / N
        mean = st["K"] + m
        var = max(fma(N, -(m * m), st["s2"]) / (N + (-1.0)), 0.0)
        D = mean + mult * math.sqrt(var)
        if st["dir"] == 0:
            st["dir"], st["ext"], st["stop"] = 1.0, h, h - D
        else:
            before = st["dir"]
            st["ext"] = max(st["ext"], h) if before > 0 else min(st["ext"], l)
            trail(st, c, st["ext"] - D, st["ext"] + D, h - D, l + D)
            if st["dir"] != before:
                st["ext"] = h if st["dir"] > 0 else l
        return (st["stop"], {"value": st["stop"], "direction": st["dir"]})
    return candle_kind(step)


def elder_safe_zone(n, mult):
    """Both penetration windows are ResummedSums (the ones that are never
    re-summed would keep a lost rounding for good); each average divides by
    the number of positive entries, 0 when there are none."""
    downs, ups = ResummedSum(n), ResummedSum(n)
    st = {"prev": None, "dir": 0.0, "stop": 0.0}

    def avg(w):
        cnt = sum(1 for x in w.win if x > 0)
        return w.value() / float(cnt) if cnt > 0 else 0.0

    def step(bar):
        _, h, l, c, _ = bar
        if st["prev"] is None:
            st["prev"] = (h, l)
            return None
        ph, pl = st["prev"]
        st["prev"] = (h, l)
        downs.push(max(pl - l, 0.0))
        ups.push(max(h - ph, 0.0))
        if not downs.full():
            return None
        lo = l - avg(downs) * mult
        hi = avg(ups) * mult + h
        if st["dir"] == 0:
            st["dir"], st["stop"] = 1.0, lo
        else:
            trail(st, c, lo, hi, lo, hi)
        return (st["stop"], {"value": st["stop"], "direction": st["dir"]})
    return candle_kind(step)


# --- percentage, brick, step and time stops ---------------------------------


def percentage_trailing_stop(p):
    st = {"stop": None, "long": True}

    def step(c):
        d = (abs(c) * p) / 100.0
        if st["stop"] is None:
            st["stop"] = c - d
        elif st["long"]:
            if st["stop"] > c:
                st["long"], st["stop"] = False, c + d
            else:
                st["stop"] = max(st["stop"], c - d)
        else:
            if c > st["stop"]:
                st["long"], st["stop"] = True, c - d
            else:
                st["stop"] = min(st["stop"], c + d)
        return st["stop"]
    return close_kind(step)


def step_trailing_stop(s):
    st = {"stop": None, "long": True}

    def L(c):
        return math.floor((c - s) / s) * s

    def U(c):
        return math.ceil((c + s) / s) * s

    def step(c):
        if st["stop"] is None:
            st["stop"] = float(L(c))
        elif st["long"]:
            if st["stop"] > c:
                st["long"], st["stop"] = False, float(U(c))
            else:
                st["stop"] = max(st["stop"], float(L(c)))
        else:
            if c > st["stop"]:
                st["long"], st["stop"] = True, float(L(c))
            else:
                st["stop"] = min(st["stop"], float(U(c)))
        return st["stop"]
    return close_kind(step)


def renko_trailing_stop(b):
    st = {"anchor": None, "up": True}

    def step(c):
        if st["anchor"] is None:
            st["anchor"] = c
            return c - b
        if st["up"]:
            if st["anchor"] - b > c:
                st["up"], st["anchor"] = False, c
                return c + b
            k = math.floor((c - st["anchor"]) / b)
            if k >= 1:
                st["anchor"] = st["anchor"] + float(k) * b
            return st["anchor"] - b
        if c > st["anchor"] + b:
            st["up"], st["anchor"] = True, c
            return c - b
        k = math.floor((st["anchor"] - c) / b)
        if k >= 1:
            st["anchor"] = st["anchor"] - float(k) * b
        return st["anchor"] + b
    return close_kind(step)


def nrtr(p):
    k = p / 100.0
    st = {"dir": 0.0, "ext": 0.0}

    def step(bar):
        c = bar[3]
        if st["dir"] == 0:
            st["dir"], st["ext"], v = 1.0, c, (1.0 - k) * c
        elif st["dir"] > 0:
            st["ext"] = max(st["ext"], c)
            stop = (1.0 - k) * st["ext"]
            if stop > c:
                st["dir"], st["ext"], v = -1.0, c, (1.0 + k) * c
            else:
                v = stop
        else:
            st["ext"] = min(st["ext"], c)
            stop = (1.0 + k) * st["ext"]
            if c > stop:
                st["dir"], st["ext"], v = 1.0, c, (1.0 - k) * c
            else:
                v = stop
        return (v, {"value": v, "direction": st["dir"]})
    return candle_kind(step)


# --- series ------------------------------------------------------------------

W = walk(40, 20261214)
T = trend(45, 9001)

# Flat candles: a downside penetration of 1e16, then penetrations of 1, then a
# jump. 1e16 + 1 rounds to 1e16, so once the outlier has left, a penetration sum
# that is only ever added to and subtracted from has lost a one for good.
OUTLIER = [(x, x, x, x, 0) for x in (1e16, 0.0, -1.0, -2.0, -3.0, 10.0)]

# Short series worked by hand in the vector file; the script only supplies
# the digits of the last place.
SAR = [(9.5, 10, 9, 9.5, 0), (9.5, 11, 9.5, 10.5, 0), (10.5, 12, 10.5, 11.5, 0), (11.5, 11.5, 9, 9.5, 0),
       (9.5, 11, 8.5, 9, 0), (9, 12, 9, 11.5, 0)]
CASES = {
    "psar-hand": (SAR, psar(0.02, 0.02, 0.2), []),
    "sar-ext-hand": (SAR, sar_ext(0.0, 0.0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2), []),
    "sar-ext-offset-hand": (SAR, sar_ext(10.0, 0.1, 0.02, 0.02, 0.2, 0.05, 0.05, 0.1), []),
    # name: (series, kind runner, output names)
    "elder-outlier": (OUTLIER, elder_safe_zone(2, 1.0), ["value", "direction"]),
    "psar": (T, psar(0.02, 0.02, 0.2), []),
    "sar-ext": (T, sar_ext(0.0, 0.01, 0.02, 0.02, 0.2, 0.03, 0.03, 0.3), []),
    "sar-ext-short-start": (T, sar_ext(-120.0, 0.0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2), []),
    "super-trend": (T, super_trend(5, 1.5), ["value", "direction"]),
    "atr-trailing-stop": (T, atr_trailing_stop(5, 1.5), []),
    "atr-ratchet": (T, atr_ratchet(5, 2.0, 0.25), ["value", "direction"]),
    "volty-stop": (T, volty_stop(5, 1.5), []),
    "yoyo-exit": (T, yoyo_exit(5, 1.5), []),
    "donchian-stop": (W, donchian_stop(4), ["stop_long", "stop_short"]),
    "hi-lo-activator": (T, hi_lo_activator(3), []),
    "modified-ma-stop": (T, modified_ma_stop(4), ["value", "direction"]),
    "chandelier-exit": (T, chandelier_exit(5, 2.0), ["long_stop", "short_stop"]),
    "chande-kroll-stop": (T, chande_kroll_stop(4, 1.5, 3), ["stop_long", "stop_short"]),
    "kase-dev-stop": (T, kase_dev_stop(4, 1.0), ["value", "direction"]),
    "elder-safe-zone": (T, elder_safe_zone(4, 2.0), ["value", "direction"]),
    "percentage-trailing-stop": (T, percentage_trailing_stop(2.0), []),
    "step-trailing-stop": (T, step_trailing_stop(2.5), []),
    "renko-trailing-stop": (T, renko_trailing_stop(1.5), []),
    "nrtr": (T, nrtr(3.0), ["value", "direction"]),
}


def main(names):
    for name in names or CASES:
        series, run, outs = CASES[name]
        print("# " + name)
        for line in bars_lines(series):
            print(line)
        for line in value_lines(run(series), outs):
            print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
