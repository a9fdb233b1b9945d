// The JavaScript face of the WebAssembly engine: createKurvix() resolves to
// an object whose methods are the Java class's native methods, with the same
// names, arguments and results, plus read-only views of the bands, curves
// and sections, on the default graph; its createGraph() gives further graphs
// with the same methods, each at its own sample rate. This is the only
// module that touches the wasm memory; every array it returns is a copy.

import { equalizerFactory, requireInt32 } from './kurvix-eq.js';
import { spectrumFactory } from './kurvix-spectrum.js';

export { DEFAULT_MAX_FRAMES, MAX_EQ_CHANNELS } from './kurvix-eq.js';
export { createEqualizerNode } from './kurvix-eq-node.js';
export {
  MAX_FFT_SIZE,
  MAX_SPECTRUM_AVERAGE,
  MAX_SPECTRUM_CHANNELS,
  MIN_FFT_SIZE,
  SPECTRUM_FLOOR_DB,
} from './kurvix-spectrum.js';

/** Capacity of every per-point array of the engine. */
export const MAX_POINTS = 1000;
/** Band slots: 0..9 are the user bands, 10 the combined edge slot. */
export const BAND_SLOTS = 11;
export const TYPE_BELL = 0;
export const TYPE_LOW_SHELF = 1;
export const TYPE_HIGH_SHELF = 2;
export const TYPE_LOW_PASS = 3;
export const TYPE_HIGH_PASS = 4;
/** The rate of the default graph, and the rates createGraph accepts, Hz. */
export const DEFAULT_SAMPLE_RATE = 44100;
export const MIN_SAMPLE_RATE = 8000;
export const MAX_SAMPLE_RATE = 384000;

// A Java long reaches the engine as its low 32 bits: a BigInt through
// asIntN, a number through ToInt32 (exact for every integral number).
function lowWord(value) {
  return typeof value === 'bigint' ? Number(BigInt.asIntN(32, value)) : value | 0;
}

/**
 * Loads the module and returns the engine. In a page nothing needs to be
 * given; under node, pass the bytes of kurvix_wasm.wasm as `wasmBinary` and,
 * unless the module lies beside this file, its location as `moduleUrl`.
 * Where import() is not allowed (an AudioWorkletGlobalScope), pass the
 * module's default export, imported statically, as `moduleFactory`.
 */
export async function createKurvix({ moduleUrl, wasmBinary, moduleFactory } = {}) {
  let createKurvixModule = moduleFactory;
  if (!createKurvixModule) {
    const url = moduleUrl ?? new URL('./kurvix_wasm.mjs', import.meta.url);
    ({ default: createKurvixModule } = await import(url instanceof URL ? url.href : url));
  }
  const m = await createKurvixModule(wasmBinary ? { wasmBinary } : {});

  // Runs fn(pointer, MAX_POINTS) on scratch space borrowed from the wasm
  // stack and returns a copy of the count of values it reports writing.
  function copyOut(heapName, fn) {
    const saved = m.stackSave();
    try {
      const heap = m[heapName];
      const pointer = m.stackAlloc(MAX_POINTS * heap.BYTES_PER_ELEMENT);
      const count = fn(pointer, MAX_POINTS);
      const start = pointer / heap.BYTES_PER_ELEMENT;
      return heap.slice(start, start + count);
    } finally {
      m.stackRestore(saved);
    }
  }

  const gridPoints = m._kurvix_DefaultGridPoints();
  const gridSpan = m._kurvix_DefaultGridSpan();

  // The methods of one graph of the C interface: handle() gives its pointer
  // (or throws once the graph is disposed). A state or type reaches the
  // int64_t parameter as its low word, sign-extended, in the two 32-bit
  // halves this module's exports take a 64-bit integer in.
  const graphHandles = new WeakMap(); // every graph's handle(), for the equaliser
  function graphMethods(handle) {
    const graph = {
      GraphInit: (minDb, maxDb, minHz, maxHz) =>
        m._kurvix_graph_init(handle(), minDb, maxDb, minHz, maxHz, gridPoints, gridSpan),
      GraphInitEx: (minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y) =>
        m._kurvix_graph_init(handle(), minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y),
      // The setters answer as the C interface does: 0 when stored, -1 (and
      // nothing changed) for a value outside its stated ranges.
      GraphSetEQGain: (band, gain) => m._kurvix_graph_set_gain(handle(), band, gain),
      GraphSetEQFreq: (band, frequency) => m._kurvix_graph_set_freq(handle(), band, frequency),
      GraphSetEQQ: (band, q) => m._kurvix_graph_set_q(handle(), band, q),
      GraphSetEQState(band, state) {
        const low = lowWord(state);
        return m._kurvix_graph_set_state(handle(), band, low, low >> 31);
      },
      GraphGetEQState: (band) => m._kurvix_graph_state(handle(), band),
      GraphSetEQType(band, type) {
        const low = lowWord(type);
        return m._kurvix_graph_set_type(handle(), band, low, low >> 31);
      },
      GraphGetEQY: (index) => m._kurvix_graph_y(handle(), index),

      // As the Java method with a short[]: the first min(points, ys.length)
      // entries receive the y values, the rest keep theirs; null is ignored.
      GraphGetEQYArray(ys) {
        const g = handle();
        if (ys === null || ys === undefined) {
          return;
        }
        if (!(ys instanceof Int16Array)) {
          throw new TypeError('GraphGetEQYArray takes an Int16Array');
        }
        const capacity = Math.min(ys.length, MAX_POINTS);
        const saved = m.stackSave();
        try {
          const pointer = m.stackAlloc(capacity * 2);
          const view = m.HEAP16.subarray(pointer / 2, pointer / 2 + capacity);
          view.set(ys.subarray(0, capacity));
          m._kurvix_graph_ys(g, pointer, capacity);
          ys.set(view);
        } finally {
          m.stackRestore(saved);
        }
      },

      /** Points of the current graph. */
      pointCount: () => m._kurvix_graph_points(handle()),
      /** The y of every point of the graph, an Int16Array. */
      yValues() {
        const ys = new Int16Array(graph.pointCount());
        graph.GraphGetEQYArray(ys);
        return ys;
      },
      /** A band's fields as the engine holds them after its limits (zeros outside 0..10). */
      band(band) {
        const g = handle();
        return {
          type: m._kurvix_graph_band_type(g, band),
          state: m._kurvix_graph_state(g, band),
          frequency: m._kurvix_graph_band_freq(g, band),
          gain: m._kurvix_graph_band_gain(g, band),
          q: m._kurvix_graph_band_q(g, band),
        };
      },
      /** A band's own curve in dB at every point (empty outside 0..10). */
      bandCurve(band) {
        const g = handle();
        return copyOut('HEAPF32', (p, n) => m._kurvix_graph_band_curve(g, band, p, n));
      },
      /** The total curve in dB at every point. */
      totalCurve() {
        const g = handle();
        return copyOut('HEAPF32', (p, n) => m._kurvix_graph_total_curve(g, p, n));
      },
      /** Each point's grid frequency in Hz. */
      pointFrequencies() {
        const g = handle();
        return copyOut('HEAPF64', (p, n) => m._kurvix_graph_frequencies(g, p, n));
      },
      /**
       * Slot 0..10's section as the graph designed it, H(z) = 2^shift (b0 +
       * b1/z + b2/z^2) / (1 + a1/z + a2/z^2); null for another slot, and
       * before an initialisation has designed it.
       */
      section(slot) {
        const g = handle();
        const saved = m.stackSave();
        try {
          const coefficients = m.stackAlloc(5 * 8);
          const shift = m.stackAlloc(4);
          if (m._kurvix_graph_section(g, slot, coefficients, shift) !== 0) {
            return null;
          }
          const [b0, b1, b2, a1, a2] = m.HEAPF64.slice(coefficients / 8, coefficients / 8 + 5);
          return { b0, b1, b2, a1, a2, shift: m.HEAP32[shift / 4] };
        } finally {
          m.stackRestore(saved);
        }
      },
      /** The rate the graph designs its bands at, Hz. */
      sampleRate: m._kurvix_graph_sample_rate(handle()),
    };
    graphHandles.set(graph, handle);
    return graph;
  }

  const defaultGraph = m._kurvix_graph_default();
  const engine = graphMethods(() => defaultGraph);
  engine.capacity = MAX_POINTS;

  /**
   * A graph of its own at the given rate with room for `capacity` points,
   * its memory taken from the module's heap until dispose() gives it back.
   */
  engine.createGraph = ({ sampleRate = DEFAULT_SAMPLE_RATE, capacity = MAX_POINTS } = {}) => {
    requireInt32('sampleRate', sampleRate);
    requireInt32('capacity', capacity);
    const size = m._kurvix_graph_size(capacity);
    if (size === 0) {
      throw new RangeError(`capacity ${capacity} lies outside 1..${MAX_POINTS}`);
    }
    if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE) {
      throw new RangeError(`sample rate ${sampleRate} Hz lies outside ${MIN_SAMPLE_RATE}..${MAX_SAMPLE_RATE}`);
    }
    const memory = m._malloc(size);
    const g = memory === 0 ? 0 : m._kurvix_graph_create(memory, size, capacity, sampleRate);
    if (g === 0) {
      m._free(memory);
      throw new RangeError(`no room in the module's memory for a graph of ${size} bytes`);
    }
    let live = true;
    const graph = graphMethods(() => {
      if (!live) {
        throw new Error('the graph was disposed');
      }
      return g;
    });
    graph.capacity = capacity;
    /** Gives the graph's memory back to the heap; later calls throw, a second dispose() does nothing. */
    graph.dispose = () => {
      if (live) {
        live = false;
        m._free(memory);
      }
    };
    return Object.freeze(graph);
  };

  /** Bytes of the module's heap in use, and its size, as malloc counts them. */
  /** An equaliser running the sections of this module's graphs (kurvix-eq.js). */
  engine.createEqualizer = equalizerFactory(m, (graph) => {
    const handle = graphHandles.get(graph);
    if (handle === undefined) {
      throw new TypeError('update takes a graph of the same module');
    }
    return handle();
  });

  /** A spectrum analyser drawn at the points of this module's graphs (kurvix-spectrum.js). */
  engine.createSpectrum = spectrumFactory(m, (graph) => {
    const handle = graphHandles.get(graph);
    if (handle === undefined) {
      throw new TypeError('draw takes a graph of the same module');
    }
    return handle();
  });

  engine.heapStatistics = () => ({ inUse: m._kurvix_HeapInUse(), size: m._kurvix_HeapObtained() });

  return Object.freeze(engine);
}
