// The studio's audio worklet, 'kurvix-studio-eq': two channels in, two out,
// through a filter that the processor replaces once it can. It starts with
// a filter that passes the samples through; as soon as the browser module
// runs inside this scope, the filter is the library's equaliser, with a
// graph of its own at the context's rate on which the page's calls are
// replayed, so the sound runs the very sections the page draws. The bypass
// switch fades between the filtered and the dry signal over 10 ms; the
// filter keeps running while bypassed, so switching back does not restart
// it from silence.
//
// processorOptions: { wasmModule (kurvix_wasm.wasm compiled), calls (the
// first setting's calls), bypass }. Messages from the page (node.port):
// { type: 'settings', calls } replays the calls (from GraphInitEx on) and
// hands the graph's sections to the equaliser; { type: 'bypass', on }. The
// processor posts { type: 'ready', filter } when its filter changes and
// { type: 'applied', id } after a setting with an id; { type: 'error', text }
// if the equaliser cannot be made (the samples then pass through).
// process() allocates nothing.
import { createKurvixInWorklet } from '../kurvix-worklet-module.js';

const CHANNELS = 2;
const QUANTUM = 128; // frames per render quantum
const FADE_SECONDS = 0.01;
const SETTERS = new Set(['GraphInitEx', 'GraphSetEQGain', 'GraphSetEQFreq', 'GraphSetEQQ', 'GraphSetEQState', 'GraphSetEQType']);

/** The filter that does nothing: its output is its input. */
const passThrough = { name: 'pass-through', process() {} };

// The equaliser as a filter: the graph replays a setting's calls, the
// equaliser takes its sections. A band's section depends on its own values
// and the rate, not on the axes' points, so this graph has one point: every
// setter redraws the curve, and one point instead of a thousand makes a
// whole setting cost about 50 instead of 380 microseconds of the audio
// thread's time. (The OfflineAudioContext test compares with the native
// equaliser given the page's calls, a thousand points and all.)
const GRAPH_POINTS = 1;
function equaliserFilter(kurvix) {
  const graph = kurvix.createGraph({ sampleRate, capacity: GRAPH_POINTS });
  const eq = kurvix.createEqualizer({ channels: CHANNELS, sampleRate, maxFrames: QUANTUM });
  return {
    name: 'equaliser',
    apply(calls) {
      for (const [name, ...args] of calls) {
        if (!SETTERS.has(name)) throw new TypeError(`${name} is not a setter of the graph`);
        if (name === 'GraphInitEx') args[4] = GRAPH_POINTS;
        graph[name](...args);
      }
      return eq.update(graph);
    },
    process(interleaved) {
      eq.process(interleaved);
    },
  };
}

class StudioEqProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const { wasmModule, calls = null, bypass = false } = options.processorOptions ?? {};
    this.filter = passThrough;
    this.pending = calls; // the latest setting, until the equaliser runs
    this.interleaved = new Float32Array(QUANTUM * CHANNELS);
    this.wet = bypass ? 0 : 1; // the filtered share of the output, 0..1
    this.target = this.wet;
    this.step = 1 / Math.max(1, Math.round(FADE_SECONDS * sampleRate));
    this.port.onmessage = (e) => this.receive(e.data);
    if (!wasmModule) {
      this.port.postMessage({ type: 'ready', filter: this.filter.name });
      return;
    }
    // no fetch and no import() in this scope: the page hands over the compiled binary
    createKurvixInWorklet(wasmModule)
      .then((kurvix) => {
        const filter = equaliserFilter(kurvix);
        if (this.pending) filter.apply(this.pending);
        this.pending = null;
        this.filter = filter;
        this.port.postMessage({ type: 'ready', filter: filter.name });
      })
      .catch((error) => this.port.postMessage({ type: 'error', text: String(error) }));
  }

  receive(message) {
    if (message.type === 'bypass') {
      this.target = message.on ? 0 : 1;
    } else if (message.type === 'settings') {
      if (this.filter.apply) {
        if (!this.filter.apply(message.calls)) {
          this.port.postMessage({ type: 'error', text: 'the equaliser refused a section; the last setting plays on' });
        }
      } else {
        this.pending = message.calls;
      }
      if (message.id !== undefined) this.port.postMessage({ type: 'applied', id: message.id });
    }
  }

  process(inputs, outputs) {
    const input = inputs[0];
    const output = outputs[0];
    const frames = output[0].length;
    if (this.interleaved.length !== frames * CHANNELS) {
      this.interleaved = new Float32Array(frames * CHANNELS); // only if a quantum is not 128 frames
    }
    const x = this.interleaved;
    if (input.length === 0) {
      x.fill(0); // nothing connected: silence, and the filter's memory runs down
    } else {
      for (let c = 0; c < CHANNELS; c += 1) {
        const channel = input[Math.min(c, input.length - 1)];
        for (let i = 0; i < frames; i += 1) x[i * CHANNELS + c] = channel[i];
      }
    }
    this.filter.process(x);

    for (let c = 0; c < CHANNELS && c < output.length; c += 1) {
      const out = output[c];
      for (let i = 0; i < frames; i += 1) out[i] = x[i * CHANNELS + c];
    }
    if (this.wet === 1 && this.target === 1) return true;
    // Bypassed or fading: the dry input, or a mix of both.
    let wet = this.wet;
    for (let i = 0; i < frames; i += 1) {
      wet = wet < this.target ? Math.min(this.target, wet + this.step) : Math.max(this.target, wet - this.step);
      for (let c = 0; c < CHANNELS && c < output.length; c += 1) {
        const dry = input.length === 0 ? 0 : input[Math.min(c, input.length - 1)][i];
        output[c][i] = wet === 0 ? dry : wet * output[c][i] + (1 - wet) * dry;
      }
    }
    this.wet = wet;
    return true;
  }
}

registerProcessor('kurvix-studio-eq', StudioEqProcessor);
