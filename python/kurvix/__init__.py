"""Equaliser graphs and the equaliser that plays them, over libKurvixLib.so.

Graph draws the curve of ten bands as 16-bit y coordinates and dB curves;
Equalizer runs the very sections a Graph drew over float32 audio. The
library ships inside this package and is loaded from here alone. The guide
is docs/python.md of the source tree; each function's units, ranges and
errors are in its docstring.
"""
from ._library import lib as _lib
from ._version import __version__
from .equalizer import Equalizer
from .graph import Graph


def library_version():
    """The version of the library inside the package, "MAJOR.MINOR.PATCH",
    the same as the package's __version__."""
    return _lib.kurvix_version().decode("ascii")


__all__ = ["Equalizer", "Graph", "__version__", "library_version"]
