"""What the expected-value scripts share: exact fma, the number format of the
vector files, the candle checks, the runners of close and candle kinds, the
midpoint rule, the average stages and the re-summed window sum restated with
plain doubles, and the seeded candle series with their printers. Like the
scripts, it is written from the kinds' rules alone and shares no code with the
library."""
import math
from fractions import Fraction

INF = math.inf


def fma(a, b, c):
    """a * b + c rounded once (finite operands)."""
    exact = Fraction(a) * Fraction(b) + Fraction(c)
    try:
        return float(exact)
    except OverflowError:
        return math.inf if exact > 0 else -math.inf


def fmt(v):
    if v is None:
        return "-"
    if math.isnan(v):
        return "nan"
    if math.isinf(v):
        return "inf" if v > 0 else "-inf"
    r = repr(v)
    return r[:-2] if r.endswith(".0") else r


def finite(x):
    return not (math.isnan(x) or math.isinf(x))


def valid(bar):
    """The candle checks on a bar (o, h, l, c, v)."""
    o, h, l, c, v = bar
    if not all(finite(x) for x in (o, h, l, c)) or not finite(v) or v < 0:
        return False
    return l <= h and o <= h and c <= h and l <= o and l <= c


def close_kind(step):
    """Runs `step(close)` on the finite closes; a non-finite close gives None."""
    def run(bars):
        return [step(b[3]) if finite(b[3]) else None for b in bars]
    return run


def candle_kind(step):
    """Runs `step(bar)` on the valid bars; refused bars give None."""
    def run(bars):
        return [step(b) if valid(b) else None for b in bars]
    return run


def sliding(p, closes):
    """For each close: None when it is refused (not finite) or the window of the
    last p finite closes is not yet full, else (close, window oldest first)."""
    win = []
    for x in closes:
        if not finite(x):
            yield None
            continue
        win = (win + [x])[-p:]
        yield (x, win) if len(win) == p else None


def per_window(p, closes, value):
    return [None if step is None else value(*step) for step in sliding(p, closes)]



def midpoint(a, b):
    if abs(a) > 8.988465674311579e307 or abs(b) > 8.988465674311579e307:
        return a * 0.5 + b * 0.5
    return (a + b) * 0.5


def fmt_signed(v):
    """As fmt, with -0 kept and 1e307 for 1e+307."""
    if v is not None and v == 0 and math.copysign(1.0, v) < 0:
        return "-0"
    return fmt(v).replace("e+", "e")


def true_range(h, l, pc):
    tr = h - l
    if pc is None:
        return tr
    return max(max(tr, abs(h - pc)), abs(l - pc))


def demark_sum(o, h, l, c):
    """DeMark's weighted bar sum X: the low counted twice on a down bar, the
    high twice on an up bar, the close twice on a bar that closes where it
    opened."""
    if c < o:
        return c + ((l + l) + h)
    if c > o:
        return c + ((h + h) + l)
    return (c + c) + (h + l)


def quantile(sorted_values, p):
    n = len(sorted_values)
    pos = (n - 1.0) * p
    i = math.floor(pos)
    if i >= n - 1:
        return sorted_values[n - 1]
    return (sorted_values[i + 1] - sorted_values[i]) * (pos - i) + sorted_values[i]


def mean_from_minus_zero(values):
    s = -0.0
    for v in values:
        s = s + v
    return s / float(len(values))


def centred(values):
    """The mean, then with d_i = x_i - mean and i from 0 at the oldest value,
    the sums of d_i, i d_i and d_i d_i, each from 0, oldest first."""
    mu = mean_from_minus_zero(values)
    sd = sid = sdd = 0.0
    for i, x in enumerate(values):
        d = x - mu
        sd = sd + d
        sid = sid + float(i) * d
        sdd = sdd + d * d
    return mu, sd, sid, sdd


def window_step(n, compute):
    """A step over the last n values: none until n are held, then compute(window)."""
    win = []

    def step(x):
        win[:] = (win + [x])[-n:]
        return None if len(win) < n else compute(win)

    return step


# --- the stages the kinds embed ----------------------------------------------


class Sma:
    """The running sum as the core keeps it: x + (sum - o), re-summed from -0.0
    every 16 N pushes; a window of zeros reads 0."""

    def __init__(self, n):
        self.n, self.win, self.sum, self.pushes = n, [], 0.0, 0

    def push(self, x):
        if not finite(x):
            return None
        if len(self.win) == self.n:
            o = self.win.pop(0)
            self.win.append(x)
            self.sum = x + (self.sum - o)
        else:
            self.win.append(x)
            self.sum = x + self.sum
        self.pushes += 1
        if self.pushes >= 16 * self.n:
            self.sum = -0.0
            for v in self.win:
                self.sum = self.sum + v
            self.pushes = 0
        if len(self.win) < self.n:
            return None
        s = 0.0 if all(v == 0 for v in self.win) else self.sum
        return s / float(self.n)


class ResummedSum:
    """The last n values with a running sum: a full window drops its oldest
    (sum - o), the new value enters (x + sum), and every n-th push re-sums the
    window exactly from -0.0, oldest first. A window of zeros reads 0."""

    def __init__(self, n):
        self.n = n
        self.win = []
        self.sum = 0.0
        self.pushes = 0

    def push(self, x):
        if len(self.win) == self.n:
            self.sum = self.sum - self.win.pop(0)
        self.win.append(x)
        self.sum = x + self.sum
        self.pushes += 1
        if self.pushes == self.n:
            s = -0.0
            for v in self.win:
                s = s + v
            self.sum = s
            self.pushes = 0

    def full(self):
        return len(self.win) == self.n

    def value(self):
        return 0.0 if all(v == 0 for v in self.win) else self.sum


def clamp0(v):
    """max(v, 0), with a NaN giving 0."""
    return v if v >= 0 else 0.0


class Moments:
    """The last n values with S1 = Σ(x - K) and S2 = Σ(x - K)² about a shift K
    (the first value); at every n-th push K becomes the window mean (summed
    from +0.0) and both sums are rebuilt about it. push(x, False) counts the
    push but leaves a due recomputation to the next push."""

    def __init__(self, n):
        self.n, self.win, self.k, self.s1, self.s2, self.pushes = n, [], None, 0.0, 0.0, 0

    def push(self, x, recompute=True):
        if len(self.win) == self.n:
            d = self.win.pop(0) - self.k
            self.s1 = self.s1 - d
            self.s2 = self.s2 - d * d
        self.win.append(x)
        if self.k is None:
            self.k = x
        d = x - self.k
        self.s1 = d + self.s1
        self.s2 = d * d + self.s2
        self.pushes += 1
        if recompute and self.pushes >= self.n:
            s = 0.0
            for v in self.win:
                s = s + v
            self.k = s / float(len(self.win))
            self.s1 = self.s2 = 0.0
            for v in self.win:
                d = v - self.k
                self.s1 = d + self.s1
                self.s2 = d * d + self.s2
            self.pushes = 0

    def full(self):
        return len(self.win) == self.n

    def mean(self):
        return self.s1 / float(self.n) + self.k

    def sample_variance(self):
        n = float(self.n)
        m = self.s1 / n
        return clamp0(fma(n, (-m) * m, self.s2) / (n - 1))

    def population_variance(self):
        n = float(self.n)
        m = self.s1 / n
        return clamp0(self.s2 / n - m * m)


class Ema:
    def __init__(self, n):
        self.n = n
        self.alpha = 2.0 / (float(n) + 1.0)
        self.keep = 1.0 - self.alpha
        self.seed, self.value, self.seeded = [], 0.0, False

    def push(self, x):
        if self.seeded:
            self.value = fma(self.alpha, x, self.keep * self.value)
            return self.value
        self.seed.append(x)
        if len(self.seed) < self.n:
            return None
        self.value = mean_from_minus_zero(self.seed)
        self.seeded = True
        return self.value


class Atr:
    def __init__(self, n):
        self.n, self.prev, self.seed, self.avg, self.seeded = n, None, [], 0.0, False

    def push(self, h, l, c):
        tr = true_range(h, l, self.prev)
        self.prev = c
        if self.seeded:
            self.avg = fma(self.avg, float(self.n - 1), tr) * (1.0 / float(self.n))
            return self.avg
        self.seed.append(tr)
        if len(self.seed) < self.n:
            return None
        self.avg = mean_from_minus_zero(self.seed)
        self.seeded = True
        return self.avg


def drawer(seed):
    """A reproducible draw(m) in 0 .. m - 1, from the generator walk() uses."""
    x = seed

    def draw(m):
        nonlocal x
        x = (x * 1103515245 + 12345) % 2147483648
        return (x >> 8) % m

    return draw


def walk(count, seed, start=100.0, tick=0.25):
    """A reproducible candle series on a grid of `tick`: a drifting walk with
    ranges of one to six ticks."""
    x = seed
    bars = []
    close = start
    for _ in range(count):
        x = (x * 1103515245 + 12345) % 2147483648
        move = ((x >> 8) % 13) - 6          # -6 .. 6 ticks
        x = (x * 1103515245 + 12345) % 2147483648
        above = (x >> 9) % 4                # 0 .. 3 ticks above the body
        x = (x * 1103515245 + 12345) % 2147483648
        below = (x >> 10) % 4
        o = close
        c = close + move * tick
        h = max(o, c) + above * tick
        l = min(o, c) - below * tick
        x = (x * 1103515245 + 12345) % 2147483648
        v = float(100 + (x >> 12) % 900)
        bars.append((o, h, l, c, v))
        close = c
    return bars


def trend(count, seed):
    """An up leg, then a down leg, then a choppy stretch: exercises flips."""
    a = walk(count // 3, seed)
    bars = list(a)
    close = bars[-1][3]
    x = seed + 7
    for i in range(count // 3):
        x = (x * 1103515245 + 12345) % 2147483648
        up = 0.5 + ((x >> 8) % 5) * 0.25
        o = close
        c = close + up if i % 5 else close - 0.75
        h = max(o, c) + 0.25
        l = min(o, c) - 0.5
        bars.append((o, h, l, c, 500.0))
        close = c
    for i in range(count - 2 * (count // 3)):
        x = (x * 1103515245 + 12345) % 2147483648
        dn = 0.75 + ((x >> 8) % 6) * 0.25
        o = close
        c = close - dn if i % 4 else close + 1.0
        h = max(o, c) + 0.5
        l = min(o, c) - 0.25
        bars.append((o, h, l, c, 700.0))
        close = c
    return bars


def bars_lines(bars, per_line=6):
    out = []
    for i in range(0, len(bars), per_line):
        chunk = bars[i:i + per_line]
        out.append("  bars " + ", ".join(" ".join(fmt(float(v)) for v in b) for b in chunk))
    return out


def value_lines(results, names, per_line=10):
    values = []
    outs = {n: [] for n in names}
    for r in results:
        if r is None:
            values.append(None)
            for n in names:
                outs[n].append(None)
        elif isinstance(r, tuple):
            values.append(r[0])
            for n in names:
                outs[n].append(r[1][n])
        else:
            values.append(r)
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("  value " + " ".join(fmt(v) for v in values[i:i + per_line]))
    for n in names:
        for i in range(0, len(values), per_line):
            lines.append("  out " + n + " " + " ".join(fmt(v) for v in outs[n][i:i + per_line]))
    return lines


# --- the market series of the band and trend cases ------------------------------

# Twelve hourly candles (open, high, low, close, volume), the first eight as in
# averages.vec.
MARKET = [
    (100, 101, 99, 100.5, 1200), (100.5, 102.5, 100, 102, 900), (102, 102.25, 98.5, 99, 1500),
    (99, 100, 97.75, 98.25, 1100), (98.25, 99.5, 98, 99.25, 800), (99.25, 103, 99, 102.75, 2000),
    (102.75, 104, 101.5, 103.5, 1700), (103.5, 103.75, 100.25, 101, 1300), (101, 102, 100.5, 101.75, 900),
    (101.75, 105.25, 101.5, 105, 2100), (105, 106, 103, 103.25, 1400), (103.25, 104.5, 102, 104, 1000),
]
# The same with a refused candle (high below low) after the fourth.
BAD = (99, 98, 99.5, 99, 100)
MARKET_WITH_REFUSAL = MARKET[:4] + [BAD] + MARKET[4:]
CLOSES = [b[3] for b in MARKET]


def flat(*closes):
    return [(c, c, c, c, 0.0) for c in closes]


def with_nan_close(bars, at):
    nan = float("nan")
    return bars[:at] + [(nan, nan, nan, nan, 0.0)] + bars[at:]


def show_case(name, kind, bars, style):
    """Prints a case's bars (as closes or whole candles, as `style` says) and the
    value and out lines of `kind`, whose entries are None or
    (value, {output: value})."""
    results = kind(bars)
    print("# " + name)
    if style == "close":
        print("  close " + " ".join(fmt_signed(float(b[3])) for b in bars))
    else:
        for i in range(0, len(bars), 4):
            print("  bars " + ", ".join(" ".join(fmt_signed(float(x)) for x in b) for b in bars[i:i + 4]))
    print("  value " + " ".join(fmt_signed(None if r is None else r[0]) for r in results))
    names = []
    for r in results:
        if r is not None:
            names = list(r[1])
            break
    for out in names:
        print("  out %s %s" % (out, " ".join(fmt_signed(None if r is None else r[1][out]) for r in results)))
