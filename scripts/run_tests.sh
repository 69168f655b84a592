#!/usr/bin/env bash
# Installs what the tests need, builds and runs the C++ tests (a release build
# and an address/undefined-behaviour sanitizer build), installs the package and
# runs the Python tests.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
dpkg -s libgtest-dev >/dev/null 2>&1 || missing+=(libgtest-dev)
command -v make >/dev/null 2>&1 || missing+=(make)  # the default CMake generator's tool
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

python3 -m pip install ".[test]"

module=$(cd /tmp && python3 -c 'import korvel_zurado._korvel_zurado as m; print(m.__file__)')
case "$(basename "$module")" in
  *.abi3.*) echo "native module: $module" ;;
  *) echo "the native module is not an abi3 build: $module" >&2; exit 1 ;;
esac

jobs=${ZK_JOBS:-$(nproc)}
for variant in release sanitize; do
  dir="build/tests-$variant"
  sanitize=OFF
  [ "$variant" = sanitize ] && sanitize=ON
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_TESTS=ON -DZK_SANITIZE="$sanitize"
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
done

python3 -m pytest -q tests
