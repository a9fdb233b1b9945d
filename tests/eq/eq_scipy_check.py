"""Compares the equaliser's output with scipy.signal.sosfilt on the same
sections (the graph's, the numerator times 2^shift, the identity left out)
and the same input converted to double. Cases come from kurvix_eq_scipy_dump.

    eq_scipy_check.py DIR
"""
import glob
import os
import sys

import numpy as np
from scipy.signal import sosfilt

TOLERANCE = 2e-7  # of full scale: the float output's rounding
NOISE_FLOOR_DBFS = -140.0


def load(base):
    with open(base + ".txt") as f:
        rate, channels, frames = (int(v) for v in f.readline().split())
        sos = []
        for line in f:
            b0, b1, b2, a1, a2, shift = line.split()
            scale = 2.0 ** int(shift)
            row = [float(b0) * scale, float(b1) * scale, float(b2) * scale, 1.0, float(a1), float(a2)]
            if row != [1.0, 0.0, 0.0, 1.0, 0.0, 0.0]:
                sos.append(row)
    x = np.fromfile(base + ".in.f32", dtype="<f4").reshape(frames, channels).astype(np.float64)
    out = np.fromfile(base + ".out.f32", dtype="<f4").reshape(frames, channels).astype(np.float64)
    return rate, np.array(sos), x, out


def dbfs(v):
    return 20.0 * np.log10(v) if v > 0 else float("-inf")


def main(directory):
    bases = sorted(p[: -len(".txt")] for p in glob.glob(os.path.join(directory, "*.txt")))
    if not bases:
        print("no cases in", directory)
        return 1
    worst = {}
    failed = False
    for base in bases:
        name = os.path.basename(base)
        rate, sos, x, out = load(base)
        y = sosfilt(sos, x, axis=0) if len(sos) else x
        deviation = float(np.max(np.abs(y - out)))
        if name.startswith("noise-floor"):
            residual = y - out
            peak = dbfs(float(np.max(np.abs(residual))))
            rms = dbfs(float(np.sqrt(np.mean(residual**2))))
            print(f"noise floor (-60 dBFS 1 kHz sine, 20 Hz high-pass, {rate} Hz): residual against SciPy "
                  f"peak {peak:.1f} dBFS, rms {rms:.1f} dBFS")
            failed |= peak >= NOISE_FLOOR_DBFS
            continue
        worst[rate] = max(worst.get(rate, 0.0), deviation)
        if deviation > TOLERANCE:
            print(f"{name}: {len(sos)} sections, largest difference from SciPy {deviation:.3e} > {TOLERANCE}")
            failed = True
    for rate in sorted(worst):
        print(f"{rate} Hz: largest difference from scipy.signal.sosfilt {worst[rate]:.3e} of full scale")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
