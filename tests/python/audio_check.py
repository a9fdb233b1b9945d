#!/usr/bin/env python3
"""The installed kurvix module's audio against SciPy's sosfilt.

The shaped curve at 48000 and 96000 Hz, stereo (noise in one channel, a
sweep in the other), through kurvix.Equalizer in blocks of 256 frames:
 * the output is sosfilt of the graph's sections (shift applied, the
   identity left out) on the same input in double precision, within 2e-7
   of full scale from the first sample;
 * the same samples given 1-D, interleaved, come out with the same bits;
 * the equaliser keeps no reference to the graph: a graph changed, or
   deleted, after set() changes nothing heard;
 * reset() clears the filters' memory: the output starts again as from a
   new equaliser.
"""
import gc
import sys

import numpy as np
from scipy.signal import sosfilt

import kurvix
import shaped_curve

RATES = (48000, 96000)
FRAMES = 9600
BLOCK = 256
TOLERANCE = 2e-7  # of full scale: the float output's rounding
LEVEL = 0.1  # the shaped curve's +12 dB keeps the output below full scale


def signal(rate):
    rng = np.random.default_rng(rate)
    t = np.arange(FRAMES) / rate
    noise = rng.uniform(-LEVEL, LEVEL, FRAMES)
    sweep = LEVEL * np.sin(2 * np.pi * 20.0 * (1000.0 ** (t / t[-1]) - 1) * t[-1] / np.log(1000.0))
    return np.stack([noise, sweep], axis=1).astype(np.float32)


def fresh(graph):
    """A new equaliser: its first set runs the graph's sections from the
    first sample, with no move from the unfiltered input."""
    eq = kurvix.Equalizer(2, graph.sample_rate)
    eq.set(graph)
    return eq


def in_blocks(eq, samples):
    for start in range(0, len(samples), BLOCK):
        eq.process(samples[start:start + BLOCK])
    return samples


def one_bell(rate, gain):
    graph = kurvix.Graph(sample_rate=rate)
    graph.init(-18, 18, 20, 20000, 100, 1000)
    graph.set_state(4, 1)
    graph.set_gain(4, gain)
    return graph


def check_rate(rate):
    failures = []
    graph = shaped_curve.draw(rate)
    x = signal(rate)
    expected = sosfilt(np.array(shaped_curve.sos(graph)), x.astype(np.float64), axis=0)

    out = in_blocks(fresh(graph), x.copy())
    deviation = float(np.max(np.abs(out - expected)))
    print(f"kurvix module, {rate} Hz: largest difference from scipy.signal.sosfilt {deviation:.3e} of "
          f"full scale over {FRAMES} stereo frames")
    if deviation > TOLERANCE:
        failures.append(f"{deviation:.3e} from sosfilt, above {TOLERANCE}")

    flat = in_blocks(fresh(graph), x.copy().reshape(-1))
    if flat.shape != (2 * FRAMES,) or not np.array_equal(flat.reshape(FRAMES, 2), out):
        failures.append("1-D interleaved samples differ from (frames, 2)")

    changed = one_bell(rate, 9.0)
    eq = fresh(changed)
    changed.set_gain(4, -9.0)
    first = eq.process(x[:BLOCK].copy())
    del changed
    gc.collect()
    heard = np.concatenate([first, in_blocks(eq, x[BLOCK:].copy())])
    if not np.array_equal(heard, in_blocks(fresh(one_bell(rate, 9.0)), x.copy())):
        failures.append("a graph changed or deleted after set() changed what is heard")

    eq = fresh(graph)
    in_blocks(eq, x.copy())
    eq.reset()
    if not np.array_equal(in_blocks(eq, x.copy()), out):
        failures.append("after reset() the output is not that of a new equaliser")
    return [f"{rate} Hz: {failure}" for failure in failures]


def main():
    failures = [failure for rate in RATES for failure in check_rate(rate)]
    for failure in failures:
        print(f"FAIL {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
