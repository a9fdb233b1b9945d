// The spectrum analyser as an AudioWorklet processor, 'kurvix-spectrum': the
// browser module instantiated inside the worklet's own scope, an analyser
// fed every render quantum of its input (which it passes on unchanged), and a
// graph of its own on the page's axis, at whose points it draws the levels
// when the page asks. The levels are those the native analyser gives for the
// same quanta, to the bit.
//
// As in kurvix-eq-worklet.js, the page hands over the bytes of kurvix_wasm.wasm
// in processorOptions.wasmBinary, compiled here at once by
// kurvix-worklet-module.js, so the processor is ready before the audio starts
// and never loads anything while it runs.
//
//   await context.audioWorklet.addModule('kurvix-spectrum-worklet.js');
//   const wasmBinary = await (await fetch('kurvix_wasm.wasm')).arrayBuffer();
//   const node = new AudioWorkletNode(context, 'kurvix-spectrum', {
//     outputChannelCount: [2],
//     processorOptions: { wasmBinary, channels: 2, fftSize: 4096, calls: [['GraphInit', -18, 18, 20, 20000]] },
//   });
//   node.port.onmessage = ({ data }) => data.levels && paint(data.levels);
//   node.port.postMessage({ draw: true, id: 1 });
//
// processorOptions: wasmBinary (required), channels (1..8, 2 unless given),
// fftSize (4096 unless given), capacity (of the graph, 1000 unless given),
// calls (the graph's axis: GraphInit or GraphInitEx), average, decay, hold
// (the analyser's settings). Messages, each answered with { done: id } once
// applied (with { error } beside it when refused): { calls, id } replays
// axis calls on the graph; { settings: { average, decay, hold }, id } sets
// those given; { clear: true, id } forgets the levels; { draw: true, id } is
// answered with { done: id, levels } (a Float32Array, dBFS at each point,
// transferred) and frames, the frames taken so far. The processor posts
// { ready: true } when the module is running, or { error } if it cannot
// start; until then it passes its input on and measures nothing. A channel
// the node's input lacks counts as silence in the average: give the node
// channelCount and channelCountMode 'explicit' for a mono source to be
// copied into every channel.
import { createKurvixInWorklet, interleaveInput } from './kurvix-worklet-module.js';

const AXIS_CALLS = new Set(['GraphInit', 'GraphInitEx']);

class KurvixSpectrumProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const {
      wasmBinary,
      channels = 2,
      fftSize = 4096,
      capacity,
      calls = [],
      average,
      decay,
      hold,
    } = options.processorOptions ?? {};
    this.channels = channels;
    this.spectrum = null;
    this.frames = 0;
    this.block = new Float32Array(128 * channels);
    this.port.onmessage = ({ data }) => this.receive(data);
    if (!(wasmBinary instanceof ArrayBuffer || ArrayBuffer.isView(wasmBinary))) {
      this.port.postMessage({ error: 'processorOptions.wasmBinary must hold the bytes of kurvix_wasm.wasm' });
      return;
    }
    createKurvixInWorklet(wasmBinary)
      .then((kurvix) => {
        this.graph = kurvix.createGraph({ sampleRate, capacity });
        this.spectrum = kurvix.createSpectrum({ fftSize, channels, sampleRate }); // quanta of up to 4096 frames
        this.levels = new Float32Array(this.graph.capacity);
        this.replay(calls);
        this.apply({ average, decay, hold });
        this.port.postMessage({ ready: true });
      })
      .catch((error) => this.port.postMessage({ error: String(error) }));
  }

  replay(calls) {
    for (const [name, ...args] of calls) {
      if (!AXIS_CALLS.has(name)) {
        throw new TypeError(`${name} does not set the graph's axis`);
      }
      this.graph[name](...args);
    }
  }

  apply({ average, decay, hold }) {
    if (average !== undefined) this.spectrum.setAverage(average);
    if (decay !== undefined) this.spectrum.setDecay(decay);
    if (hold !== undefined) this.spectrum.setHold(hold);
  }

  receive(data) {
    if (this.spectrum === null) {
      this.port.postMessage({ error: 'a message arrived before the module was ready', done: data.id });
      return;
    }
    try {
      if (data.calls) this.replay(data.calls);
      if (data.settings) this.apply(data.settings);
      if (data.clear) this.spectrum.clear();
      if (data.draw) {
        const count = this.spectrum.drawInto(this.graph, this.levels);
        const levels = this.levels.slice(0, count);
        this.port.postMessage({ done: data.id, levels, frames: this.frames }, [levels.buffer]);
        return;
      }
      this.port.postMessage({ done: data.id });
    } catch (error) {
      this.port.postMessage({ error: String(error), done: data.id });
    }
  }

  process(inputs, outputs) {
    const input = inputs[0] ?? [];
    const output = outputs[0];
    const frames = output[0].length;
    for (let c = 0; c < output.length; c++) {
      if (input[c]) output[c].set(input[c]);
    }
    if (this.spectrum === null) {
      return true;
    }
    this.block = interleaveInput(input, this.block, this.channels, frames);
    this.spectrum.push(this.block);
    this.frames += frames;
    return true;
  }
}

registerProcessor('kurvix-spectrum', KurvixSpectrumProcessor);
