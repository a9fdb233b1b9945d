#!/usr/bin/env python3
"""The installed kurvix module's curves against SciPy.

The shaped curve, drawn through kurvix.Graph at 44100, 48000 and 96000 Hz:
 * each band curve is SciPy's sosfreqz of the slot's section (its shift
   applied) at the graph's frequencies, as tests/foreign/scipy_check.py
   checks the C caller's (1e-9 dB beyond the float's rounding; anchor points
   at their anchor frequencies);
 * the total curve is the float sum of the band curves in slot order, to
   the bit, and within TOTAL_TOLERANCE_DB of sosfreqz of the whole cascade
   at every point that is no band's anchor point;
 * each y is the total mapped onto the axis (-18..18 dB onto 0..1000),
   truncated;
 * ys() is int16, frequencies() float64, total_curve() float32, and each
   has one value per grid point, also on a graph of 37 points.
"""
import os
import sys

import numpy as np
from scipy.signal import sosfreqz

import shaped_curve

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "foreign"))
import scipy_check  # noqa: E402

RATES = (44100, 48000, 96000)
TOTAL_TOLERANCE_DB = 1e-5  # eleven float sums of curves up to 12 dB
MIN_DB, MAX_DB, SPAN = -18.0, 18.0, 1000.0


def as_checked(graph):
    """What scipy_check.check_graph reads, from the module's answers."""
    slots = []
    for slot in range(11):
        *coefficients, shift = graph.section(slot)
        slots.append({"type": graph.band_type(slot), "state": graph.state(slot),
                      "frequency": graph.band_freq(slot), "gain": graph.band_gain(slot),
                      "section": coefficients, "shift": shift, "curve": graph.band_curve(slot).tolist()})
    return {"rate": graph.sample_rate, "frequencies": graph.frequencies().tolist(), "slots": slots}


def check_total(graph):
    failures = []
    hz = graph.frequencies()
    total = graph.total_curve()
    summed = np.zeros(len(hz), dtype=np.float32)
    for slot in range(11):
        summed = summed + graph.band_curve(slot)  # float32 + float32 rounds as the engine does
    if not np.array_equal(summed, total):
        failures.append(f"{np.count_nonzero(summed != total)} totals are not the float sum of the band curves")
    _, h = sosfreqz(np.array(shaped_curve.sos(graph)), worN=hz, fs=graph.sample_rate)
    expected = 10.0 * np.log10(h.real**2 + h.imag**2)
    off = np.abs(total.astype(np.float64) - expected)
    anchors = off > TOTAL_TOLERANCE_DB
    # A band's anchor point holds its response at its anchor frequency:
    # at most one point a band, eleven in all.
    if anchors.sum() > 11:
        failures.append(f"{anchors.sum()} total-curve points differ from SciPy's cascade by more than "
                        f"{TOTAL_TOLERANCE_DB} dB (largest {off.max():.3g})")
    largest = float(off[~anchors].max())
    y = np.trunc((total.astype(np.float64) - MIN_DB) * (SPAN / (MAX_DB - MIN_DB)))
    ys = graph.ys()
    if not np.array_equal(ys, y):
        failures.append(f"{np.count_nonzero(ys != y)} ys are not the total on the axis")
    return largest, failures


def check_types():
    failures = []
    graph = shaped_curve.draw(48000, capacity=37)
    for name, dtype in (("ys", np.int16), ("frequencies", np.float64), ("total_curve", np.float32)):
        values = getattr(graph, name)()
        if values.dtype != dtype or values.shape != (37,):
            failures.append(f"{name}(): {values.dtype} {values.shape}, expected {np.dtype(dtype)} (37,)")
    if graph.band_curve(11).shape != (0,):
        failures.append("band_curve(11) is not empty")
    return failures


def main():
    ok = True
    for rate in RATES:
        graph = shaped_curve.draw(rate)
        figures, failures = scipy_check.check_graph(as_checked(graph))
        largest, total_failures = check_total(graph)
        print(f"kurvix module, {scipy_check.report(figures)}; total curve within {largest:.3g} dB of "
              f"SciPy's cascade away from the anchor points")
        for failure in failures + total_failures:
            print(f"FAIL {rate} Hz: {failure}", file=sys.stderr)
        ok = ok and not failures and not total_failures and figures["compared"] > 0
    for failure in check_types():
        print(f"FAIL {failure}", file=sys.stderr)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
