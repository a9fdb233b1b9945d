"""The shaped curve every foreign caller draws (tests/foreign/shaped_curve.txt,
calls of the Java class's static methods), drawn through kurvix.Graph."""
import os

import kurvix

CALLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "foreign", "shaped_curve.txt")

_SETTERS = {
    "GraphSetEQGain": ("set_gain", float),
    "GraphSetEQFreq": ("set_freq", float),
    "GraphSetEQQ": ("set_q", float),
    "GraphSetEQState": ("set_state", int),
    "GraphSetEQType": ("set_type", int),
}


def draw(rate, capacity=1000):
    """A graph at `rate` Hz with the shaped curve drawn on it."""
    graph = kurvix.Graph(sample_rate=rate, capacity=capacity)
    with open(CALLS, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            method, args = words[0], words[1:]
            if method == "GraphInitEx":
                a = [float(v) for v in args]
                graph.init(a[0], a[1], int(a[2]), int(a[3]), min(int(a[4]), capacity), a[5])
            else:
                name, kind = _SETTERS[method]
                getattr(graph, name)(int(args[0]), kind(args[1]))
    return graph


def sos(graph):
    """The graph's cascade as SciPy's second-order sections: every slot
    that is not the identity, in slot order, the numerator times 2^shift."""
    rows = []
    for slot in range(11):
        b0, b1, b2, a1, a2, shift = graph.section(slot)
        scale = 2.0**shift
        row = [b0 * scale, b1 * scale, b2 * scale, 1.0, a1, a2]
        if row != [1.0, 0.0, 0.0, 1.0, 0.0, 0.0]:
            rows.append(row)
    return rows
