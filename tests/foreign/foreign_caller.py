#!/usr/bin/env python3
"""A Python caller of libKurvixLib.so's graphs through ctypes.

Three graphs at once (44100, 48000 and 96000 Hz), each in memory this
program owns, draw the calls of a curve file, interleaved. The graph at
44100 Hz must give the y values the Java class's static methods gave for the
same calls (a file of them, one a line) to the bit; every graph's band
curves must be SciPy's response of its own sections (scipy_check.py). Two
controls show the SciPy check fails for a section of another rate and for a
wrong shift.

  foreign_caller.py LIBRARY CALLS JAVA_YS
"""
import copy
import ctypes
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scipy_check  # noqa: E402

RATES = (44100, 48000, 96000)
SLOTS = 11
CAPACITY = 1000


def load(path):
    """The library with the prototypes of the functions used here."""
    lib = ctypes.CDLL(path)
    graph = ctypes.c_void_p
    i32, i64, f32, f64 = ctypes.c_int32, ctypes.c_int64, ctypes.c_float, ctypes.c_double
    prototypes = {
        "kurvix_graph_size": (ctypes.c_size_t, [i32]),
        "kurvix_graph_alignment": (ctypes.c_size_t, []),
        "kurvix_graph_create": (graph, [ctypes.c_void_p, ctypes.c_size_t, i32, i32]),
        "kurvix_graph_init": (i32, [graph, f32, f32, i32, i32, i32, f32]),
        "kurvix_graph_set_gain": (i32, [graph, i32, f64]),
        "kurvix_graph_set_freq": (i32, [graph, i32, f64]),
        "kurvix_graph_set_q": (i32, [graph, i32, f64]),
        "kurvix_graph_set_state": (i32, [graph, i32, i64]),
        "kurvix_graph_set_type": (i32, [graph, i32, i64]),
        "kurvix_graph_state": (i32, [graph, i32]),
        "kurvix_graph_band_type": (i32, [graph, i32]),
        "kurvix_graph_band_freq": (f64, [graph, i32]),
        "kurvix_graph_band_gain": (f64, [graph, i32]),
        "kurvix_graph_band_q": (f64, [graph, i32]),
        "kurvix_graph_section": (i32, [graph, i32, ctypes.POINTER(f64), ctypes.POINTER(i32)]),
        "kurvix_graph_points": (i32, [graph]),
        "kurvix_graph_sample_rate": (i32, [graph]),
        "kurvix_graph_ys": (i32, [graph, ctypes.POINTER(ctypes.c_int16), i32]),
        "kurvix_graph_band_curve": (i32, [graph, i32, ctypes.POINTER(f32), i32]),
        "kurvix_graph_frequencies": (i32, [graph, ctypes.POINTER(f64), i32]),
    }
    for name, (result, arguments) in prototypes.items():
        function = getattr(lib, name)
        function.restype = result
        function.argtypes = arguments
    return lib


def create_graph(lib, capacity, rate):
    """A graph in a buffer this program keeps (returned with it), aligned as
    the library asks."""
    size = lib.kurvix_graph_size(capacity)
    alignment = lib.kurvix_graph_alignment()
    buffer = ctypes.create_string_buffer(size + alignment - 1)
    start = ctypes.addressof(buffer)
    at = (start + alignment - 1) // alignment * alignment
    graph = lib.kurvix_graph_create(at, size, capacity, rate)
    if not graph:
        raise RuntimeError(f"no graph at {rate} Hz")
    return graph, buffer


def read_calls(path):
    calls = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and not words[0].startswith("#"):
                calls.append((words[0], words[1:]))
    return calls


def draw(lib, graph, method, args):
    if method == "GraphInitEx":
        a = [float(v) for v in args]
        if lib.kurvix_graph_init(graph, a[0], a[1], int(a[2]), int(a[3]), int(a[4]), a[5]) != 0:
            raise ValueError(f"the graph refused {method} {args}")
        return
    setters = {
        "GraphSetEQGain": (lib.kurvix_graph_set_gain, float),
        "GraphSetEQFreq": (lib.kurvix_graph_set_freq, float),
        "GraphSetEQQ": (lib.kurvix_graph_set_q, float),
        "GraphSetEQState": (lib.kurvix_graph_set_state, int),
        "GraphSetEQType": (lib.kurvix_graph_set_type, int),
    }
    setter, kind = setters[method]
    if setter(graph, int(args[0]), kind(args[1])) != 0:
        raise ValueError(f"the graph refused {method} {args}")


def read_graph(lib, graph):
    """What scipy_check.py checks, as foreign_caller.c prints it."""
    n = lib.kurvix_graph_points(graph)
    ys = (ctypes.c_int16 * CAPACITY)()
    hz = (ctypes.c_double * CAPACITY)()
    lib.kurvix_graph_ys(graph, ys, CAPACITY)
    lib.kurvix_graph_frequencies(graph, hz, CAPACITY)
    slots = []
    for slot in range(SLOTS):
        coefficients = (ctypes.c_double * 5)()
        shift = ctypes.c_int32()
        curve = (ctypes.c_float * CAPACITY)()
        assert lib.kurvix_graph_section(graph, slot, coefficients, ctypes.byref(shift)) == 0
        count = lib.kurvix_graph_band_curve(graph, slot, curve, CAPACITY)
        slots.append({
            "type": lib.kurvix_graph_band_type(graph, slot),
            "state": lib.kurvix_graph_state(graph, slot),
            "frequency": lib.kurvix_graph_band_freq(graph, slot),
            "gain": lib.kurvix_graph_band_gain(graph, slot),
            "q": lib.kurvix_graph_band_q(graph, slot),
            "section": list(coefficients),
            "shift": shift.value,
            "curve": list(curve[:count]),
        })
    return {"rate": lib.kurvix_graph_sample_rate(graph), "ys": list(ys[:n]), "frequencies": list(hz[:n]),
            "slots": slots}


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    lib = load(argv[1])
    graphs = [create_graph(lib, CAPACITY, rate) for rate in RATES]  # (graph, its memory)
    for method, args in read_calls(argv[2]):
        for graph, _ in graphs:
            draw(lib, graph, method, args)
    drawn = [read_graph(lib, graph) for graph, _ in graphs]

    with open(argv[3], encoding="utf-8") as f:
        java = [int(line) for line in f]
    ok = drawn[0]["ys"] == java and len(java) > 0
    same = sum(a == b for a, b in zip(drawn[0]["ys"], java))
    print(f"Python caller, 44100 Hz: {same} of {len(java)} y values equal the Java class's"
          f" ({len(drawn[0]['ys'])} drawn)")

    differ = sum(a != b for a, b in zip(drawn[1]["ys"], java))
    print(f"Python caller, 48000 Hz: {differ} y values differ from 44100 Hz's (the bands designed at 48000 Hz)")
    ok = ok and differ > 0

    ok = scipy_check.check_graphs(drawn, "Python caller") and ok

    # Controls: the check sees a section of another rate and a wrong shift.
    other_rate = copy.deepcopy(drawn[1])
    for slot, theirs in zip(other_rate["slots"], drawn[0]["slots"]):
        slot["section"] = theirs["section"]
    shifted = copy.deepcopy(drawn[2])
    shifted["slots"][8]["shift"] += 1
    for name, graph in (("44100 Hz sections at 48000 Hz", other_rate), ("a shift one too large", shifted)):
        _, failures = scipy_check.check_graph(graph)
        print(f"control, {name}: {len(failures)} failures")
        ok = ok and len(failures) > 0
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
