"""Every kind's vector cases and error rows, driven through Zurado.

The indicator library's vector files hold hand-worked cases per kind. Here each
case becomes a spec (the kind itself plus one feature per named output it
checks), its bars are fed one by one, and the final "vector" must show the
latest value each feature was given, rounded to the response grid; each error
row must reach Python whole, nested in the constructor's message.
"""

import json
import math
from pathlib import Path

import pytest

from korvel_zurado import Zurado

VECTORS = Path(__file__).resolve().parent.parent / "indicator-library" / "tests" / "vectors"
BAR_MILLIS = 60_000


def number(word):
    return {"nan": math.nan, "inf": math.inf, "-inf": -math.inf}.get(word) or float(word)


def maybe(word):
    return None if word == "-" else number(word)


def parse(path):
    """The cases and error rows of one vector file (see the folder's README)."""
    cases, errors, case = [], [], None
    for line_no, line in enumerate(path.read_text().splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        key, _, rest = stripped.partition(" ")
        words = rest.split()
        where = f"{path.name}:{line_no}"
        if key == "error":
            head, _, message = rest.partition(" => ")
            kind, *params = head.split()
            errors.append((where, kind, [number(p) for p in params], message))
            continue
        if key == "case":
            case = {"where": where, "kind": words[0], "params": [number(p) for p in words[1:]],
                    "bars": [], "reference": [], "value": [], "outputs": {}}
            cases.append(case)
        elif key == "close":
            for w in words:
                c = number(w)
                case["bars"].append([len(case["bars"]) * BAR_MILLIS, c, c, c, c, 0.0])
        elif key == "bars":
            for group in rest.split(","):
                if group.split():
                    o, h, l, c, v = (number(w) for w in group.split())
                    case["bars"].append([len(case["bars"]) * BAR_MILLIS, o, h, l, c, v])
        elif key == "time":
            start = len(case["bars"]) - len(words)
            for i, w in enumerate(words):
                case["bars"][start + i][0] = int(number(w))
        elif key == "reference":
            case["reference"] += [maybe(w) for w in words]
        elif key == "value":
            case["value"] += [maybe(w) for w in words]
        elif key == "out":
            case["outputs"].setdefault(words[0], []).extend(maybe(w) for w in words[1:])
        elif key not in ("source", "tol", "events"):
            raise ValueError(f"{where}: unknown key {key!r}")
        if key == "tol":
            case["tol"] = number(words[0])
    return cases, errors


FILES = sorted(VECTORS.glob("*.vec"))
CASES = [c for f in FILES for c in parse(f)[0]]
ERRORS = [e for f in FILES for e in parse(f)[1]]


def grid(x):
    """The response grid: round(x / 1e-8) * 1e-8, halves away from zero, -0 as 0."""
    q = x / 1e-8
    if not math.isfinite(q):
        return q
    a = abs(q)
    r = math.floor(a)
    if a - r >= 0.5:
        r += 1
    v = math.copysign(r, q) * 1e-8
    return 0.0 if v == 0 else v


def label(kind, params):
    return f"{kind}({','.join(format_param(p) for p in params)})"


def format_param(p):
    # Shortest decimal without exponent, as labels print parameters.
    text = repr(float(p))
    if "e" in text or "E" in text:
        mantissa, exponent = text.lower().split("e")
        digits = mantissa.replace(".", "").lstrip("-")
        point = (mantissa.lstrip("-").find(".") if "." in mantissa else len(mantissa.lstrip("-"))) + int(exponent)
        if point <= 0:
            text = "0." + "0" * (-point) + digits
        else:
            text = digits + "0" * (point - len(digits)) if point >= len(digits) else digits[:point] + "." + digits[point:]
        text = ("-" if p < 0 else "") + text
    if text.endswith(".0"):
        text = text[:-2]
    return text


def latest(series):
    """What the engine keeps for a feature: the last value given, if any."""
    given = [v for v in series if v is not None]
    return given[-1] if given else None


@pytest.mark.parametrize("case", CASES, ids=[f"{c['kind']}-{c['where']}" for c in CASES])
def test_case_through_engine(case):
    if any(not math.isfinite(p) for p in case["params"]):
        pytest.skip("JSON carries only finite parameters")
    if not all(math.isfinite(x) for bar in case["bars"] for x in bar[1:]):
        pytest.skip("JSON cannot carry a non-finite price; such cases are checked in C++")
    features = [{"kind": "indicator", "name": case["kind"], "params": case["params"]}]
    features += [{"kind": "indicator", "name": case["kind"], "params": case["params"], "field": name}
                 for name in case["outputs"]]
    z = Zurado(json.dumps({"features": features, "symbols": ["S"]}))
    for i, bar in enumerate(case["bars"]):
        command = {"cmd": "feed", "symbol": "S", "candle": bar}
        if case["reference"] and case["reference"][i] is not None and math.isfinite(case["reference"][i]):
            command["feeds"] = {"reference": case["reference"][i]}
        assert z.command(json.dumps(command)) == '{"ok":true}'
    response = json.loads(z.command('{"cmd":"vector","symbol":"S"}'))
    base = label(case["kind"], case["params"])
    assert response["keys"] == [base] + [f"{base}.{name}" for name in case["outputs"]]
    expected = [latest(case["value"])] + [latest(series) for series in case["outputs"].values()]
    if any(v is None or not math.isfinite(v) for v in expected):
        assert response["ready"] is False or any(v is None for v in response["values"])
        return
    if not response["ready"]:
        # Ready also needs as many steps as the warm-up; the case may be shorter.
        return
    tol = case.get("tol", 0.0)
    for want, got in zip(expected, response["values"]):
        want = grid(want)
        if math.isinf(want):
            assert got is None
        elif tol == 0.0:
            assert got == want
        else:
            assert abs(got - want) <= max(tol * abs(want), 1.1e-8)


@pytest.mark.parametrize("row", ERRORS, ids=[f"{e[1]}-{e[0]}" for e in ERRORS])
def test_error_row_through_engine(row):
    where, kind, params, message = row
    if any(not math.isfinite(p) for p in params):
        pytest.skip("JSON carries only finite parameters")
    spec = {"features": [{"kind": "indicator", "name": kind, "params": params}], "symbols": ["S"]}
    with pytest.raises(ValueError) as caught:
        Zurado(json.dumps(spec))
    assert str(caught.value) == f"unknown indicator: {kind}: {message}"
