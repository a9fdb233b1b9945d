// createSpectrum under node: what it refuses, that a sine reads its level at
// its point, that push() and drawInto() take nothing from the heap and keep
// working when the module's memory grows under them, and that dispose() gives
// the memory back.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import {
  createKurvix,
  MAX_FFT_SIZE,
  MAX_SPECTRUM_AVERAGE,
  MAX_SPECTRUM_CHANNELS,
  MIN_FFT_SIZE,
  SPECTRUM_FLOOR_DB,
} from '../../web/kurvix.js';
import { noise } from './noise.mjs';

const moduleDir = process.env.KURVIX_MODULE_DIR;
assert.ok(moduleDir, 'KURVIX_MODULE_DIR names the folder of kurvix_wasm.mjs');
const load = () =>
  createKurvix({
    moduleUrl: pathToFileURL(join(moduleDir, 'kurvix_wasm.mjs')),
    wasmBinary: readFileSync(join(moduleDir, 'kurvix_wasm.wasm')),
  });

function axis(k, sampleRate) {
  const g = k.createGraph({ sampleRate });
  g.GraphInitEx(-18, 18, 20, 20000, 1000, 1000);
  return g;
}

function sine(hz, db, rate, frames, channels) {
  const x = new Float32Array(frames * channels);
  const a = 10 ** (db / 20);
  for (let n = 0; n < frames; n++) x.fill(a * Math.sin((2 * Math.PI * hz * n) / rate), n * channels, (n + 1) * channels);
  return x;
}

const nearest = (hz, f) => hz.reduce((best, v, i) => (Math.abs(Math.log(v / f)) < Math.abs(Math.log(hz[best] / f)) ? i : best), 0);

test('createSpectrum refuses what it cannot run, and keeps no memory of it', async () => {
  const k = await load();
  const before = k.heapStatistics().inUse;
  const refused = [
    [{ fftSize: MIN_FFT_SIZE / 2, channels: 1, sampleRate: 48000 }, RangeError],
    [{ fftSize: MAX_FFT_SIZE * 2, channels: 1, sampleRate: 48000 }, RangeError],
    [{ fftSize: 1000, channels: 1, sampleRate: 48000 }, RangeError],
    [{ fftSize: 1024, channels: 0, sampleRate: 48000 }, RangeError],
    [{ fftSize: 1024, channels: MAX_SPECTRUM_CHANNELS + 1, sampleRate: 48000 }, RangeError],
    [{ fftSize: 1024, channels: 1, sampleRate: 7999 }, RangeError],
    [{ fftSize: 1024, channels: 1, sampleRate: 384001 }, RangeError],
    [{ fftSize: 1024, channels: 1, sampleRate: 48000, maxFrames: 0 }, RangeError],
    [{ fftSize: 1024.5, channels: 1, sampleRate: 48000 }, TypeError],
    [{ fftSize: 1024, channels: '1', sampleRate: 48000 }, TypeError],
    [{ fftSize: 1024, sampleRate: 48000 }, TypeError],
  ];
  for (const [options, type] of refused) {
    assert.throws(() => k.createSpectrum(options), type, JSON.stringify(options));
  }
  assert.equal(k.heapStatistics().inUse, before);
  const s = k.createSpectrum({ fftSize: MAX_FFT_SIZE, channels: MAX_SPECTRUM_CHANNELS, sampleRate: 384000 });
  assert.equal(s.fftSize, MAX_FFT_SIZE);
  s.dispose();
});

test('a sine reads its level at its point, silence the floor; settings refuse what lies outside', async () => {
  const k = await load();
  const g = axis(k, 48000);
  const hz = g.pointFrequencies();
  const s = k.createSpectrum({ fftSize: 4096, channels: 2, sampleRate: 48000 });
  assert.ok(s.draw(g).every((v) => v === SPECTRUM_FLOOR_DB));
  const x = sine(2500, -12, 48000, 6144, 2);
  s.push(x.subarray(0, 2 * 4096));
  s.push(x.subarray(2 * 4096));
  const levels = s.draw(g);
  assert.equal(levels.length, hz.length);
  assert.ok(Math.abs(levels[nearest(hz, 2500)] + 12) < 0.2, `${levels[nearest(hz, 2500)]}`);
  const short = new Float32Array(10);
  assert.equal(s.drawInto(g, short), 10);
  assert.throws(() => s.push(new Float32Array(3)), RangeError);
  assert.throws(() => s.push(new Float32Array(2 * 4097)), RangeError);
  assert.throws(() => s.push([0, 0]), TypeError);
  assert.throws(() => s.drawInto(g, []), TypeError);
  assert.throws(() => s.draw({}), TypeError);
  for (const [set, value] of [['setAverage', 0], ['setAverage', MAX_SPECTRUM_AVERAGE + 1], ['setAverage', 1.5],
    ['setDecay', -1], ['setDecay', Infinity], ['setDecay', NaN], ['setDecay', '3'], ['setHold', -1], ['setHold', NaN]]) {
    assert.throws(() => s[set](value), RangeError, `${set}(${value})`);
  }
  s.setAverage(MAX_SPECTRUM_AVERAGE);
  s.setDecay(0);
  s.setHold(Infinity);
  s.clear();
});

test('push and drawInto take nothing from the heap, and survive the memory growing under them', async () => {
  const k = await load();
  const g = axis(k, 48000);
  const s = k.createSpectrum({ fftSize: 2048, channels: 2, sampleRate: 48000, maxFrames: 128 });
  const twin = k.createSpectrum({ fftSize: 2048, channels: 2, sampleRate: 48000, maxFrames: 128 });
  const block = noise(256, 5);
  const out = new Float32Array(1000);
  const before = k.heapStatistics();
  for (let i = 0; i < 1000; i++) {
    s.push(block);
    twin.push(block);
    if (i % 50 === 0) s.drawInto(g, out);
  }
  assert.deepEqual(k.heapStatistics(), before);
  const grown = [];
  for (let i = 0; i < 40; i++) grown.push(k.createGraph({ capacity: 1000 }));
  assert.ok(k.heapStatistics().size > before.size, 'the memory grew');
  s.push(noise(256, 6));
  twin.push(noise(256, 6));
  assert.deepEqual(s.draw(g), twin.draw(g));
  grown.forEach((graph) => graph.dispose());
});

// Garbage collections while 200 000 pushes run, as node --trace-gc prints them.
function collectionsDuringPushes(mode) {
  const probe = fileURLToPath(new URL('./spectrum_alloc_probe.mjs', import.meta.url));
  const out = execFileSync(process.execPath, ['--trace-gc', probe, mode], { encoding: 'utf8' });
  const lines = out.split('\n');
  return lines.slice(lines.indexOf('blocks start') + 1, lines.indexOf('blocks end')).filter((l) => l.trim());
}

test('push and drawInto allocate nothing in JavaScript: no garbage collection in 200 000 blocks', () => {
  assert.deepEqual(collectionsDuringPushes('pushes'), []);
  assert.ok(collectionsDuringPushes('control').length > 0, 'a copy of each block shows collections');
});

test('dispose gives the memory back; later calls throw, a second dispose does nothing', async () => {
  const k = await load();
  const g = axis(k, 48000);
  const start = k.heapStatistics().inUse;
  for (let i = 0; i < 200; i++) {
    const s = k.createSpectrum({ fftSize: 16384, channels: 8, sampleRate: 48000 });
    s.draw(g);
    s.dispose();
  }
  assert.equal(k.heapStatistics().inUse, start);
  const s = k.createSpectrum({ channels: 2, sampleRate: 48000 });
  s.dispose();
  s.dispose();
  assert.equal(k.heapStatistics().inUse, start);
  for (const call of [() => s.push(new Float32Array(2)), () => s.draw(g), () => s.setDecay(1), () => s.clear()]) {
    assert.throws(call, /disposed/);
  }
});
