#!/usr/bin/env python3
"""The wheel and the installed package.

 * The wheel holds the module's files, libKurvixLib.so and its metadata,
   nothing else; its tag is py3-none-<this platform>; its version, the
   installed distribution's, kurvix.__version__ and the library's own
   (kurvix_version(), kurvix.library_version()) are one.
 * The module loads the library inside its own folder and no other, even
   when the loader's search path and the working folder offer another file
   of the same name (a decoy that cannot load).

  package_check.py WHEEL
"""
import importlib.metadata
import os
import subprocess
import sys
import sysconfig
import tempfile
import zipfile

import kurvix

MODULE_FILES = {"__init__.py", "_library.py", "_version.py", "equalizer.py", "graph.py", "libKurvixLib.so"}
METADATA_FILES = {"LICENSE", "METADATA", "WHEEL", "RECORD", "top_level.txt"}

# Run in a fresh interpreter: draws a curve and prints where the library was
# loaded from, as the process's memory map says.
LOADED = """
import kurvix
graph = kurvix.Graph()
graph.init(-18, 18, 20, 20000, 100, 1000)
graph.set_state(3, 1)
graph.set_gain(3, 6.0)
assert graph.ys().max() > 0
with open("/proc/self/maps") as f:
    print("\\n".join(sorted({line.split()[-1] for line in f if "KurvixLib" in line})))
"""


def check_wheel(path):
    failures = []
    name, version, python, abi, platform = os.path.basename(path)[: -len(".whl")].split("-")
    expected_platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    if (name, python, abi, platform) != ("kurvix", "py3", "none", expected_platform):
        failures.append(f"wheel {os.path.basename(path)}: not kurvix-<version>-py3-none-{expected_platform}")
    with zipfile.ZipFile(path) as wheel:
        names = set(wheel.namelist())
        tags = wheel.read(f"kurvix-{version}.dist-info/WHEEL").decode()
    expected = {f"kurvix/{f}" for f in MODULE_FILES} | {f"kurvix-{version}.dist-info/{f}" for f in METADATA_FILES}
    if names != expected:
        failures.append(f"the wheel holds {sorted(names - expected)} more and {sorted(expected - names)} less")
    if f"Tag: py3-none-{expected_platform}" not in tags.splitlines() or "Root-Is-Purelib: false" not in tags:
        failures.append(f"the wheel's WHEEL file says {tags!r}")
    versions = {"wheel": version, "installed": importlib.metadata.version("kurvix"), "module": kurvix.__version__,
                "library": kurvix.library_version()}
    if len(set(versions.values())) != 1:
        failures.append(f"versions differ: {versions}")
    return version, failures


def check_loading():
    failures = []
    package = os.path.dirname(os.path.abspath(kurvix.__file__))
    with tempfile.TemporaryDirectory() as decoys:
        with open(os.path.join(decoys, "libKurvixLib.so"), "w", encoding="utf-8") as f:
            f.write("not a library\n")
        env = dict(os.environ, LD_LIBRARY_PATH=decoys)
        run = subprocess.run([sys.executable, "-c", LOADED], cwd=decoys, env=env, capture_output=True, text=True,
                             check=False)
    loaded = run.stdout.split()
    if run.returncode != 0 or loaded != [os.path.join(package, "libKurvixLib.so")]:
        failures.append(f"with a decoy on the search path: exit {run.returncode}, loaded {loaded}, "
                        f"{run.stderr.strip()}")
    return loaded, failures


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    version, failures = check_wheel(argv[1])
    loaded, loading_failures = check_loading()
    failures += loading_failures
    print(f"kurvix {version}: the wheel holds the module and the library alone; the library loaded from "
          f"{', '.join(loaded)} with a decoy on LD_LIBRARY_PATH and in the working folder")
    for failure in failures:
        print(f"FAIL {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
