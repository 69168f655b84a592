#!/usr/bin/env python3
"""Expected values for tests/vectors/microstructure.vec.

Each function restates one kind's rules trade by trade (or book by book), in
the order of operations the kind states, with plain Python floats (IEEE
doubles, each operation rounded on its own) and the platform's sqrt, log and
fmod. A step without the kind's input gives nothing and changes nothing; the
candle is read only by the trade-against-quote kinds, for their mid when a
step has no book. It is written from the kinds' rules alone and shares no
code with the library (only the helpers of expected_common.py).

A step's trades are a list of (price, size, side) with side "buy" or "sell",
or None; a book is (bids, asks), each a list of (price, size) best first, or
None.

Run: python3 microstructure_expected.py [case-name ...]; it prints each case's
`close`, `book`, `trades` and `value` lines, to paste under the case of the
same name.
"""
import math
import sys

from expected_common import ResummedSum, drawer, fmt, midpoint

BUY, SELL = "buy", "sell"


def signed(t):
    return t[1] if t[2] == BUY else -t[1]


def sign(t):
    return 1.0 if t[2] == BUY else -1.0


def per_trade(take):
    """Runs take(trade) on each trade of the steps that have trades; the step's
    value is what its last trade produced."""
    def run(steps):
        out = []
        for trades in steps:
            if not trades:
                out.append(None)
                continue
            v = None
            for t in trades:
                v = take(t)
            out.append(v)
        return out
    return run


# --- trade flow ---------------------------------------------------------------

def signed_volume():
    return per_trade(signed)


def cumulative_volume_delta():
    st = {"total": 0.0}

    def take(t):
        st["total"] = st["total"] + signed(t)
        return st["total"]

    return per_trade(take)


def trade_imbalance(n):
    """Append (size, 0) or (0, size), then drop the oldest beyond n: the sums
    are (sum + x) - oldest and never re-summed; a side whose sizes in the
    window are all zero reads 0."""
    st = {"win": [], "b": 0.0, "s": 0.0}

    def take(t):
        pair = (t[1], 0.0) if t[2] == BUY else (0.0, t[1])
        st["win"].append(pair)
        st["b"] = st["b"] + pair[0]
        st["s"] = st["s"] + pair[1]
        if len(st["win"]) > n:
            o = st["win"].pop(0)
            st["b"] = st["b"] - o[0]
            st["s"] = st["s"] - o[1]
        if len(st["win"]) < n:
            return None
        b = 0.0 if all(p[0] == 0 for p in st["win"]) else st["b"]
        s = 0.0 if all(p[1] == 0 for p in st["win"]) else st["s"]
        return 0.0 if b + s <= 0 else (b - s) / (b + s)

    return per_trade(take)


def trade_sign_autocorrelation(n):
    win = []

    def take(t):
        win.append(sign(t))
        del win[:-n]
        if len(win) < n:
            return None
        s = 0.0
        for k in range(1, n):
            s = s + win[k - 1] * win[k]
        return s / float(n - 1)

    return per_trade(take)


def roll_measure(n):
    st = {"prev": None, "win": []}

    def take(t):
        if st["prev"] is None:
            st["prev"] = t[0]
            return None
        d = t[0] - st["prev"]
        st["prev"] = t[0]
        win = st["win"]
        win.append(d)
        del win[:-n]
        if len(win) < n:
            return None
        s = -0.0
        for x in win:
            s = s + x
        m = s / float(n)
        c = 0.0
        for k in range(1, n):
            c = c + (win[k] - m) * (win[k - 1] - m)
        c = c / float(n - 1)
        return 2.0 * math.sqrt(-c) if c < 0 else 0.0

    return per_trade(take)


def amihud_illiquidity(n):
    st = {"prev": None, "latest": None}
    sums = ResummedSum(n)

    def take(t):
        price, size = t[0], t[1]
        if size == 0:
            return st["latest"]
        if st["prev"] is None:
            st["prev"] = price
            return None
        r = math.log(price / st["prev"])
        st["prev"] = price
        term = abs(r) / (price * size) if price * size != 0 else math.inf
        if math.isfinite(term):
            sums.push(term)
        if not sums.full():
            return None
        st["latest"] = sums.value() / float(n)
        return st["latest"]

    return per_trade(take)


def pin(n):
    win = []

    def take(t):
        win.append(1 if t[2] == BUY else 0)
        del win[:-n]
        if len(win) < n:
            return None
        b = float(sum(win))
        return abs((b - n) + b) / float(n)

    return per_trade(take)


def vpin(v, n):
    st = {"buy": 0.0, "sell": 0.0, "filled": 0.0}
    sums = ResummedSum(n)

    def take(t):
        s = t[1]
        rem = v - st["filled"]
        if s > rem and (s - rem) / v > float(n):
            s = math.fmod(s - rem, v) + (rem + v * float(n))
        while s > 0:
            part = min(s, v - st["filled"])
            st["buy" if t[2] == BUY else "sell"] += part
            st["filled"] = st["filled"] + part
            if st["filled"] >= v:
                sums.push(abs(st["buy"] - st["sell"]))
                st["buy"] = st["sell"] = st["filled"] = 0.0
            s = s - part
        if not sums.full():
            return None
        return sums.value() / (float(n) * v)

    return per_trade(take)


# --- order books --------------------------------------------------------------

def per_book(f):
    def run(books):
        return [None if b is None else f(b) for b in books]
    return run


def imbalance(levels):
    def f(book):
        def depth(side):
            s = -0.0
            for p, q in side[:levels]:
                s = s + q
            return s
        b, a = depth(book[0]), depth(book[1])
        t = b + a
        return 0.0 if t <= 0 else (b - a) / t
    return per_book(f)


def quoted_spread():
    def f(book):
        pb, pa = book[0][0][0], book[1][0][0]
        return ((pa - pb) / midpoint(pb, pa)) * 10000.0
    return per_book(f)


def microprice():
    def f(book):
        (pb, qb), (pa, qa) = book[0][0], book[1][0]
        t = qb + qa
        return ((qb * pa) + (pb * qa)) / t if t > 0 else midpoint(pb, pa)
    return per_book(f)


def depth_slope():
    def side_slope(levels, mid, bid):
        sx = sy = sxy = sxx = 0.0
        cum = 0.0
        for p, q in levels:
            x = mid - p if bid else p - mid
            cum = cum + q
            sx, sy, sxy, sxx = sx + x, sy + cum, sxy + x * cum, sxx + x * x
        k = float(len(levels))
        den = k * sxx - sx * sx
        return 0.0 if den == 0 else (k * sxy - sx * sy) / den

    def f(book):
        if len(book[0]) < 2 or len(book[1]) < 2:
            return 0.0
        mid = midpoint(book[0][0][0], book[1][0][0])
        return midpoint(side_slope(book[0], mid, True), side_slope(book[1], mid, False))
    return per_book(f)


def order_flow_imbalance(n):
    st = {"prev": None}
    sums = ResummedSum(n)

    def f(book):
        (pb, qb), (pa, qa) = book[0][0], book[1][0]
        prev, st["prev"] = st["prev"], (pb, qb, pa, qa)
        if prev is None:
            return None
        pb0, qb0, pa0, qa0 = prev
        ind = lambda c: 1.0 if c else 0.0
        e = (qb * ind(pb >= pb0) - qb0 * ind(pb <= pb0)) - (qa * ind(pa <= pa0) - qa0 * ind(pa >= pa0))
        sums.push(e)
        return sums.value() if sums.full() else None
    return per_book(f)


# --- trades against the quote -------------------------------------------------

def tick_kind(take):
    """take(trade, mid) per trade on the steps with trades and a usable mid
    (the book's mid, else the close)."""
    def run(closes, books, steps):
        out = []
        for close, book, trades in zip(closes, books, steps):
            mid = midpoint(book[0][0][0], book[1][0][0]) if book else close
            if not trades or not (math.isfinite(mid) and mid > 0):
                out.append(None)
                continue
            v = None
            for t in trades:
                v = take(t, mid)
            out.append(v)
        return out
    return run


def effective_spread():
    return tick_kind(lambda t, mid: ((t[0] - mid) * (2.0 if t[2] == BUY else -2.0)) / mid * 10000.0)


def realized_spread(h):
    win = []

    def take(t, mid):
        win.append((sign(t), t[0], mid))
        if len(win) <= h:
            return None
        s0, p0, m0 = win.pop(0)
        return ((p0 - mid) * (s0 + s0)) / m0 * 10000.0

    return tick_kind(take)


def kyles_lambda(w):
    """The pair window restated: shift from the first pair, shifted sums with
    the oldest leaving first, an exact recentring on the window means every w
    pushes; cov / var_x over the full window."""
    st = {"prev": None, "win": [], "k": None, "s": [0.0] * 5, "pushes": 0}

    def add(x, y, sgn):
        kx, ky = st["k"]
        dx, dy = x - kx, y - ky
        s = st["s"]
        if sgn > 0:
            st["s"] = [s[0] + dx, s[1] + dy, s[2] + dx * dx, s[3] + dy * dy, s[4] + dx * dy]
        else:
            st["s"] = [s[0] - dx, s[1] - dy, s[2] - dx * dx, s[3] - dy * dy, s[4] - dx * dy]

    def take(t, mid):
        if st["prev"] is None:
            st["prev"] = mid
            return None
        x, y = signed(t), mid - st["prev"]
        st["prev"] = mid
        win = st["win"]
        if len(win) == w:
            add(*win.pop(0), -1)
        win.append((x, y))
        if st["k"] is None:
            st["k"] = (x, y)
        add(x, y, 1)
        st["pushes"] += 1
        if st["pushes"] >= w:
            tx = ty = 0.0
            for a, b in win:
                tx, ty = tx + a, ty + b
            st["k"] = (tx / float(len(win)), ty / float(len(win)))
            st["s"] = [0.0] * 5
            for a, b in win:
                add(a, b, 1)
            st["pushes"] = 0
        if len(win) < w:
            return None
        sx, sy, sxx, _, sxy = st["s"]
        ax, ay = sx / w, sy / w
        var_x = sxx / w - ax * ax
        if not var_x >= 0:
            var_x = 0.0
        cov = sxy / w - ay * ax
        return 0.0 if var_x == 0 else cov / var_x

    return tick_kind(take)


# --- the series ---------------------------------------------------------------

def trade_steps(count, seed, empty_every=7):
    """Steps of one to four trades at prices on a 0.25 grid near 100 and sizes
    on a 0.5 grid (a zero size now and then); every `empty_every`-th step has
    none."""
    draw = drawer(seed)
    steps = []
    price = 100.0
    for i in range(count):
        if empty_every and i % empty_every == empty_every - 1:
            steps.append(None)
            continue
        trades = []
        for _ in range(1 + draw(4)):
            price = price + (draw(5) - 2) * 0.25
            size = 0.0 if draw(9) == 0 else 0.5 * (1 + draw(12))
            trades.append((price, size, BUY if draw(2) else SELL))
        steps.append(trades)
    return steps


def book_steps(count, seed, empty_every=6):
    """Books of one to four levels a side on a 0.25 grid around a drifting mid,
    sizes on a 0.5 grid (zeros included); every `empty_every`-th step has none."""
    draw = drawer(seed)
    books = []
    mid = 100.0
    for i in range(count):
        if empty_every and i % empty_every == empty_every - 1:
            books.append(None)
            continue
        mid = mid + (draw(5) - 2) * 0.25
        bid = mid - 0.25 * (1 + draw(2))
        ask = mid + 0.25 * (1 + draw(2))
        bids = [(bid - 0.25 * k - 0.25 * draw(2) * (k > 0), 0.5 * draw(10)) for k in range(1 + draw(4))]
        asks = [(ask + 0.25 * k + 0.25 * draw(2) * (k > 0), 0.5 * draw(10)) for k in range(1 + draw(4))]
        books.append((dedupe(bids, -1), dedupe(asks, 1)))
    return books


def dedupe(levels, direction):
    """Keeps the levels strictly moving away from the best price."""
    out = [levels[0]]
    for p, q in levels[1:]:
        if (p - out[-1][0]) * direction > 0:
            out.append((p, q))
    return out


def tick_steps(count, seed):
    """Books at every step (the engine asks for both inputs) and trades near
    their mid; every fifth step has no trades."""
    books = book_steps(count, seed, empty_every=0)
    draw = drawer(seed + 1)
    steps = []
    for i, book in enumerate(books):
        if i % 5 == 4:
            steps.append(None)
            continue
        mid = midpoint(book[0][0][0], book[1][0][0])
        steps.append([(mid + (draw(9) - 4) * 0.125, 0.5 * (1 + draw(8)), BUY if draw(2) else SELL)
                      for _ in range(1 + draw(3))])
    return books, steps


TRADES = trade_steps(24, 7)
BOOKS = book_steps(24, 11)
TICK_BOOKS, TICKS = tick_steps(24, 13)

TRADE_CASES = {
    "signed-volume": signed_volume(),
    "cumulative-volume-delta": cumulative_volume_delta(),
    "trade-imbalance": trade_imbalance(5),
    "trade-sign-autocorrelation": trade_sign_autocorrelation(4),
    "roll-measure": roll_measure(4),
    "amihud-illiquidity": amihud_illiquidity(3),
    "pin": pin(5),
    "vpin": vpin(4.0, 3),
}
BOOK_CASES = {
    "order-book-imbalance-top1": imbalance(1),
    "order-book-imbalance-top-n": imbalance(2),
    "order-book-imbalance-full": imbalance(10 ** 9),
    "quoted-spread": quoted_spread(),
    "microprice": microprice(),
    "depth-slope": depth_slope(),
    "order-flow-imbalance": order_flow_imbalance(3),
}
TICK_CASES = {
    "effective-spread": effective_spread(),
    "realized-spread": realized_spread(3),
    "kyles-lambda": kyles_lambda(4),
}


# Small cases: the residue a window sum keeps after 0.1 and 0.2 have passed
# through it, and the trade whose price x size underflows to 0.
SMALL_TRADES = {
    "trade-imbalance-residue": (trade_imbalance(3), [[(10.0, 0.1, BUY), (10.0, 0.2, BUY), (10.0, 0.3, SELL)],
                                                     [(10.0, 0.0, BUY)], [(10.0, 0.0, SELL)], [(10.0, 0.0, BUY)],
                                                     [(10.0, 0.5, SELL)]]),
    "amihud-illiquidity-underflow": (amihud_illiquidity(2), [[(1.0, 1.0, BUY)], [(2.0, 1.0, BUY)],
                                                             [(0.25, 5e-324, SELL)], [(0.5, 1.0, BUY)],
                                                             [(0.5, 0.0, BUY)], [(1.0, 4.0, SELL)]]),
}


def show_trades(steps, per_line=4):
    for i in range(0, len(steps), per_line):
        chunk = steps[i:i + per_line]
        print("  trades " + ", ".join("-" if not s else " ".join("%s %s %s" % (fmt(p), fmt(q), side)
                                                                   for p, q, side in s) for s in chunk))


def show_books(books, per_line=3):
    def one(b):
        if b is None:
            return "-"
        return " ".join("%s %s" % (fmt(p), fmt(q)) for p, q in b[0]) + " / " + \
            " ".join("%s %s" % (fmt(p), fmt(q)) for p, q in b[1])
    for i in range(0, len(books), per_line):
        print("  book " + ", ".join(one(b) for b in books[i:i + per_line]))


def show_values(values, per_line=8):
    for i in range(0, len(values), per_line):
        print("  value " + " ".join(fmt(v) for v in values[i:i + per_line]))


def show(name):
    print("# " + name)
    if name in SMALL_TRADES:
        run, steps = SMALL_TRADES[name]
        print("  close " + " ".join(["100"] * len(steps)))
        show_trades(steps)
        show_values(run(steps))
    elif name in TRADE_CASES:
        print("  close " + " ".join(["100"] * len(TRADES)))
        show_trades(TRADES)
        show_values(TRADE_CASES[name](TRADES))
    elif name in BOOK_CASES:
        print("  close " + " ".join(["100"] * len(BOOKS)))
        show_books(BOOKS)
        show_values(BOOK_CASES[name](BOOKS))
    else:
        closes = [100.0] * len(TICKS)
        print("  close " + " ".join(fmt(c) for c in closes))
        show_books(TICK_BOOKS)
        show_trades(TICKS)
        show_values(TICK_CASES[name](closes, TICK_BOOKS, TICKS))


if __name__ == "__main__":
    for case in sys.argv[1:] or list(TRADE_CASES) + list(SMALL_TRADES) + list(BOOK_CASES) + list(TICK_CASES):
        show(case)
