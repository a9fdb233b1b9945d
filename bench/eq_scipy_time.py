"""Times scipy.signal.sosfilt on the equaliser benchmark's workload (the
bells of bench/eq_workload.h at 48 kHz, noise), for the comparison in
scripts/bench-eq.sh: ns per sample, section and channel, median of
`repeats`, offline (one call over 10 s) and in 256-frame blocks carrying
the state (zi) as a real-time caller would.

    eq_scipy_time.py [repeats]
"""
import math
import sys
import time

import numpy as np
from scipy.signal import sosfilt

RATE = 48000.0


def bell(f, db, q):
    w = 2.0 * math.pi * f / RATE
    a = 10.0 ** (db / 40.0)
    alpha = math.sin(w) / (2.0 * q)
    a0 = 1.0 + alpha / a
    return [(1.0 + alpha * a) / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha * a) / a0, 1.0,
            -2.0 * math.cos(w) / a0, (1.0 - alpha / a) / a0]


def bells(count):
    return np.array([bell(100.0 * 1.6 ** i, -6.0 if i % 2 else 6.0, 1.0) for i in range(count)])


def median_ns(run, samples, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return sorted(times)[len(times) // 2] * 1e9 / samples


def main(repeats):
    rng = np.random.default_rng(12345)
    print("| channels | sections | sosfilt offline | sosfilt, 256-frame blocks |")
    print("|---|---|---|---|")
    for channels in (1, 2):
        for sections in (1, 3, 8, 10):
            sos = bells(sections)
            frames = int(RATE) * 10
            x = rng.uniform(-0.5, 0.5, (frames, channels))
            offline = median_ns(lambda: sosfilt(sos, x, axis=0), frames * channels * sections, repeats)
            blocks = x[: 256 * 400]
            zi = np.zeros((sections, 2, channels))

            def blockwise():
                z = zi
                for k in range(0, len(blocks), 256):
                    _, z = sosfilt(sos, blocks[k:k + 256], axis=0, zi=z)

            online = median_ns(blockwise, len(blocks) * channels * sections, repeats)
            print(f"| {channels} | {sections} | {offline:.2f} | {online:.2f} |")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 5)
