#!/usr/bin/env bash
# The Python package as a user gets it: builds the wheel
# (scripts/python-wheel.sh), twice in two build folders to the same bytes,
# installs it with pip, offline, into a fresh venv that sees Debian's numpy
# and scipy, and runs from a folder outside the source tree the checks of
# tests/python/ (the wheel and the library it loads, accepted and refused
# values, curves against SciPy's sosfreqz, audio against sosfilt) and every
# example of examples/python/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}

echo "== Python package: the wheel installed into a venv, its checks and examples"
wheel=$("$root/scripts/python-wheel.sh" | tail -n 1)
# The same sources in another build folder give the same bytes.
again=$(KURVIX_BUILD_DIR=$build/python-again KURVIX_OUT_DIR=$build/python-again/out "$root/scripts/python-wheel.sh" | tail -n 1)
cmp "$wheel" "$again"
echo "$(basename "$wheel"): $(stat -c %s "$wheel") bytes, the same from two build folders"
venv=$build/python-venv
rm -rf "$venv"
/usr/bin/python3 -m venv --system-site-packages "$venv"
"$venv/bin/python" -m pip install --quiet --no-index --disable-pip-version-check "$wheel"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python=$venv/bin/python
"$python" "$root/tests/python/package_check.py" "$wheel"
"$python" "$root/tests/python/errors_check.py"
"$python" "$root/tests/python/curve_check.py"
"$python" "$root/tests/python/audio_check.py"
for example in "$root"/examples/python/*.py; do
  echo "-- examples/python/$(basename "$example")"
  "$python" "$example"
done
