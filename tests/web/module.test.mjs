// The browser module under node: the Java methods' behaviour on bad input,
// and the host's fixed call sequence reproduced to the bit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { createKurvix } from '../../web/kurvix.js';
import { compareSequence } from './sequence_check.mjs';

const moduleDir = process.env.KURVIX_MODULE_DIR;
assert.ok(moduleDir, 'KURVIX_MODULE_DIR names the folder of kurvix_wasm.mjs');
const load = () =>
  createKurvix({
    moduleUrl: pathToFileURL(join(moduleDir, 'kurvix_wasm.mjs')),
    wasmBinary: readFileSync(join(moduleDir, 'kurvix_wasm.wasm')),
  });

test('the host fixed call sequence, every value to the bit', { skip: !process.env.KURVIX_HOST_SEQUENCE }, async () => {
  const steps = JSON.parse(readFileSync(process.env.KURVIX_HOST_SEQUENCE, 'utf8'));
  const k = await load();
  const { compared, ys, mismatches } = compareSequence(k, steps);
  assert.deepEqual(mismatches, []);
  console.log(`node: ${steps.length} calls, ${compared} values compared (${ys} y values), all equal`);
});

test('bands outside 0..10 change nothing and read as zero', async () => {
  const k = await load();
  assert.equal(k.GraphInitEx(-18, 18, 20, 20000, 200, 1000), 0);
  k.GraphSetEQState(4, 1);
  k.GraphSetEQGain(4, 6);
  const ys = k.yValues();
  for (const band of [-1, 11, 1000, -2147483648, 2147483647]) {
    k.GraphSetEQGain(band, 12);
    k.GraphSetEQFreq(band, 100);
    k.GraphSetEQQ(band, 5);
    k.GraphSetEQState(band, 1);
    k.GraphSetEQType(band, 1);
    assert.deepEqual(k.yValues(), ys, `band ${band}`);
    assert.equal(k.GraphGetEQState(band), 0);
    assert.deepEqual(k.band(band), { type: 0, state: 0, frequency: 0, gain: 0, q: 0 });
    assert.equal(k.bandCurve(band).length, 0);
  }
});

test('a refused initialisation returns -1 and keeps the graph', async () => {
  const k = await load();
  assert.equal(k.GraphInit(-18, 18, 20, 20000), 0);
  k.GraphSetEQState(2, 1);
  k.GraphSetEQGain(2, -9);
  const ys = k.yValues();
  const grids = [
    [0, 1000],
    [1001, 1000],
    [-5, 1000],
    [100, 0],
    [100, -1],
    [100, 16383.51],
    [100, 16384],
    [100, NaN],
  ];
  for (const [points, span] of grids) {
    assert.equal(k.GraphInitEx(-18, 18, 20, 20000, points, span), -1, `${points} points over ${span}`);
    assert.deepEqual(k.yValues(), ys);
  }
  assert.equal(k.GraphInitEx(-18, 18, 20, 20000, 1000, 16383.5), 0);
  assert.equal(k.pointCount(), 1000);
});

test('non-finite and out-of-range values are refused, -1 and nothing changed', async () => {
  const k = await load();
  for (const setter of ['GraphSetEQGain', 'GraphSetEQFreq', 'GraphSetEQQ', 'GraphSetEQState', 'GraphSetEQType']) {
    assert.equal(k.createGraph()[setter](3, 1), -1, `${setter} before an initialisation`);
  }
  k.GraphInitEx(-18, 18, 20, 20000, 100, 1000);
  assert.equal(k.GraphSetEQState(3, 1), 0);
  const ys = k.yValues();
  const band = k.band(3);
  for (const v of [NaN, Infinity, -Infinity, 1e300, -1e300]) {
    assert.equal(k.GraphSetEQGain(3, v), -1, `gain ${v}`);
    assert.equal(k.GraphSetEQFreq(3, v), -1, `frequency ${v}`);
    assert.equal(k.GraphSetEQQ(3, v), -1, `Q ${v}`);
  }
  assert.equal(k.GraphSetEQFreq(3, Number.MIN_VALUE), -1, 'below 1 Hz');
  assert.equal(k.GraphSetEQQ(3, Number.MIN_VALUE), -1, 'below Q 1e-9');
  assert.equal(k.GraphSetEQFreq(3, 30000), -1);
  assert.equal(k.GraphSetEQGain(10, 6), -1, 'the edge slot takes no setting');
  assert.deepEqual(k.yValues(), ys);
  assert.deepEqual(k.band(3), band);
  assert.equal(k.GraphSetEQFreq(3, 22045.59), 0); // 0.4999 x 44100, the limit itself
  assert.equal(k.band(3).frequency, 22045.59);
  assert.equal(k.GraphSetEQType(0, 1), 0);
  assert.equal(k.GraphSetEQQ(0, 3), 0);
  assert.equal(k.band(0).q, Math.SQRT2); // the shelf's limit, stored back
});

test('states and types keep the low 32 bits of the long, which must be 0 or 1 and 0..4', async () => {
  const k = await load();
  k.GraphInit(-18, 18, 20, 20000);
  const cases = [
    [1, 0, 1],
    [5, -1, 1],
    [4294967296, 0, 0],
    [4294967297, 0, 1],
    [-1, -1, 1],
    [4294967296n, 0, 0],
    [4294967297n, 0, 1],
    [-(2n ** 63n), 0, 0],
    [2n ** 63n - 1n, -1, 0],
  ];
  for (const [state, result, held] of cases) {
    assert.equal(k.GraphSetEQState(1, state), result, `state ${state}`);
    assert.equal(k.GraphGetEQState(1), held, `state ${state}`);
  }
  assert.equal(k.GraphSetEQType(1, 4294967298n), 0);
  assert.equal(k.band(1).type, 2);
  assert.equal(k.GraphSetEQType(1, 5), -1);
  assert.equal(k.band(1).type, 2);
});

test('GraphGetEQYArray fills at most the array and the graph, like the Java method', async () => {
  const k = await load();
  k.GraphInitEx(-18, 18, 20, 20000, 50, 1000);
  const ys = k.yValues();
  const short = new Int16Array(10).fill(-7);
  k.GraphGetEQYArray(short);
  assert.deepEqual(short, ys.subarray(0, 10));
  const long = new Int16Array(1200).fill(-7);
  k.GraphGetEQYArray(long);
  assert.deepEqual(long.subarray(0, 50), ys);
  assert.ok(long.subarray(50).every((y) => y === -7));
  k.GraphGetEQYArray(null);
  assert.throws(() => k.GraphGetEQYArray([0, 0]), TypeError);
  for (let i = 0; i < 50; i += 1) {
    assert.equal(k.GraphGetEQY(i), ys[i]);
  }
  assert.equal(k.GraphGetEQY(-1), 0);
  assert.equal(k.GraphGetEQY(1000), 0);
  assert.equal(k.totalCurve().length, 50);
  assert.equal(k.pointFrequencies()[0], 20);
});
