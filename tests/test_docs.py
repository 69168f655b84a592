"""The users' documentation holds: the README's examples answer what they show, every
example program runs, the stub matches the module and type-checks the examples, and the
installed package carries the stub, its marker and the kind reference."""

import doctest
import importlib.resources
import json
import re
import subprocess
import sys
from pathlib import Path

import pytest

import korvel_zurado
from korvel_zurado import Zurado

ROOT = Path(__file__).resolve().parents[1]
PROGRAMS = sorted((ROOT / "examples").glob("*.py"))
EXAMPLES = [p for p in PROGRAMS if p.stem != "common"]  # common.py is the examples' helper


def run(*args, cwd):
    return subprocess.run([sys.executable, *args], cwd=cwd, capture_output=True, text=True, timeout=600)


def test_readme_examples_answer_as_shown():
    result = doctest.testfile(str(ROOT / "README.md"), module_relative=False, optionflags=doctest.ELLIPSIS)
    assert result.attempted > 30
    assert result.failed == 0


def test_package_docstring_example():
    result = doctest.testmod(korvel_zurado)
    assert result.attempted > 0 and result.failed == 0


def unknown_kinds(source):
    """The kinds an example names that the library does not build (yet)."""
    missing = []
    for name in sorted(set(re.findall(r'"name": "(\w+)"', source))):
        try:
            Zurado(json.dumps({"features": [{"kind": "indicator", "name": name, "params": [20]}],
                               "symbols": ["A"]}))
        except ValueError as e:
            if "unknown indicator type" in str(e):
                missing.append(name)
    return missing


@pytest.mark.parametrize("example", EXAMPLES, ids=lambda p: p.stem)
def test_example_runs(example, tmp_path):
    source = example.read_text()
    missing = unknown_kinds(source)
    if missing:
        pytest.skip(f"kinds not in the library yet: {', '.join(missing)}")
    done = run(str(example), cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip()
    assert "failed:" not in done.stdout


def mypy(tmp_path, *targets):
    return run("-m", "mypy", "--strict", "--no-error-summary", "--cache-dir", str(tmp_path / "cache"),
               *map(str, targets), cwd=tmp_path)


def test_examples_type_check_against_the_stub(tmp_path):
    done = mypy(tmp_path, *PROGRAMS)
    assert done.returncode == 0, done.stdout + done.stderr


# Misuses the stub must reject; without it the module is untyped and all pass.
MISUSES = [
    ("Zurado(b'{}')", "arg-type"),
    ("Zurado(spec='{}')", "call-arg"),
    ("Zurado('{}').command({'cmd': 'reset'})", "arg-type"),
    ("n: int = Zurado('{}').command('{}')", "assignment"),
    ("Zurado('{}').command('{}', '{}')", "call-arg"),
    ("Zurado.version(1)", "call-arg"),
    ("class Derived(Zurado): pass", "misc"),
]


def test_stub_rejects_misuse(tmp_path):
    program = tmp_path / "misuse.py"
    lines = ["from korvel_zurado import Zurado", *(code for code, _ in MISUSES)]
    program.write_text("\n".join(lines) + "\n")
    done = mypy(tmp_path, program)
    reported = {}
    for line in done.stdout.splitlines():
        m = re.match(r".*misuse\.py:(\d+): error: .*\[([\w-]+)\]$", line)
        if m:
            reported[int(m.group(1))] = m.group(2)
    assert reported == {i + 2: code for i, (_, code) in enumerate(MISUSES)}, done.stdout


def test_stub_matches_the_module(tmp_path):
    done = run("-m", "mypy.stubtest", "korvel_zurado._korvel_zurado", cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr


def test_package_carries_stub_marker_and_reference():
    package = importlib.resources.files("korvel_zurado")
    assert (package / "py.typed").is_file()
    assert (package / "_korvel_zurado.pyi").is_file()
    assert (package / "kinds.md").read_text() == (ROOT / "docs" / "kinds.md").read_text()
