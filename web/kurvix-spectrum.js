// The spectrum analyser of the browser module: createSpectrum() measures
// interleaved Float32Array blocks with the library's own FFT and draws their
// level at the points of a graph of the same module, through the C interface
// of spectrum/kurvix_spectrum.h. kurvix.js gives it the module and a way to
// find a graph's pointer; like kurvix.js, this is code that touches the
// module's memory, and nothing else here does.
//
// Memory: the analyser, a block of maxFrames frames and room for a graph's
// levels are taken from the module's heap once, at creation, and given back
// by dispose(). push() copies a block into that space with a plain loop over
// the heap's view and hands it on: it allocates nothing, JavaScript or wasm,
// and never grows the memory, so it can run in an audio callback. A block
// longer than maxFrames is refused rather than split, so one call is one push
// of the C interface, with the same levels to the bit.

/** FFT sizes: powers of two from MIN_FFT_SIZE to MAX_FFT_SIZE. */
export const MIN_FFT_SIZE = 256;
export const MAX_FFT_SIZE = 16384;
/** Channels an analyser takes at most. */
export const MAX_SPECTRUM_CHANNELS = 8;
/** The lowest level drawn, dBFS. */
export const SPECTRUM_FLOOR_DB = -160;
/** The longest average, in blocks. */
export const MAX_SPECTRUM_AVERAGE = 1000;
// The largest block createSpectrum accepts, frames, as createEqualizer's.
const MAX_FRAMES_LIMIT = 1 << 20;
const DEFAULT_MAX_FRAMES = 4096;
const MAX_POINTS = 1000;

const isInt32 = (v) => typeof v === 'number' && (v | 0) === v;

/**
 * createSpectrum for the module `m`: `graphPointer(graph)` gives the pointer
 * of one of its graphs, or throws for anything else.
 */
export function spectrumFactory(m, graphPointer) {
  return function createSpectrum({ fftSize = 4096, channels, sampleRate, maxFrames = DEFAULT_MAX_FRAMES } = {}) {
    if (!isInt32(fftSize) || !isInt32(channels) || !isInt32(sampleRate) || !isInt32(maxFrames)) {
      throw new TypeError('createSpectrum takes integral fftSize, channels, sampleRate and maxFrames');
    }
    const size = m._kurvix_spectrum_size(fftSize);
    if (size === 0) {
      throw new RangeError(`FFT size ${fftSize} is not a power of two from ${MIN_FFT_SIZE} to ${MAX_FFT_SIZE}`);
    }
    if (channels < 1 || channels > MAX_SPECTRUM_CHANNELS) {
      throw new RangeError(`${channels} channels lie outside 1..${MAX_SPECTRUM_CHANNELS}`);
    }
    if (maxFrames < 1 || maxFrames > MAX_FRAMES_LIMIT) {
      throw new RangeError(`maxFrames ${maxFrames} lies outside 1..${MAX_FRAMES_LIMIT}`);
    }
    // The size counts the slack the analyser aligns itself in.
    const memory = m._malloc(size);
    const block = memory === 0 ? 0 : m._malloc(maxFrames * channels * 4);
    const levels = block === 0 ? 0 : m._malloc(MAX_POINTS * 4);
    const s = levels === 0 ? 0 : m._kurvix_spectrum_create(memory, size, fftSize, channels, sampleRate);
    if (s === 0) {
      m._free(levels);
      m._free(block);
      m._free(memory);
      if (levels !== 0) {
        throw new RangeError(`sample rate ${sampleRate} Hz lies outside 8000..384000`);
      }
      throw new RangeError('no room in the module\'s memory for the analyser');
    }

    let live = true;
    const base = block / 4;
    const checkLive = () => {
      if (!live) {
        throw new Error('the analyser was disposed');
      }
    };
    const setting = (result, message) => {
      if (result !== 0) {
        throw new RangeError(message);
      }
    };

    const spectrum = {
      fftSize,
      channels,
      sampleRate,
      maxFrames,
      /** Audio side: takes a block of whole interleaved frames, at most maxFrames; allocates nothing. */
      push(samples) {
        checkLive();
        if (!(samples instanceof Float32Array)) {
          throw new TypeError('push takes a Float32Array');
        }
        const n = samples.length;
        const frames = n / channels;
        if (!Number.isInteger(frames) || frames > maxFrames) {
          throw new RangeError(`a block of ${n} samples is not whole frames of ${channels} channels, up to ${maxFrames}`);
        }
        if (n === 0) {
          return;
        }
        // Looked up here: a graph created since may have grown the memory.
        const heap = m.HEAPF32;
        for (let i = 0; i < n; i++) {
          heap[base + i] = samples[i];
        }
        m._kurvix_spectrum_push(s, block, frames);
      },
      /**
       * Writes the level of each of the graph's points, dBFS, into `out`
       * (a Float32Array): min(points, out.length) values, their count returned.
       * Allocates nothing.
       */
      drawInto(graph, out) {
        checkLive();
        if (!(out instanceof Float32Array)) {
          throw new TypeError('drawInto writes into a Float32Array');
        }
        const g = graphPointer(graph);
        const count = out.length === 0 ? 0 : m._kurvix_spectrum_draw(s, g, levels, Math.min(out.length, MAX_POINTS));
        const heap = m.HEAPF32;
        const start = levels / 4;
        for (let i = 0; i < count; i++) {
          out[i] = heap[start + i];
        }
        return count;
      },
      /** The level of each of the graph's points, dBFS, as a new Float32Array. */
      draw(graph) {
        const out = new Float32Array(MAX_POINTS);
        return out.slice(0, spectrum.drawInto(graph, out));
      },
      /** Blocks in the running average, 1..1000 (1: none). */
      setAverage(blocks) {
        checkLive();
        setting(isInt32(blocks) ? m._kurvix_spectrum_set_average(s, blocks) : -1,
          `the average takes 1..${MAX_SPECTRUM_AVERAGE} blocks: ${blocks}`);
      },
      /** The fall after a hold, dB per second of audio, finite and 0 or more (0: at once). */
      setDecay(dbPerSecond) {
        checkLive();
        setting(typeof dbPerSecond === 'number' ? m._kurvix_spectrum_set_decay(s, dbPerSecond) : -1,
          `the decay must be finite and 0 or more dB a second: ${dbPerSecond}`);
      },
      /** How long a peak holds, seconds of audio, 0 or more (Infinity: until clear()). */
      setHold(seconds) {
        checkLive();
        setting(typeof seconds === 'number' ? m._kurvix_spectrum_set_hold(s, seconds) : -1,
          `the hold must be 0 or more seconds: ${seconds}`);
      },
      /** Forgets the average, the held peaks and the levels; the samples pushed stay. */
      clear() {
        checkLive();
        m._kurvix_spectrum_clear(s);
      },
      /** Gives the memory back; every later call throws, a second dispose() does nothing. */
      dispose() {
        if (live) {
          live = false;
          m._free(levels);
          m._free(block);
          m._free(memory);
        }
      },
    };
    return Object.freeze(spectrum);
  };
}
