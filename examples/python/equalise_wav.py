"""Equalises a 16-bit WAV file block by block, as an audio callback would.

    python3 equalise_wav.py [IN.wav [OUT.wav]]

Without arguments it first writes two seconds of stereo noise to noise.wav
and equalises that into equalised.wav.
"""
import sys
import wave

import numpy as np

import kurvix

BLOCK = 512  # frames per call, as an audio callback would pass them


def read_wav(path):
    with wave.open(path, "rb") as f:
        if f.getsampwidth() != 2:
            raise SystemExit(f"{path}: only 16-bit PCM is read here")
        pcm = np.frombuffer(f.readframes(f.getnframes()), dtype="<i2")
        return f.getframerate(), f.getnchannels(), pcm.reshape(-1, f.getnchannels())


def write_wav(path, rate, samples):
    pcm = np.round(np.clip(samples, -1.0, 32767 / 32768) * 32768).astype("<i2")
    with wave.open(path, "wb") as f:
        f.setnchannels(samples.shape[1])
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(pcm.tobytes())


def draw_curve(rate):
    """A gentle curve: rumble off below 30 Hz, warmth at 120 Hz, less harshness at 3 kHz, air above 10 kHz."""
    graph = kurvix.Graph(sample_rate=rate, capacity=300)
    graph.init(-12, 12, 20, 20000, 300, 1000)
    bands = [  # band, type, Hz, dB, Q
        (0, 4, 30.0, 0.0, 0.707),  # high-pass
        (2, 1, 120.0, 3.0, 0.9),  # low shelf
        (5, 0, 3000.0, -4.0, 2.0),  # bell
        (8, 2, 10000.0, 2.5, 0.8),  # high shelf
    ]
    for band, band_type, hz, db, q in bands:
        graph.set_type(band, band_type)
        graph.set_freq(band, hz)
        graph.set_gain(band, db)
        graph.set_q(band, q)
        graph.set_state(band, 1)
    return graph


def main(argv):
    source = argv[1] if len(argv) > 1 else "noise.wav"
    target = argv[2] if len(argv) > 2 else "equalised.wav"
    if len(argv) < 2:
        noise = np.random.default_rng(7).uniform(-0.25, 0.25, (2 * 44100, 2))
        write_wav(source, 44100, noise)

    rate, channels, pcm = read_wav(source)
    samples = pcm.astype(np.float32) / 32768  # (frames, channels), full scale 1.0
    graph = draw_curve(rate)
    eq = kurvix.Equalizer(channels, rate)
    eq.set(graph)
    for start in range(0, len(samples), BLOCK):
        eq.process(samples[start:start + BLOCK])  # a view of the array: filtered in place
    write_wav(target, rate, samples)

    def rms_db(x):
        return 10 * np.log10(np.mean(np.square(x, dtype=np.float64)))

    print(f"{source} -> {target}: {len(samples)} frames of {channels} channels at {rate} Hz, "
          f"{rms_db(pcm / 32768):.1f} dBFS rms in, {rms_db(samples):.1f} dBFS out")


if __name__ == "__main__":
    main(sys.argv)
