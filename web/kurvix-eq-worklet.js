// The equaliser as an AudioWorklet processor, 'kurvix-equalizer': the
// browser module instantiated inside the worklet's own scope, a graph and an
// equaliser of its own there, and the page's setter calls replayed on that
// graph, so the audio runs the very sections the page's graph draws (the
// engine gives the same bits for the same calls).
//
// An AudioWorkletGlobalScope has no fetch and no import(): this file imports
// the module's JavaScript statically, and the page hands over the bytes of
// kurvix_wasm.wasm in processorOptions.wasmBinary, compiled here at once
// (synchronous compilation is allowed off the main thread), so the processor
// is ready before the audio starts and never loads anything while it runs.
//
//   await context.audioWorklet.addModule('kurvix-eq-worklet.js');
//   const wasmBinary = await (await fetch('kurvix_wasm.wasm')).arrayBuffer();
//   const node = new AudioWorkletNode(context, 'kurvix-equalizer', {
//     outputChannelCount: [2],
//     processorOptions: { wasmBinary, channels: 2, calls: [['GraphInit', -18, 18, 20, 20000]] },
//   });
//   node.port.postMessage({ calls: [['GraphSetEQState', 3, 1], ['GraphSetEQGain', 3, 6]] });
//
// createEqualizerNode (kurvix-eq-node.js) does this for a graph of the page.
// processorOptions: wasmBinary (required), channels (1..8, 2 unless given),
// capacity (of the graph, 1000 unless given), calls (the first settings),
// sections (see below).
// Messages: { calls, id } replays the setter calls on the graph and hands its
// sections to the equaliser, { reset: true, id } clears the filters' memory;
// each is answered with { done: id, taken } once applied (with { error }
// beside it for a name that is not a setter; the calls before it stay
// applied). taken is true when the equaliser took the graph's sections;
// false, the running ones kept, with the reason in `refused`, when the
// library refuses one, or when `sections` (the slots' sections of another
// graph, as its section() gives them) came with the calls and the graph's
// own differ from them in any bit. The processor posts { ready: true, taken }
// when the module is running, or { error } if it cannot start; until then it
// passes its input through.
import createKurvixModule from './kurvix_wasm.mjs';
import { createKurvix } from './kurvix.js';

// The graph's setters a message may call, by the names of the Java methods.
const SETTERS = new Set([
  'GraphInit',
  'GraphInitEx',
  'GraphSetEQGain',
  'GraphSetEQFreq',
  'GraphSetEQQ',
  'GraphSetEQState',
  'GraphSetEQType',
]);

// Whether every slot's section of `graph` equals `sections` to the bit.
function sameSections(graph, sections) {
  return sections.every((want, slot) => {
    const got = graph.section(slot);
    return got !== null && Object.keys(want).every((field) => Object.is(got[field], want[field]));
  });
}

class KurvixEqualizerProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const { wasmBinary, channels = 2, capacity, calls = [], sections } = options.processorOptions ?? {};
    this.channels = channels;
    this.eq = null;
    // The render quantum's interleaved frames, resized only if a longer
    // quantum ever arrives.
    this.block = new Float32Array(128 * channels);
    this.port.onmessage = ({ data }) => this.receive(data);
    if (!(wasmBinary instanceof ArrayBuffer || ArrayBuffer.isView(wasmBinary))) {
      this.port.postMessage({ error: 'processorOptions.wasmBinary must hold the bytes of kurvix_wasm.wasm' });
      return;
    }

    const instantiateWasm = (imports, receiveInstance) => {
      const instance = new WebAssembly.Instance(new WebAssembly.Module(wasmBinary), imports);
      receiveInstance(instance);
      return instance.exports;
    };
    // locateFile: the module would otherwise name its binary with URL, which
    // this scope lacks; the name is never fetched.
    const locateFile = (path) => path;
    const moduleFactory = (moduleOptions) => createKurvixModule({ ...moduleOptions, instantiateWasm, locateFile });
    createKurvix({ moduleFactory })
      .then((kurvix) => {
        this.graph = kurvix.createGraph({ sampleRate, capacity });
        this.eq = kurvix.createEqualizer({ channels, sampleRate }); // quanta of up to 4096 frames
        this.port.postMessage({ ready: true, ...this.replay(calls, sections) });
      })
      .catch((error) => this.port.postMessage({ error: String(error) }));
  }

  // Replays the calls, then hands the graph's sections to the equaliser
  // unless they are not `sections`; says whether they were taken.
  replay(calls, sections) {
    for (const [name, ...args] of calls) {
      if (!SETTERS.has(name)) {
        throw new TypeError(`${name} is not a setter of the graph`);
      }
      this.graph[name](...args);
    }
    if (sections && !sameSections(this.graph, sections)) {
      return { taken: false, refused: 'its band values do not give the sections it holds (a band of an unknown type keeps an earlier design)' };
    }
    if (!this.eq.update(this.graph)) {
      return { taken: false, refused: 'the library refuses a section that is not finite or not stable' };
    }
    return { taken: true };
  }

  receive(data) {
    if (this.eq === null) {
      this.port.postMessage({ error: 'a message arrived before the module was ready', done: data.id });
      return;
    }
    try {
      const answer = data.calls ? this.replay(data.calls, data.sections) : {};
      if (data.reset) {
        this.eq.reset();
      }
      this.port.postMessage({ done: data.id, ...answer });
    } catch (error) {
      this.port.postMessage({ error: String(error), done: data.id });
    }
  }

  // The output has whatever channels the context gives it: the equaliser's
  // first ones are written, any further ones stay silent, and with no output
  // at all the equaliser still runs, so its memory follows the input.
  process(inputs, outputs) {
    const input = inputs[0] ?? [];
    const output = outputs[0] ?? [];
    const channels = Math.min(this.channels, output.length);
    const frames = output[0]?.length ?? input[0]?.length ?? 128;
    if (this.eq === null) {
      for (let c = 0; c < channels; c++) {
        if (input[c]) output[c].set(input[c]);
      }
      return true;
    }
    if (this.block.length !== frames * this.channels) {
      this.block = new Float32Array(frames * this.channels); // not at 128 frames a quantum
    }
    const block = this.block;
    const stride = this.channels;
    for (let c = 0; c < stride; c++) {
      const x = input[c];
      for (let n = 0; n < frames; n++) {
        block[n * stride + c] = x ? x[n] : 0;
      }
    }
    this.eq.process(block);
    for (let c = 0; c < channels; c++) {
      const y = output[c];
      for (let n = 0; n < frames; n++) {
        y[n] = block[n * stride + c];
      }
    }
    return true;
  }
}

registerProcessor('kurvix-equalizer', KurvixEqualizerProcessor);
