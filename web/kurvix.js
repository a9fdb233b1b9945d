// The JavaScript face of the WebAssembly engine: createKurvix() resolves to
// an object whose methods are the Java class's native methods, with the same
// names, arguments and results, plus read-only views of the bands and
// curves. This is the only module that touches the wasm memory; every array
// it returns is a copy.

/** Capacity of every per-point array of the engine. */
export const MAX_POINTS = 1000;
/** Band slots: 0..9 are the user bands, 10 the combined edge slot. */
export const BAND_SLOTS = 11;
export const TYPE_BELL = 0;
export const TYPE_LOW_SHELF = 1;
export const TYPE_HIGH_SHELF = 2;
export const TYPE_LOW_PASS = 3;
export const TYPE_HIGH_PASS = 4;

// A Java long reaches the engine as its low 32 bits: a BigInt through
// asIntN, a number through ToInt32 (exact for every integral number).
function lowWord(value) {
  return typeof value === 'bigint' ? Number(BigInt.asIntN(32, value)) : value | 0;
}

/**
 * Loads the module and returns the engine. In a page nothing needs to be
 * given; under node, pass the bytes of kurvix_wasm.wasm as `wasmBinary` and,
 * unless the module lies beside this file, its location as `moduleUrl`.
 */
export async function createKurvix({ moduleUrl, wasmBinary } = {}) {
  const url = moduleUrl ?? new URL('./kurvix_wasm.mjs', import.meta.url);
  const { default: createKurvixModule } = await import(url instanceof URL ? url.href : url);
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

  const engine = {
    GraphInit: (minDb, maxDb, minHz, maxHz) => m._kurvix_GraphInit(minDb, maxDb, minHz, maxHz),
    GraphInitEx: (minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y) =>
      m._kurvix_GraphInitEx(minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y),
    GraphSetEQGain: (band, gain) => m._kurvix_GraphSetEQGain(band, gain),
    GraphSetEQFreq: (band, frequency) => m._kurvix_GraphSetEQFreq(band, frequency),
    GraphSetEQQ: (band, q) => m._kurvix_GraphSetEQQ(band, q),
    GraphSetEQState: (band, state) => m._kurvix_GraphSetEQState(band, lowWord(state)),
    GraphGetEQState: (band) => m._kurvix_GraphGetEQState(band),
    GraphSetEQType: (band, type) => m._kurvix_GraphSetEQType(band, lowWord(type)),
    GraphGetEQY: (index) => m._kurvix_GraphGetEQY(index),

    // As the Java method with a short[]: the first min(points, ys.length)
    // entries receive the y values, the rest keep theirs; null is ignored.
    GraphGetEQYArray(ys) {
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
        m._kurvix_GraphGetEQYArray(pointer, capacity);
        ys.set(view);
      } finally {
        m.stackRestore(saved);
      }
    },

    /** Points of the current graph. */
    pointCount: () => m._kurvix_PointCount(),
    /** The y of every point of the graph, an Int16Array. */
    yValues() {
      const ys = new Int16Array(m._kurvix_PointCount());
      engine.GraphGetEQYArray(ys);
      return ys;
    },
    /** A band's fields as the engine holds them after its limits (zeros outside 0..10). */
    band: (band) => ({
      type: m._kurvix_BandType(band),
      state: m._kurvix_GraphGetEQState(band),
      frequency: m._kurvix_BandFrequency(band),
      gain: m._kurvix_BandGain(band),
      q: m._kurvix_BandQ(band),
    }),
    /** A band's own curve in dB at every point (empty outside 0..10). */
    bandCurve: (band) => copyOut('HEAPF32', (p, n) => m._kurvix_BandCurve(band, p, n)),
    /** The total curve in dB at every point. */
    totalCurve: () => copyOut('HEAPF32', (p, n) => m._kurvix_TotalCurve(p, n)),
    /** Each point's grid frequency in Hz. */
    pointFrequencies: () => copyOut('HEAPF64', (p, n) => m._kurvix_PointFrequencies(p, n)),
  };
  return Object.freeze(engine);
}
