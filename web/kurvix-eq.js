// The equaliser of the browser module: createEqualizer() runs the sections
// of a graph of the same module over interleaved Float32Array blocks, through
// the C interface of eq/kurvix_eq.h. kurvix.js gives it the module and a way
// to find a graph's pointer; like kurvix.js, this is code that touches the
// module's memory, and nothing else here does.
//
// Memory: the equaliser and a block of maxFrames frames are taken from the
// module's heap once, at creation, and given back by dispose(). process()
// copies a block into that space, filters it there and copies it back, with
// plain loops over the heap's view: it allocates nothing, JavaScript or wasm,
// and never grows the memory, so it can run in an audio callback. A block
// longer than maxFrames is refused rather than split, so one call is one block
// of the C interface, with the same output to the bit.

/** Channels an equaliser takes at most. */
export const MAX_EQ_CHANNELS = 8;
/** The longest block of an equaliser created without maxFrames, frames. */
export const DEFAULT_MAX_FRAMES = 4096;
// The largest block createEqualizer accepts, frames: its bytes stay far from
// the limits of the heap's 32-bit addresses.
const MAX_FRAMES_LIMIT = 1 << 20;

const isInt32 = (v) => typeof v === 'number' && (v | 0) === v;

// A TypeError naming the argument that is not an int32 integer.
export function requireInt32(what, value) {
  if (!isInt32(value)) {
    throw new TypeError(`${what} must be an int32 integer (is ${typeof value === 'string' ? `"${value}"` : value})`);
  }
}

/**
 * createEqualizer for the module `m`: `graphPointer(graph)` gives the pointer
 * of one of its graphs, or throws for anything else.
 */
export function equalizerFactory(m, graphPointer) {
  return function createEqualizer({ channels, sampleRate, maxFrames = DEFAULT_MAX_FRAMES } = {}) {
    requireInt32('channels', channels);
    requireInt32('sampleRate', sampleRate);
    requireInt32('maxFrames', maxFrames);
    const size = m._kurvix_eq_size(channels);
    if (size === 0) {
      throw new RangeError(`${channels} channels lie outside 1..${MAX_EQ_CHANNELS}`);
    }
    if (maxFrames < 1 || maxFrames > MAX_FRAMES_LIMIT) {
      throw new RangeError(`maxFrames ${maxFrames} lies outside 1..${MAX_FRAMES_LIMIT}`);
    }
    // Any block malloc returns will do: the size counts the equaliser's
    // alignment inside it.
    const memory = m._malloc(size);
    const block = memory === 0 ? 0 : m._malloc(maxFrames * channels * 4);
    const eq = block === 0 ? 0 : m._kurvix_eq_create(memory, size, channels, sampleRate);
    if (eq === 0) {
      m._free(block);
      m._free(memory);
      if (memory !== 0 && block !== 0) {
        throw new RangeError(`sample rate ${sampleRate} Hz lies outside the graphs' rates, 8000..384000 Hz`);
      }
      throw new RangeError('no room in the module\'s memory for the equaliser');
    }

    let live = true;
    const base = block / 4;
    const checkLive = () => {
      if (!live) {
        throw new Error('the equaliser was disposed');
      }
    };

    const equalizer = {
      channels,
      sampleRate,
      maxFrames,
      /**
       * Takes the graph's current sections: true when taken, false (the
       * running ones kept) when the library refuses a section. The graph must
       * be of this module and design at the equaliser's rate.
       */
      update(graph) {
        checkLive();
        const g = graphPointer(graph);
        if (m._kurvix_graph_sample_rate(g) !== sampleRate) {
          throw new RangeError(`the graph designs at ${m._kurvix_graph_sample_rate(g)} Hz, the equaliser runs at ${sampleRate} Hz`);
        }
        return m._kurvix_eq_set(eq, g) === 0;
      },
      /** Filters a block of interleaved frames in place; allocates nothing. */
      process(samples) {
        checkLive();
        if (!(samples instanceof Float32Array)) {
          throw new TypeError('process takes a Float32Array');
        }
        const n = samples.length;
        const frames = n / channels;
        if (!Number.isInteger(frames)) {
          throw new RangeError(`a block of ${n} samples is not whole frames of ${channels} channels`);
        }
        if (frames > maxFrames) {
          throw new RangeError(`a block of ${frames} frames is longer than maxFrames, ${maxFrames}`);
        }
        if (n === 0) {
          return;
        }
        // The view changes only when the memory grew, and is looked up here
        // because a graph or equaliser created since may have grown it.
        const heap = m.HEAPF32;
        for (let i = 0; i < n; i++) {
          heap[base + i] = samples[i];
        }
        m._kurvix_eq_process(eq, block, frames);
        for (let i = 0; i < n; i++) {
          samples[i] = heap[base + i];
        }
      },
      /** Clears the filters' memory and ends a change in progress. */
      reset() {
        checkLive();
        m._kurvix_eq_reset(eq);
      },
      /** Gives the memory back; every later call throws, a second dispose() does nothing. */
      dispose() {
        if (live) {
          live = false;
          m._free(block);
          m._free(memory);
        }
      },
    };
    return Object.freeze(equalizer);
  };
}
