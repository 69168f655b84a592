#!/usr/bin/env python3
"""Expected values for tests/vectors/derivatives.vec.

Each function restates one kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own) and the platform's sqrt. A step without a
derivatives tick (None) gives nothing and changes nothing; the candle is never
read. It is written from the kinds' rules alone and shares no code with the
library (only the helpers of expected_common.py).

Run: python3 derivatives_expected.py [case-name ...]; it prints each case's
bars, `deriv`, `value` and `out` lines, to paste under the case of the same
name.
"""
import math
import sys

from expected_common import drawer, fmt, value_lines

FIELDS = ("funding_rate", "mark_price", "index_price", "futures_price", "open_interest", "long_size",
          "short_size", "taker_buy_volume", "taker_sell_volume", "long_liquidation", "short_liquidation")


def tick(*values):
    assert len(values) == len(FIELDS)
    return dict(zip(FIELDS, (float(v) for v in values)))


def per_tick(step):
    """Runs step(tick) on the steps that carry a tick; the others give None."""
    def run(ticks):
        return [None if t is None else step(t) for t in ticks]
    return run


def formula(f):
    return per_tick(lambda t: (f(t), {}))


# --- the stateless kinds --------------------------------------------------------

def funding_rate(t):
    return t["funding_rate"]


def mark_premium(t):
    return (t["mark_price"] - t["index_price"]) / t["index_price"]


def term_structure_basis(t):
    return (t["futures_price"] - t["index_price"]) / t["index_price"]


def calendar_spread(t):
    return (t["futures_price"] - t["mark_price"]) / t["mark_price"]


def long_short_ratio(t):
    return 0.0 if t["short_size"] == 0 else t["long_size"] / t["short_size"]


def taker_buy_sell_ratio(t):
    return 0.0 if t["taker_sell_volume"] == 0 else t["taker_buy_volume"] / t["taker_sell_volume"]


def oi_to_volume_ratio(t):
    den = t["taker_sell_volume"] + t["taker_buy_volume"]
    return t["open_interest"] / den if den > 0 else 0.0


def estimated_leverage_ratio(t):
    den = t["short_size"] + t["long_size"]
    return t["open_interest"] / den if den > 0 else 0.0


def funding_implied_apr(intervals):
    return formula(lambda t: t["funding_rate"] * intervals)


# --- the kinds that remember ------------------------------------------------------

def open_interest_delta():
    st = {"prev": None}

    def step(t):
        prev, st["prev"] = st["prev"], t["open_interest"]
        return None if prev is None else (t["open_interest"] - prev, {})

    return per_tick(step)


def oi_weighted():
    st = {"weighted": 0.0, "interest": 0.0}

    def step(t):
        st["weighted"] = st["weighted"] + t["open_interest"] * t["mark_price"]
        st["interest"] = st["interest"] + t["open_interest"]
        if st["interest"] == 0:
            return t["mark_price"], {}
        return st["weighted"] / st["interest"], {}

    return per_tick(step)


def liquidation_features():
    def step(t):
        l, s = t["long_liquidation"], t["short_liquidation"]
        total = l + s
        imbalance = 0.0 if total == 0 else (l - s) / total
        return l, {"long": l, "short": s, "net": l - s, "total": total, "imbalance": imbalance}

    return per_tick(step)


def open_interest_momentum(n):
    held = []

    def step(t):
        held.append(t["open_interest"])
        del held[:-(n + 1)]
        if len(held) < n + 1:
            return None
        o, c = held[0], held[-1]
        return (((c - o) * 100.0) / o if o > 0 else 0.0), {}

    return per_tick(step)


def oi_price_divergence(n):
    held = []

    def step(t):
        held.append((t["open_interest"], t["mark_price"]))
        del held[:-(n + 1)]
        if len(held) < n + 1:
            return None
        (o0, p0), (o1, p1) = held[0], held[-1]
        oi_change = 0.0 if o0 == 0 else (o1 - o0) / o0
        return oi_change - (p1 - p0) / p0, {}

    return per_tick(step)


def funding_rate_mean(n, append_first=True, zero_rule=True):
    """The kind's order: append, add, re-sum every n pushes over all that is
    held (the leaving rate included), then drop and subtract. The two flags
    give the variants a faulty port would compute (drop before append, as the
    shared running sum does; no exact zero for a window of zeros), so a case
    can be checked to tell them apart."""
    st = {"held": [], "sum": 0.0, "pushes": 0}

    def resum():
        s = -0.0
        for v in st["held"]:
            s = s + v
        st["sum"] = s
        st["pushes"] = 0

    def step(t):
        r = t["funding_rate"]
        held = st["held"]
        if append_first:
            held.append(r)
            st["sum"] = st["sum"] + r
            st["pushes"] += 1
            if st["pushes"] >= n:
                resum()
            if len(held) > n:
                st["sum"] = st["sum"] - held.pop(0)
        else:
            if len(held) == n:
                st["sum"] = st["sum"] - held.pop(0)
            held.append(r)
            st["sum"] = r + st["sum"]
            st["pushes"] += 1
            if st["pushes"] >= n:
                resum()
        if len(held) < n:
            return None
        s = st["sum"]
        if zero_rule and all(v == 0 for v in held) and s != 0:
            s = 0.0
        return s / float(n), {}

    return per_tick(step)


def funding_rate_z_score(n):
    """The moment window: shift K (the first rate), S1 and S2 about it, the
    oldest leaving first, an exact recentring on the window mean every n
    pushes; then z = (r - (K + S1/n)) / sqrt(S2/n - (S1/n)^2), 0 for a zero
    variance."""
    st = {"win": [], "K": None, "s1": 0.0, "s2": 0.0, "pushes": 0}

    def step(t):
        x = t["funding_rate"]
        win = st["win"]
        if len(win) == n:
            d = win.pop(0) - st["K"]
            st["s1"] = st["s1"] - d
            st["s2"] = st["s2"] - d * d
        win.append(x)
        if st["K"] is None:
            st["K"] = x
        d = x - st["K"]
        st["s1"] = d + st["s1"]
        st["s2"] = d * d + st["s2"]
        st["pushes"] += 1
        if st["pushes"] >= n:
            total = 0.0
            for v in win:
                total = total + v
            st["K"] = total / float(len(win))
            st["s1"] = st["s2"] = 0.0
            for v in win:
                dv = v - st["K"]
                st["s1"] = dv + st["s1"]
                st["s2"] = dv * dv + st["s2"]
            st["pushes"] = 0
        if len(win) < n:
            return None
        m1 = st["s1"] / float(n)
        var = st["s2"] / float(n) - m1 * m1
        if not var >= 0:
            var = 0.0
        if var == 0:
            return 0.0, {}
        return (x - (st["K"] + m1)) / math.sqrt(var), {}

    return per_tick(step)


# --- the series ---------------------------------------------------------------------

def market(count, seed):
    """A reproducible run of ticks on round grids: funding in steps of 1e-5,
    prices on a quarter grid around 100, open interest in thousands, sizes,
    taker volumes and liquidations in whole units."""
    draw = drawer(seed)
    ticks = []
    index = 100.0
    oi = 50000.0
    for _ in range(count):
        index = index + (draw(9) - 4) * 0.25
        oi = oi + (draw(11) - 5) * 1000.0
        ticks.append(tick("%de-5" % (draw(61) - 30), index + (draw(5) - 2) * 0.25, index,
                          index + draw(8) * 0.25, oi, 100 + draw(400), 100 + draw(400), draw(300),
                          draw(300), draw(5) * draw(20), draw(5) * draw(20)))
    return ticks


def with_fields(t, **changes):
    out = dict(t)
    out.update({k: float(v) for k, v in changes.items()})
    return out


def main_series():
    """Twenty steps: ticks whose open interest, short size, taker sell volume,
    both taker volumes, both sizes and both liquidations are 0 somewhere, and
    two steps without a tick."""
    ts = market(18, 20240601)
    ts[4] = with_fields(ts[4], open_interest=0)
    ts[6] = with_fields(ts[6], short_size=0, taker_sell_volume=0)
    ts[9] = with_fields(ts[9], taker_buy_volume=0, taker_sell_volume=0, long_liquidation=0, short_liquidation=0)
    ts[12] = with_fields(ts[12], long_size=0, short_size=0)
    return ts[:3] + [None] + ts[3:11] + [None] + ts[11:]


MAIN = main_series()
# The candle of the sixth step has its high below its low: the candle kinds
# refuse it, these kinds do not look at it.
REFUSED_CANDLE = 5

# Funding rates that tell the kind's running sum from a drop-first one, and a
# window of zeros after them that only the exact zero reads as 0.
MEAN_RATES = [-0.00004, -0.00026, -0.00015, -0.00025, 0.00005, 0.0, 0.0, 0.0, 0.0]
ZERO_OI = [tick(0.0001, 100, 100, 100, 0, 1, 1, 1, 1, 0, 0), tick(0.0001, 101, 100, 100, 0, 1, 1, 1, 1, 0, 0),
           tick(0.0001, 102, 100, 100, 2000, 1, 1, 1, 1, 0, 0), tick(0.0001, 98, 100, 100, 1000, 1, 1, 1, 1, 0, 0)]


def rates_only(rates):
    return [tick(r, 100, 100, 100, 1000, 1, 1, 1, 1, 0, 0) for r in rates]


CASES = {
    "funding-rate": (formula(funding_rate), MAIN, []),
    "funding-implied-apr": (funding_implied_apr(1095.0), MAIN, []),
    "funding-rate-mean": (funding_rate_mean(3), MAIN, []),
    "funding-rate-mean-order": (funding_rate_mean(3), rates_only(MEAN_RATES), []),
    "funding-rate-z-score": (funding_rate_z_score(3), MAIN, []),
    "funding-rate-z-score-flat": (funding_rate_z_score(4), rates_only([0.001, -0.00048828125, -0.00048828125,
                                                                       -0.00048828125, -0.00048828125,
                                                                       -0.00048828125, -0.00048828125]), []),
    "funding-basis": (formula(mark_premium), MAIN, []),
    "perpetual-premium-index": (formula(mark_premium), MAIN, []),
    "term-structure-basis": (formula(term_structure_basis), MAIN, []),
    "calendar-spread": (formula(calendar_spread), MAIN, []),
    "open-interest-delta": (open_interest_delta(), MAIN, []),
    "open-interest-momentum": (open_interest_momentum(2), MAIN, []),
    "open-interest-momentum-1": (open_interest_momentum(1), ZERO_OI, []),
    "oi-price-divergence": (oi_price_divergence(2), MAIN, []),
    "oi-weighted": (oi_weighted(), MAIN, []),
    "oi-weighted-zero": (oi_weighted(), ZERO_OI, []),
    "oi-to-volume-ratio": (formula(oi_to_volume_ratio), MAIN, []),
    "long-short-ratio": (formula(long_short_ratio), MAIN, []),
    "taker-buy-sell-ratio": (formula(taker_buy_sell_ratio), MAIN, []),
    "estimated-leverage-ratio": (formula(estimated_leverage_ratio), MAIN, []),
    "liquidation-features": (liquidation_features(), MAIN, ["long", "short", "net", "total", "imbalance"]),
}


def check_order_case():
    """The order case must tell the kind's sum from the two faulty variants."""
    ticks = rates_only(MEAN_RATES)
    want = funding_rate_mean(3)(ticks)
    for variant in (funding_rate_mean(3, append_first=False), funding_rate_mean(3, zero_rule=False)):
        got = variant(ticks)
        assert any(a != b or (a and b and math.copysign(1, a[0]) != math.copysign(1, b[0]))
                   for a, b in zip(want, got)), "the order case does not tell the variants apart"


def show(name):
    run, ticks, outs = CASES[name]
    results = run(ticks)
    print("# " + name)
    bars = ["100 100 100 100 0"] * len(ticks)
    if ticks is MAIN:
        bars[REFUSED_CANDLE] = "99 98 99.5 99 100"
    for i in range(0, len(bars), 6):
        print("  bars " + ", ".join(bars[i:i + 6]))
    for i in range(0, len(ticks), 4):
        chunk = ticks[i:i + 4]
        print("  deriv " + ", ".join("-" if t is None else " ".join(fmt(t[f]) for f in FIELDS) for t in chunk))
    print("\n".join(value_lines(results, outs)))


if __name__ == "__main__":
    check_order_case()
    for case in sys.argv[1:] or list(CASES):
        show(case)
