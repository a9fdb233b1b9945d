"""The library inside this package and the C prototypes the classes call.

The library is loaded by its absolute path beside this file: never one that
the loader's search path, the working folder or another package would give.
Every prototype is declared, so that pointers, floats and 64-bit values pass
as the C side reads them.
"""
import ctypes
import operator
import os

import numpy as np

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "libKurvixLib.so")

_i16p = ctypes.POINTER(ctypes.c_int16)
_i32, _i64 = ctypes.c_int32, ctypes.c_int64
_f32, _f64 = ctypes.c_float, ctypes.c_double
_f32p, _f64p = ctypes.POINTER(_f32), ctypes.POINTER(_f64)
_handle, _size = ctypes.c_void_p, ctypes.c_size_t

_PROTOTYPES = {
    "kurvix_version": (ctypes.c_char_p, []),
    "kurvix_graph_size": (_size, [_i32]),
    "kurvix_graph_alignment": (_size, []),
    "kurvix_graph_create": (_handle, [ctypes.c_void_p, _size, _i32, _i32]),
    "kurvix_graph_init": (_i32, [_handle, _f32, _f32, _i32, _i32, _i32, _f32]),
    "kurvix_graph_set_gain": (_i32, [_handle, _i32, _f64]),
    "kurvix_graph_set_freq": (_i32, [_handle, _i32, _f64]),
    "kurvix_graph_set_q": (_i32, [_handle, _i32, _f64]),
    "kurvix_graph_set_state": (_i32, [_handle, _i32, _i64]),
    "kurvix_graph_set_type": (_i32, [_handle, _i32, _i64]),
    "kurvix_graph_state": (_i32, [_handle, _i32]),
    "kurvix_graph_band_type": (_i32, [_handle, _i32]),
    "kurvix_graph_band_freq": (_f64, [_handle, _i32]),
    "kurvix_graph_band_gain": (_f64, [_handle, _i32]),
    "kurvix_graph_band_q": (_f64, [_handle, _i32]),
    "kurvix_graph_section": (_i32, [_handle, _i32, _f64p, ctypes.POINTER(_i32)]),
    "kurvix_graph_points": (_i32, [_handle]),
    "kurvix_graph_sample_rate": (_i32, [_handle]),
    "kurvix_graph_ys": (_i32, [_handle, _i16p, _i32]),
    "kurvix_graph_band_curve": (_i32, [_handle, _i32, _f32p, _i32]),
    "kurvix_graph_total_curve": (_i32, [_handle, _f32p, _i32]),
    "kurvix_graph_frequencies": (_i32, [_handle, _f64p, _i32]),
    "kurvix_eq_size": (_size, [_i32]),
    "kurvix_eq_alignment": (_size, []),
    "kurvix_eq_create": (_handle, [ctypes.c_void_p, _size, _i32, _i32]),
    "kurvix_eq_set": (_i32, [_handle, _handle]),
    "kurvix_eq_process": (None, [_handle, _f32p, _i32]),
    "kurvix_eq_reset": (None, [_handle]),
}


def _load():
    lib = ctypes.CDLL(PATH)
    for name, (result, arguments) in _PROTOTYPES.items():
        function = getattr(lib, name)
        function.restype = result
        function.argtypes = arguments
    return lib


lib = _load()


def int_arg(value, bits, what):
    """An integer argument as C receives it. ctypes would keep only the low
    bits of a wider one and pass another value than the caller's, so one
    that does not fit is refused here, before the call."""
    number = operator.index(value)
    if not -(1 << (bits - 1)) <= number < (1 << (bits - 1)):
        raise ValueError(f"{what} {number} does not fit in a {bits}-bit integer")
    return number


def real_arg(value, what):
    """A floating-point argument: a number, never a string that float()
    would read."""
    if isinstance(value, (str, bytes)):
        raise TypeError(f"{what} must be a number, not {type(value).__name__}")
    return float(value)


def create_in_memory(size, alignment, create, *arguments):
    """An object of the C interface in memory of its own: calls
    create(address, size, *arguments), `address` the first multiple of
    `alignment` in a zeroed numpy buffer of size + alignment bytes. Returns
    (handle, buffer), the handle None where C refuses. The buffer must be
    kept as long as the handle is used; numpy never moves an array's data."""
    buffer = np.zeros(size + alignment, dtype=np.uint8)
    start = buffer.ctypes.data
    return create(start + (-start) % alignment, size, *arguments), buffer


def pointer(array, kind):
    """A C pointer to a numpy array's first element."""
    return array.ctypes.data_as(ctypes.POINTER(kind))
