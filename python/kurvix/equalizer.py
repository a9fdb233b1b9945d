"""kurvix.Equalizer: the real-time equaliser in memory this object owns."""
import ctypes

import numpy as np

from ._library import create_in_memory, int_arg, lib, pointer


class Equalizer:
    """Runs the sections a Graph drew over interleaved float32 audio, as
    kurvix_eq.h documents: the filters' state and arithmetic are double
    precision, a change of sections moves from the old to the new over
    10 ms, and the same calls give the same bits on every machine.

    Equalizer(channels, sample_rate): 1..8 interleaved channels at
    8000..384000 Hz, or ValueError. Samples pass through unchanged until
    the first set().

    Threads: set() from one control thread and process() and reset() from
    one audio thread may run at the same time (the library takes no lock
    and ctypes lets other Python threads run during each call); calls
    within each thread must not overlap.
    """

    def __init__(self, channels, sample_rate):
        channels = int_arg(channels, 32, "channel count")
        rate = int_arg(sample_rate, 32, "sample rate")
        self._handle, self._memory = create_in_memory(lib.kurvix_eq_size(channels), lib.kurvix_eq_alignment(),
                                                      lib.kurvix_eq_create, channels, rate)
        if not self._handle:
            raise ValueError(f"no equaliser of {channels} channels at {rate} Hz: "
                             "1..8 channels and 8000..384000 Hz are accepted")
        self._channels = channels
        self._rate = rate

    @property
    def channels(self):
        return self._channels

    @property
    def sample_rate(self):
        return self._rate

    def set(self, graph):
        """Takes the graph's current sections (a copy: the equaliser keeps no
        reference to the graph) and hands them to the audio thread. Raises
        ValueError, the running set kept, when C refuses them: a graph of
        another rate, one never initialised, or a section that is not finite
        or has a pole on the unit circle. The first set after creation or
        reset() runs from the first sample; every later one fades in over
        10 ms."""
        if lib.kurvix_eq_set(self._handle, graph._handle) != 0:
            raise ValueError(f"the graph's sections were refused (graph at {graph.sample_rate} Hz, "
                             f"equaliser at {self._rate} Hz)")

    def process(self, samples):
        """Filters `samples` in place and returns it: a writeable, C-ordered
        float32 numpy array of shape (frames, channels), or 1-D with the
        channels interleaved (a whole number of frames)."""
        if not isinstance(samples, np.ndarray) or samples.dtype != np.float32:
            raise TypeError("samples must be a numpy float32 array")
        if not samples.flags.c_contiguous or not samples.flags.writeable:
            raise ValueError("samples must be C-ordered and writeable (filtered in place)")
        if samples.ndim == 2 and samples.shape[1] == self._channels:
            frames = samples.shape[0]
        elif samples.ndim == 1 and samples.size % self._channels == 0:
            frames = samples.size // self._channels
        else:
            raise ValueError(f"samples of shape {samples.shape} are not whole frames of "
                             f"{self._channels} channels: (frames, {self._channels}) or 1-D interleaved")
        lib.kurvix_eq_process(self._handle, pointer(samples, ctypes.c_float),
                              int_arg(frames, 32, "frame count"))
        return samples

    def reset(self):
        """Ends a change in progress on its new set, takes a set handed over
        and not yet taken, and clears the filters' memory."""
        lib.kurvix_eq_reset(self._handle)
