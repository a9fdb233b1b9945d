#!/usr/bin/env python3
"""A graph's band curves against SciPy.

Each band curve must be 10*log10 of the squared magnitude SciPy's sosfreqz
gives for the graph's own section (its coefficients and numerator shift, as
kurvix_graph_section reads them) at the graph's grid frequencies, floored at
-100 dB, to within TOLERANCE_DB. The curve holds floats: a value passes when
it is the float that some number within TOLERANCE_DB of SciPy's rounds to,
so the float's own rounding (up to half an ulp, about 5e-7 dB at 10 dB) is
not counted as a difference. One point of each band, its anchor point, is
evaluated at the band's anchor frequency instead and floored at -50 dB: a
point that fails at its grid frequency passes as the anchor when it matches
one of the anchor frequencies, and a band has at most one. A bell's curve
peaks at its anchor point, with the response at its own frequency, and
SciPy's response of its section peaks at that frequency.

  scipy_check.py PROGRAM ARGS...   runs a caller that prints its graphs as
                                   JSON (foreign_caller.c) and checks each
"""
import json
import subprocess
import sys

import numpy as np
from scipy.signal import sosfreqz

TOLERANCE_DB = 1e-9
GRID_FLOOR = 1e-10  # -100 dB at every grid point
ANCHOR_FLOOR = 1e-5  # -50 dB at a band's anchor point
LOW_ANCHOR_HZ = 15.625
HIGH_ANCHOR_HZ_AT_44100 = 21357.4366798
BELL = 0
PEAK_SEARCH = 0.05  # SciPy's peak is looked for within 5 % of the bell's frequency
PEAK_POINTS = 20001


def section_sos(coefficients, shift):
    """The section as SciPy's second-order-section row, the shift applied."""
    b0, b1, b2, a1, a2 = coefficients
    scale = 2.0**shift
    return np.array([[b0 * scale, b1 * scale, b2 * scale, 1.0, a1, a2]])


def squared_magnitude(sos, hz, rate):
    _, h = sosfreqz(sos, worN=np.asarray(hz, dtype=np.float64), fs=rate)
    return h.real**2 + h.imag**2


def decibels(m, floor):
    return 10.0 * np.log10(np.maximum(floor, m))


def beyond_float(curve, expected):
    """How far each expected value lies outside the interval of numbers that
    round to the curve's float there (0 inside it)."""
    c = np.asarray(curve, dtype=np.float32)
    lo = (c.astype(np.float64) + np.nextafter(c, np.float32(-np.inf)).astype(np.float64)) / 2
    hi = (c.astype(np.float64) + np.nextafter(c, np.float32(np.inf)).astype(np.float64)) / 2
    return np.maximum(0.0, np.maximum(lo - expected, expected - hi))


def anchor_candidates(slot, rate):
    """Where a band's anchor may lie: its own frequency (a bell), or either
    shelf anchor (the high one keeps its ratio to the rate)."""
    return [slot["frequency"], LOW_ANCHOR_HZ, HIGH_ANCHOR_HZ_AT_44100 * (rate / 44100.0)]


def check_graph(graph):
    """Checks one graph (a dict: rate, frequencies, slots with section,
    shift, type, state, frequency, gain and curve). Returns the figures and
    a list of failures."""
    rate = graph["rate"]
    hz = np.asarray(graph["frequencies"], dtype=np.float64)
    failures = []
    largest = {"raw": 0.0, "beyond_float": 0.0, "anchor_beyond_float": 0.0}
    compared = 0
    equal_floats = 0
    for index, slot in enumerate(graph["slots"]):
        curve = np.asarray(slot["curve"], dtype=np.float32)
        if len(curve) != len(hz):
            failures.append(f"{rate} Hz slot {index}: {len(curve)} curve values, {len(hz)} frequencies")
            continue
        sos = section_sos(slot["section"], slot["shift"])
        expected = decibels(squared_magnitude(sos, hz, rate), GRID_FLOOR)
        excess = beyond_float(curve, expected)
        off_grid = np.flatnonzero(excess > TOLERANCE_DB)
        if len(off_grid) > 1:
            failures.append(f"{rate} Hz slot {index}: {len(off_grid)} points differ from SciPy, "
                            f"first {off_grid[:4].tolist()} by up to {excess.max():.3g} dB")
            continue
        for k in off_grid:
            anchor = [
                beyond_float(curve[k:k + 1], decibels(squared_magnitude(sos, [f], rate), ANCHOR_FLOOR))[0]
                for f in anchor_candidates(slot, rate)
            ]
            if min(anchor) > TOLERANCE_DB:
                failures.append(f"{rate} Hz slot {index} point {k}: {curve[k]} dB, SciPy {expected[k]:.12g} "
                                f"at the grid, none of the anchors within {TOLERANCE_DB} dB")
            largest["anchor_beyond_float"] = max(largest["anchor_beyond_float"], min(anchor))
        grid = np.ones(len(hz), dtype=bool)
        grid[off_grid] = False
        compared += int(grid.sum())
        equal_floats += int((curve[grid] == expected[grid].astype(np.float32)).sum())
        if grid.any():
            largest["raw"] = max(largest["raw"], float(np.abs(curve[grid] - expected[grid]).max()))
            largest["beyond_float"] = max(largest["beyond_float"], float(excess[grid].max()))
        if slot["type"] == BELL and slot["state"] != 0 and slot["gain"] != 0:
            failures += check_bell_peak(index, slot, curve, sos, hz, rate)
    return {"rate": rate, "compared": compared, "equal_floats": equal_floats, "largest": largest}, failures


def check_bell_peak(index, slot, curve, sos, hz, rate):
    """The bell's curve peaks at its anchor point, which holds the response
    at the bell's own frequency, its gain; SciPy's response of the section
    peaks at that frequency. The anchor point is the one the engine places
    at round(x * (points - 1) / span) for the truncated x of the frequency,
    which may lie up to two points from the point nearest the frequency."""
    f0 = slot["frequency"]
    sign = 1.0 if slot["gain"] > 0 else -1.0
    failures = []
    peak = int(np.argmax(sign * curve.astype(np.float64)))
    at_f0 = decibels(squared_magnitude(sos, [f0], rate), ANCHOR_FLOOR)
    if beyond_float(curve[peak:peak + 1], at_f0)[0] > TOLERANCE_DB or abs(float(curve[peak]) - slot["gain"]) > 1e-5:
        failures.append(f"{rate} Hz bell {index}: the curve's peak {curve[peak]} dB is not the response at "
                        f"{f0} Hz ({at_f0[0]:.12g} dB, gain {slot['gain']})")
    nearest = int(np.argmin(np.abs(np.log(hz / f0))))
    if abs(peak - nearest) > 2:
        failures.append(f"{rate} Hz bell {index}: the curve peaks at {hz[peak]} Hz, the point nearest "
                        f"{f0} Hz is {hz[nearest]} Hz")
    dense = np.geomspace(f0 * (1 - PEAK_SEARCH), f0 * (1 + PEAK_SEARCH), PEAK_POINTS)
    scipy_peak = dense[int(np.argmax(sign * squared_magnitude(sos, dense, rate)))]
    step = dense[PEAK_POINTS // 2 + 1] / dense[PEAK_POINTS // 2] - 1
    if abs(scipy_peak / f0 - 1) > step:
        failures.append(f"{rate} Hz bell {index}: SciPy's response peaks at {scipy_peak} Hz, not {f0} Hz")
    return failures


def report(figures):
    largest = figures["largest"]
    return (f"{figures['rate']} Hz: {figures['compared']} band-curve points against SciPy, "
            f"{figures['equal_floats']} the very float of SciPy's dB; largest difference {largest['raw']:.3g} dB, "
            f"beyond the float's rounding {largest['beyond_float']:.3g} dB "
            f"(anchor points {largest['anchor_beyond_float']:.3g} dB)")


def check_graphs(graphs, caller):
    """Checks every graph, prints the figures; True when all pass."""
    ok = True
    for graph in graphs:
        figures, failures = check_graph(graph)
        print(f"{caller}, {report(figures)}")
        for failure in failures:
            print(f"FAIL {failure}", file=sys.stderr)
        ok = ok and not failures and figures["compared"] > 0
    return ok


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    run = subprocess.run(argv[1:], stdout=subprocess.PIPE, check=False)
    if run.returncode != 0:
        print(f"{argv[1]} failed ({run.returncode})", file=sys.stderr)
        return 1
    graphs = json.loads(run.stdout)
    rates = sorted(g["rate"] for g in graphs)
    if not {48000, 96000} <= set(rates):
        print(f"graphs at {rates} Hz: 48000 and 96000 are needed", file=sys.stderr)
        return 1
    return 0 if check_graphs(graphs, "C caller") else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
