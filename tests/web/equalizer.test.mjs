// The equaliser in headless chromium: noise rendered in an
// OfflineAudioContext through an AudioWorkletNode that runs the browser
// module inside the worklet's own scope, with a change of settings part way
// through, equals to the bit what the native equaliser gives for the same
// calls and blocks (tests/web/eq_render.cpp, built by the host build). Also
// createEqualizer called on a page, block by block, against the same native
// output.
//
// KURVIX_MODULE_DIR: the browser build's web/ folder (kurvix_wasm.mjs, .wasm)
// KURVIX_HOST_BUILD: the host build, with tests/web/kurvix_eq_render
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPage, startBrowser } from './chromium.mjs';
import { changeScript, firstDifference, nativeRender } from './native_eq.mjs';
import { noise } from './noise.mjs';

const { KURVIX_MODULE_DIR: moduleDir, KURVIX_HOST_BUILD: hostBuild } = process.env;
assert.ok(moduleDir && hostBuild, 'KURVIX_MODULE_DIR and KURVIX_HOST_BUILD are set');

const QUANTUM = 128; // frames of a render quantum
let session;

before(async () => {
  session = await startBrowser({ moduleDir });
});
after(async () => {
  await session?.close();
});

// The settings: every band type, a shelf's and a bell's extreme values; then
// a change to a very different setting.
const first = [
  ['GraphInitEx', -30, 30, 20, 20000, 200, 1000],
  ['GraphSetEQType', 0, 1], ['GraphSetEQState', 0, 1], ['GraphSetEQGain', 0, 9],
  ['GraphSetEQState', 3, 1], ['GraphSetEQGain', 3, 24], ['GraphSetEQQ', 3, 8],
  ['GraphSetEQType', 6, 2], ['GraphSetEQState', 6, 1], ['GraphSetEQGain', 6, -12.5],
  ['GraphSetEQType', 8, 3], ['GraphSetEQFreq', 8, 12000], ['GraphSetEQState', 8, 1],
  ['GraphSetEQType', 1, 4], ['GraphSetEQFreq', 1, 25], ['GraphSetEQState', 1, 1],
];
const second = [
  ['GraphSetEQGain', 3, -24], ['GraphSetEQQ', 3, 0.3], ['GraphSetEQState', 0, 0],
  ['GraphSetEQFreq', 6, 3100.5], ['GraphSetEQState', 5, 1], ['GraphSetEQGain', 5, 6],
];

// The native output for the calls, an update, `blocks` quanta, then the
// change and an update at quantum `changeAt`.
const nativeOutput = ({ rate, channels, input, blocks, changeAt }) =>
  nativeRender(hostBuild, { rate, channels, input, script: changeScript({ first, second, blocks, changeAt, quantum: QUANTUM }) });

for (const { rate, channels } of [{ rate: 48000, channels: 2 }, { rate: 44100, channels: 1 }, { rate: 96000, channels: 3 }]) {
  test(`${channels} channels at ${rate} Hz through an AudioWorkletNode in an OfflineAudioContext equal the native equaliser to the bit`, async () => {
    const blocks = 150;
    const changeAt = 60;
    const input = noise(blocks * QUANTUM * channels, rate + channels);
    const expected = nativeOutput({ rate, channels, input, blocks, changeAt });

    const { page, problems } = await openPage(session.browser, `${session.url}tests/blank.html`);
    const outcome = await page.evaluate(
      async ({ samples, rate, channels, blocks, changeAt, first, second, quantum }) => {
        const frames = blocks * quantum;
        const context = new OfflineAudioContext({ numberOfChannels: channels, length: frames, sampleRate: rate });
        await context.audioWorklet.addModule('/kurvix-eq-worklet.js');
        const wasmBinary = await (await fetch('/kurvix_wasm.wasm')).arrayBuffer();
        const node = new AudioWorkletNode(context, 'kurvix-equalizer', {
          numberOfInputs: 1,
          numberOfOutputs: 1,
          outputChannelCount: [channels],
          channelCount: channels,
          channelCountMode: 'explicit',
          channelInterpretation: 'discrete',
          processorOptions: { wasmBinary, channels, calls: first },
        });
        const replies = [];
        let wake = null;
        node.port.onmessage = ({ data }) => {
          replies.push(data);
          wake?.();
        };
        const reply = async (test) => {
          while (!replies.some(test)) await new Promise((r) => (wake = r));
          return replies.find(test);
        };
        const ready = await reply((d) => d.ready || d.error);
        if (ready.error) throw new Error(ready.error);

        const buffer = context.createBuffer(channels, frames, rate);
        for (let c = 0; c < channels; c++) {
          const plane = buffer.getChannelData(c);
          for (let n = 0; n < frames; n++) plane[n] = samples[n * channels + c];
        }
        const source = new AudioBufferSourceNode(context, { buffer });
        source.connect(node).connect(context.destination);
        source.start(0);
        context.suspend((changeAt * quantum) / rate).then(async () => {
          node.port.postMessage({ calls: second, id: 1 });
          await reply((d) => d.done === 1);
          await context.resume();
        });
        const rendered = await context.startRendering();
        const out = new Float32Array(frames * channels);
        for (let c = 0; c < channels; c++) {
          const plane = rendered.getChannelData(c);
          for (let n = 0; n < frames; n++) out[n * channels + c] = plane[n];
        }
        return { bits: Array.from(new Uint32Array(out.buffer)), errors: replies.filter((d) => d.error) };
      },
      { samples: Array.from(input), rate, channels, blocks, changeAt, first, second, quantum: QUANTUM },
    );
    assert.deepEqual(outcome.errors, []);
    assert.equal(firstDifference(expected, Uint32Array.from(outcome.bits)), null);
    // The comparison can fail: the output is not the input, nor what the
    // change a quantum later gives.
    assert.notEqual(firstDifference(new Uint32Array(input.buffer), expected), null);
    const later = nativeOutput({ rate, channels, input, blocks, changeAt: changeAt + 1 });
    assert.notEqual(firstDifference(later, Uint32Array.from(outcome.bits)), null);
    assert.deepEqual(problems, []);
    console.log(`chromium worklet: ${expected.length} samples (${channels} channels at ${rate} Hz, a change at quantum ${changeAt}) equal to the bit`);
  });
}

test('the worklet takes the output channels the context gives it: fewer, more, or none', async () => {
  const rate = 48000;
  const channels = 2;
  const blocks = 40;
  const input = noise(blocks * QUANTUM * channels, 11);
  const expected = nativeRender(hostBuild, {
    rate, channels, input, script: [...first.map((c) => c.join(' ')), 'update', ...Array(blocks).fill(`process ${QUANTUM}`)],
  });
  const { page, problems } = await openPage(session.browser, `${session.url}tests/blank.html`);
  for (const outputs of [1, 3, 0]) {
    const outcome = await page.evaluate(
      async ({ samples, rate, channels, frames, first, outputs }) => {
        const context = new OfflineAudioContext({ numberOfChannels: Math.max(outputs, 1), length: frames, sampleRate: rate });
        await context.audioWorklet.addModule('/kurvix-eq-worklet.js');
        const wasmBinary = await (await fetch('/kurvix_wasm.wasm')).arrayBuffer();
        const node = new AudioWorkletNode(context, 'kurvix-equalizer', {
          numberOfInputs: 1,
          numberOfOutputs: outputs === 0 ? 0 : 1,
          ...(outputs === 0 ? {} : { outputChannelCount: [outputs] }),
          channelCount: channels,
          channelCountMode: 'explicit',
          channelInterpretation: 'discrete',
          processorOptions: { wasmBinary, channels, calls: first },
        });
        const errors = [];
        node.onprocessorerror = () => errors.push('processorerror');
        await new Promise((resolve) => {
          node.port.onmessage = ({ data }) => {
            if (data.error) errors.push(data.error);
            if (data.ready || data.error) resolve();
          };
        });
        const buffer = context.createBuffer(channels, frames, rate);
        for (let c = 0; c < channels; c++) {
          const plane = buffer.getChannelData(c);
          for (let n = 0; n < frames; n++) plane[n] = samples[n * channels + c];
        }
        const source = new AudioBufferSourceNode(context, { buffer });
        source.connect(node);
        if (outputs > 0) node.connect(context.destination);
        source.start(0);
        const rendered = await context.startRendering();
        const planes = [];
        for (let c = 0; c < rendered.numberOfChannels; c++) planes.push(Array.from(new Uint32Array(rendered.getChannelData(c).buffer)));
        return { planes, errors };
      },
      { samples: Array.from(input), rate, channels, frames: blocks * QUANTUM, first, outputs },
    );
    assert.deepEqual(outcome.errors, [], `${outputs} output channels`);
    if (outputs === 0) continue;
    for (let c = 0; c < outputs; c++) {
      const plane = Uint32Array.from(outcome.planes[c]);
      const wanted = c < channels ? Uint32Array.from({ length: plane.length }, (_, n) => expected[n * channels + c]) : new Uint32Array(plane.length);
      assert.equal(firstDifference(wanted, plane), null, `${outputs} output channels: channel ${c}`);
    }
  }
  assert.deepEqual(problems, []);
});

test('createEqualizer on a page, block by block, equals the native equaliser to the bit', async () => {
  const rate = 48000;
  const channels = 2;
  const blocks = 40;
  const changeAt = 17;
  const input = noise(blocks * QUANTUM * channels, 7);
  const expected = nativeOutput({ rate, channels, input, blocks, changeAt });
  const { page, problems } = await openPage(session.browser, `${session.url}tests/blank.html`);
  const bits = await page.evaluate(
    async ({ samples, rate, channels, blocks, changeAt, first, second, quantum }) => {
      const { createKurvix } = await import('/kurvix.js');
      const k = await createKurvix();
      const graph = k.createGraph({ sampleRate: rate });
      const eq = k.createEqualizer({ channels, sampleRate: rate, maxFrames: quantum });
      const apply = (calls) => calls.forEach(([name, ...args]) => graph[name](...args));
      apply(first);
      eq.update(graph);
      const x = Float32Array.from(samples);
      const block = new Float32Array(quantum * channels);
      for (let b = 0; b < blocks; b++) {
        if (b === changeAt) {
          apply(second);
          eq.update(graph);
        }
        block.set(x.subarray(b * block.length, (b + 1) * block.length));
        eq.process(block);
        x.set(block, b * block.length);
      }
      eq.dispose();
      graph.dispose();
      return Array.from(new Uint32Array(x.buffer));
    },
    { samples: Array.from(input), rate, channels, blocks, changeAt, first, second, quantum: QUANTUM },
  );
  assert.equal(firstDifference(expected, Uint32Array.from(bits)), null);
  assert.deepEqual(problems, []);
});
