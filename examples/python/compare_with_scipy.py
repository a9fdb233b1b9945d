"""The graph's sections in SciPy's form: what is drawn and what is heard, checked with scipy.signal."""
import numpy as np
from scipy.signal import sosfilt, sosfreqz

import kurvix

rate = 96000
graph = kurvix.Graph(sample_rate=rate, capacity=500)
graph.init(-24, 24, 20, 40000, 500, 1000)
for band, hz, db in [(2, 80.0, 4.0), (4, 700.0, -6.0), (7, 12000.0, 5.0)]:  # three bells
    graph.set_freq(band, hz)
    graph.set_gain(band, db)
    graph.set_state(band, 1)


def sections(graph):
    """Every slot that is not the identity, as rows b0 b1 b2 1 a1 a2 with the
    numerator scaled back by 2**shift."""
    rows = []
    for slot in range(11):
        b0, b1, b2, a1, a2, shift = graph.section(slot)
        if (b0, b1, b2, a1, a2, shift) != (1.0, 0.0, 0.0, 0.0, 0.0, 0):
            scale = 2.0**shift
            rows.append([b0 * scale, b1 * scale, b2 * scale, 1.0, a1, a2])
    return np.array(rows)


sos = sections(graph)
_, h = sosfreqz(sos, worN=graph.frequencies(), fs=rate)
off = np.abs(graph.total_curve() - 10 * np.log10(np.abs(h) ** 2))
# Each band's own point is drawn at the band's exact frequency, not the grid's.
print(f"{len(sos)} sections; {np.count_nonzero(off < 1e-5)} of {len(off)} points within 1e-5 dB of sosfreqz, "
      f"{np.count_nonzero(off >= 1e-5)} at the bands' own frequencies")

eq = kurvix.Equalizer(1, rate)
eq.set(graph)
impulse = np.zeros(4096, dtype=np.float32)
impulse[0] = 0.5
heard = eq.process(impulse.copy())
print(f"its impulse response is within {np.max(np.abs(heard - sosfilt(sos, impulse))):.1e} of sosfilt")
