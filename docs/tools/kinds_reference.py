#!/usr/bin/env python3
"""Writes the kind reference, docs/kinds.md, or checks the one in the tree.

What the library knows comes from the library: the kind table (names,
aliases, inputs), each kind's parameter count and readers, its named outputs
in order and which of them is the value read without a field, all asked of
the program zk_kind_facts (built with the C++ tests); the groups come from
the kind lists in indicator-library/src/indicators/<group>/<group>.def. What
it does not know (parameter names and meanings, the warm-up as a formula, one
line on what the kind measures) comes from indicator-library/src/kinds_doc.tsv,
which is checked against the library on the way.

    kinds_reference.py --facts build/dev/docs/tools/zk_kind_facts          # rewrite
    kinds_reference.py --facts build/dev/docs/tools/zk_kind_facts --check  # compare

After a group of kinds lands, running it again is all the reference needs.
"""

from __future__ import annotations

import argparse
import ast
import dataclasses
import decimal
import math
import re
import subprocess
import sys
from collections.abc import Callable
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "indicator-library" / "src" / "kinds_doc.tsv"
KIND_LISTS = ROOT / "indicator-library" / "src" / "indicators"
REFERENCE = ROOT / "docs" / "kinds.md"

# A value that no positive-integer or integer reader accepts, and that a
# finite-number reader takes as it is.
NOT_AN_INTEGER = 2.5

READER_WORDS = {
    "positive integer": "positive integer",
    "i32": "32-bit integer, may be negative",
    "u32": "32-bit integer ≥ 0",
    "number": "number",
}

INPUTS = {
    "Candle": "whole candles",
    "Reference": "whole candles and the reference series",
    "Trade": "the step's trades",
    "OrderBook": "the order book",
    "Tick": "the step's trades and the order book",
    "Derivatives": "derivatives ticks",
    "CrossSection": "market cross-sections",
}


class Failure(Exception):
    """A disagreement between the data file, the kind lists and the library."""


# --- what the library says ---------------------------------------------------------


@dataclasses.dataclass
class Probe:
    error: str | None = None
    warmup: int = 0
    outputs: tuple[str, ...] = ()
    primary: tuple[int, ...] = ()
    valued: int = 0
    close_only: bool = False


class Library:
    def __init__(self, facts: Path):
        self.facts = facts

    def _run(self, mode: str, text: str = "") -> list[str]:
        done = subprocess.run([str(self.facts), mode], input=text, capture_output=True, text=True, check=False)
        if done.returncode != 0:
            raise Failure(f"{self.facts} {mode} failed: {done.stderr.strip()}")
        return done.stdout.splitlines()

    def table(self) -> list[tuple[str, str, str]]:
        """(name, canonical name, input) per row; an alias's canonical name is its kind."""
        rows = []
        for line in self._run("table"):
            name, canonical, input_ = line.split("\t")
            rows.append((name, canonical, input_))
        return rows

    def probe(self, requests: list[tuple[str, tuple[float, ...]]]) -> list[Probe]:
        text = "".join(f"{kind}\t{','.join(repr(p) for p in params)}\n" for kind, params in requests)
        lines = self._run("probe", text)
        if len(lines) != len(requests):
            raise Failure(f"{self.facts} answered {len(lines)} probes for {len(requests)}")
        out = []
        for line in lines:
            f = line.split("\t")
            if f[0] == "error":
                out.append(Probe(error=f[1]))
            else:
                out.append(
                    Probe(
                        warmup=int(f[1]),
                        outputs=tuple(n for n in f[2].split(",") if n),
                        primary=tuple(int(i) for i in f[3].split(",") if i),
                        valued=int(f[4]),
                        close_only=f[5] == "1",
                    )
                )
        return out


@dataclasses.dataclass
class Group:
    name: str
    blurb: str
    kinds: list[str]
    aliases: list[tuple[str, str]]


def read_kind_lists() -> list[Group]:
    groups = []
    for path in sorted(KIND_LISTS.glob("*/*.def")):
        blurb: list[str] = []
        kinds: list[str] = []
        aliases: list[tuple[str, str]] = []
        for line in path.read_text().splitlines():
            if m := re.match(r"\s*ZK_KIND\((\w+),\s*(\w+)\)", line):
                kinds.append(m.group(1))
            elif m := re.match(r"\s*ZK_ALIAS\((\w+),\s*(\w+)\)", line):
                aliases.append((m.group(1), m.group(2)))
            elif line.startswith("//") and not kinds and not aliases and "ZK_KIND(Name" not in line:
                blurb.append(line[2:].strip())
        groups.append(Group(path.parent.name, " ".join(blurb), kinds, aliases))
    return groups


# --- what the data file says ---------------------------------------------------------


@dataclasses.dataclass
class Row:
    kind: str
    example: tuple[str, ...]
    params: list[tuple[str, str]]
    warmup: str
    warmup_note: str
    summary: str
    line: int

    @property
    def values(self) -> tuple[float, ...]:
        return tuple(float(p) for p in self.example)


def read_data() -> dict[str, Row]:
    rows: dict[str, Row] = {}
    for number, line in enumerate(DATA.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        where = f"{DATA.name}:{number}"
        if len(fields) != 5:
            raise Failure(f"{where}: {len(fields)} fields, expected 5")
        kind, example, params, warmup, summary = fields
        if kind in rows:
            raise Failure(f"{where}: {kind} has a second row")
        named = []
        for item in params.split(" | ") if params else []:
            name, sep, meaning = item.partition(": ")
            if not sep or not re.fullmatch(r"[a-z][a-z0-9_]*", name) or not meaning:
                raise Failure(f"{where}: parameter {item!r} is not 'name: meaning'")
            named.append((name, meaning))
        formula, _, note = warmup.partition(" ; ")
        row = Row(kind, tuple(p for p in example.split(",") if p), named, formula, note, summary, number)
        if len(row.example) != len(named):
            raise Failure(f"{where}: {len(row.example)} example parameters for {len(named)} named ones")
        try:
            row.values
        except ValueError:
            raise Failure(f"{where}: example parameters {example!r} are not numbers") from None
        warmup_at(row, row.values)  # a formula that cannot be read fails here, registered or not
        if not summary.strip():
            raise Failure(f"{where}: no summary")
        rows[kind] = row
    return rows


def round_half_away(x: float) -> int:
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


FUNCTIONS: dict[str, Callable[..., float]] = {"max": max, "min": min, "floor": math.floor, "round": round_half_away, "sqrt": math.sqrt}


def warmup_at(row: Row, values: tuple[float, ...]) -> float:
    names = {name: value for (name, _), value in zip(row.params, values)}

    def ev(node: ast.AST) -> float:
        if isinstance(node, ast.Expression):
            return ev(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return node.value
        if isinstance(node, ast.Name) and node.id in names:
            return names[node.id]
        if isinstance(node, ast.BinOp):
            a, b = ev(node.left), ev(node.right)
            ops = {ast.Add: a + b, ast.Sub: a - b, ast.Mult: a * b}
            if isinstance(node.op, ast.Div):
                return a / b
            if type(node.op) in ops:
                return ops[type(node.op)]
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in FUNCTIONS:
            return FUNCTIONS[node.func.id](*(ev(a) for a in node.args))
        raise Failure(f"{DATA.name}:{row.line}: cannot read the warm-up {row.warmup!r}")

    return ev(ast.parse(row.warmup, mode="eval"))


# --- the checks against the library ----------------------------------------------------


@dataclasses.dataclass
class Facts:
    input: str
    readers: list[str]
    warmup: int
    outputs: tuple[str, ...]
    primary: str | None  # the output read without a field; None for single-value kinds
    close_only: bool = False


def reader_of(error: str | None, index: int) -> str:
    if error is None:
        return "number"
    for pattern, word in (
        (f"parameter #{index} must be a positive integer", "positive integer"),
        (f"parameter #{index} must be an i32", "i32"),
        (f"parameter #{index} must be a u32", "u32"),
    ):
        if pattern in error:
            return word
    return "number"


def gather(lib: Library, table: list[tuple[str, str, str]], rows: dict[str, Row]) -> dict[str, Facts]:
    kinds = [(name, inp) for name, canonical, inp in table if name == canonical]
    missing = [name for name, _ in kinds if name not in rows]
    if missing:
        raise Failure(f"{DATA.name} has no row for {', '.join(missing)}")

    # One batch: each kind at its example, without its last parameter, with each
    # parameter made fractional, and with each integer parameter moved up.
    requests: list[tuple[str, tuple[float, ...]]] = []
    plan: list[tuple[str, str, int]] = []
    for name, _ in kinds:
        values = rows[name].values
        requests.append((name, values))
        plan.append((name, "example", -1))
        if values:
            requests.append((name, values[:-1]))
            plan.append((name, "short", len(values) - 1))
        for i in range(len(values)):
            requests.append((name, values[:i] + (NOT_AN_INTEGER,) + values[i + 1 :]))
            plan.append((name, "reader", i))
            if values[i] == int(values[i]) and values[i] >= 1:
                for moved in (values[i] + 1, values[i] * 2, values[i] * 5):
                    requests.append((name, values[:i] + (moved,) + values[i + 1 :]))
                    plan.append((name, "moved", i))
    answers = lib.probe(requests)

    facts: dict[str, Facts] = {}
    for name, inp in kinds:
        facts[name] = Facts(inp, [], 0, (), None)
    for (name, what, index), (params, probe) in zip(plan, zip((r[1] for r in requests), answers)):
        row, fact = rows[name], facts[name]
        where = f"{DATA.name}:{row.line}: {name}"
        if what == "example":
            if probe.error:
                raise Failure(f"{where}: the example parameters do not build: {probe.error}")
            fact.warmup, fact.outputs = probe.warmup, probe.outputs
            fact.primary = primary_output(where, probe)
            fact.close_only = probe.close_only
            check_warmup(where, row, params, probe.warmup)
        elif what == "short":
            expected = f"missing parameter #{index}"
            if probe.error is None or expected not in probe.error:
                raise Failure(f"{where}: the library reads fewer parameters than the {index + 1} named")
        elif what == "reader":
            fact.readers.append(reader_of(probe.error, index))
        elif what == "moved" and probe.error is None:
            check_warmup(where, row, params, probe.warmup)
    # Reads go in position order and every read is required, so an example that
    # builds while its shortening fails at its last position pins the count.
    return facts


def check_warmup(where: str, row: Row, params: tuple[float, ...], warmup: int) -> None:
    expected = warmup_at(row, params)
    if expected != warmup:
        shown = ", ".join(format_number(p) for p in params)
        raise Failure(f"{where}: warm-up {row.warmup} gives {expected:g} at [{shown}], the library {warmup}")


def primary_output(where: str, probe: Probe) -> str | None:
    if not probe.outputs:
        return None
    if probe.valued == 0:
        raise Failure(f"{where}: no value over the synthetic market, so its primary output is unknown")
    if len(probe.primary) != 1:
        found = ", ".join(probe.outputs[i] for i in probe.primary) or "none"
        raise Failure(f"{where}: the value matches {found} of its outputs, not exactly one")
    return probe.outputs[probe.primary[0]]


# --- the reference ---------------------------------------------------------------------


def format_number(x: float) -> str:
    """The shortest decimal that reads back, without exponent, as labels print it."""
    text = format(decimal.Decimal(repr(x)), "f")
    return text[:-2] if text.endswith(".0") else text


def format_formula(formula: str) -> str:
    text = re.sub(r"\s*([+\-*/])\s*", r" \1 ", formula).replace(" * ", " × ").replace(" - ", " − ")
    text = re.sub(r"\(\s+-\s*", "(−", text)
    return re.sub(r",\s*", ", ", text).strip()


def title_of(group: str) -> str:
    return group.replace("_", " ").capitalize()


def anchor_of(heading: str) -> str:
    return re.sub(r"[^a-z0-9 _-]", "", heading.lower()).replace(" ", "-")


PREAMBLE = """\
# Indicator kinds

Every kind the library builds, grouped as the library is, with what each one
reads, its parameters in order, its named outputs and its warm-up. This file is
generated by `docs/tools/kinds_reference.py` from the library itself and from
`indicator-library/src/kinds_doc.tsv`; edit those, not this file.

## Reading an entry

- **Name**: an indicator feature names its kind exactly as written here
  (case-sensitive): `{"kind": "indicator", "name": "Keltner", "params": [20, 10, 2]}`.
- **Reads**: the input the kind needs at each step. A kind that reads more than
  candles needs its side input in every "feed" step (or every "build" history),
  else the command fails with "{kind} needs the {word} feed, which this build does
  not supply":

  | Reads | "feed": member of `feeds` | "build": list of the history | missing-feed word |
  |---|---|---|---|
  | whole candles, or the close of each candle | (the `candle`) | `candles` | — |
  | … and the reference series | `reference` (a number) | `reference` (candles; their closes are used) | reference |
  | derivatives ticks | `deriv` | `derivs` | derivs |
  | the order book | `orderbook` | `books` | books |
  | the step's trades | `trades` (not empty) | `trades` (a list of trades per step) | trades |
  | the step's trades and the order book | `trades` and `orderbook` | `trades` and `books` | trades and books |
  | market cross-sections | `cross_section` | `sections` | sections |

  A kind that reads whole candles refuses a candle whose prices are not finite,
  whose volume is negative or not finite, or whose high and low do not enclose
  its open and close; a kind that reads the close refuses only a close that is
  not finite (or not positive, where it takes a logarithm); a kind that reads a
  side input gives nothing at a step without it. A refused step gives nothing
  and leaves the kind as it was.
- **Parameters**: positional, in the order listed, each read as
  - *positive integer*: a whole number from 1; a window length may be at most
    16,777,216, and every window is reserved in full when a symbol's state is
    made, so long windows cost memory for every symbol;
  - *32-bit integer, may be negative* or *32-bit integer ≥ 0*;
  - *number*: any finite number, within the range the meaning states.

  Every listed parameter is required; parameters beyond them are ignored but
  still appear in the feature's label. A wrong parameter fails the spec with
  "unknown indicator: {kind}: invalid parameters for indicator {kind}: {reason}".
- **Outputs**: a kind with named outputs gives each of them as a feature through
  `"field"`; without a field the feature is the kind's value, which is the output
  marked *value*. A field that names no output is accepted and its feature never
  gets a value, so its symbol never becomes ready.
- **Warm-up**: the number of accepted steps up to and including the first that
  can give a value, as a formula of the parameters (the example gives its value
  at the example's parameters). A symbol is ready once it has taken as many steps
  as the largest warm-up of its kinds and every feature has a value; where a note
  follows, the first value can come later, when the data allows it.
"""


def render(groups: list[Group], rows: dict[str, Row], facts: dict[str, Facts]) -> str:
    out = [PREAMBLE]
    listed = [g for g in groups if g.kinds or g.aliases]
    total = sum(len(g.kinds) for g in listed)
    out.append(f"## Groups\n\n{total} kinds in {len(listed)} groups.\n")
    for g in listed:
        out.append(f"- [{title_of(g.name)}](#{anchor_of(title_of(g.name))}) ({len(g.kinds)})")
    out.append("")
    for g in listed:
        out.append(f"## {title_of(g.name)}\n")
        out.append(f"{g.blurb} Kind list: `indicators/{g.name}/{g.name}.def`.\n")
        names = sorted(g.kinds + [a for a, _ in g.aliases], key=str.lower)
        aliases = dict(g.aliases)
        for name in names:
            if name in aliases:
                target = aliases[name]
                out.append(f"### {name}\n\nAnother name for [{target}](#{anchor_of(target)}); the label keeps the name as written.\n")
                continue
            out.append(render_kind(rows[name], facts[name]))
    return "\n".join(out).rstrip() + "\n"


def reads(fact: Facts) -> str:
    if fact.input in ("Candle", "Reference") and fact.close_only:
        return "the close of each candle" + (" and the reference series" if fact.input == "Reference" else "")
    return INPUTS[fact.input]


def render_kind(row: Row, fact: Facts) -> str:
    lines = [f"### {row.kind}", "", row.summary, "", f"- Reads: {reads(fact)}"]
    if row.params:
        lines.append("- Parameters:")
        for i, ((name, meaning), reader) in enumerate(zip(row.params, fact.readers)):
            lines.append(f"  {i + 1}. `{name}` ({READER_WORDS[reader]}): {meaning}")
    else:
        lines.append("- Parameters: none")
    if fact.outputs:
        shown = [f"`{o}` (value)" if o == fact.primary else f"`{o}`" for o in fact.outputs]
        lines.append(f"- Outputs: {', '.join(shown)}")
    else:
        lines.append("- Outputs: a single value")
    warmup = f"- Warm-up: `{format_formula(row.warmup)}`"
    if row.warmup_note:
        warmup += f"; {row.warmup_note}"
    lines.append(warmup)
    params = ", ".join(format_number(v) for v in row.values)
    json_params = ", ".join(row.example)
    feature = f'{{"kind": "indicator", "name": "{row.kind}", "params": [{json_params}]}}'
    label = f"{row.kind}({params.replace(', ', ',')})"
    example = f"- Example: `{feature}` is `{label}`, warm-up {fact.warmup}"
    if fact.outputs:
        other = next((o for o in fact.outputs if o != fact.primary), fact.outputs[0])
        example += f"; with `\"field\": \"{other}\"` it is `{label}.{other}`"
    lines.append(example)
    return "\n".join(lines) + "\n"


# --- driver -----------------------------------------------------------------------------


def build_reference(facts_program: Path) -> str:
    lib = Library(facts_program)
    table = lib.table()
    groups = read_kind_lists()
    rows = read_data()

    in_table = {name for name, _, _ in table}
    in_lists = {k for g in groups for k in g.kinds} | {a for g in groups for a, _ in g.aliases}
    if in_table != in_lists:
        raise Failure(
            "the kind lists and the kind table differ: "
            f"only in the table {sorted(in_table - in_lists)}, only in the lists {sorted(in_lists - in_table)}"
        )
    facts = gather(lib, table, rows)
    return render(groups, rows, facts)


def kinds_named(reference: str) -> set[str]:
    return set(re.findall(r"^### (\w+)$", reference, flags=re.MULTILINE))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--facts", type=Path, required=True, help="the zk_kind_facts program")
    parser.add_argument("--check", action="store_true", help="compare with docs/kinds.md instead of writing it")
    args = parser.parse_args()
    try:
        text = build_reference(args.facts)
    except Failure as e:
        print(f"kind reference: {e}", file=sys.stderr)
        return 1
    if not args.check:
        REFERENCE.write_text(text)
        return 0

    table = {name for name, _, _ in Library(args.facts).table()}
    current = REFERENCE.read_text() if REFERENCE.exists() else ""
    named = kinds_named(current)
    problems = []
    if table - named:
        problems.append(f"kinds missing from {REFERENCE.name}: {', '.join(sorted(table - named))}")
    if named - table:
        problems.append(f"{REFERENCE.name} names kinds the table lacks: {', '.join(sorted(named - table))}")
    if current != text:
        problems.append(f"{REFERENCE.name} is not what the generator makes of the current kinds")
    if problems:
        for p in problems:
            print(f"kind reference: {p}", file=sys.stderr)
        print(f"kind reference: run {Path(__file__).relative_to(ROOT)} --facts {args.facts}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
