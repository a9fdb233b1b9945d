// createEqualizer under node: what it refuses, that process() filters in
// place and takes nothing from the heap, that it keeps working when the
// module's memory grows under it, and that dispose() gives the memory back.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { createKurvix, DEFAULT_MAX_FRAMES, MAX_EQ_CHANNELS } from '../../web/kurvix.js';
import { noise } from './noise.mjs';

const moduleDir = process.env.KURVIX_MODULE_DIR;
assert.ok(moduleDir, 'KURVIX_MODULE_DIR names the folder of kurvix_wasm.mjs');
const load = () =>
  createKurvix({
    moduleUrl: pathToFileURL(join(moduleDir, 'kurvix_wasm.mjs')),
    wasmBinary: readFileSync(join(moduleDir, 'kurvix_wasm.wasm')),
  });

function bellGraph(k, sampleRate) {
  const g = k.createGraph({ sampleRate, capacity: 100 });
  g.GraphInitEx(-18, 18, 20, 20000, 100, 1000);
  g.GraphSetEQState(4, 1);
  g.GraphSetEQGain(4, 9);
  return g;
}

const sameBits = (a, b) => Buffer.compare(Buffer.from(a.buffer, a.byteOffset, a.byteLength), Buffer.from(b.buffer, b.byteOffset, b.byteLength)) === 0;

test('createEqualizer refuses what it cannot run, and keeps no memory of it', async () => {
  const k = await load();
  const before = k.heapStatistics().inUse;
  const refused = [
    [{ channels: 0, sampleRate: 48000 }, RangeError],
    [{ channels: MAX_EQ_CHANNELS + 1, sampleRate: 48000 }, RangeError],
    [{ channels: 1.5, sampleRate: 48000 }, /^TypeError: channels must be an int32 integer \(is 1.5\)$/],
    [{ channels: 2, sampleRate: 48000.5 }, /^TypeError: sampleRate must be an int32 integer \(is 48000.5\)$/],
    [{ channels: 2, sampleRate: 48000, maxFrames: 1e10 }, /^TypeError: maxFrames must be an int32 integer/],
    [{ channels: '2', sampleRate: 48000 }, TypeError],
    [{ sampleRate: 48000 }, TypeError],
    [{ channels: 2, sampleRate: 7999 }, RangeError],
    [{ channels: 2, sampleRate: 384001 }, RangeError],
    [{ channels: 2, sampleRate: 48000, maxFrames: 0 }, RangeError],
    [{ channels: 2, sampleRate: 48000, maxFrames: (1 << 20) + 1 }, RangeError],
    [undefined, TypeError],
  ];
  for (const [options, error] of refused) {
    assert.throws(() => k.createEqualizer(options), error, JSON.stringify(options));
  }
  assert.equal(k.heapStatistics().inUse, before);
  for (const [channels, sampleRate] of [[1, 8000], [MAX_EQ_CHANNELS, 384000]]) {
    const eq = k.createEqualizer({ channels, sampleRate, maxFrames: 1 << 20 });
    assert.equal(eq.channels, channels);
    assert.equal(eq.sampleRate, sampleRate);
    eq.dispose();
  }
  assert.equal(k.createEqualizer({ channels: 2, sampleRate: 44100 }).maxFrames, DEFAULT_MAX_FRAMES);
});

test('process filters whole frames in place, up to maxFrames, and refuses the rest untouched', async () => {
  const k = await load();
  const eq = k.createEqualizer({ channels: 2, sampleRate: 48000, maxFrames: 256 });
  const x = noise(512, 1);
  const y = x.slice();
  eq.process(y);
  assert.ok(sameBits(x, y), 'before the first update it passes samples through');

  const g = bellGraph(k, 48000);
  assert.equal(eq.update(g), true);
  // each refusal names its own cause
  for (const [bad, message] of [
    [new Float32Array(3), /^RangeError: a block of 3 samples is not whole frames of 2 channels$/],
    [new Float32Array(514), /^RangeError: a block of 257 frames is longer than maxFrames, 256$/],
  ]) {
    const copy = bad.slice();
    assert.throws(() => eq.process(bad), message);
    assert.ok(sameBits(copy, bad));
  }
  for (const bad of [new Float64Array(4), [0, 0], null]) {
    assert.throws(() => eq.process(bad), TypeError);
  }
  eq.process(new Float32Array(0));
  eq.process(y);
  assert.ok(!sameBits(x, y), 'the bell is heard');
});

test('update takes a graph of the same module at the same rate', async () => {
  const k = await load();
  const other = await load();
  const eq = k.createEqualizer({ channels: 1, sampleRate: 44100 });
  assert.throws(() => eq.update({}), TypeError);
  assert.throws(() => eq.update(null), TypeError);
  assert.throws(() => eq.update(bellGraph(other, 44100)), TypeError);
  assert.throws(() => eq.update(bellGraph(k, 48000)), RangeError);
  assert.equal(eq.update(k), false, 'the default graph has designed no section before its initialisation');
  k.GraphInit(-18, 18, 20, 20000);
  assert.equal(eq.update(k), true, 'the default graph, at 44100 Hz');
  const g = bellGraph(k, 44100);
  g.dispose();
  assert.throws(() => eq.update(g), /disposed/);
});

test('process takes nothing from the heap, and survives the memory growing under it', async () => {
  const k = await load();
  const g = bellGraph(k, 48000);
  const eq = k.createEqualizer({ channels: 2, sampleRate: 48000, maxFrames: 128 });
  const twin = k.createEqualizer({ channels: 2, sampleRate: 48000, maxFrames: 128 });
  eq.update(g);
  twin.update(g);
  const block = noise(256, 2);
  const before = k.heapStatistics();
  for (let i = 0; i < 1000; i++) eq.process(block);
  assert.deepEqual(k.heapStatistics(), before);

  // The twin is given the same blocks; then graphs enough to grow the
  // memory, and the two still agree.
  const same = noise(256, 2);
  for (let i = 0; i < 1000; i++) twin.process(same);
  assert.ok(sameBits(block, same));
  const grown = [];
  for (let i = 0; i < 40; i++) grown.push(k.createGraph({ capacity: 1000 }));
  assert.ok(k.heapStatistics().size > before.size, 'the memory grew');
  const a = noise(256, 3);
  const b = a.slice();
  eq.process(a);
  twin.process(b);
  assert.ok(sameBits(a, b));
  grown.forEach((graph) => graph.dispose());
});

// Garbage collections while 200 000 blocks run, as node --trace-gc prints them.
function collectionsDuringBlocks(mode) {
  const probe = fileURLToPath(new URL('./eq_alloc_probe.mjs', import.meta.url));
  const out = execFileSync(process.execPath, ['--trace-gc', probe, mode], { encoding: 'utf8' });
  const lines = out.split('\n');
  return lines.slice(lines.indexOf('blocks start') + 1, lines.indexOf('blocks end')).filter((l) => l.trim());
}

test('process allocates nothing in JavaScript: no garbage collection in 200 000 blocks', () => {
  assert.deepEqual(collectionsDuringBlocks('process'), []);
  assert.ok(collectionsDuringBlocks('control').length > 0, 'a copy of each block shows collections');
});

test('dispose gives the memory back; later calls throw, a second dispose does nothing', async () => {
  const k = await load();
  const g = bellGraph(k, 48000);
  const start = k.heapStatistics().inUse;
  for (let i = 0; i < 10000; i++) {
    const eq = k.createEqualizer({ channels: 8, sampleRate: 48000 });
    eq.update(g);
    eq.dispose();
  }
  assert.equal(k.heapStatistics().inUse, start);
  const eq = k.createEqualizer({ channels: 2, sampleRate: 48000 });
  eq.dispose();
  eq.dispose();
  assert.equal(k.heapStatistics().inUse, start);
  assert.throws(() => eq.update(g), /disposed/);
  assert.throws(() => eq.process(new Float32Array(2)), /disposed/);
  assert.throws(() => eq.reset(), /disposed/);
});

// The graph's sections, one sample at a time, in the equaliser's order of
// operations (JavaScript numbers are doubles, rounded operation by
// operation): the straightforward cascade, from silence.
function straightforward(graph, input, channels) {
  const sections = [];
  for (let slot = 0; slot < 11; slot++) {
    const s = graph.section(slot);
    const k = 2 ** s.shift;
    const c = [s.b0 * k, s.b1 * k, s.b2 * k, s.a1, s.a2];
    if (!(c[0] === 1 && c[1] === 0 && c[2] === 0 && c[3] === 0 && c[4] === 0)) {
      sections.push(c);
    }
  }
  const out = new Float32Array(input.length);
  for (let ch = 0; ch < channels; ch++) {
    const memory = sections.map(() => [0, 0, 0, 0]); // x1 x2 y1 y2
    for (let n = ch; n < input.length; n += channels) {
      let x = input[n];
      sections.forEach(([b0, b1, b2, a1, a2], i) => {
        const h = memory[i];
        const y = b0 * x + b1 * h[0] + b2 * h[1] - a2 * h[3] - a1 * h[2];
        memory[i] = [x, h[0], y, h[2]];
        x = y;
      });
      out[n] = x;
    }
  }
  return out;
}

test('the first update after creation or reset is heard from the first sample, with no move', async () => {
  const k = await load();
  const g = k.createGraph({ sampleRate: 48000, capacity: 100 });
  g.GraphInitEx(-18, 18, 20, 20000, 100, 1000);
  [[1, 120, 6], [4, 1000, -9], [7, 6000, 4]].forEach(([band, f, gain]) => {
    g.GraphSetEQState(band, 1);
    g.GraphSetEQFreq(band, f);
    g.GraphSetEQGain(band, gain);
  });
  for (const channels of [1, 2, 3]) {
    for (const afterReset of [false, true]) {
      const eq = k.createEqualizer({ channels, sampleRate: 48000, maxFrames: 1024 });
      if (afterReset) {
        eq.process(noise(channels * 300, 5));
        eq.reset();
      }
      assert.ok(eq.update(g));
      const impulse = new Float32Array(channels * 1024);
      impulse.fill(0.5, 0, channels);
      const expected = straightforward(g, impulse, channels);
      eq.process(impulse);
      assert.ok(sameBits(impulse, expected), `${channels} channels${afterReset ? ' after a reset' : ''}`);
      eq.dispose();
    }
  }
});
