// The live spectrum behind the curve: two of the library's analysers, in
// audio worklets just before and just after the equaliser, each drawing its
// levels at the points of a graph of its own on the page's axis, so that a
// peak sits exactly under the curve's frequency. The page asks the analyser
// it shows for its levels once an animation frame while the sound plays.
//
//   source -> analyser "before" -> equaliser -> analyser "after" -> out

const FFT_SIZE = 4096;
// Falls of the shown levels, dB per second of audio: a steady tone stands
// still, a passing one fades instead of flickering.
const DECAY_DB_PER_SECOND = 40;
export const SPECTRUM_MODES = ['before', 'after', 'off'];

/**
 * The two analysers on `context`, given the module's bytes. Resolves to
 * { before, after, setAxis(call), levels(mode) }: `setAxis` hands both the
 * page's GraphInitEx call, `levels` resolves to { levels (dBFS a point),
 * frames } of the one asked, or null while it is not running.
 */
export async function createSpectrumNodes(context, wasmBinary) {
  await context.audioWorklet.addModule(new URL('../kurvix-spectrum-worklet.js', import.meta.url));
  let axis = null; // the page's GraphInitEx call, and its text
  const make = () => {
    const node = new AudioWorkletNode(context, 'kurvix-spectrum', {
      numberOfInputs: 1,
      numberOfOutputs: 1,
      outputChannelCount: [2],
      channelCount: 2,
      channelCountMode: 'explicit',
      channelInterpretation: 'speakers',
      processorOptions: { wasmBinary, channels: 2, fftSize: FFT_SIZE, decay: DECAY_DB_PER_SECOND },
    });
    const waiting = new Map(); // message id -> resolve
    let ready = false;
    let nextId = 1;
    node.port.onmessage = ({ data }) => {
      if (data.ready) {
        ready = true;
        if (axis) node.port.postMessage({ calls: [axis.call] }); // one given before the module ran
      }
      if (data.done !== undefined) {
        waiting.get(data.done)?.(data.error ? null : data);
        waiting.delete(data.done);
      }
    };
    const ask = (message) =>
      new Promise((resolve) => {
        const id = nextId++;
        waiting.set(id, resolve);
        node.port.postMessage({ ...message, id });
      });
    return { node, ask, ready: () => ready };
  };
  const analysers = { before: make(), after: make() };
  return {
    before: analysers.before.node,
    after: analysers.after.node,
    setAxis(call) {
      const text = JSON.stringify(call);
      if (text === axis?.text) return;
      axis = { call, text };
      for (const a of Object.values(analysers)) if (a.ready()) a.node.port.postMessage({ calls: [call] });
    },
    async levels(mode) {
      const a = analysers[mode];
      if (!a || !a.ready() || axis === null) return null;
      const reply = await a.ask({ draw: true });
      return reply && { levels: reply.levels, frames: reply.frames };
    },
  };
}
