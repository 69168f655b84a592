#!/usr/bin/env python3
"""Expected values for tests/vectors/cycles.vec.

Each function restates one kind's rules bar by bar, in the order of
operations the kind states, with plain Python floats (IEEE doubles, each
operation rounded on its own; math.sin, cos, exp, atan, atan2, tanh and log
are the platform's C library, as in the kinds) and the exact fma of
averages_expected.py. It is written from the kinds' rules alone and shares no code with
the library.

Run: python3 cycles_expected.py [case-name ...]; it prints `close`, `value` and
`out` lines to paste under the case of the same name.
"""
import math
import sys

from averages_expected import finite, fma, fmt

EPS = 2.220446049250313e-16
HALF_MAX = 8.988465674311579e307
PI = 3.141592653589793


def mid(a, b):
    if abs(a) > HALF_MAX or abs(b) > HALF_MAX:
        return a * 0.5 + b * 0.5
    return (a + b) * 0.5


def clamp(lo, hi, v):
    """min(hi, max(lo, v)) as the kinds write it."""
    v = v if v > lo else lo
    return v if v < hi else hi


def each_close(closes, step):
    """Runs `step` on every finite close; a refused close gives none."""
    return [step(x) if finite(x) else None for x in closes]


# --- the filter stages --------------------------------------------------------

def smoother_coefficients(length):
    w = 4.442882938158366 / float(length)
    a = math.exp(-w)
    c2 = math.cos(w) * (a + a)
    c3 = (-a) * a
    c1 = (1 - c2) - c3
    return c1, c2, c3


class Smoother:
    def __init__(self, coefficients):
        self.c1, self.c2, self.c3 = coefficients
        self.prev = self.ss1 = self.ss2 = None

    def step(self, v):
        if self.prev is not None and self.ss1 is not None and self.ss2 is not None:
            out = self.c3 * self.ss2 + (self.c1 * mid(self.prev, v) + self.c2 * self.ss1)
        else:
            out = v
        self.ss2 = self.ss1
        self.ss1 = out
        self.prev = v
        return out


def hp_alpha(w):
    return ((math.sin(w) + math.cos(w)) + (-1)) / math.cos(w)


class Highpass:
    def __init__(self, period):
        self.alpha = hp_alpha(4.442212012175967 / float(period))
        self.x1 = self.x2 = None
        self.hp1 = self.hp2 = 0.0

    def step(self, x):
        a = self.alpha
        if self.x1 is not None and self.x2 is not None:
            q = 1 - a / 2
            hp = ((x - (self.x1 + self.x1)) + self.x2) * (q * q) + ((1 - a) * 2) * self.hp1 \
                - ((1 - a) * (1 - a)) * self.hp2
        else:
            hp = 0.0
        self.hp2, self.hp1 = self.hp1, hp
        self.x2, self.x1 = self.x1, x
        return hp


class Roofing:
    def __init__(self, alpha1, coefficients):
        self.a1 = alpha1
        self.prev = None
        self.g = 0.0
        self.ss = Smoother(coefficients)

    def step(self, x):
        """The smoothed value, or None for a high-pass that is not finite."""
        h = (1 - self.a1) * self.g + (x - self.prev) * (1 - self.a1 / 2) if self.prev is not None else 0.0
        self.g = h
        self.prev = x
        if not finite(h):
            return None
        return self.ss.step(h)


class Bandpass:
    def __init__(self, beta, alpha):
        self.beta, self.alpha = beta, alpha
        self.x1 = self.x2 = None
        self.bp1 = self.bp2 = 0.0

    def step(self, x):
        a = self.alpha
        if self.x1 is not None and self.x2 is not None:
            bp = (x - self.x2) * ((1 - a) * 0.5) + ((1 + a) * self.beta) * self.bp1 - a * self.bp2
        else:
            bp = 0.0
        self.bp2, self.bp1 = self.bp1, bp
        self.x2, self.x1 = self.x1, x
        return bp


def bandpass_alpha(gamma):
    return gamma - math.sqrt(gamma * gamma + (-1))


# --- Ehlers filters -------------------------------------------------------------

def highpass(p, closes):
    f = Highpass(p)
    return each_close(closes, f.step)


def decycler(p, closes):
    f = Highpass(p)
    return each_close(closes, lambda x: x - f.step(x))


def decycler_osc(fast, slow, closes):
    a, b = Highpass(fast), Highpass(slow)

    def step(x):
        hf = a.step(x)
        hs = b.step(x)
        return (x - hf) - (x - hs)
    return each_close(closes, step)


def super_smoother(n, closes):
    s = Smoother(smoother_coefficients(n))
    return each_close(closes, s.step)


def roofing(lp, hp, closes):
    r = Roofing(hp_alpha(6.283185307179586 / float(hp)), smoother_coefficients(lp))
    return each_close(closes, r.step)


def bandpass(p, b, closes):
    beta = math.cos(6.283185307179586 / p)
    gamma = 1 / math.cos((12.566370614359172 * b) / p)
    f = Bandpass(beta, bandpass_alpha(gamma))
    return each_close(closes, f.step)


def itrend(p, closes):
    a = 2 / (float(p) + 1)
    st = {"n": 0, "x1": None, "x2": None, "it1": None, "it2": None}

    def step(x):
        st["n"] += 1
        c1, c2 = st["x1"], st["x2"]
        st["x2"], st["x1"] = st["x1"], x
        if st["n"] >= 7:
            it = (((1 - a) + (1 - a)) * st["it1"] + ((c1 * ((0.5 * a) * a) + x * ((a * a) * (-0.25) + a))
                                                     - c2 * (((-0.75) * a) * a + a))) \
                - ((1 - a) * (1 - a)) * st["it2"]
        else:
            c1 = x if c1 is None else c1
            c2 = x if c2 is None else c2
            it = ((x + (c1 + c1)) + c2) * 0.25
        st["it2"], st["it1"] = st["it1"], it
        return it
    return each_close(closes, step)


def cyber(p, closes):
    a = 2 / (float(p) + 1)
    st = {"x": [None, None, None], "s": [None, None], "y": [None, None]}

    def step(x):
        c1, c2, c3 = st["x"]
        st["x"] = [x, c1, c2]
        smooth = (c3 + ((c2 + c2) + ((c1 + c1) + x))) / 6 if None not in (c1, c2, c3) else x
        t1, t2 = st["s"]
        st["s"] = [smooth, t1]
        y1, y2 = st["y"]
        if None not in (t1, t2, y1, y2):
            cycle = ((t2 + (smooth - (t1 + t1))) * ((1 - a / 2) * (1 - a / 2)) + y1 * (2 * (1 - a))) \
                - ((1 - a) * (1 - a)) * y2
        else:
            d1 = x if c1 is None else c1
            d2 = x if c2 is None else c2
            cycle = ((x - (d1 + d1)) + d2) * 0.25
        st["y"] = [cycle, y1]
        return cycle
    return each_close(closes, step)


# --- Laguerre and Fisher ----------------------------------------------------------

def laguerre_step(L, x, g):
    """The four stages after one close, with factor g; L holds the old stages."""
    p0, p1, p2, p3 = L
    l0 = g * p0 + x * (1 - g)
    l1 = g * p1 + (p0 - g * l0)
    l2 = g * p2 + (p1 - g * l1)
    l3 = g * p3 + (p2 - g * l2)
    return [l0, l1, l2, l3]


def laguerre_rsi(g, closes):
    L = None

    def step(x):
        nonlocal L
        if L is None:
            L = [x, x, x, x]
            return 50.0
        L = laguerre_step(L, x, g)
        l0, l1, l2, l3 = L
        cu = cd = 0.0
        for a, b in ((l0, l1), (l1, l2), (l2, l3)):
            if a >= b:
                cu = cu + (a - b)
            else:
                cd = cd + (b - a)
        if cu + cd > 0:
            return clamp(0.0, 100.0, cu * 100 / (cu + cd))
        return 50.0
    return each_close(closes, step)


def adaptive_laguerre(p, closes):
    errs = []
    prev = None
    L = [0.0, 0.0, 0.0, 0.0]

    def step(x):
        nonlocal prev, L, errs
        e = abs(x - prev) if prev is not None else 0.0
        errs = (errs + [e])[-p:]
        hi, lo = -1.7976931348623157e308, 1.7976931348623157e308
        for v in errs:
            if v > hi:
                hi = v
            if v < lo:
                lo = v
        if hi - lo <= 0:
            a = 0.0
        else:
            q = sorted((v - lo) / (hi - lo) for v in errs)
            n = len(q)
            a = q[n // 2] if n % 2 == 1 else mid(q[n // 2 - 1], q[n // 2])
        L = laguerre_step(L, x, a)
        l0, l1, l2, l3 = L
        out = ((l2 * 2 + (l1 * 2 + l0)) + l3) / 6
        prev = out
        return out if len(errs) == p else None
    return each_close(closes, step)


def stretched(x, lo, hi):
    return fma((x - lo) / (hi - lo), 2, -1) if hi - lo > 0 else 0.0


def ehlers_stochastic(p, closes):
    roof = Roofing(0.1230235370072432, (0.2531948016118099, 1.1580458998309644, -0.4112407014427743))
    win = []
    prev_raw = None

    def step(x):
        nonlocal win, prev_raw
        f = roof.step(x)
        if f is None:
            return None
        win = (win + [f])[-p:]
        if len(win) < p:
            return None
        raw = stretched(f, min(win), max(win))
        v = mid(prev_raw, raw) if prev_raw is not None else raw
        prev_raw = raw
        return v
    return each_close(closes, step)


def fisher(p, closes):
    win = []
    v = 0.0

    def step(x):
        nonlocal win, v
        win = (win + [x])[-p:]
        if len(win) < p:
            return None
        raw = stretched(x, min(win), max(win))
        v = fma(raw, 0.33, v * 0.67)
        w = clamp(-0.999, 0.999, v)
        return math.log((w + 1) / (1 - w)) * 0.5
    return each_close(closes, step)


def inverse_fisher(s, closes):
    return each_close(closes, lambda x: math.tanh(x * s))


# --- cycle oscillators ---------------------------------------------------------------

def center_of_gravity(p, closes):
    win = []

    def step(x):
        nonlocal win
        win = (win + [x])[-p:]
        if len(win) < p:
            return None
        num = den = 0.0
        for k, c in enumerate(reversed(win), start=1):
            num = num + k * c
            den = den + c
        return ((p + 1) * 0.5) - num / den if abs(den) > EPS else 0.0
    return each_close(closes, step)


def flex(p, closes, reflex):
    ss = Smoother(smoother_coefficients(p))
    win = []
    ms = 0.0

    def step(x):
        nonlocal win, ms
        win = (win + [ss.step(x)])[-(p + 1):]
        if len(win) < p + 1:
            return None
        f = list(reversed(win))  # f[i]: i steps back
        s = 0.0
        if reflex:
            slope = (f[p] - f[0]) / p
            for i in range(1, p + 1):
                s = (((slope * i) + f[0]) - f[i]) + s
        else:
            for i in range(1, p + 1):
                s = (f[0] - f[i]) + s
        mean = s / p
        ms = ms * 0.96 + (0.04 * mean) * mean
        return mean / math.sqrt(ms) if ms > 0 else 0.0
    return each_close(closes, step)


def universal(n, closes):
    ss = Smoother(smoother_coefficients(n))
    st = {"x1": None, "x2": None, "latest": None, "peak": 0.0}

    def shift(x):
        st["x2"], st["x1"] = st["x1"], x

    def step(x):
        if st["x2"] is None:
            shift(x)
            return None
        noise = (x - st["x2"]) * 0.5
        if not finite(noise):
            shift(x)
            return st["latest"]
        filt = ss.step(noise)
        st["peak"] = abs(filt) if abs(filt) > 0.991 * st["peak"] else 0.991 * st["peak"]
        v = clamp(-1.0, 1.0, filt / st["peak"]) if st["peak"] > 0 else 0.0
        shift(x)
        st["latest"] = v
        return v
    return each_close(closes, step)


def even_better(d, n, closes):
    w = 6.283185307179586 / float(d)
    a1 = (1 - math.sin(w)) / math.cos(w)
    k = (1 + a1) * 0.5 if abs(a1) <= HALF_MAX else a1 * 0.5 + 0.5
    ss = Smoother(smoother_coefficients(n))
    st = {"prev": None, "hp": 0.0, "f1": None, "f2": None}

    def step(x):
        st["hp"] = a1 * st["hp"] + (x - st["prev"]) * k if st["prev"] is not None else 0.0
        st["prev"] = x
        if not finite(st["hp"]):
            return None
        filt = ss.step(st["hp"])
        f1, f2 = st["f1"], st["f2"]
        st["f2"], st["f1"] = f1, filt
        if f1 is None or f2 is None:
            return None
        power = (f2 * f2 + (f1 * f1 + filt * filt)) / 3
        wave = ((f2 + (filt + f1)) / 3) / math.sqrt(power) if power > 0 else 0.0
        return clamp(-1.0, 1.0, wave) if power > 0 else 0.0
    return each_close(closes, step)


# --- spectral tools ------------------------------------------------------------------

def round_half_away(v):
    """round() with halves away from zero, for v >= 0 (v - floor(v) is exact)."""
    r = math.floor(v)
    return r + 1 if v - r >= 0.5 else r


def emd(p, frac, closes):
    beta = math.cos(6.283185307179586 / p)
    gamma = 1 / math.cos(1.5707963267948966 / p)
    bp = Bandpass(beta, bandpass_alpha(gamma))
    n = max(1, int(round_half_away(frac * p)))
    co = smoother_coefficients(max(p, 2))
    peak_ss, valley_ss, out_ss = Smoother(co), Smoother(co), Smoother(co)
    win = []

    def step(x):
        nonlocal win
        b = bp.step(x)
        win = (win + [b])[-n:]
        if len(win) < n:
            return None
        peak, valley = max(win), min(win)
        if not finite(peak):
            return None
        pk = peak_ss.step(peak)
        if not finite(valley):
            return None
        vl = valley_ss.step(valley)
        c = b - mid(pk, vl)
        if not finite(c):
            return None
        return out_ss.step(c)
    return each_close(closes, step)


def periodogram(a, b, closes):
    roof = Roofing(hp_alpha(6.283185307179586 / float(b)),
                   (0.2531948016118099, 1.1580458998309644, -0.4112407014427743))
    win = []
    R = [0.0] * (b + 1)
    st = {"maxpwr": 0.0}

    def step(x):
        nonlocal win
        f = roof.step(x)
        if f is None:
            return None
        win = (win + [f])[-(b + 3):]
        if len(win) < b + 3:
            return None
        back = list(reversed(win))  # back[k]: k steps back
        x0, x1, x2 = back[0], back[1], back[2]
        corr = []
        for k in range(b + 1):
            y0, y1, y2 = back[k], back[k + 1], back[k + 2]
            sx = ((x0 + 0) + x1) + x2
            sy = ((y0 + 0) + y1) + y2
            sxx = x2 * x2 + (x1 * x1 + x0 * x0)
            syy = y2 * y2 + (y1 * y1 + y0 * y0)
            sxy = x2 * y2 + (x1 * y1 + (x0 * y0 + 0))
            d = (syy * 3 - sy * sy) * (sxx * 3 - sx * sx)
            corr.append((sxy * 3 - sy * sx) / math.sqrt(d) if d > 0 else 0.0)
        st["maxpwr"] = st["maxpwr"] * 0.995
        for P in range(a, b + 1):
            t3 = 18.84955592153876 / float(P)
            C = corr[3] * math.cos(t3)
            S = corr[3] * math.sin(t3)
            for N in range(4, b + 1):
                t = (N * 6.283185307179586) / float(P)
                C = C + corr[N] * math.cos(t)
                S = S + corr[N] * math.sin(t)
            R[P] = (S * S + C * C) * 0.2 + R[P] * 0.8
            if R[P] > st["maxpwr"]:
                st["maxpwr"] = R[P]
        if not st["maxpwr"] > 0:
            return float(a)
        sp = spx = 0.0
        for P in range(a, b + 1):
            pwr = R[P] / st["maxpwr"]
            if pwr >= 0.5:
                sp = sp + pwr
                spx = spx + P * pwr
        return clamp(float(a), float(b), spx / sp) if sp > 0 else float(a)
    return each_close(closes, step)


# --- Hilbert cycle kinds ---------------------------------------------------------------

def hilbert_tap(s0, s, f):
    return (((s[2] * 0.5769 + s0 * 0.0962) - s[4] * 0.5769) - s[6] * 0.0962) * f


class Homodyne:
    """The pipeline with its histories newest first."""

    def __init__(self):
        self.c, self.d, self.q, self.i = [], [], [], []
        self.i2 = self.q2 = self.re = self.im = self.period = 0.0
        self.smooth = None

    @staticmethod
    def front(h, v):
        h.insert(0, v)
        del h[7:]

    def step(self, x):
        """True when the period has advanced; self.smooth is set from the 4th close."""
        c = self.c
        self.front(c, x)
        if len(c) < 4:
            return False
        self.smooth = (((c[2] + c[2]) + (3 * c[1] + 4 * x)) + c[3]) / 10
        if len(c) < 7:
            return False
        f = min(max(self.period, 6), 50) * 0.075 + 0.54
        self.front(self.d, hilbert_tap(self.smooth, c, f))
        if len(self.d) < 7:
            return False
        d = self.d
        self.front(self.q, hilbert_tap(d[0], d, f))
        self.front(self.i, d[3])
        if len(self.q) < 7 or len(self.i) < 7:
            return False
        I1, Q1 = self.i[0], self.q[0]
        jI = hilbert_tap(I1, self.i, f)
        jQ = hilbert_tap(Q1, self.q, f)
        I2 = 0.2 * (I1 - jQ) + 0.8 * self.i2
        Q2 = 0.2 * (Q1 + jI) + 0.8 * self.q2
        self.re = 0.2 * (I2 * self.i2 + Q2 * self.q2) + 0.8 * self.re
        self.im = 0.2 * (I2 * self.q2 - Q2 * self.i2) + 0.8 * self.im
        self.i2, self.q2 = I2, Q2
        P = self.period
        raw = 6.283185307179586 / math.atan2(self.im, self.re) if abs(self.re) > EPS and abs(self.im) > EPS else P
        a = min(raw, 1.5 * P)
        b = max(a, 0.67 * P)
        cc = min(max(b, 6), 50)
        self.period = 0.8 * P + 0.2 * cc
        return True


def ht_phasor(closes):
    h = Homodyne()
    return each_close(closes, lambda x: (h.i[0], h.q[0]) if h.step(x) else None)


class CycleCore:
    def __init__(self):
        self.h = Homodyne()
        self.n = 0
        self.sp = 0.0
        self.latest = None

    def step(self, x):
        self.n += 1
        if self.h.step(x):
            self.sp = 0.67 * self.sp + self.h.period * 0.33
        if self.n >= 50:
            self.latest = self.sp
            return self.sp
        return None


def dominant_cycle(closes):
    core = CycleCore()
    return each_close(closes, core.step)


def adaptive_cycle(closes):
    core = CycleCore()

    def step(x):
        sp = core.step(x)
        if sp is None:
            return None
        return min(25.0, max(3.0, float(round_half_away(sp * 0.5))))
    return each_close(closes, step)


def sine_wave(closes):
    core = CycleCore()
    c, d = [], []
    st = {"n": 0, "phase": 0.0}

    def step(x):
        st["n"] += 1
        core.step(x)
        Homodyne.front(c, x)
        if len(c) < 7:
            return None
        f = min(max(core.latest, 6), 50) * 0.075 + 0.54 if core.latest is not None else 1.665
        smooth = (((c[2] + c[2]) + (3 * c[1] + 4 * x)) + c[3]) / 10
        Homodyne.front(d, hilbert_tap(smooth, c, f))
        if len(d) < 7:
            return None
        I1 = d[3]
        if abs(I1) > EPS:
            st["phase"] = math.atan((f * (((d[2] * 0.5769 + d[0] * 0.0962) - d[4] * 0.5769) - d[6] * 0.0962)) / I1)
        return math.sin(st["phase"]) if st["n"] >= 50 else None
    return each_close(closes, step)


class PhaseCore:
    """Steps 1 to 4 of the DC phase: counter, smoothed prices (50 newest), SP."""

    def __init__(self):
        self.h = Homodyne()
        self.n = 0
        self.smooth = []
        self.sp = 0.0

    def step(self, x):
        self.n += 1
        done = self.h.step(x)
        if len(self.h.c) < 7:
            return False
        self.smooth.insert(0, self.h.smooth)
        del self.smooth[50:]
        if not done:
            return False
        self.sp = 0.67 * self.sp + self.h.period * 0.33
        return True

    def phase(self):
        t = self.sp + 0.5
        n = int(t) if t > 0 else 0
        S = 1 if n == 0 else min(n, len(self.smooth))
        real = imag = 0.0
        for i in range(S):
            th = ((i + i) * PI) / S
            real = self.smooth[i] * math.sin(th) + real
            imag = self.smooth[i] * math.cos(th) + imag
        if abs(imag) > 0.001:
            phi = math.atan(real / imag) * 57.29577951308232 + 90
        else:
            phi = 0.0 if real < 0 else 180.0
        phi = 360 / self.sp + phi
        if imag < 0:
            phi = 180 + phi
        if phi > 315:
            phi = phi + (-360)
        return phi, S


def dc_phase(closes):
    core = PhaseCore()

    def step(x):
        if not core.step(x) or core.n < 50:
            return None
        return core.phase()[0]
    return each_close(closes, step)


def trend_mode(closes):
    core = PhaseCore()
    st = {"phase": 0.0, "sine": 0.0, "lead": 0.0, "days": 0.0, "it": [0.0, 0.0, 0.0]}

    def step(x):
        if not core.step(x):
            return None
        phi, S = core.phase()
        sine = math.sin((phi * PI) / 180)
        lead = math.sin(((45 + phi) * PI) / 180)
        total = 0.0
        for i in range(S):
            total = total + core.smooth[i]
        it0 = total / S
        it1, it2, it3 = st["it"]
        trendline = (((it2 + it2) + (3 * it1 + 4 * it0)) + it3) / 10
        st["it"] = [it0, it1, it2]
        trend = 1
        if (sine > lead and st["lead"] >= st["sine"]) or (lead > sine and st["sine"] >= st["lead"]):
            st["days"] = 0.0
            trend = 0
        st["days"] = st["days"] + 1
        if st["days"] < 0.5 * core.sp:
            trend = 0
        delta = phi - st["phase"]
        if core.sp != 0 and 241.20000000000002 / core.sp < delta < 540 / core.sp:
            trend = 0
        smooth = core.smooth[0]
        if trendline != 0 and abs((smooth - trendline) / trendline) >= 0.015:
            trend = 1
        st["phase"], st["sine"], st["lead"] = phi, sine, lead
        return float(trend) if core.n >= 50 else None
    return each_close(closes, step)


# --- series and cases ------------------------------------------------------------------

PRICES = [100.0, 101.5, 99.25, 102.0, 103.75, 101.0, 100.5, 104.25, 105.0, 103.5, 106.0, 107.25,
          106.5, 104.0, 102.75, 103.25, 105.5, 108.0, 109.25, 107.75]
PRICES_NAN = PRICES[:5] + [math.nan] + PRICES[5:]

WAVE = [round(100 + 5 * math.sin(2 * math.pi * i / 20) + 0.1 * i, 2) for i in range(72)]
WAVE_NAN = WAVE[:30] + [math.nan] + WAVE[30:]

# A trend with a pause: closes rising by about 1% a bar, then a plateau with a
# small wiggle, then rising again.
TREND = [round(100 * 1.01 ** i, 2) for i in range(40)] + \
        [round(148.89 + 0.5 * math.sin(i), 2) for i in range(20)] + \
        [round(148.89 * 1.012 ** i, 2) for i in range(1, 21)]


# Closes that hold for a few bars and move by a quarter: plateaus, small steps
# and returns to earlier levels.
STEPS = [100.0 + 0.25 * ((i // 3) % 5) - 0.25 * ((i // 7) % 3) for i in range(60)]

# A sine of period 60 bars: the dominant cycle lies near the top of its range.
SLOW = [round(100 + 5 * math.sin(2 * math.pi * i / 60), 2) for i in range(80)]


def closes_line(xs):
    print("  close", " ".join(fmt(v) for v in xs))


def show(name, values, outputs=None):
    print("#", name)
    if outputs is None:
        print("  value", " ".join(fmt(v) for v in values))
        return
    print("  value", " ".join(fmt(None if v is None else v[0]) for v in values))
    for i, o in enumerate(outputs):
        print("  out", o, " ".join(fmt(None if v is None else v[i]) for v in values))


CASES = {
    "highpass-10": lambda: show("HighpassFilter 10 over PRICES_NAN", highpass(10, PRICES_NAN)),
    "highpass-1": lambda: show("HighpassFilter 1 over PRICES", highpass(1, PRICES)),
    "decycler-10": lambda: show("Decycler 10 over PRICES", decycler(10, PRICES)),
    "decycler-osc-5-12": lambda: show("DecyclerOscillator 5 12 over PRICES", decycler_osc(5, 12, PRICES)),
    "super-smoother-10": lambda: show("SuperSmoother 10 over PRICES_NAN", super_smoother(10, PRICES_NAN)),
    "super-smoother-huge": lambda: show("SuperSmoother 10 over 1e307 9e307 1.7e308",
                                        super_smoother(10, [1e307, 9e307, 1.7e308])),
    "roofing-10-48": lambda: show("RoofingFilter 10 48 over PRICES", roofing(10, 48, PRICES)),
    "roofing-2-4": lambda: show("RoofingFilter 2 4 over PRICES", roofing(2, 4, PRICES)),
    "roofing-overflow": lambda: show("RoofingFilter 3 20 over 1 -1.7e308 1.7e308 2 3",
                                     roofing(3, 20, [1.0, -1.7e308, 1.7e308, 2.0, 3.0])),
    "bandpass-20-0.3": lambda: show("BandpassFilter 20 0.3 over PRICES", bandpass(20, 0.3, PRICES)),
    "bandpass-3-0.5": lambda: show("BandpassFilter 3 0.5 over PRICES", bandpass(3, 0.5, PRICES)),
    "itrend-10": lambda: show("InstantaneousTrendline 10 over PRICES_NAN", itrend(10, PRICES_NAN)),
    "cyber-10": lambda: show("CyberneticCycle 10 over PRICES_NAN", cyber(10, PRICES_NAN)),
    "laguerre-rsi-0.5": lambda: show("LaguerreRsi 0.5 over PRICES_NAN", laguerre_rsi(0.5, PRICES_NAN)),
    "laguerre-rsi-0": lambda: show("LaguerreRsi 0 over 1 2 4 3 3 3 3",
                                   laguerre_rsi(0.0, [1.0, 2.0, 4.0, 3.0, 3.0, 3.0, 3.0])),
    "adaptive-laguerre-4": lambda: show("AdaptiveLaguerreFilter 4 over PRICES_NAN", adaptive_laguerre(4, PRICES_NAN)),
    "adaptive-laguerre-1": lambda: show("AdaptiveLaguerreFilter 1 over 6 12 3", adaptive_laguerre(1, [6.0, 12.0, 3.0])),
    "adaptive-laguerre-long": lambda: (closes_line(TREND), show("AdaptiveLaguerreFilter 40 over TREND",
                                                                 adaptive_laguerre(40, TREND))),
    "adaptive-laguerre-24": lambda: (closes_line(WAVE_NAN), show("AdaptiveLaguerreFilter 24 over WAVE_NAN",
                                                                  adaptive_laguerre(24, WAVE_NAN))),
    "adaptive-laguerre-steps": lambda: (closes_line(STEPS), show("AdaptiveLaguerreFilter 12 over STEPS",
                                                                  adaptive_laguerre(12, STEPS))),
    "ehlers-stochastic-5": lambda: show("EhlersStochastic 5 over PRICES_NAN", ehlers_stochastic(5, PRICES_NAN)),
    "fisher-5": lambda: show("FisherTransform 5 over PRICES_NAN", fisher(5, PRICES_NAN)),
    "fisher-flat": lambda: show("FisherTransform 3 over 1 2 3 3 3 3", fisher(3, [1.0, 2.0, 3.0, 3.0, 3.0, 3.0])),
    "inverse-fisher-0.5": lambda: show("InverseFisherTransform 0.5 over 0 1 -3 100 nan 0.25",
                                       inverse_fisher(0.5, [0.0, 1.0, -3.0, 100.0, math.nan, 0.25])),
    "cog-4": lambda: show("CenterOfGravity 4 over PRICES_NAN", center_of_gravity(4, PRICES_NAN)),
    "cog-mixed": lambda: show("CenterOfGravity 2 over 1 -1 2 -2", center_of_gravity(2, [1.0, -1.0, 2.0, -2.0])),
    "reflex-5": lambda: show("Reflex 5 over PRICES_NAN", flex(5, PRICES_NAN, True)),
    "reflex-residue": lambda: show("Reflex 10 over 14 x 123.456", flex(10, [123.456] * 14, True)),
    "trendflex-5": lambda: show("Trendflex 5 over PRICES_NAN", flex(5, PRICES_NAN, False)),
    "universal-10": lambda: show("UniversalOscillator 10 over PRICES_NAN", universal(10, PRICES_NAN)),
    "universal-overflow": lambda: show("UniversalOscillator 4 over 1 2 -1.7e308 3 1.7e308 4",
                                       universal(4, [1.0, 2.0, -1.7e308, 3.0, 1.7e308, 4.0])),
    "ebsw-40-10": lambda: show("EvenBetterSinewave 40 10 over PRICES_NAN", even_better(40, 10, PRICES_NAN)),
    "ebsw-4-3": lambda: show("EvenBetterSinewave 4 3 over PRICES", even_better(4, 3, PRICES)),
    "emd-20-0.5": lambda: show("EmpiricalModeDecomposition 20 0.5 over WAVE", emd(20, 0.5, WAVE[:40])),
    "emd-20-0.01": lambda: show("EmpiricalModeDecomposition 20 0.01 over PRICES", emd(20, 0.01, PRICES)),
    "emd-1-1": lambda: show("EmpiricalModeDecomposition 1 1 over PRICES", emd(1, 1.0, PRICES)),
    "acp-4-11": lambda: show("AutocorrelationPeriodogram 4 11 over WAVE", periodogram(4, 11, WAVE[:40])),
    "acp-8-24": lambda: show("AutocorrelationPeriodogram 8 24 over WAVE_NAN", periodogram(8, 24, WAVE_NAN)),
    "wave-nan": lambda: closes_line(WAVE_NAN),
    "wave": lambda: closes_line(WAVE),
    "trend": lambda: closes_line(TREND),
    "ht-phasor": lambda: show("HtPhasor over WAVE_NAN", ht_phasor(WAVE_NAN), ["inphase", "quadrature"]),
    "dominant-cycle": lambda: show("HilbertDominantCycle over WAVE_NAN", dominant_cycle(WAVE_NAN)),
    "dominant-cycle-flat": lambda: show("HilbertDominantCycle over 52 x 7.25", dominant_cycle([7.25] * 52)),
    "adaptive-cycle": lambda: show("AdaptiveCycle over WAVE_NAN", adaptive_cycle(WAVE_NAN)),
    "adaptive-cycle-flat": lambda: show("AdaptiveCycle over 52 x 7.25", adaptive_cycle([7.25] * 52)),
    "adaptive-cycle-slow": lambda: show("AdaptiveCycle over SLOW", adaptive_cycle(SLOW)),
    "sine-wave": lambda: show("SineWave over WAVE_NAN", sine_wave(WAVE_NAN)),
    "dc-phase": lambda: show("HtDcPhase over WAVE_NAN", dc_phase(WAVE_NAN)),
    "trend-mode": lambda: show("HtTrendMode over WAVE_NAN", trend_mode(WAVE_NAN)),
    "trend-mode-trend": lambda: show("HtTrendMode over TREND", trend_mode(TREND)),
    "dc-phase-trend": lambda: show("HtDcPhase over TREND", dc_phase(TREND)),
}

if __name__ == "__main__":
    for name in sys.argv[1:] or CASES:
        CASES[name]()
