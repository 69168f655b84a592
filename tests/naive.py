"""Straightforward Python versions of the query rules, written from their
wording alone, to check the engine against: normalisation per dimension,
the two metrics, the 1e-8 grid, the neighbour and anomaly orders, and k-means
with k-means++ seeding that measures every centroid anew. Python floats are
IEEE doubles and Python never fuses a multiply and an add."""

import math

INF = float("inf")


def c_round(x):
    """Halves away from zero, as C's round."""
    a = abs(x)
    f = math.floor(a)
    r = f + 1.0 if a - f >= 0.5 else f
    return math.copysign(r, x)


def grid(x):
    if not math.isfinite(x):
        return x
    r = c_round(x / 1e-8) * 1e-8
    return 0.0 if r == 0 else r


def normalize(vectors, how):
    n = len(vectors)
    if n == 0:
        return []
    dim = len(vectors[0])
    out = [list(v) for v in vectors]
    for j in range(dim):
        column = [v[j] for v in vectors]
        if n == 1:
            scaled = [0.0]
        elif how == "z_score":
            total = 0.0
            for x in column:
                total += x
            mean = total / n
            squares = 0.0
            for x in column:
                squares += (x - mean) * (x - mean)
            variance = squares / n
            scaled = [0.0] * n if variance == 0 else [(x - mean) / math.sqrt(variance) for x in column]
        else:
            hi = lo = column[0]
            for x in column[1:]:
                if x > hi:
                    hi = x
                if x < lo:
                    lo = x
            spread = hi - lo
            scaled = [0.0] * n if spread == 0 else [(x - lo) / spread for x in column]
        for i in range(n):
            out[i][j] = scaled[i]
    return out


def distance(a, b, metric):
    if metric == "euclid":
        s = 0.0
        for x, y in zip(a, b):
            s += (x - y) * (x - y)
        return math.sqrt(s)
    dot = na = nb = 0.0
    for x, y in zip(a, b):
        dot += x * y
        na += x * x
        nb += y * y
    if na == 0 or nb == 0:
        return 1.0
    return 1.0 - dot / (math.sqrt(na) * math.sqrt(nb))


def key(symbol):
    return symbol.encode()


def precedes(a, b):
    """The neighbour order: by distance, equal ones and NaN by symbol bytes."""
    if a[1] < b[1]:
        return True
    if b[1] < a[1]:
        return False
    return key(a[0]) < key(b[0])


def insertion_sorted(items):
    items = list(items)
    for i in range(1, len(items)):
        entry = items[i]
        j = i
        while j > 0 and precedes(entry, items[j - 1]):
            items[j] = items[j - 1]
            j -= 1
        items[j] = entry
    return items


def similar(symbols, vectors, query, k, how, metric):
    normal = normalize(vectors, how)
    q = symbols.index(query)
    others = [(s, grid(distance(normal[q], normal[i], metric))) for i, s in enumerate(symbols) if i != q]
    return insertion_sorted(others)[:k]


def anomaly(symbols, vectors, how, metric):
    normal = normalize(vectors, how)
    scores = []
    for i, s in enumerate(symbols):
        m = INF
        for j in range(len(symbols)):
            if j != i:
                d = distance(normal[i], normal[j], metric)
                if d < m:
                    m = d
        scores.append((s, grid(m) if math.isfinite(m) else 0.0))
    return sorted(scores, key=lambda e: (-e[1], key(e[0])))


def splitmix64(seed):
    mask = (1 << 64) - 1
    state = seed
    while True:
        state = (state + 0x9E3779B97F4A7C15) & mask
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
        yield (z ^ (z >> 31)) >> 11


def same(a, b):
    """Element by element with ==, so a NaN never equals (a list's own == would
    take one NaN object as equal to itself)."""
    return len(a) == len(b) and all(x == y for x, y in zip(a, b))


def cluster(symbols, vectors, k, how, metric, seed):
    points = normalize(vectors, how)
    n = len(points)
    if n == 0:
        return []
    count = 1 if k == 0 else min(k, n)
    draws = splitmix64(seed)
    centroids = [list(points[0])]
    while len(centroids) < count:
        weights = []
        for p in points:
            m = INF
            for c in centroids:
                d = distance(p, c, metric)
                if d < m:
                    m = d
            weights.append(m * m)
        total = 0.0
        for w in weights:
            total += w
        if total > 0:
            target = next(draws) * 2.0 ** -53 * total
            s = 0.0
            chosen = n - 1
            for i, w in enumerate(weights):
                s += w
                if s > target:
                    chosen = i
                    break
        else:
            chosen = next((i for i, p in enumerate(points) if not any(same(p, c) for c in centroids)), 0)
        centroids.append(list(points[chosen]))
    assignment = [None] * n
    for _ in range(100):
        changed = False
        for i, p in enumerate(points):
            best, best_c = INF, 0
            for c, centroid in enumerate(centroids):
                d = distance(p, centroid, metric)
                if d < best:
                    best, best_c = d, c
            if assignment[i] != best_c:
                assignment[i] = best_c
                changed = True
        if not changed:
            break
        for c in range(count):
            members = [points[i] for i in range(n) if assignment[i] == c]
            if members:
                sums = [0.0] * len(points[0])
                for p in members:
                    for j, x in enumerate(p):
                        sums[j] += x
                centroids[c] = [x / len(members) for x in sums]
    clusters = []
    for c in range(count):
        members = [symbols[i] for i in range(n) if assignment[i] == c]
        if members:
            clusters.append({"centroid": [grid(x) for x in centroids[c]], "members": members})
    return sorted(clusters, key=lambda cl: key(cl["members"][0]))
