// The analyser in headless chromium: a sine and noise rendered in an
// OfflineAudioContext through the 'kurvix-spectrum' AudioWorkletNode, which
// runs the browser module inside the worklet's own scope, drawn part way
// through at several quanta, equal to the bit what the native analyser gives
// for the same pushes and draws (tests/web/spectrum_render.cpp, built by the
// host build). Also createSpectrum called on a page, block by block, against
// the same native output.
//
// KURVIX_MODULE_DIR: the browser build's web/ folder (kurvix_wasm.mjs, .wasm)
// KURVIX_HOST_BUILD: the host build, with tests/web/kurvix_spectrum_render
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { openPage, startBrowser } from './chromium.mjs';
import { noise } from './noise.mjs';

const { KURVIX_MODULE_DIR: moduleDir, KURVIX_HOST_BUILD: hostBuild } = process.env;
assert.ok(moduleDir && hostBuild, 'KURVIX_MODULE_DIR and KURVIX_HOST_BUILD are set');
const render = join(hostBuild, 'tests', 'web', 'kurvix_spectrum_render');

const QUANTUM = 128;
const AXIS = ['GraphInitEx', -60, 6, 20, 20000, 1000, 1000];
const files = mkdtempSync(join(tmpdir(), 'kurvix-spectrum-'));
let session;

// examples/web as a user's project serves it: the package under
// node_modules/kurvix/ (the binding, its worklets and the module).
const examples = fileURLToPath(new URL('../../examples/web/', import.meta.url));
const webDir = fileURLToPath(new URL('../../web/', import.meta.url));
before(async () => {
  session = await startBrowser({
    moduleDir,
    extraMounts: [['/example/node_modules/kurvix/', webDir], ['/example/node_modules/kurvix/', moduleDir], ['/example/', examples]],
  });
});
after(async () => {
  await session?.close();
  rmSync(files, { recursive: true, force: true });
});

// A 1 kHz sine at -12 dBFS over quiet noise, interleaved.
function signal(frames, channels, rate, seed) {
  const x = noise(frames * channels, seed);
  for (let n = 0; n < frames; n++) {
    const v = 0.25 * Math.sin((2 * Math.PI * 1000 * n) / rate);
    for (let c = 0; c < channels; c++) x[n * channels + c] = v + 0.01 * x[n * channels + c];
  }
  return x;
}

// The native levels for pushes of `blocks` (frames each) with a draw after
// each push whose index is in `drawsAfter`.
function nativeLevels({ rate, channels, fftSize, settings, input, blocks, drawsAfter }) {
  const script = [AXIS.join(' '), ...settings.map((s) => s.join(' '))];
  blocks.forEach((frames, i) => {
    script.push(`push ${frames}`);
    if (drawsAfter.includes(i)) script.push('draw');
  });
  const inFile = join(files, 'input.f32');
  const outFile = join(files, 'output.f32');
  writeFileSync(inFile, input);
  execFileSync(render, [String(rate), String(channels), String(fftSize), inFile, outFile], {
    input: `${script.join('\n')}\n`,
  });
  const bytes = readFileSync(outFile);
  return new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
}

function firstDifference(expected, actual) {
  if (expected.length !== actual.length) return `length ${actual.length}, expected ${expected.length}`;
  for (let i = 0; i < expected.length; i++) {
    if (expected[i] !== actual[i]) return `value ${i}: bits ${actual[i].toString(16)}, expected ${expected[i].toString(16)}`;
  }
  return null;
}

for (const { rate, channels, fftSize } of [{ rate: 48000, channels: 2, fftSize: 4096 }, { rate: 44100, channels: 1, fftSize: 16384 }]) {
  test(`${channels} channels at ${rate} Hz, ${fftSize} points, through an AudioWorkletNode in an OfflineAudioContext equal the native analyser to the bit`, async () => {
    const quanta = 600;
    const drawAt = [100, 250, 400, 599];
    const settings = [['average', 4], ['decay', 40], ['hold', 0.05]];
    const input = signal(quanta * QUANTUM, channels, rate, rate + channels);
    const expected = nativeLevels({
      rate, channels, fftSize, settings, input,
      blocks: new Array(quanta).fill(QUANTUM),
      drawsAfter: drawAt.map((q) => q - 1),
    });
    const { page, problems } = await openPage(session.browser, `${session.url}tests/blank.html`);
    const outcome = await page.evaluate(
      async ({ samples, rate, channels, fftSize, quanta, drawAt, axis, quantum }) => {
        const frames = quanta * quantum;
        const context = new OfflineAudioContext({ numberOfChannels: channels, length: frames, sampleRate: rate });
        await context.audioWorklet.addModule('/kurvix-spectrum-worklet.js');
        const wasmBinary = await (await fetch('/kurvix_wasm.wasm')).arrayBuffer();
        const node = new AudioWorkletNode(context, 'kurvix-spectrum', {
          numberOfInputs: 1,
          numberOfOutputs: 1,
          outputChannelCount: [channels],
          channelCount: channels,
          channelCountMode: 'explicit',
          channelInterpretation: 'discrete',
          processorOptions: { wasmBinary, channels, fftSize, calls: [axis], average: 4, decay: 40, hold: 0.05 },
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
        const drawn = [];
        for (const [i, q] of drawAt.entries()) {
          context.suspend((q * quantum) / rate).then(async () => {
            node.port.postMessage({ draw: true, id: i + 1 });
            const d = await reply((r) => r.done === i + 1);
            drawn[i] = { frames: d.frames, levels: Array.from(new Uint32Array(d.levels.buffer)) };
            await context.resume();
          });
        }
        const rendered = await context.startRendering();
        // The node passes its input on unchanged.
        let passed = true;
        for (let c = 0; c < channels; c++) {
          const plane = rendered.getChannelData(c);
          for (let n = 0; n < frames; n++) passed &&= plane[n] === buffer.getChannelData(c)[n];
        }
        return { drawn, passed, errors: replies.filter((d) => d.error) };
      },
      { samples: Array.from(input), rate, channels, fftSize, quanta, drawAt, axis: AXIS, quantum: QUANTUM },
    );
    assert.deepEqual(outcome.errors, []);
    assert.ok(outcome.passed, 'the node passes its input on');
    assert.deepEqual(outcome.drawn.map((d) => d.frames), drawAt.map((q) => q * QUANTUM));
    const bits = Uint32Array.from(outcome.drawn.flatMap((d) => d.levels));
    assert.equal(firstDifference(expected, bits), null);
    // The comparison can fail: drawn a quantum later, the levels differ.
    const later = nativeLevels({
      rate, channels, fftSize, settings, input,
      blocks: new Array(quanta).fill(QUANTUM),
      drawsAfter: drawAt.map((q) => q),
    });
    assert.notEqual(firstDifference(later, bits), null);
    assert.deepEqual(problems, []);
    // The last draw peaks at the sine (its level averaged with the first
    // draw's, taken before a whole block of it had come).
    const levels = new Float32Array(bits.buffer, (bits.length - 1000) * 4, 1000);
    const peak = levels.indexOf(Math.max(...levels));
    const hz = 20 * 1000 ** (peak / 999);
    assert.ok(Math.abs(hz / 1000 - 1) < 0.01 && levels[peak] > -13, `peak ${levels[peak]} dBFS at point ${peak}`);
    console.log(`chromium worklet: ${drawAt.length} draws of 1000 points (${channels} channels at ${rate} Hz, ${fftSize} points) equal to the bit; the peak at ${levels[peak].toFixed(2)} dBFS`);
  });
}

test('createSpectrum on a page, block by block, equals the native analyser to the bit', async () => {
  const rate = 48000;
  const channels = 2;
  const fftSize = 1024;
  const blocks = [];
  for (let i = 0; i < 60; i++) blocks.push(1 + ((i * 797) % 3000));
  const total = blocks.reduce((a, b) => a + b, 0);
  const input = signal(total, channels, rate, 11);
  const drawsAfter = [3, 10, 30, 59];
  const settings = [['decay', 20], ['hold', 0.01]];
  const expected = nativeLevels({ rate, channels, fftSize, settings, input, blocks, drawsAfter });
  const { page, problems } = await openPage(session.browser, `${session.url}tests/blank.html`);
  const bits = await page.evaluate(
    async ({ samples, rate, channels, fftSize, blocks, drawsAfter, axis }) => {
      const { createKurvix } = await import('/kurvix.js');
      const k = await createKurvix();
      const graph = k.createGraph({ sampleRate: rate });
      graph[axis[0]](...axis.slice(1));
      const s = k.createSpectrum({ fftSize, channels, sampleRate: rate });
      s.setDecay(20);
      s.setHold(0.01);
      const x = Float32Array.from(samples);
      const out = [];
      let at = 0;
      blocks.forEach((frames, i) => {
        s.push(x.subarray(at * channels, (at + frames) * channels));
        at += frames;
        if (drawsAfter.includes(i)) out.push(...new Uint32Array(s.draw(graph).buffer));
      });
      s.dispose();
      graph.dispose();
      return out;
    },
    { samples: Array.from(input), rate, channels, fftSize, blocks, drawsAfter, axis: AXIS },
  );
  assert.equal(firstDifference(expected, Uint32Array.from(bits)), null);
  assert.deepEqual(problems, []);
});

test('examples/web/spectrum.html plays its tone and finds its peak at 1 kHz, -12 dBFS', async () => {
  const { page, problems } = await openPage(session.browser, `${session.url}example/spectrum.html`);
  await page.waitForSelector('#play:not([disabled])');
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('peak').value.includes('Hz'), { timeout: 20000 });
  // The first blocks hold less than a whole window of the tone: wait for a full one.
  await new Promise((r) => setTimeout(r, 500));
  const text = await page.$eval('#peak', (e) => e.value);
  const [, db, hz] = text.match(/peak (-?[0-9.]+) dBFS at ([0-9]+) Hz/);
  assert.ok(Math.abs(Number(db) + 12) <= 0.2, text);
  assert.ok(Math.abs(Number(hz) - 1000) <= 10, text);
  if (process.env.KURVIX_SCREENSHOT_DIR) {
    await page.screenshot({ path: join(process.env.KURVIX_SCREENSHOT_DIR, 'spectrum-example.png') });
  }
  assert.deepEqual(problems, []);
  console.log(`examples/web/spectrum.html: ${text}`);
});
