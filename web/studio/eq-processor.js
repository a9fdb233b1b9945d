// The studio's audio worklet: two channels in, two out, through a filter
// that the page can replace. Until an equaliser is installed the filter
// passes the samples through. The bypass switch fades between the filtered
// and the dry signal over 10 ms, and the filter keeps running while
// bypassed, so switching back does not restart it from silence.
//
// Messages from the page (node.port): { type: 'bypass', on }. The processor
// answers { type: 'ready', filter } once constructed, and { type: 'error',
// text } if its filter cannot be made. process() allocates nothing.

const CHANNELS = 2;
const QUANTUM = 128; // frames per render quantum
const FADE_SECONDS = 0.01;

/** The filter that does nothing: its output is its input. */
export const passThrough = { name: 'pass-through', process() {}, update() {} };

class StudioEqProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.filter = passThrough;
    this.interleaved = new Float32Array(QUANTUM * CHANNELS);
    this.wet = 1; // the filtered share of the output, 0..1
    this.target = 1;
    this.step = 1 / Math.max(1, Math.round(FADE_SECONDS * sampleRate));
    this.port.onmessage = (e) => this.receive(e.data);
    this.port.postMessage({ type: 'ready', filter: this.filter.name, sampleRate, options: options.processorOptions ?? {} });
  }

  receive(message) {
    if (message.type === 'bypass') {
      this.target = message.on ? 0 : 1;
    }
  }

  process(inputs, outputs) {
    const input = inputs[0];
    const output = outputs[0];
    const frames = output[0].length;
    const x = this.interleaved;
    if (input.length === 0) {
      // nothing connected: silence, and the filter's memory runs down too
      x.fill(0, 0, frames * CHANNELS);
    } else {
      for (let c = 0; c < CHANNELS; c += 1) {
        const channel = input[Math.min(c, input.length - 1)];
        for (let i = 0; i < frames; i += 1) x[i * CHANNELS + c] = channel[i];
      }
    }
    this.filter.process(x, frames);

    for (let c = 0; c < CHANNELS && c < output.length; c += 1) {
      const out = output[c];
      for (let i = 0; i < frames; i += 1) out[i] = x[i * CHANNELS + c];
    }
    if (this.wet === 1 && this.target === 1) return true;
    // Bypassed or fading: mix in the dry input.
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
