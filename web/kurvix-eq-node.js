// createEqualizerNode: the equaliser as an AudioWorkletNode that plays what
// a graph of the page draws. It loads the processor of kurvix-eq-worklet.js
// into the context and hands it the module's binary; the processor keeps a
// graph of its own, so each update sends the page graph's band values, which
// the processor sets on its graph (a section depends on its band's values
// and the rate, not on the axes), and the sections the page's graph holds,
// which the processor's graph must equal to the bit before its equaliser
// takes them: what is heard is what is drawn, or the update says it is not.

import { MAX_EQ_CHANNELS } from './kurvix-eq.js';

// The user bands, 0..9; slot 10, the combined edge slot, follows from them.
const USER_BANDS = 10;
const SLOTS = 11;
// The processor's graph: any accepted axes give the same sections, and one
// point keeps a whole setting cheap on the audio thread.
const REPLAY_AXES = ['GraphInitEx', -18, 18, 20, 20000, 1, 1000];

/**
 * The calls that give a fresh graph `graph`'s band values: type first, as a
 * shelf's Q limit depends on it, state last.
 */
export function settingCalls(graph) {
  const calls = [REPLAY_AXES];
  for (let band = 0; band < USER_BANDS; band++) {
    const { type, q, frequency, gain, state } = graph.band(band);
    calls.push(
      ['GraphSetEQType', band, type],
      ['GraphSetEQQ', band, q],
      ['GraphSetEQFreq', band, frequency],
      ['GraphSetEQGain', band, gain],
      ['GraphSetEQState', band, state],
    );
  }
  return calls;
}

/** The sections of every slot of `graph`; throws before its first initialisation. */
export function graphSections(graph) {
  const sections = [];
  for (let slot = 0; slot < SLOTS; slot++) {
    const section = graph.section(slot);
    if (section === null) {
      throw new RangeError('the graph has not been initialised: it has no sections to play');
    }
    sections.push(section);
  }
  return sections;
}

// What the processor is sent for `graph` at the context's rate.
function settingOf(graph, sampleRate) {
  if (typeof graph?.band !== 'function' || typeof graph.section !== 'function') {
    throw new TypeError('the equaliser node plays a graph of createKurvix()');
  }
  if (graph.sampleRate !== sampleRate) {
    throw new RangeError(`the graph designs at ${graph.sampleRate} Hz, the audio context runs at ${sampleRate} Hz`);
  }
  return { calls: settingCalls(graph), sections: graphSections(graph) };
}

// The module's binary, fetched once for every node of the page; a failed
// fetch is tried again by the next node.
let binary = null;
function moduleBinary() {
  binary ??= fetch(new URL('./kurvix_wasm.wasm', import.meta.url))
    .then((response) => {
      if (!response.ok) {
        throw new Error(`kurvix_wasm.wasm: the server answered ${response.status}`);
      }
      return response.arrayBuffer();
    })
    .catch((error) => {
      binary = null;
      throw error;
    });
  return binary;
}

// The processor, added once to each context.
const added = new WeakMap();
function addProcessor(context) {
  if (!added.has(context)) {
    added.set(context, context.audioWorklet.addModule(new URL('./kurvix-eq-worklet.js', import.meta.url)));
  }
  return added.get(context);
}

/**
 * Resolves to an AudioWorkletNode that filters `channels` channels (1..8, 2
 * unless given; other inputs are mixed to that count as speakers) through
 * the equaliser, running the sections of `graph` (a graph of createKurvix()
 * at the context's rate, initialised); it resolves once the node's
 * equaliser holds them. node.update(graph) after edits hands over the
 * graph's new sections.
 */
export async function createEqualizerNode(context, graph, { channels = 2 } = {}) {
  if (!Number.isInteger(channels)) {
    throw new TypeError('createEqualizerNode takes an integral number of channels');
  }
  if (channels < 1 || channels > MAX_EQ_CHANNELS) {
    throw new RangeError(`${channels} channels lie outside 1..${MAX_EQ_CHANNELS}`);
  }
  const setting = settingOf(graph, context.sampleRate);
  const [wasmBinary] = await Promise.all([moduleBinary(), addProcessor(context)]);
  const node = new AudioWorkletNode(context, 'kurvix-equalizer', {
    numberOfInputs: 1,
    numberOfOutputs: 1,
    outputChannelCount: [channels],
    channelCount: channels,
    channelCountMode: 'explicit',
    channelInterpretation: 'speakers',
    processorOptions: { wasmBinary, channels, capacity: 1, ...setting },
  });

  // The processor answers every message in order: { ready } once, then
  // { done: id } for each update.
  const answers = new Map();
  let started;
  const start = new Promise((resolve) => (started = resolve));
  node.port.onmessage = ({ data }) => {
    if (data.done === undefined) {
      started(data);
    } else {
      answers.get(data.done)?.(data);
      answers.delete(data.done);
    }
  };
  const first = await start;
  if (!first.ready || !first.taken) {
    node.port.close();
    throw new Error(`the equaliser cannot play the graph: ${first.error ?? first.refused}`);
  }

  let nextId = 1;
  /**
   * Hands over the graph's current sections; resolves to true once the
   * equaliser runs them, false (the running ones kept) if it refuses them.
   */
  node.update = (edited) => {
    const message = { ...settingOf(edited, context.sampleRate), id: nextId++ };
    return new Promise((resolve) => {
      answers.set(message.id, (answer) => resolve(answer.taken === true));
      node.port.postMessage(message);
    });
  };
  return node;
}
