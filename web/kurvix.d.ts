// Types of the JavaScript binding (kurvix.js) of the WebAssembly engine.

/** Capacity of every per-point array of the engine. */
export const MAX_POINTS: 1000;
/** Band slots: 0..9 are the user bands, 10 the combined edge slot. */
export const BAND_SLOTS: 11;
export const TYPE_BELL: 0;
export const TYPE_LOW_SHELF: 1;
export const TYPE_HIGH_SHELF: 2;
export const TYPE_LOW_PASS: 3;
export const TYPE_HIGH_PASS: 4;
/** The rate of the default graph, and the rates createGraph accepts, Hz. */
export const DEFAULT_SAMPLE_RATE: 44100;
export const MIN_SAMPLE_RATE: 8000;
export const MAX_SAMPLE_RATE: 384000;
/** Channels an equaliser takes at most. */
export const MAX_EQ_CHANNELS: 8;
/** The longest block of an equaliser created without maxFrames, frames. */
export const DEFAULT_MAX_FRAMES: 4096;
/** The spectrum analyser's FFT sizes: powers of two from MIN_FFT_SIZE to MAX_FFT_SIZE. */
export const MIN_FFT_SIZE: 256;
export const MAX_FFT_SIZE: 16384;
/** Channels an analyser takes at most. */
export const MAX_SPECTRUM_CHANNELS: 8;
/** The lowest level an analyser draws, dBFS. */
export const SPECTRUM_FLOOR_DB: -160;
/** The longest average, in blocks. */
export const MAX_SPECTRUM_AVERAGE: 1000;

export type BandType = 0 | 1 | 2 | 3 | 4;

/** A band's fields as the engine holds them after the design's limits. */
export interface Band {
  type: number;
  state: number;
  frequency: number;
  gain: number;
  q: number;
}

/**
 * A section as a graph designed it:
 * H(z) = 2^shift (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
 */
export interface Section {
  b0: number;
  b1: number;
  b2: number;
  a1: number;
  a2: number;
  shift: number;
}

/**
 * One graph: the Java class's native methods, same names and arguments, under
 * the rules of the C interface (kurvix_graph.h). Java `int` arguments are
 * taken modulo 2^32 (ToInt32), `float` arguments rounded to single
 * precision, `long` states and types (number or bigint) keep their low 32
 * bits. A setter returns 0 when it stored its value, and -1, changing
 * nothing, before an initialisation, for a band outside 0..9 and for a value
 * outside its range: gain -50..50 dB, frequency 1 Hz to 0.4999 times the
 * sample rate, Q 1e-9..1e9, state 0 or 1, type 0..4 (NaN and the infinities
 * never fit). A getter of a slot outside 0..10 reads as 0.
 */
export interface KurvixGraph {
  /** A graph of 100 points over the span 1000.0, every band off; 0. */
  GraphInit(minDb: number, maxDb: number, minHz: number, maxHz: number): number;
  /** 0 when accepted; -1 when rejected, leaving the earlier graph as it was. */
  GraphInitEx(minDb: number, maxDb: number, minHz: number, maxHz: number, max_graph_x: number, max_graph_y: number): number;
  GraphSetEQGain(band: number, gain: number): 0 | -1;
  GraphSetEQFreq(band: number, frequency: number): 0 | -1;
  GraphSetEQQ(band: number, q: number): 0 | -1;
  GraphSetEQState(band: number, state: number | bigint): 0 | -1;
  GraphGetEQState(band: number): number;
  GraphSetEQType(band: number, type: number | bigint): 0 | -1;
  /** A point's y, a signed 16-bit value (0 outside 0..999). */
  GraphGetEQY(index: number): number;
  /** Fills the first min(points, ys.length) entries; null is ignored. */
  GraphGetEQYArray(ys: Int16Array | null): void;

  /** Points of the current graph. */
  pointCount(): number;
  /** The y of every point, a copy. */
  yValues(): Int16Array;
  band(band: number): Band;
  /** A band's own curve in dB at every point (empty outside 0..10). */
  bandCurve(band: number): Float32Array;
  /** The total curve in dB at every point. */
  totalCurve(): Float32Array;
  /** Each point's grid frequency in Hz. */
  pointFrequencies(): Float64Array;
  /** Slot 0..10's section as the graph designed it; null for another slot, and before an initialisation. */
  section(slot: number): Section | null;
  /** The rate the graph designs its bands at, Hz. */
  readonly sampleRate: number;
  /** The most points its grid may have. */
  readonly capacity: number;
}

export interface GraphOptions {
  /** Hz, an integer in 8000..384000; 44100 unless given. */
  sampleRate?: number;
  /** Points, an integer in 1..1000; 1000 unless given. */
  capacity?: number;
}

/** A graph of createGraph's: its memory is the module's until dispose(). */
export interface CreatedGraph extends KurvixGraph {
  /** Gives the memory back; every later call throws, a second dispose() does nothing. */
  dispose(): void;
}

/** The module: the default graph (the Java class's static methods) and further graphs. */
export interface Kurvix extends KurvixGraph {
  /**
   * An independent graph in its load state (setters do nothing until an
   * initialisation is accepted). Throws a TypeError for a rate or capacity
   * that is not an int32 integer, a RangeError outside the ranges or when the
   * module's memory has no room.
   */
  createGraph(options?: GraphOptions): Readonly<CreatedGraph>;
  /**
   * An equaliser that runs the sections of this module's graphs. Throws a
   * TypeError for values that are not int32 integers, a RangeError outside
   * the ranges or when the module's memory has no room.
   */
  createEqualizer(options: EqualizerOptions): Readonly<Equalizer>;
  /**
   * A spectrum analyser drawn at the points of this module's graphs. Throws a
   * TypeError for values that are not int32 integers, a RangeError outside
   * the ranges or when the module's memory has no room.
   */
  createSpectrum(options: SpectrumOptions): Readonly<Spectrum>;
  /** Bytes of the module's heap in use, and the bytes it holds, as malloc counts them. */
  heapStatistics(): { inUse: number; size: number };
}

export interface EqualizerOptions {
  /** Interleaved channels, 1..8. */
  channels: number;
  /** Hz, 8000..384000: the graphs it takes must design at this rate. */
  sampleRate: number;
  /** The longest block process() takes, frames, 1..2^20; 4096 unless given. */
  maxFrames?: number;
}

/**
 * The real-time equaliser: the sections of a graph over interleaved float
 * audio, in double precision, a change moving over 10 ms. Its memory, with
 * room for one block of maxFrames frames, is the module's until dispose().
 */
export interface Equalizer {
  readonly channels: number;
  readonly sampleRate: number;
  readonly maxFrames: number;
  /**
   * Takes the graph's current sections: true when taken, false (the running
   * ones kept) when a section is refused. A TypeError for anything but a
   * live graph of this module, a RangeError for a graph at another rate.
   */
  update(graph: KurvixGraph): boolean;
  /**
   * Filters whole interleaved frames in place, at most maxFrames; allocates
   * nothing. A RangeError, the block untouched, for another length.
   */
  process(samples: Float32Array): void;
  /** Clears the filters' memory and ends a change in progress. */
  reset(): void;
  /** Gives the memory back; every later call throws, a second dispose() does nothing. */
  dispose(): void;
}

export interface SpectrumOptions {
  /** A power of two, 256..16384; 4096 unless given. */
  fftSize?: number;
  /** Interleaved channels, 1..8, averaged to mono. */
  channels: number;
  /** Hz, 8000..384000. */
  sampleRate: number;
  /** The longest block push() takes, frames, 1..2^20; 4096 unless given. */
  maxFrames?: number;
}

/**
 * The spectrum analyser: the level of interleaved float audio, measured by
 * the library's own FFT (periodic Hann window, three bins' power a bin, a
 * full-scale sine at 0 dBFS) and drawn in dBFS at a graph's points, each the
 * highest level over its band. Its memory, with room for one block of
 * maxFrames frames, is the module's until dispose().
 */
export interface Spectrum {
  readonly fftSize: number;
  readonly channels: number;
  readonly sampleRate: number;
  readonly maxFrames: number;
  /**
   * Takes whole interleaved frames, at most maxFrames; allocates nothing. A
   * NaN or infinite sample makes its frame silence. A RangeError for another
   * length.
   */
  push(samples: Float32Array): void;
  /**
   * Transforms the newest block and writes the level of each of the graph's
   * points into `out`, min(points, out.length) of them, returning the count;
   * allocates nothing. A TypeError for anything but a live graph of this
   * module.
   */
  drawInto(graph: KurvixGraph, out: Float32Array): number;
  /** As drawInto, into a new array of one level a point. */
  draw(graph: KurvixGraph): Float32Array;
  /** Blocks in the running average, 1..1000 (1: none); a RangeError outside. */
  setAverage(blocks: number): void;
  /** The fall after a hold, dB a second of audio, finite and >= 0 (0: at once); a RangeError outside. */
  setDecay(dbPerSecond: number): void;
  /** How long a peak holds, seconds of audio, >= 0 (Infinity: until clear()); a RangeError outside. */
  setHold(seconds: number): void;
  /** Forgets the average, the held peaks and the levels; the samples pushed stay. */
  clear(): void;
  /** Gives the memory back; every later call throws, a second dispose() does nothing. */
  dispose(): void;
}

/** The module's JavaScript, kurvix_wasm.mjs's default export. */
export type KurvixModuleFactory = (options: object) => Promise<object>;

export interface KurvixOptions {
  /** Where kurvix_wasm.mjs lies; by default beside kurvix.js. */
  moduleUrl?: string | URL;
  /** The bytes of kurvix_wasm.wasm; needed under node. */
  wasmBinary?: ArrayBuffer | Uint8Array;
  /** kurvix_wasm.mjs's default export, imported statically: where import() is not allowed (a worklet). */
  moduleFactory?: KurvixModuleFactory;
}

export function createKurvix(options?: KurvixOptions): Promise<Readonly<Kurvix>>;

export interface EqualizerNodeOptions {
  /** Channels filtered, 1..8; 2 unless given. Inputs are mixed to that count as speakers. */
  channels?: number;
}

/**
 * An AudioWorkletNode of the processor 'kurvix-equalizer' (kurvix-eq-worklet.js),
 * made by createEqualizerNode. Its port belongs to the node: do not replace
 * port.onmessage.
 */
export interface EqualizerNode extends AudioWorkletNode {
  /**
   * Hands over the graph's current sections. Resolves to true once the
   * equaliser runs them (a change moving over 10 ms), false, the running ones
   * kept, if it refuses them: a section that is not finite or not stable, or
   * one its band's values do not give (a band of an unknown type keeps an
   * earlier design). Never rejects; throws the TypeError or RangeError that
   * createEqualizerNode rejects with for a graph it cannot play.
   */
  update(graph: KurvixGraph): Promise<boolean>;
}

/**
 * Plays `graph` through the equaliser in an AudioWorkletNode on `context`
 * (live or offline): loads kurvix-eq-worklet.js and kurvix_wasm.wasm from
 * beside kurvix.js, and resolves once the node's equaliser holds the graph's
 * sections, before any audio reaches it. Rejects with a TypeError for
 * something that is not a graph or a channel count that is not an integer, a
 * RangeError for a graph at another rate than the context's, one never
 * initialised, or a channel count outside 1..8, and an Error if the worklet
 * cannot start or refuses the graph's first sections (as update would).
 */
export function createEqualizerNode(
  context: BaseAudioContext,
  graph: KurvixGraph,
  options?: EqualizerNodeOptions,
): Promise<EqualizerNode>;
