"""kurvix.Graph: one equaliser graph in memory this object owns."""
import ctypes

import numpy as np

from ._library import create_in_memory, int_arg, lib, pointer, real_arg


def _band(band):
    return int_arg(band, 32, "band")


class Graph:
    """The curve of ten bands and an edge slot, each a second-order section
    designed at the graph's sample rate, drawn on a grid of up to `capacity`
    points: 16-bit y coordinates, band and total curves in dB, and the
    sections that an Equalizer runs. Every value comes from the C interface
    of kurvix_graph.h, which documents the ranges and defaults.

    Graph(sample_rate=48000, capacity=1000): a rate of 8000..384000 Hz and
    a capacity of 1..1000 points, or ValueError. The graph draws nothing
    until init() accepts a grid.

    Calls on one graph must not overlap; different graphs share nothing.
    """

    def __init__(self, sample_rate=48000, capacity=1000):
        capacity = int_arg(capacity, 32, "capacity")
        rate = int_arg(sample_rate, 32, "sample rate")
        self._handle, self._memory = create_in_memory(lib.kurvix_graph_size(capacity), lib.kurvix_graph_alignment(),
                                                      lib.kurvix_graph_create, capacity, rate)
        if not self._handle:
            raise ValueError(f"no graph of {capacity} points at {rate} Hz: "
                             "capacity 1..1000 and rate 8000..384000 Hz are accepted")
        self._capacity = capacity

    @property
    def capacity(self):
        """The most points a grid of this graph may have."""
        return self._capacity

    @property
    def sample_rate(self):
        """The rate, in Hz, at which the bands are designed."""
        return lib.kurvix_graph_sample_rate(self._handle)

    def init(self, min_db, max_db, min_hz, max_hz, points, span):
        """Rebuilds the graph: the dB axis from min_db at y 0 to max_db at
        y = span, the frequency axis (log) from min_hz to max_hz over x 0 to
        span, `points` grid points, every band off at its default. Raises
        ValueError, the graph unchanged, when C refuses the grid."""
        answer = lib.kurvix_graph_init(self._handle, real_arg(min_db, "min_db"), real_arg(max_db, "max_db"),
                                       int_arg(min_hz, 32, "min_hz"), int_arg(max_hz, 32, "max_hz"),
                                       int_arg(points, 32, "points"), real_arg(span, "span"))
        if answer != 0:
            raise ValueError(f"grid refused: {min_db}..{max_db} dB, {min_hz}..{max_hz} Hz, "
                             f"{points} points, span {span}")

    def _set(self, setter, what, band, value):
        if setter(self._handle, _band(band), value) != 0:
            raise ValueError(f"band {band}: {what} {value} refused")

    def set_gain(self, band, db):
        """Band 0..9's gain, -50 to +50 dB; ValueError, nothing changed, when
        C refuses it (out of range, not finite, or before init())."""
        self._set(lib.kurvix_graph_set_gain, "gain", band, real_arg(db, "gain"))

    def set_freq(self, band, hz):
        """Band 0..9's frequency, 1 Hz to 0.4999 times the sample rate;
        ValueError, nothing changed, when C refuses it."""
        self._set(lib.kurvix_graph_set_freq, "frequency", band, real_arg(hz, "frequency"))

    def set_q(self, band, q):
        """Band 0..9's Q, 1e-9 to 1e9 (a shelf stores it limited to
        1/sqrt(2)..sqrt(2)); ValueError, nothing changed, when C refuses it."""
        self._set(lib.kurvix_graph_set_q, "Q", band, real_arg(q, "Q"))

    def set_state(self, band, state):
        """Band 0..9 on (1) or off (0); ValueError, nothing changed, when C
        refuses it."""
        self._set(lib.kurvix_graph_set_state, "state", band, int_arg(state, 64, "state"))

    def set_type(self, band, band_type):
        """Band 0..9's type: 0 bell, 1 low shelf, 2 high shelf, 3 low-pass,
        4 high-pass; ValueError, nothing changed, when C refuses it."""
        self._set(lib.kurvix_graph_set_type, "type", band, int_arg(band_type, 64, "type"))

    def state(self, band):
        """The band's state as last set (0 for a band outside 0..10)."""
        return lib.kurvix_graph_state(self._handle, _band(band))

    def band_type(self, band):
        """The band's type as stored (0 for a band outside 0..10)."""
        return lib.kurvix_graph_band_type(self._handle, _band(band))

    def band_freq(self, band):
        """The band's frequency in Hz as stored, after the design's limit."""
        return lib.kurvix_graph_band_freq(self._handle, _band(band))

    def band_gain(self, band):
        """The band's gain in dB as stored."""
        return lib.kurvix_graph_band_gain(self._handle, _band(band))

    def band_q(self, band):
        """The band's Q as stored, after the design's limit."""
        return lib.kurvix_graph_band_q(self._handle, _band(band))

    def points(self):
        """The number of points of the current grid (0 before init)."""
        return lib.kurvix_graph_points(self._handle)

    def _read(self, read, dtype, kind, *first):
        out = np.zeros(self._capacity, dtype=dtype)
        count = read(self._handle, *first, pointer(out, kind), self._capacity)
        return out[:count]

    def ys(self):
        """The y coordinate of every grid point, an int16 array."""
        return self._read(lib.kurvix_graph_ys, np.int16, ctypes.c_int16)

    def frequencies(self):
        """Every grid point's frequency in Hz, a float64 array."""
        return self._read(lib.kurvix_graph_frequencies, np.float64, ctypes.c_double)

    def total_curve(self):
        """The total curve in dB at every grid point, a float32 array."""
        return self._read(lib.kurvix_graph_total_curve, np.float32, ctypes.c_float)

    def band_curve(self, slot):
        """Slot 0..10's curve in dB at every grid point, a float32 array
        (empty for another slot)."""
        return self._read(lib.kurvix_graph_band_curve, np.float32, ctypes.c_float, _band(slot))

    def section(self, slot):
        """Slot 0..10's section as (b0, b1, b2, a1, a2, shift), so that
        H(z) = 2**shift * (b0 + b1/z + b2/z**2) / (1 + a1/z + a2/z**2).
        ValueError for another slot or before init() has accepted a grid."""
        coefficients = (ctypes.c_double * 5)()
        shift = ctypes.c_int32()
        if lib.kurvix_graph_section(self._handle, _band(slot), coefficients, ctypes.byref(shift)) != 0:
            raise ValueError(f"no section {slot}: slots are 0..10, and a graph has none before init()")
        return (*coefficients, shift.value)
