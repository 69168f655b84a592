#!/usr/bin/env python3
"""Expected values for tests/vectors/risk.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own), fma done exactly through fractions, and the
platform's sqrt. The closes are taken unchanged as period returns or as
equity levels. It is written from the kinds' rules alone and shares no code
with the library (only the helpers of expected_common.py).

Run: python3 risk_expected.py [case-name ...]; it prints each case's closes
and `value` line, to paste under the case of the same name.
"""
import math
import sys

from expected_common import INF, Moments, ResummedSum, finite, fmt, quantile


def returns_kind(step):
    """Runs step(x) on every finite close; a close that is not finite gives None
    and is not seen."""

    def run(closes):
        return [step(x) if finite(x) else None for x in closes]

    return run


def over_window(n, value):
    """A kind that only needs its window: None until n returns are held."""
    win = []

    def step(x):
        win[:] = (win + [x])[-n:]
        return value(win) if len(win) == n else None

    return returns_kind(step)


# --- return-distribution ratios ----------------------------------------------


def sharpe(n, rf):
    mom = Moments(n)

    def step(x):
        mom.push(x)
        if not mom.full():
            return None
        mean, v = mom.mean(), mom.sample_variance()
        return 0.0 if v == 0 else (mean - rf) / math.sqrt(v)

    return returns_kind(step)


def m2(n, rf, bsd):
    mom = Moments(n)

    def step(x):
        mom.push(x)
        if not mom.full():
            return None
        mean, v = mom.mean(), mom.sample_variance()
        return 0.0 if v == 0 else ((mean - rf) / math.sqrt(v)) * bsd + rf

    return returns_kind(step)


def sortino(n, t):
    rs = ResummedSum(n)

    def step(x):
        rs.push(x)
        if not rs.full():
            return None
        d_sum = 0.0
        for r in rs.win:
            d = r - t
            if d < 0:
                d_sum = d * d + d_sum
        d_sum = d_sum / float(n)
        return 0.0 if d_sum == 0 else (rs.value() / float(n) - t) / math.sqrt(d_sum)

    return returns_kind(step)


def upside_potential(n, mar, zero_rule=True):
    win = []
    state = {"u": 0.0, "d": 0.0}

    def up(x):
        return max(x - mar, 0.0)

    def down(x):
        return min(x - mar, 0.0) ** 2

    def step(x):
        if len(win) == n:
            o = win.pop(0)
            state["u"] = state["u"] - up(o)
            state["d"] = state["d"] - down(o)
        win.append(x)
        state["u"] = up(x) + state["u"]
        state["d"] = down(x) + state["d"]
        if len(win) < n:
            return None
        u, d = state["u"], state["d"]
        if zero_rule:
            u = 0.0 if all(up(v) == 0 for v in win) else u
            d = 0.0 if all(down(v) == 0 for v in win) else d
        dn = d / float(n)
        return (u / float(n)) / math.sqrt(dn) if dn > 0 else 0.0

    return returns_kind(step)


def gains_losses(win, tau=0.0):
    g = l = 0.0
    w = c = 0
    for x in win:
        d = x - tau
        if d > 0:
            g, w = g + d, w + 1
        elif d < 0:
            l, c = l + -d, c + 1
    return g, w, l, c


def omega(n, tau):
    def value(win):
        g, _, l, _ = gains_losses(win, tau)
        if l != 0:
            return g / l
        return 1.0 if g == 0 else INF

    return over_window(n, value)


def profit_factor(n):
    return omega(n, 0.0)


def gain_loss(n):
    def value(win):
        g, w, l, c = gains_losses(win)
        if c == 0:
            return 1.0 if w == 0 else INF
        return (0.0 if w == 0 else g / w) / (l / c)

    return over_window(n, value)


def kelly(n):
    def value(win):
        g, w, l, c = gains_losses(win)
        p = w / float(n)
        if c == 0:
            return p
        if w == 0:
            return -1.0
        r = (g / w) / (l / c)
        return p - (1 - p) / r

    return over_window(n, value)


def win_rate(n):
    return over_window(n, lambda win: sum(1 for x in win if x > 0) / float(n))


def expectancy(n):
    win = []
    st = {"s": 0.0, "l": 0.0, "c": 0}

    def step(x):
        if len(win) == n:
            o = win.pop(0)
            st["s"] = st["s"] - o
            if o < 0:
                st["l"] = o + st["l"]
                st["c"] -= 1
        win.append(x)
        st["s"] = st["s"] + x
        if x < 0:
            st["l"] = st["l"] - x
            st["c"] += 1
        if len(win) < n:
            return None
        if st["c"] == 0:
            return 0.0
        return (st["s"] / float(n)) / (st["l"] / st["c"])

    return returns_kind(step)


def gain_to_pain(n, zero_rule=True):
    win = []
    st = {"s": 0.0, "p": 0.0}

    def step(x):
        if len(win) == n:
            o = win.pop(0)
            st["s"] = st["s"] - o
            if o < 0:
                st["p"] = o + st["p"]
        win.append(x)
        st["s"] = st["s"] + x
        if x < 0:
            st["p"] = st["p"] - x
        if len(win) < n:
            return None
        s, p = st["s"], st["p"]
        if zero_rule:
            s = 0.0 if all(v == 0 for v in win) else s
            p = 0.0 if all(v >= 0 for v in win) else p
        return s / p if p > 0 else 0.0

    return returns_kind(step)


# --- tail risk ----------------------------------------------------------------


def value_at_risk(n, c):
    def value(win):
        q = sorted(win)
        h = float(n - 1) * (1 - c)
        lo, hi = math.floor(h), math.ceil(h)
        t = q[lo] if lo == hi else (q[hi] - q[lo]) * (h - lo) + q[lo]
        return max(-t, 0.0)

    return over_window(n, value)


def cvar_count(n, c, mended=True):
    product = n * (1 - c)
    k = math.floor(product)
    if mended and abs(product - round(product)) <= 1e-9:
        k = round(product)
    return max(k, 1)


def conditional_value_at_risk(n, c, mended=True):
    k = cvar_count(n, c, mended)

    def value(win):
        q = sorted(win)
        s = -0.0
        for v in q[:k]:
            s = s + v
        return max((-s) / k, 0.0)

    return over_window(n, value)


def tail_ratio(n):
    def value(win):
        q = sorted(win)
        q05 = quantile(q, 0.05)
        return 0.0 if q05 == 0 else quantile(q, 0.95) / abs(q05)

    return over_window(n, value)


def common_sense(n):
    def value(win):
        g = l = 0.0
        for x in win:
            g = g + max(x, 0.0)
            l = l + max(-x, 0.0)
        if l <= 0:
            return 0.0
        q = sorted(win)
        q05 = quantile(q, 0.05)
        if q05 == 0:
            return 0.0
        return (quantile(q, 0.95) / abs(q05)) * (g / l)

    return over_window(n, value)


# --- drawdowns ----------------------------------------------------------------


def level_drawdowns(win):
    """The drawdown of each level from the running peak (from -inf), or None
    where the peak is not above 0."""
    peak = -INF
    out = []
    for v in win:
        if v > peak:
            peak = v
        out.append((peak - v) / peak if peak > 0 else None)
    return out


def max_drawdown(n):
    def value(win):
        best = 0.0
        for d in level_drawdowns(win):
            if d is not None and d > best:
                best = d
        return best

    return over_window(n, value)


def pain_index(n):
    def value(win):
        s = 0.0
        for d in level_drawdowns(win):
            if d is not None:
                s = d + s
        return s / float(n)

    return over_window(n, value)


def average_drawdown(n):
    def value(win):
        peak = -INF
        episode = None  # [episode peak, trough, depth]
        s, count = 0.0, 0
        for v in win:
            if v >= peak:
                peak = v
                if episode is not None and episode[0] > 0:
                    s, count = episode[2] + s, count + 1
                episode = None
            elif episode is None:
                episode = [peak, v, (peak - v) / peak if peak != 0 else math.nan]
            elif v < episode[1]:
                episode[1] = v
                episode[2] = (episode[0] - v) / episode[0]
        if episode is not None and episode[0] > 0:
            s, count = s + episode[2], count + 1
        return 0.0 if count == 0 else s / count

    return over_window(n, value)


def ulcer(n):
    closes = []
    squares = ResummedSum(n)

    def step(x):
        closes.append(x)
        if len(closes) < n:
            return None
        m = max(closes[-n:])
        pct = ((x - m) * 100) / m if m != 0 else 0.0
        squares.push(0.0 if m == 0 else pct * pct)
        if not squares.full():
            return None
        return math.sqrt(squares.value() / float(n))

    return returns_kind(step)


def recovery_factor():
    st = {"first": None, "peak": -INF, "dd": 0.0}

    def step(v):
        if st["first"] is None:
            st["first"] = v
            st["peak"] = v
        else:
            if v > st["peak"]:
                st["peak"] = v
            if st["peak"] > 0:
                d = (st["peak"] - v) / st["peak"]
                if d > st["dd"]:
                    st["dd"] = d
        if st["first"] == 0:
            return None
        if st["dd"] == 0:
            return 0.0
        return (v / st["first"] - 1) / st["dd"]

    return returns_kind(step)


def equity_curve(win):
    """(r, p, e) for each return, oldest first."""
    e = p = 1.0
    out = []
    for r in win:
        e = e * (r + 1)
        if e > p:
            p = e
        out.append((r, p, e))
    return out


def martin(n):
    def value(win):
        t = s = 0.0
        for r, p, e in equity_curve(win):
            t = t + r
            d = ((p - e) * 100) / p
            s = s + d * d
        u = s / float(n)
        return (t / float(n)) / math.sqrt(u) if u > 0 else 0.0

    return over_window(n, value)


def calmar(n):
    rs = ResummedSum(n)

    def step(x):
        rs.push(x)
        if not rs.full():
            return None
        d = 0.0
        for _, p, e in equity_curve(rs.win):
            d = max(d, (p - e) / p)
        return (rs.value() / float(n)) / d if d != 0 else 0.0

    return returns_kind(step)


def sterling(n):
    def value(win):
        t = a = 0.0
        for r, p, e in equity_curve(win):
            t = t + r
            a = a + (p - e) / p
        mean_dd = a / float(n)
        return (t / float(n)) / mean_dd if mean_dd > 0 else 0.0

    return over_window(n, value)


def burke(n):
    def value(win):
        t = s = 0.0
        for r, p, e in equity_curve(win):
            t = t + r
            s = s + ((p - e) / p) ** 2
        return (t / float(n)) / math.sqrt(s) if s > 0 else 0.0

    return over_window(n, value)


def k_ratio(n, mended=True):
    def value(win):
        if mended and all(r == win[0] for r in win):
            return 0.0
        cum, c = [], 0.0
        for r in win:
            c = c + r
            cum.append(c)
        sc = 0.0
        for c in cum:
            sc = sc + c
        nf = float(n)
        xbar = (1 + nf) * 0.5
        cbar = sc / nf
        sxy = sxx = 0.0
        for k, c in enumerate(cum, 1):
            sxy = sxy + (c - cbar) * (k - xbar)
            sxx = sxx + (k - xbar) * (k - xbar)
        b = sxy / sxx
        a = cbar - xbar * b
        sse = 0.0
        for k, c in enumerate(cum, 1):
            res = c - (k * b + a)
            sse = sse + res * res
        if sse <= 0:
            return 0.0
        return b / math.sqrt((sse / (nf - 2)) / sxx)

    return over_window(n, value)


# --- the series -----------------------------------------------------------------

NAN = math.nan
# Fourteen period returns with a refused (NaN) close after the sixth.
def long_returns(count):
    """Returns on a grid of 0.0001 whose left and right reaches swell and shrink
    over 300 and 420 steps, so that both tails of a long window keep moving,
    with ties throughout; drawn from a 64-bit LCG, so the list is the same
    everywhere."""
    out, state = [], 12345
    for i in range(count):
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        down = 20 + abs(i % 300 - 150)
        up = 20 + abs(i % 420 - 210)
        out.append((state >> 11) * (down + up + 1) // 2**53 - down)
    return [k / 10000 for k in out]


RETURNS = [0.012, -0.008, 0.004, 0.021, -0.015, -0.003, NAN, 0.009, 0.0, -0.011, 0.017, 0.006,
           -0.022, 0.013, 0.002]
# Fourteen equity levels with a refused (NaN) close after the fifth.
LEVELS = [100.0, 102.5, 101.0, 98.25, 99.5, NAN, 103.0, 104.75, 102.0, 97.5, 99.0, 105.25, 104.0,
          106.5, 103.25]
# Twenty returns, two of them clearly the worst.
TWENTY = [0.01, -0.04, 0.02, 0.005, -0.01, 0.015, 0.0, -0.005, 0.03, 0.01,
          -0.03, 0.02, 0.01, -0.015, 0.025, 0.005, -0.02, 0.01, 0.015, -0.01]

CASES = {
    "sharpe": (sharpe(5, 0.001), RETURNS),
    "m2": (m2(5, 0.001, 0.02), RETURNS),
    "sortino": (sortino(5, 0.001), RETURNS),
    "sortino-hand": (sortino(4, 0.0), [0.02, -0.01, 0.03, -0.02]),
    "upside-potential": (upside_potential(5, 0.002), RETURNS),
    "upside-residue": (upside_potential(3, 0.0), [-0.058, -0.002, -0.022, 0.05, 0.05, 0.05]),
    "upside-residue-unmended": (upside_potential(3, 0.0, zero_rule=False),
                                [-0.058, -0.002, -0.022, 0.05, 0.05, 0.05]),
    "omega": (omega(5, 0.002), RETURNS),
    "profit-factor": (profit_factor(5), RETURNS),
    "gain-loss": (gain_loss(5), RETURNS),
    "kelly": (kelly(5), RETURNS),
    "kelly-hand": (kelly(4), [2, -1, 4, -3]),
    "win-rate": (win_rate(5), RETURNS),
    "expectancy": (expectancy(5), RETURNS),
    "gain-to-pain": (gain_to_pain(5), RETURNS),
    "gain-to-pain-residue": (gain_to_pain(3), [-0.1, -0.2, -0.3, 0.05, 0.05, 0.05]),
    "gain-to-pain-residue-unmended": (gain_to_pain(3, zero_rule=False), [-0.1, -0.2, -0.3, 0.05, 0.05, 0.05]),
    "value-at-risk": (value_at_risk(10, 0.9), RETURNS),
    "value-at-risk-hand": (value_at_risk(5, 0.8), [-0.05, -0.02, 0.01, 0.03, 0.04]),
    "cvar": (conditional_value_at_risk(10, 0.75), RETURNS),
    "cvar-twenty": (conditional_value_at_risk(20, 0.9), TWENTY),
    "cvar-twenty-unmended": (conditional_value_at_risk(20, 0.9, mended=False), TWENTY),
    "tail-ratio": (tail_ratio(10), RETURNS),
    "tail-ratio-long": (tail_ratio(1000), long_returns(1150)),
    "common-sense": (common_sense(10), RETURNS),
    "common-sense-gaps": (common_sense(4), [0.01, 0.02, 0.03, 0.01, 0.02, -0.01, 0.03, 0.02, 0.01, 0.04, 0.05,
                                            0.02, -0.03, -0.01, 0.02, 0.01, 0.03, 0.02, 0.04, -0.02, 0.01]),
    "max-drawdown": (max_drawdown(5), LEVELS),
    "pain-index": (pain_index(5), LEVELS),
    "pain-index-hand": (pain_index(4), [100, 120, 90, 110]),
    "average-drawdown": (average_drawdown(5), LEVELS),
    "average-drawdown-hand": (average_drawdown(6), [100, 90, 100, 80, 85, 120]),
    "ulcer": (ulcer(4), LEVELS),
    "ulcer-hand": (ulcer(2), [100, 90, 99]),
    "recovery-factor": (recovery_factor(), LEVELS),
    "recovery-factor-hand": (recovery_factor(), [100, 80, 120]),
    "martin": (martin(5), RETURNS),
    "calmar": (calmar(5), RETURNS),
    "sterling": (sterling(5), RETURNS),
    "burke": (burke(5), RETURNS),
    "compounding-hand": (None, [0.1, -0.05]),
    "k-ratio": (k_ratio(5), RETURNS),
    "k-ratio-hand": (k_ratio(3), [0.01, 0.02, 0.01]),
    "k-ratio-constant-unmended": (k_ratio(3, mended=False), [0.01, 0.01, 0.01]),
}


def show(name):
    run, closes = CASES[name]
    print("# " + name)
    print("  close " + " ".join(fmt(float(x)) for x in closes))
    if run is None:  # the four compounding kinds over one window
        for label, kind in (("martin", martin), ("calmar", calmar), ("sterling", sterling), ("burke", burke)):
            print("  %s value %s" % (label, " ".join(fmt(v) for v in kind(2)(closes))))
        return
    print("  value " + " ".join(fmt(v) for v in run(closes)))


if __name__ == "__main__":
    for case in sys.argv[1:] or list(CASES):
        show(case)
