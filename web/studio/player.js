// The studio's sound: an audio context, the worklet that runs the
// library's equaliser (eq-processor.js), a looping source (a built-in test
// signal or the user's own file), the library's spectrum analysers before
// and after the equaliser (spectrum.js) and a level meter at the output.
// Pause suspends the whole context, so play carries on where it stopped.
//
//   source -> spectrum before -> worklet (equaliser, bypass) -> spectrum after -> splitter -> analysers (meter)
//                                                                              -> destination
import { TEST_SIGNALS } from './signals.js';
import { createSpectrumNodes } from './spectrum.js';

export const METER_FLOOR_DB = -60;

/** Whether this page can make sound through a worklet (a secure page with Web Audio). */
export const audioAvailable = () =>
  typeof AudioContext === 'function' && typeof AudioWorkletNode === 'function' && window.isSecureContext;

const levelDb = (v) => (v > 0 ? Math.max(METER_FLOOR_DB, 20 * Math.log10(v)) : METER_FLOOR_DB);

// The browser module's binary, fetched once for every worklet of the page,
// and compiled once (from its bytes, so a server that sends another type
// than application/wasm still serves).
let fetched = null;
async function fetchModule() {
  const response = await fetch(new URL('../kurvix_wasm.wasm', import.meta.url));
  if (!response.ok) throw new Error(`kurvix_wasm.wasm: the server answered ${response.status}`);
  return response.arrayBuffer();
}
function wasmBytes() {
  fetched ??= fetchModule();
  return fetched;
}
let compiled = null;
function wasmModule() {
  compiled ??= wasmBytes().then((bytes) => WebAssembly.compile(bytes));
  return compiled;
}

/**
 * The studio's worklet on `context` (live or offline): the equaliser with
 * the setting `calls` (GraphInitEx first), bypassed if asked. Resolves to
 * { node, ready }, ready resolving to the worklet's first word ({ type:
 * 'ready', filter } or { type: 'error', text }); `onMessage` hears the rest.
 */
export async function createEqNode(context, { calls = null, bypass = false, onMessage = () => {} } = {}) {
  const [module] = await Promise.all([wasmModule(), context.audioWorklet.addModule(new URL('./eq-processor.js', import.meta.url))]);
  const node = new AudioWorkletNode(context, 'kurvix-studio-eq', {
    numberOfInputs: 1,
    numberOfOutputs: 1,
    outputChannelCount: [2],
    channelCount: 2,
    channelCountMode: 'explicit',
    channelInterpretation: 'speakers',
    processorOptions: { wasmModule: module, calls, bypass },
  });
  let first = null;
  const ready = new Promise((resolve) => (first = resolve));
  node.port.onmessage = (e) => {
    if (e.data.type === 'ready' || e.data.type === 'error') first(e.data);
    onMessage(e.data);
  };
  return { node, ready };
}

/**
 * Makes the audio context (at `sampleRate`, or the device's rate if none is
 * given) and its nodes; resolves to the player once its equaliser runs.
 * `onWorkletMessage` hears what the worklet says.
 */
export async function createPlayer({ sampleRate, onWorkletMessage = () => {} } = {}) {
  const context = new AudioContext(sampleRate ? { sampleRate, latencyHint: 'interactive' } : { latencyHint: 'interactive' });
  // Nothing sounds until the first play, which is also the user's gesture
  // that browsers ask for before sound.
  let worklet;
  let first;
  let spectrum;
  try {
    await context.suspend();
    let ready;
    ({ node: worklet, ready } = await createEqNode(context, { onMessage: onWorkletMessage }));
    first = await ready;
    if (first.type === 'error') throw new Error(first.text);
    spectrum = await createSpectrumNodes(context, await wasmBytes());
  } catch (error) {
    await context.close();
    throw error;
  }
  const splitter = context.createChannelSplitter(2);
  const analysers = [0, 1].map(() => Object.assign(context.createAnalyser(), { fftSize: 2048 }));
  spectrum.before.connect(worklet);
  worklet.connect(spectrum.after);
  spectrum.after.connect(context.destination);
  spectrum.after.connect(splitter);
  analysers.forEach((a, c) => splitter.connect(a, c));
  const scratch = new Float32Array(2048);

  const signals = new Map(); // test signal buffers, made on first use
  let source = null; // { kind, name, buffer }
  let node = null; // the AudioBufferSourceNode playing it
  let playing = false;
  let bypassed = false;

  function bufferOf(channels) {
    const buffer = context.createBuffer(channels.length, channels[0].length, context.sampleRate);
    channels.forEach((c, i) => buffer.copyToChannel(c, i));
    return buffer;
  }

  function startNode() {
    node?.stop();
    node?.disconnect();
    node = null;
    if (!source) return;
    node = new AudioBufferSourceNode(context, { buffer: source.buffer, loop: true });
    node.connect(spectrum.before);
    node.start();
  }

  const player = {
    context,
    sampleRate: context.sampleRate,
    filter: first.filter,
    get playing() {
      return playing;
    },
    get bypassed() {
      return bypassed;
    },
    get source() {
      return source && { kind: source.kind, name: source.name, seconds: source.buffer.duration };
    },
    /** Plays a built-in test signal: 'pink' or 'loop'. */
    useSignal(kind) {
      if (!signals.has(kind)) signals.set(kind, bufferOf(TEST_SIGNALS[kind].make(context.sampleRate)));
      source = { kind, name: TEST_SIGNALS[kind].name, buffer: signals.get(kind) };
      startNode();
    },
    /**
     * Decodes a file (its bytes as an ArrayBuffer) and plays it. Rejects,
     * with the source unchanged, when the browser cannot decode it.
     */
    async useFile(name, bytes) {
      const buffer = await context.decodeAudioData(bytes);
      source = { kind: 'file', name, buffer };
      startNode();
    },
    async play() {
      if (!source) player.useSignal('loop');
      await context.resume();
      playing = true;
    },
    async pause() {
      await context.suspend();
      playing = false;
    },
    setBypass(on) {
      bypassed = Boolean(on);
      worklet.port.postMessage({ type: 'bypass', on: bypassed });
    },
    /** The spectrum analysers: setAxis(GraphInitEx call), levels('before' or 'after'). */
    spectrum,
    /** Sends a message to the worklet's filter. */
    post(message, transfer = []) {
      worklet.port.postMessage(message, transfer);
    },
    /** The peak level of each output channel over the last 2048 frames, dBFS (floor -60). */
    meter() {
      return analysers.map((a) => {
        a.getFloatTimeDomainData(scratch);
        let peak = 0;
        for (const v of scratch) peak = Math.max(peak, Math.abs(v));
        return { peak, db: levelDb(peak) };
      });
    },
    async close() {
      node?.stop();
      await context.close();
    },
  };
  return player;
}

