#!/usr/bin/env python3
"""What the installed kurvix module accepts and refuses, from both sides of
every limit: each refusal is a ValueError (TypeError for samples that are
not a float32 numpy array) and changes nothing; the value next to it is
accepted. The limits are the C interface's; the module only passes its
answers on, and refuses an integer that would not reach C whole.
"""
import math
import sys

import numpy as np

import kurvix

failures = []


def expect(name, call, error=None):
    """Runs call(); it must raise `error`, or nothing when error is None."""
    try:
        call()
    except Exception as e:  # noqa: BLE001 - any other exception is a failure too
        if error is None or not isinstance(e, error):
            failures.append(f"{name}: raised {type(e).__name__}: {e}")
        return
    if error is not None:
        failures.append(f"{name}: accepted, {error.__name__} expected")


def initialised(rate=48000, capacity=1000, points=100):
    graph = kurvix.Graph(sample_rate=rate, capacity=capacity)
    graph.init(-18, 18, 20, 20000, points, 1000)
    return graph


# (what, keyword arguments, refused)
GRAPHS = [
    ("capacity 1", {"capacity": 1}, False),
    ("capacity 1000", {"capacity": 1000}, False),
    ("capacity 0", {"capacity": 0}, True),
    ("capacity 1001", {"capacity": 1001}, True),
    ("capacity 2**32 + 100", {"capacity": 2**32 + 100}, True),
    ("rate 8000", {"sample_rate": 8000}, False),
    ("rate 384000", {"sample_rate": 384000}, False),
    ("rate 7999", {"sample_rate": 7999}, True),
    ("rate 384001", {"sample_rate": 384001}, True),
    ("rate 2**32 + 48000", {"sample_rate": 2**32 + 48000}, True),
]

# (what, init arguments on a graph of capacity 100, refused)
GRIDS = [
    ("100 points of 100", (-18, 18, 20, 20000, 100, 1000), False),
    ("1 point", (-18, 18, 20, 20000, 1, 1000), False),
    ("101 points of 100", (-18, 18, 20, 20000, 101, 1000), True),
    ("0 points", (-18, 18, 20, 20000, 0, 1000), True),
    ("span 16383.5", (-18, 18, 20, 20000, 100, 16383.5), False),
    ("span 16384", (-18, 18, 20, 20000, 100, 16384), True),
    ("span 0", (-18, 18, 20, 20000, 100, 0), True),
    ("equal dB limits", (6, 6, 20, 20000, 100, 1000), True),
    ("a NaN dB limit", (math.nan, 18, 20, 20000, 100, 1000), True),
    ("min_hz 0", (-18, 18, 0, 20000, 100, 1000), True),
    ("min_hz 1", (-18, 18, 1, 20000, 100, 1000), False),
    ("equal Hz limits", (-18, 18, 1000, 1000, 100, 1000), True),
    ("inverted axes", (18, -18, 20000, 20, 100, 1000), False),
]

EQUALIZERS = [
    ("1 channel", (1, 48000), False),
    ("8 channels", (8, 48000), False),
    ("0 channels", (0, 48000), True),
    ("9 channels", (9, 48000), True),
    ("rate 8000", (2, 8000), False),
    ("rate 384000", (2, 384000), False),
    ("rate 7999", (2, 7999), True),
    ("rate 384001", (2, 384001), True),
]


RATE = 48000
MAX_HZ = RATE * 0.4999  # the graph's highest frequency, as C computes it


def below(v):
    return float(np.nextafter(v, -np.inf))


def above(v):
    return float(np.nextafter(v, np.inf))


# (setter, band, value, refused) on an initialised graph at RATE
SETTINGS = [
    ("set_gain", 3, -50.0, False), ("set_gain", 3, 50.0, False),
    ("set_gain", 3, below(-50.0), True), ("set_gain", 3, above(50.0), True),
    ("set_gain", 3, math.nan, True), ("set_gain", 3, math.inf, True),
    ("set_freq", 3, 1.0, False), ("set_freq", 3, MAX_HZ, False),
    ("set_freq", 3, below(1.0), True), ("set_freq", 3, above(MAX_HZ), True),
    ("set_freq", 3, math.nan, True), ("set_freq", 3, -math.inf, True),
    ("set_q", 3, 1e-9, False), ("set_q", 3, 1e9, False),
    ("set_q", 3, below(1e-9), True), ("set_q", 3, above(1e9), True),
    ("set_q", 3, 0.0, True), ("set_q", 3, math.nan, True),
    ("set_state", 3, 0, False), ("set_state", 3, 1, False),
    ("set_state", 3, -1, True), ("set_state", 3, 2, True), ("set_state", 3, 2**32 + 1, True),
    ("set_type", 3, 0, False), ("set_type", 3, 4, False),
    ("set_type", 3, -1, True), ("set_type", 3, 5, True), ("set_type", 3, 2**32, True),
    ("set_gain", 0, 6.0, False), ("set_gain", 9, 6.0, False),
    ("set_gain", -1, 6.0, True), ("set_gain", 10, 6.0, True),
]


def band_values(graph):
    return [(graph.band_type(b), graph.state(b), graph.band_freq(b), graph.band_gain(b), graph.band_q(b))
            for b in range(11)], graph.ys().tolist(), [graph.section(s) for s in range(11)]


def check_settings():
    for setter, band, value, refused in SETTINGS:
        graph = initialised(rate=RATE)
        graph.set_state(3, 1)
        graph.set_freq(3, 1000.0)
        graph.set_gain(3, 6.0)
        before = band_values(graph)
        what = f"{setter}({band}, {value!r})"
        expect(what, lambda: getattr(graph, setter)(band, value), ValueError if refused else None)
        if refused and band_values(graph) != before:
            failures.append(f"{what}: refused, but the graph changed")
    fresh = kurvix.Graph()
    for setter, value in (("set_gain", 6.0), ("set_freq", 1000.0), ("set_q", 1.0), ("set_state", 1),
                          ("set_type", 1)):
        expect(f"{setter}(3, {value}) before init", lambda: getattr(fresh, setter)(3, value), ValueError)


def check_creation():
    for what, kwargs, refused in GRAPHS:
        expect(f"Graph({what})", lambda: kurvix.Graph(**kwargs), ValueError if refused else None)
    for what, args, refused in EQUALIZERS:
        expect(f"Equalizer({what})", lambda: kurvix.Equalizer(*args), ValueError if refused else None)


def check_grids():
    for what, args, refused in GRIDS:
        graph = initialised(capacity=100, points=50)
        graph.set_state(3, 1)
        graph.set_gain(3, 6.0)
        before = (graph.ys(), graph.total_curve(), graph.section(3))
        expect(f"init({what})", lambda: graph.init(*args), ValueError if refused else None)
        after = (graph.ys(), graph.total_curve(), graph.section(3))
        if refused and not all(np.array_equal(a, b) for a, b in zip(before, after)):
            failures.append(f"init({what}): refused, but the graph changed")


def check_sections():
    graph = kurvix.Graph()
    expect("section(3) before init", lambda: graph.section(3), ValueError)
    graph.init(-18, 18, 20, 20000, 100, 1000)
    for slot, refused in ((0, False), (10, False), (-1, True), (11, True)):
        expect(f"section({slot})", lambda: graph.section(slot), ValueError if refused else None)
    if graph.section(3) != (1.0, 0.0, 0.0, 0.0, 0.0, 0):
        failures.append(f"an off band's section is {graph.section(3)}, not the identity")
    expect("set_gain(2**32 + 3, 6)", lambda: graph.set_gain(2**32 + 3, 6.0), ValueError)
    expect("set_gain(3.0, 6)", lambda: graph.set_gain(3.0, 6.0), TypeError)
    expect("set_gain(3, '6')", lambda: graph.set_gain(3, "6"), TypeError)
    expect("set_q(3, None)", lambda: graph.set_q(3, None), TypeError)
    expect("init with a dB limit '-18'", lambda: graph.init("-18", 18, 20, 20000, 100, 1000), TypeError)
    expect("set_state(3, 2**64 + 1)", lambda: graph.set_state(3, 2**64 + 1), ValueError)
    if graph.band_gain(3) != 0.0 or graph.state(3) != 0:
        failures.append("a refused band or state changed band 3")
    expect("set_state(3, True)", lambda: graph.set_state(3, True))
    expect("set_gain(np.int64(3), np.float32(6))", lambda: graph.set_gain(np.int64(3), np.float32(6)))
    if graph.state(3) != 1 or graph.band_gain(3) != 6.0:
        failures.append(f"band 3: state {graph.state(3)}, gain {graph.band_gain(3)}; 1 and 6 were set")


def check_sets():
    x = np.random.default_rng(1).uniform(-0.1, 0.1, (512, 2)).astype(np.float32)
    bell = initialised()
    bell.set_state(2, 1)
    bell.set_gain(2, 6.0)
    refused = [("a graph never initialised", kurvix.Graph()),
               ("a graph at 44100 Hz", initialised(rate=44100))]
    for what, graph in refused:
        eq = kurvix.Equalizer(2, 48000)
        eq.set(bell)
        eq.reset()
        expect(f"set({what})", lambda: eq.set(graph), ValueError)
        heard = eq.process(x.copy())
        reference = kurvix.Equalizer(2, 48000)
        reference.set(bell)
        reference.reset()
        if not np.array_equal(heard, reference.process(x.copy())):
            failures.append(f"set({what}): refused, but the running set changed")


def check_samples():
    eq = kurvix.Equalizer(2, 48000)
    read_only = np.zeros((4, 2), np.float32)
    read_only.flags.writeable = False
    cases = [
        ("float64 samples", np.zeros((4, 2)), TypeError),
        ("a list", [0.0, 0.0], TypeError),
        ("every other column", np.zeros((4, 4), np.float32)[:, ::2], ValueError),
        ("read-only samples", read_only, ValueError),
        ("(4, 3) for 2 channels", np.zeros((4, 3), np.float32), ValueError),
        ("(4, 1) for 2 channels", np.zeros((4, 1), np.float32), ValueError),
        ("7 interleaved samples", np.zeros(7, np.float32), ValueError),
        ("(2, 2, 2)", np.zeros((2, 2, 2), np.float32), ValueError),
        ("(4, 2)", np.zeros((4, 2), np.float32), None),
        ("8 interleaved samples", np.zeros(8, np.float32), None),
        ("(0, 2)", np.zeros((0, 2), np.float32), None),
    ]
    for what, samples, error in cases:
        expect(f"process({what})", lambda: eq.process(samples), error)


def main():
    check_creation()
    check_grids()
    check_sections()
    check_settings()
    check_sets()
    check_samples()
    for failure in failures:
        print(f"FAIL {failure}", file=sys.stderr)
    print(f"kurvix module: {len(GRAPHS) + len(EQUALIZERS)} creations, {len(GRIDS)} grids, "
          f"{len(SETTINGS)} band settings, the sections, sets "
          f"and sample arrays each accepted or refused as the C interface answers"
          + (f"; {len(failures)} failures" if failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
