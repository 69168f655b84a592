#!/usr/bin/env python3
"""Expected values for tests/vectors/pairs.vec.

Each function restates one pair kind's rules step by step, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own) and the platform's log and sqrt. The window
moments are restated with their sums about a shift pair and the recentring at
every N-th push; the rank kinds count every pair of positions and sort a fresh
copy of the window; the regression kinds build their design rows, sum the whole
normal matrix and eliminate it once per solve. It is written from the kinds'
rules alone and shares no code with the library (only the helpers of
expected_common.py).

Run: python3 pairs_expected.py [case-name ...]; it prints each case's closes,
references and `value` (and `out`) lines, to paste under the case of the same
name.
"""
import math
import sys

from expected_common import Sma, drawer, finite, fma, fmt

# --- the input rules -------------------------------------------------------


def pair_kind(step, rule="finite"):
    """Runs step(c, r) on the bars the input rule accepts: the reference there
    and both numbers finite (and positive, for the kinds that take logs; the
    reference not zero, for the ratio kind). A refused bar gives None."""
    def accepts(c, r):
        if r is None or not finite(c) or not finite(r):
            return False
        if rule == "positive":
            return c > 0 and r > 0
        if rule == "nonzero-reference":
            return r != 0
        return True

    def run(closes, references):
        return [step(c, r) if accepts(c, r) else None for c, r in zip(closes, references)]

    return run


# --- the window moments of two series ---------------------------------------


class PairMoments:
    """The last n pairs with the sums of their deviations from a shift pair,
    the shift being the first pair and, at every n-th push, the window means
    (each summed from 0, oldest first), the five sums then rebuilt about it."""

    def __init__(self, n):
        self.n, self.win, self.k, self.pushes = n, [], None, 0
        self.sx = self.sy = self.sxx = self.syy = self.sxy = 0.0

    def terms(self, x, y):
        dx, dy = x - self.k[0], y - self.k[1]
        return dx, dy, dx * dx, dy * dy, dx * dy

    def push(self, x, y):
        if len(self.win) == self.n:
            ox, oy = self.win.pop(0)
            ex, ey, exx, eyy, exy = self.terms(ox, oy)
            self.sx, self.sy = self.sx - ex, self.sy - ey
            self.sxx, self.syy, self.sxy = self.sxx - exx, self.syy - eyy, self.sxy - exy
        self.win.append((x, y))
        if self.k is None:
            self.k = (x, y)
        dx, dy, dxx, dyy, dxy = self.terms(x, y)
        self.sx, self.sy = self.sx + dx, self.sy + dy
        self.sxx, self.syy, self.sxy = self.sxx + dxx, self.syy + dyy, self.sxy + dxy
        self.pushes += 1
        if self.pushes == self.n:
            tx = ty = 0.0
            for a, b in self.win:
                tx, ty = tx + a, ty + b
            self.k = (tx / len(self.win), ty / len(self.win))
            self.sx = self.sy = self.sxx = self.syy = self.sxy = 0.0
            for a, b in self.win:
                dx, dy, dxx, dyy, dxy = self.terms(a, b)
                self.sx, self.sy = self.sx + dx, self.sy + dy
                self.sxx, self.syy, self.sxy = self.sxx + dxx, self.syy + dyy, self.sxy + dxy
            self.pushes = 0
        return len(self.win) == self.n

    def stats(self):
        """mean of x, mean of y, var_x, var_y, cov (divisions by n)."""
        n = float(self.n)
        ax, ay = self.sx / n, self.sy / n
        var_y = self.syy / n - ay * ay
        var_x = self.sxx / n - ax * ax
        var_y = var_y if var_y >= 0 else 0.0
        var_x = var_x if var_x >= 0 else 0.0
        cov = self.sxy / n - ay * ax
        return self.k[0] + ax, self.k[1] + ay, var_x, var_y, cov


class Moments:
    """The one-series form: sums of d = x - K and d², K the first value and
    the window mean at every n-th push."""

    def __init__(self, n):
        self.n, self.win, self.k, self.pushes, self.s1, self.s2 = n, [], None, 0, 0.0, 0.0

    def push(self, x):
        if len(self.win) == self.n:
            d = self.win.pop(0) - self.k
            self.s1, self.s2 = self.s1 - d, self.s2 - d * d
        self.win.append(x)
        if self.k is None:
            self.k = x
        d = x - self.k
        self.s1, self.s2 = self.s1 + d, self.s2 + d * d
        self.pushes += 1
        if self.pushes == self.n:
            t = 0.0
            for v in self.win:
                t = t + v
            self.k = t / len(self.win)
            self.s1 = self.s2 = 0.0
            for v in self.win:
                d = v - self.k
                self.s1, self.s2 = self.s1 + d, self.s2 + d * d
            self.pushes = 0
        return len(self.win) == self.n

    def mean(self):
        return self.k + self.s1 / float(self.n)

    def population_variance(self):
        m = self.s1 / float(self.n)
        v = self.s2 / float(self.n) - m * m
        return v if v >= 0 else 0.0


def clamp(x, lo, hi):
    if x < lo:
        x = lo
    if x > hi:
        x = hi
    return x


# --- correlation, covariance and beta ---------------------------------------


def on_prices(n, value):
    m = PairMoments(n)
    return pair_kind(lambda c, r: value(m.stats(), c, r) if m.push(c, r) else None)


def beta_of(stats):
    _, _, _, var_y, cov = stats
    return 0.0 if var_y == 0 else cov / var_y


def correlation_of(stats):
    _, _, var_x, var_y, cov = stats
    p = var_x * var_y
    return 0.0 if p == 0 else clamp(cov / math.sqrt(p), -1.0, 1.0)


def beta(n):
    return on_prices(n, lambda s, c, r: beta_of(s))


def beta_neutral_spread(n):
    def value(s, c, r):
        b = beta_of(s)
        a = s[0] - s[1] * b
        return c - (r * b + a)
    return on_prices(n, value)


def alpha(n, rf):
    def value(s, c, r):
        if s[3] == 0:
            return s[0] - rf
        return s[0] - (beta_of(s) * (s[1] - rf) + rf)
    return on_prices(n, value)


def treynor(n, rf):
    def value(s, c, r):
        if s[3] == 0:
            return 0.0
        b = s[4] / s[3]
        return 0.0 if b == 0 else (s[0] - rf) / b
    return on_prices(n, value)


def pearson(n):
    return on_prices(n, lambda s, c, r: correlation_of(s))


def on_changes(n, value, logs=False):
    m = PairMoments(n)
    prev = []

    def step(c, r):
        if not prev:
            prev.append((c, r))
            return None
        pc, pr = prev[0]
        prev[0] = (c, r)
        if logs:
            full = m.push(math.log(c / pc), math.log(r / pr))
        else:
            full = m.push(c - pc, r - pr)
        return value(m.stats()) if full else None

    return pair_kind(step, "positive" if logs else "finite")


def rolling_correlation(n):
    return on_changes(n, correlation_of)


def rolling_covariance(n):
    return on_changes(n, lambda s: s[4])


def pairwise_beta(n):
    return on_changes(n, beta_of, logs=True)


def information_ratio(n):
    m = Moments(n)

    def step(c, r):
        if not m.push(c - r):
            return None
        t = m.s1 / float(n)
        var = fma_div(n, t, m.s2)
        return 0.0 if var == 0 else (m.k + t) / math.sqrt(var)

    return pair_kind(step)


def fma_div(n, t, s2):
    """fma(n, -t², s2) / (n - 1), raised to 0 below 0."""
    v = fma(float(n), -(t * t), s2) / (float(n) - 1.0)
    return v if v >= 0 else 0.0


def distance_ssd(n):
    win = []

    def step(c, r):
        win[:] = (win + [(c, r)])[-n:]
        if len(win) < n:
            return None
        c0, r0 = win[0]
        if c0 == 0 or r0 == 0:
            return 0.0
        total = 0.0
        for cc, rr in win:
            d = cc / c0 - rr / r0
            total = total + d * d
        return total

    return pair_kind(step)


# --- rank correlations and relative strength --------------------------------


def kendall_tau(n):
    win = []

    def sign(a, b):
        return 1 if a < b else (-1 if a > b else 0)

    def step(c, r):
        win[:] = (win + [(c, r)])[-n:]
        if len(win) < n:
            return None
        conc = disc = tc = tr = 0
        for i in range(n):
            for j in range(i + 1, n):
                sc = sign(win[i][0], win[j][0])
                sr = sign(win[i][1], win[j][1])
                if sc * sr > 0:
                    conc += 1
                if sc * sr < 0:
                    disc += 1
                if win[i][0] == win[j][0]:
                    tc += 1
                if win[i][1] == win[j][1]:
                    tr += 1
        t = n * (n - 1) // 2
        den = float(t - tr) * float(t - tc)
        if den == 0:
            return 0.0
        return clamp(float(conc - disc) / math.sqrt(den), -1.0, 1.0)

    return pair_kind(step)


def ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    out = [0.0] * len(values)
    t = 0
    while t < len(order):
        e = t
        while e < len(order) and values[order[e]] == values[order[t]]:
            e += 1
        for k in range(t, e):
            out[order[k]] = (float(t + 1) + float(e)) * 0.5
        t = e
    return out


def spearman(n):
    win = []

    def step(c, r):
        win[:] = (win + [(c, r)])[-n:]
        if len(win) < n:
            return None
        rc = ranks([p[0] for p in win])
        rr = ranks([p[1] for p in win])
        sc = sr = scc = srr = scr = 0.0
        for a, b in zip(rc, rr):
            sc, sr = sc + a, sr + b
            scc, srr, scr = scc + a * a, srr + b * b, scr + a * b
        fn = float(n)
        mc, mr = sc / fn, sr / fn
        vc, vr = scc / fn - mc * mc, srr / fn - mr * mr
        vc, vr = max(vc, 0.0), max(vr, 0.0)
        p = vr * vc
        return 0.0 if p == 0 else clamp((scr / fn - mr * mc) / math.sqrt(p), -1.0, 1.0)

    return pair_kind(step)


class WilderRsi:
    """Averages of gains and losses seeded by their first-q means (summed from
    -0.0), then fma(average, q - 1, new) * (1 / q); 100 gain / (gain + loss),
    50 when both are 0."""

    def __init__(self, q):
        self.q, self.prev, self.gains, self.losses, self.avg = q, None, [], [], None

    def push(self, x):
        if self.prev is None:
            self.prev = x
            return None
        d = x - self.prev
        self.prev = x
        gain, loss = (d if d > 0 else 0.0), (-d if d < 0 else 0.0)
        if self.avg is None:
            self.gains.append(gain)
            self.losses.append(loss)
            if len(self.gains) < self.q:
                return None
            g = l = -0.0
            for a, b in zip(self.gains, self.losses):
                g, l = g + a, l + b
            self.avg = (g / self.q, l / self.q)
        else:
            g, l = self.avg
            k, inv = float(self.q - 1), 1.0 / float(self.q)
            self.avg = (fma(g, k, gain) * inv, fma(l, k, loss) * inv)
        g, l = self.avg
        return 50.0 if g + l == 0 else (100.0 * g) / (g + l)


def relative_strength(p, q):
    sma, rsi = Sma(p), WilderRsi(q)

    def step(c, r):
        ratio = c / r
        a = sma.push(ratio)
        b = rsi.push(ratio)
        if a is None or b is None:
            return None
        return ratio, {"ratio": ratio, "ratio_ma": a, "ratio_rsi": b}

    return pair_kind(step, "nonzero-reference")


# --- spread mean-reversion measures ------------------------------------------


def pair_spread_z(b, z):
    logs, spreads = PairMoments(b), Moments(z)

    def step(c, r):
        lr, lc = math.log(r), math.log(c)
        if not logs.push(lr, lc):
            return None
        _, _, var_x, _, cov = logs.stats()
        hedge = 0.0 if var_x == 0 else cov / var_x
        e = lc - lr * hedge
        if not spreads.push(e):
            return None
        var = spreads.population_variance()
        return 0.0 if var == 0 else (e - (spreads.s1 / z + spreads.k)) / math.sqrt(var)

    return pair_kind(step, "positive")


def spread_bollinger(n, k, mended=True):
    m = Moments(n)

    def step(c, r):
        s = c - r
        if not m.push(s):
            return None
        mean = m.mean()
        h = math.sqrt(m.population_variance()) * k
        upper, lower = h + mean, mean - h
        width = upper - lower
        if (width == 0) if mended else (h == 0):
            pb = 0.5
        elif width == 0:  # unmended: x / 0
            pb = math.nan if s - lower == 0 else math.copysign(math.inf, s - lower)
        else:
            pb = (s - lower) / width
        return mean, {"middle": mean, "upper": upper, "lower": lower, "percent_b": pb}

    return pair_kind(step)


def spread_window(n, value):
    win = []

    def step(c, r):
        win[:] = (win + [c - r])[-n:]
        return value(win) if len(win) == n else None

    return pair_kind(step)


def lag_slope(s, y_of):
    m = len(s) - 1
    xs = s[:-1]
    ys = [y_of(s[i], s[i + 1]) for i in range(m)]
    sx = sy = 0.0
    for x, y in zip(xs, ys):
        sx, sy = sx + x, sy + y
    mx, my = sx / m, sy / m
    vx = cxy = 0.0
    for x, y in zip(xs, ys):
        vx = vx + (x - mx) * (x - mx)
        cxy = cxy + (x - mx) * (y - my)
    vx = vx / m
    vx = vx if vx >= 0 else 0.0
    return None if vx == 0 else (cxy / m) / vx


def ar1(n, mended=True):
    def value(s):
        if mended and all(x == s[0] for x in s):
            return 0.0  # a constant spread
        b = lag_slope(s, lambda x, nxt: nxt)
        return 0.0 if b is None else b
    return spread_window(n, value)


def ou_half_life(n):
    def value(s):
        b = lag_slope(s, lambda x, nxt: nxt - x)
        if b is None or not b < 0:
            return 0.0
        return -0.6931471805599453 / b
    return spread_window(n, value)


def spread_hurst(n):
    def value(p):
        lags, msds = [], []
        for tau in range(1, n // 4 + 1):
            total = 0.0
            for i in range(n - tau):
                d = p[i + tau] - p[i]
                total = total + d * d
            msd = total / float(n - tau)
            if msd > 0:
                lags.append(math.log(float(tau)))
                msds.append(math.log(msd))
        if len(lags) < 2:
            return 0.5
        ml = lags[0]
        for v in lags[1:]:
            ml = ml + v
        ml = ml / len(lags)
        mv = msds[0]
        for v in msds[1:]:
            mv = mv + v
        mv = mv / len(msds)
        num = den = 0.0
        for a, b in zip(lags, msds):
            num = num + (a - ml) * (b - mv)
            den = den + (a - ml) * (a - ml)
        return clamp(0.5 * num / den, 0.0, 1.0)
    return spread_window(n, value)


def variance_ratio(n, q):
    def value(s):
        d = [s[i + 1] - s[i] for i in range(n - 1)]
        m = float(n - 1)
        mu = 0.0
        for x in d:
            mu = mu + x
        mu = mu / m
        v1 = 0.0
        for x in d:
            v1 = v1 + (x - mu) * (x - mu)
        v1 = v1 / m
        if v1 <= 0:
            return 1.0
        vq = 0.0
        for j in range(n - q):
            run = d[j]
            for x in d[j + 1:j + q]:
                run = run + x
            vq = vq + (run - mu * q) * (run - mu * q)
        vq = vq / float(n - q)
        return vq / (v1 * q)
    return spread_window(n, value)


# --- cointegration and causality ---------------------------------------------


def solve(a, b):
    """Gaussian elimination without row exchanges on copies of a and b; None
    when a pivot is below 1e-12 in magnitude."""
    a = [row[:] for row in a]
    b = b[:]
    n = len(b)
    for j in range(n):
        p = a[j][j]
        if abs(p) < 1e-12:
            return None
        for i in range(j + 1, n):
            f = a[i][j] / p
            for l in range(j, n):
                a[i][l] = a[i][l] - a[j][l] * f
            b[i] = b[i] - f * b[j]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        s = 0.0
        for l in range(i + 1, n):
            s = s + a[i][l] * x[l]
        x[i] = (b[i] - s) / a[i][i]
    return x


def normal_equations(rows, ys):
    m = len(rows[0])
    a = [[0.0] * m for _ in range(m)]
    v = [0.0] * m
    for x, y in zip(rows, ys):
        for i in range(m):
            v[i] = y * x[i] + v[i]
            for j in range(m):
                a[i][j] = x[j] * x[i] + a[i][j]
    return a, v


def residual_squares(rows, ys, g):
    rss = 0.0
    for x, y in zip(rows, ys):
        fit = 0.0
        for xi, gi in zip(x, g):
            fit = fit + xi * gi
        rss = rss + (y - fit) * (y - fit)
    return rss


def cointegration(n, k):
    m = PairMoments(n)

    def step(c, r):
        if not m.push(c, r):
            return None
        mean_c, mean_r, _, var_r, cov = m.stats()
        b = 0.0 if var_r == 0 else cov / var_r
        a = mean_c - mean_r * b
        z = [cc - (rr * b + a) for cc, rr in m.win]
        big_k = k + 1
        rows = [[z[t - 1]] + [z[t - i] - z[t - i - 1] for i in range(1, k + 1)] for t in range(big_k, n)]
        ds = [z[t] - z[t - 1] for t in range(big_k, n)]
        mat, v = normal_equations(rows, ds)
        g = solve(mat, v)
        adf = 0.0
        if g is not None:
            sigma2 = residual_squares(rows, ds, g) / float(n - 2 * big_k)
            c11 = solve(mat, [1.0] + [0.0] * k)[0]
            var = sigma2 * c11
            adf = 0.0 if var <= 0 else g[0] / math.sqrt(var)
        return b, {"hedge_ratio": b, "spread": z[-1], "adf_stat": adf}

    return pair_kind(step)


def granger(n, k):
    win = []

    def ols_rss(rows, ys):
        a, v = normal_equations(rows, ys)
        g = solve(a, v)
        return None if g is None else residual_squares(rows, ys, g)

    def step(c, r):
        win[:] = (win + [(c, r)])[-n:]
        if len(win) < n:
            return None
        ys, restricted, unrestricted = [], [], []
        for t in range(k, n):
            ys.append(win[t][0])
            own = [1.0] + [win[t - i][0] for i in range(1, k + 1)]
            restricted.append(own)
            unrestricted.append(own + [win[t - i][1] for i in range(1, k + 1)])
        rss_r = ols_rss(restricted, ys)
        if rss_r is None:
            return 0.0
        rss_u = ols_rss(unrestricted, ys)
        if rss_u is None:
            return 0.0
        rows = n - k
        try:
            f = ((rss_r - rss_u) / k) / (rss_u / (rows - (2 * k + 1)))
        except ZeroDivisionError:
            f = math.inf if rss_r - rss_u > 0 else math.nan
        return f if f >= 0 else 0.0

    return pair_kind(step)


def lead_lag(w, lag):
    size = w + 2 * lag
    cs, rs = [], []

    def corr(a, b):
        x, y = cs[a:a + w], rs[b:b + w]
        mx = my = 0.0
        for u, v in zip(x, y):
            mx, my = mx + u, my + v
        mx, my = mx / w, my / w
        sxx = syy = sxy = 0.0
        for u, v in zip(x, y):
            sxx = sxx + (u - mx) * (u - mx)
            syy = syy + (v - my) * (v - my)
            sxy = sxy + (u - mx) * (v - my)
        vx, vy = max(sxx / w, 0.0), max(syy / w, 0.0)
        p = vy * vx
        return 0.0 if p == 0 else clamp((sxy / w) / math.sqrt(p), -1.0, 1.0)

    def step(c, r):
        cs[:] = (cs + [c])[-size:]
        rs[:] = (rs + [r])[-size:]
        if len(cs) < size:
            return None
        best = corr(lag, lag)
        strongest = abs(best)
        for s in range(1, lag + 1):
            for t in (corr(lag, lag - s), corr(lag, lag + s)):
                if abs(t) > strongest:
                    best, strongest = t, abs(t)
        return best, {"correlation": best}

    return pair_kind(step)


def information_share(n, zero_rule=True):
    state = {"prev": None, "sums": [0.0, 0.0, 0.0, 0.0]}
    win = []

    def step(c, r):
        prev = state["prev"]
        state["prev"] = (c, r)
        if prev is None:
            return None
        d = (c - prev[0], r - prev[1])
        sums = state["sums"]
        if len(win) == n:
            a, b = win.pop(0)
            sums[:] = [sums[0] - a, sums[1] - b, sums[2] - a * a, sums[3] - b * b]
        win.append(d)
        sums[:] = [sums[0] + d[0], sums[1] + d[1], sums[2] + d[0] * d[0], sums[3] + d[1] * d[1]]
        if len(win) < n:
            return None
        held = list(sums)
        if zero_rule:  # a sum over terms that are all zero reads 0
            terms = [[a for a, _ in win], [b for _, b in win], [a * a for a, _ in win], [b * b for _, b in win]]
            held = [0.0 if all(t == 0 for t in ts) else s for s, ts in zip(held, terms)]
        fn = float(n)
        vc = held[2] / fn - (held[0] / fn) * (held[0] / fn)
        vr = held[3] / fn - (held[1] / fn) * (held[1] / fn)
        vc, vr = (vc if vc >= 0 else 0.0), (vr if vr >= 0 else 0.0)
        s = vr + vc
        return vc / s if s > 0 else 0.5

    return pair_kind(step)


def kalman(delta, obs):
    q = delta / (1.0 - delta)
    st = {"p": [0.0, 0.0, 0.0, 0.0], "b": 0.0, "a": 0.0, "count": 0}

    def step(c, r):
        p00, p01, p10, p11 = st["p"]
        if st["count"] > 0:
            p00, p11 = p00 + q, p11 + q
        h0, h1 = r * p00 + p10, r * p01 + p11
        s = (h1 + r * h0) + obs
        e = c - (st["a"] + r * st["b"])
        k0, k1 = (r * p00 + p01) / s, (p11 + r * p10) / s
        st["b"], st["a"] = e * k0 + st["b"], e * k1 + st["a"]
        st["p"] = [p00 - k0 * h0, p01 - k0 * h1, p10 - k1 * h0, p11 - k1 * h1]
        st["count"] += 1
        return st["b"], {"hedge_ratio": st["b"], "intercept": st["a"], "spread": e}

    return pair_kind(step)


# --- the series -------------------------------------------------------------


def pair_walk(count, seed):
    """A close near 100 and a reference near 50 on a quarter grid, moving
    together with noise of their own."""
    draw = drawer(seed)
    c, r = 100.0, 50.0
    closes, refs = [], []
    for _ in range(count):
        common = draw(9) - 4
        c = c + (2 * common + draw(5) - 2) * 0.25
        r = r + (common + draw(3) - 1) * 0.25
        closes.append(c)
        refs.append(r)
    return closes, refs


WALK = pair_walk(40, 2024)
# The walk with a bar whose reference is missing after the tenth.
GAP = (WALK[0][:10] + [101.0] + WALK[0][10:], WALK[1][:10] + [None] + WALK[1][10:])
# The walk moved out to a million, where the sums about the shift must keep
# the moments.
FAR = ([c + 1e6 for c in WALK[0]], [r + 1e6 for r in WALK[1]])
# A reference that stays at one whole number.
FLAT_REFERENCE = ([1.0, 2.0, 4.0, 7.0, 5.0], [3.0] * 5)
FLAT_REFERENCE_SIX = ([1.0, 2.0, 4.0, 7.0, 5.0, 8.0, 6.0, 9.0], [3.0] * 8)
FLAT_ONE = ([1.0, 3.0, 2.0, 5.0, 4.0, 7.0], [1.0] * 6)
# The close moving exactly with the reference: c = 2 r + 1.
AFFINE = ([3.0, 5.0, 9.0, 7.0, 11.0], [1.0, 2.0, 4.0, 3.0, 5.0])
AFFINE_SIX = ([3.0, 5.0, 9.0, 7.0, 11.0, 5.0, 15.0], [1.0, 2.0, 4.0, 3.0, 5.0, 2.0, 7.0])
SHORT = ([10.0, 11.0, 13.0, 12.0, 15.0], [5.0, 6.0, 6.5, 7.0, 7.5])
# A zero close and a negative one among positive pairs.
NON_POSITIVE = ([10.0, 11.0, 0.0, 12.0, -1.0, 13.0, 12.5], [5.0, 6.0, 6.0, 7.0, 7.0, 6.0, 6.5])
# Spreads c - r: the same whole number; a constant 0.1 (plus rounding); two
# values one ulp apart at 1000; a straight line; two alternating values.
CONSTANT_SPREAD = ([10.0, 11.0, 13.0, 12.0, 15.0, 14.0, 16.0, 17.0, 19.0], [6.0, 7.0, 9.0, 8.0, 11.0, 10.0, 12.0, 13.0, 15.0])
TENTHS = ([0.1] * 6, [0.0] * 6)
NARROW = ([1000.0, 1000.0000000000001, 1000.0, 1000.0000000000001], [0.0] * 4)
GROWING = ([10.0, 12.0, 14.0, 16.0, 18.0, 20.0], [9.0, 10.0, 11.0, 12.0, 13.0, 14.0])
ALTERNATING = ([11.0, 13.0, 11.0, 13.0, 11.0, 13.0], [10.0] * 6)
ALTERNATING_EIGHT = ([10.0, 11.0] * 4, [10.0] * 8)
LINE = ([10.0 + i for i in range(9)], [10.0] * 9)
# The reference one step behind the close.
FOLLOWS = ([4.0, 7.0, 5.0, 9.0, 6.0, 8.0, 3.0, 10.0], [1.0, 4.0, 7.0, 5.0, 9.0, 6.0, 8.0, 3.0])
# The close moves by tenths, then both series stand still.
STOPS = ([1.0, 1.3, 1.4, 1.4, 1.4, 1.4, 1.4], [2.0] * 7)

CASES = {
    "beta": (beta(10), GAP),
    "beta-neutral-spread": (beta_neutral_spread(10), GAP),
    "alpha": (alpha(10, 1.5), GAP),
    "treynor": (treynor(10, 1.5), GAP),
    "pearson": (pearson(10), GAP),
    "rolling-correlation": (rolling_correlation(10), GAP),
    "rolling-covariance": (rolling_covariance(10), GAP),
    "pairwise-beta": (pairwise_beta(10), GAP),
    "information-ratio": (information_ratio(10), GAP),
    "distance-ssd": (distance_ssd(10), GAP),
    "kendall": (kendall_tau(10), GAP),
    "spearman": (spearman(10), GAP),
    "relative-strength": (relative_strength(5, 4), GAP),
    "pair-spread-z": (pair_spread_z(5, 6), GAP),
    "spread-bollinger": (spread_bollinger(10, 2.0), GAP),
    "ar1": (ar1(10), GAP),
    "ou": (ou_half_life(10), GAP),
    "hurst": (spread_hurst(12), GAP),
    "variance-ratio": (variance_ratio(10, 3), GAP),
    "cointegration": (cointegration(12, 1), GAP),
    "granger": (granger(12, 2), GAP),
    "lead-lag": (lead_lag(8, 2), GAP),
    "information-share": (information_share(10), GAP),
    "kalman": (kalman(0.0001, 0.001), GAP),
    # Whole series, replayed by "build" as well.
    "beta-walk": (beta(5), WALK),
    "spearman-walk": (spearman(6), WALK),
    "cointegration-walk": (cointegration(10, 2), WALK),
    "granger-walk": (granger(8, 1), WALK),
    "kalman-walk": (kalman(0.01, 1.0), WALK),
    "lead-lag-walk": (lead_lag(5, 1), WALK),
    "pearson-far": (pearson(10), FAR),
    # Edge cases.
    "beta-flat-reference": (beta(3), FLAT_REFERENCE),
    "beta-neutral-spread-flat-reference": (beta_neutral_spread(3), FLAT_REFERENCE),
    "alpha-flat-reference": (alpha(3, 1.0), FLAT_REFERENCE),
    "treynor-flat-reference": (treynor(3, 1.0), FLAT_REFERENCE),
    "pearson-flat-reference": (pearson(3), FLAT_REFERENCE),
    "beta-affine": (beta(3), AFFINE),
    "beta-neutral-spread-affine": (beta_neutral_spread(3), AFFINE),
    "alpha-affine": (alpha(3, 0.5), AFFINE),
    "pearson-affine": (pearson(3), AFFINE),
    "treynor-affine": (treynor(3, 0.5), AFFINE),
    "rolling-correlation-two": (rolling_correlation(2), SHORT),
    "rolling-covariance-two": (rolling_covariance(2), SHORT),
    "pairwise-beta-two": (pairwise_beta(2), NON_POSITIVE),
    "information-ratio-two": (information_ratio(2), ([3.0, 7.0, 9.0], [2.0, 4.0, 4.0])),
    "pair-spread-z-two": (pair_spread_z(2, 2), NON_POSITIVE),
    "relative-strength-three-two": (relative_strength(3, 2), ([2.0, 3.0, 4.0, 5.0, 6.0], [1.0, 1.0, 0.0, 2.0, -2.0])),
    "relative-strength-two-five": (relative_strength(2, 5),
                                   ([1.0, 2.0, 4.0, 3.0, 5.0, 6.0, 5.0], [1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0])),
    "spearman-ties": (spearman(4), ([10.0, 20.0, 20.0, 30.0], [1.0, 2.0, 3.0, 4.0])),
    "spearman-reversed": (spearman(4), ([1.0, 2.0, 3.0, 4.0, 4.0, 4.0, 4.0], [4.0, 3.0, 2.0, 1.0, 5.0, 6.0, 7.0])),
    "spread-bollinger-constant": (spread_bollinger(3, 2.0), CONSTANT_SPREAD),
    "ar1-constant": (ar1(3), CONSTANT_SPREAD),
    "ou-constant": (ou_half_life(3), CONSTANT_SPREAD),
    "hurst-constant": (spread_hurst(8), CONSTANT_SPREAD),
    "variance-ratio-constant": (variance_ratio(4, 2), CONSTANT_SPREAD),
    "ar1-tenths": (ar1(4), TENTHS),
    "ar1-tenths-unmended": (ar1(4, mended=False), TENTHS),
    "spread-bollinger-narrow": (spread_bollinger(2, 1.0), NARROW),
    "spread-bollinger-narrow-unmended": (spread_bollinger(2, 1.0, mended=False), NARROW),
    "ar1-growing": (ar1(4), GROWING),
    "ou-growing": (ou_half_life(4), GROWING),
    "variance-ratio-growing": (variance_ratio(4, 2), GROWING),
    "ar1-alternating": (ar1(4), ALTERNATING),
    "ou-alternating": (ou_half_life(4), ALTERNATING),
    "hurst-alternating": (spread_hurst(8), ALTERNATING_EIGHT),
    "hurst-line": (spread_hurst(8), LINE),
    "cointegration-flat-reference": (cointegration(6, 1), FLAT_REFERENCE_SIX),
    "cointegration-affine": (cointegration(6, 1), AFFINE_SIX),
    "granger-flat-reference": (granger(5, 1), FLAT_ONE),
    "lead-lag-flat-reference": (lead_lag(2, 1), FLAT_REFERENCE_SIX),
    "lead-lag-follows": (lead_lag(3, 1), FOLLOWS),
    "information-share-close-moves": (information_share(3), FLAT_REFERENCE_SIX),
    "information-share-reference-moves": (information_share(3), (FLAT_REFERENCE_SIX[1], FLAT_REFERENCE_SIX[0])),
    "information-share-still": (information_share(2), STOPS),
    "information-share-still-unmended": (information_share(2, zero_rule=False), STOPS),
    "kalman-worked": (kalman(0.5, 1.0), ([7.0, 2.0, 4.0, 3.0], [3.0, 1.0, None, 2.0])),
}


def show(name):
    run, (closes, refs) = CASES[name]
    results = run(closes, refs)
    print("# " + name)
    print("  close " + " ".join(fmt(float(c)) for c in closes))
    print("  reference " + " ".join(fmt(None if r is None else float(r)) for r in refs))
    print("  value " + " ".join(fmt(r if r is None or not isinstance(r, tuple) else r[0]) for r in results))
    names = next((list(r[1]) for r in results if isinstance(r, tuple)), [])
    for out in names:
        print("  out %s %s" % (out, " ".join(fmt(None if r is None else r[1][out]) for r in results)))


if __name__ == "__main__":
    for case in sys.argv[1:] or list(CASES):
        show(case)
