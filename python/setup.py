"""The kurvix wheel: the Python module and libKurvixLib.so inside it.

Run by the build (cmake/KurvixWheel.cmake) in a staging folder that holds
kurvix/ with the library and _version.py already in place; the version
comes from there, the project's one version.
"""
import re

from setuptools import Distribution, setup
from wheel.bdist_wheel import bdist_wheel


class PlatformDistribution(Distribution):
    """The library inside makes the package the platform's own: installed
    into the platform's site folder, like an extension module."""

    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    """A wheel for any Python 3 on this platform: the module is pure Python
    over ctypes, so no interpreter or ABI tag."""

    def get_tag(self):
        _, _, platform = super().get_tag()
        return "py3", "none", platform


with open("kurvix/_version.py", encoding="utf-8") as f:
    VERSION = re.search(r'__version__ = "([^"]+)"', f.read()).group(1)

setup(
    name="kurvix",
    version=VERSION,
    description="Equaliser graphs drawn as 16-bit curves and an equaliser that plays them",
    license="Apache-2.0",
    packages=["kurvix"],
    package_data={"kurvix": ["libKurvixLib.so"]},
    python_requires=">=3.8",
    install_requires=["numpy"],
    distclass=PlatformDistribution,
    cmdclass={"bdist_wheel": PlatformWheel},
    zip_safe=False,
)
