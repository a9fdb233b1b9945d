"""Draws an equaliser curve, then plays a tone through the equaliser that runs it."""
import numpy as np

import kurvix

rate = 48000
graph = kurvix.Graph(sample_rate=rate)
graph.init(-18, 18, 20, 20000, 200, 1000)  # dB axis, Hz axis (log), points, y span
graph.set_freq(4, 1000.0)  # band 4: a bell at 1 kHz, +6 dB, Q 1
graph.set_gain(4, 6.0)
graph.set_q(4, 1.0)
graph.set_state(4, 1)
ys = graph.ys()  # one int16 y a point, 0 at -18 dB and 1000 at +18 dB
print(f"{len(ys)} points, y from {ys.min()} to {ys.max()}")

eq = kurvix.Equalizer(1, rate)  # one channel
eq.set(graph)  # runs the sections the graph drew
tone = (0.25 * np.sin(2 * np.pi * 1000.0 * np.arange(rate) / rate)).astype(np.float32)
eq.process(tone)  # in place
heard = 20 * np.log10(np.abs(tone[rate // 2:]).max() / 0.25)
print(f"at 1 kHz: {graph.total_curve().max():+.2f} dB drawn, {heard:+.2f} dB heard")
