// Graphs created with createGraph() under node: a graph at 44100 Hz draws
// what the default graph draws, graphs are independent, dispose gives the
// memory back, and what createGraph refuses.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { createKurvix, MAX_POINTS } from '../../web/kurvix.js';
import { createdEqualsDefault, graphsAreIndependent, heapAfterCycles, shapedCalls } from './graphs_check.mjs';

const moduleDir = process.env.KURVIX_MODULE_DIR;
assert.ok(moduleDir, 'KURVIX_MODULE_DIR names the folder of kurvix_wasm.mjs');
const load = () =>
  createKurvix({
    moduleUrl: pathToFileURL(join(moduleDir, 'kurvix_wasm.mjs')),
    wasmBinary: readFileSync(join(moduleDir, 'kurvix_wasm.wasm')),
  });

test('a graph created at 44100 Hz equals the default graph after the same calls, to the bit', async () => {
  const k = await load();
  const { compared, mismatches } = createdEqualsDefault(k, shapedCalls(1, 200));
  assert.deepEqual(mismatches, []);
  console.log(`node: ${compared} values compared, all equal`);
});

test('the host fixed call sequence on a created graph, to the bit', { skip: !process.env.KURVIX_HOST_SEQUENCE }, async () => {
  const steps = JSON.parse(readFileSync(process.env.KURVIX_HOST_SEQUENCE, 'utf8'));
  const decode = (v) => (v === 'nan' ? NaN : v === 'inf' ? Infinity : v === '-inf' ? -Infinity : v);
  const k = await load();
  const { mismatches } = createdEqualsDefault(k, steps.map((s) => s.call.map(decode)));
  assert.deepEqual(mismatches, []);
});

test('graphs at different rates and capacities are independent of each other and of the default graph', async () => {
  const k = await load();
  const { mismatches } = graphsAreIndependent(k);
  assert.deepEqual(mismatches, []);
});

test('a graph at 48000 Hz designs its bands at that rate', async () => {
  const k = await load();
  const g = k.createGraph({ sampleRate: 48000 });
  for (const graph of [k, g]) {
    graph.GraphInitEx(-18, 18, 20, 20000, 1000, 1000);
    graph.GraphSetEQFreq(8, 16000);
    graph.GraphSetEQState(8, 1);
    graph.GraphSetEQGain(8, 6);
  }
  assert.equal(g.sampleRate, 48000);
  assert.equal(k.sampleRate, 44100);
  assert.notDeepEqual(g.section(8), k.section(8));
  assert.notDeepEqual(g.yValues(), k.yValues());
  // above 0.4999 times the rate a frequency is refused, the band kept
  assert.equal(g.GraphSetEQFreq(8, 30000), -1);
  assert.equal(g.band(8).frequency, 16000);
  assert.equal(g.GraphSetEQFreq(8, 0.4999 * 48000), 0);
  assert.equal(g.band(8).frequency, 0.4999 * 48000);
  g.dispose();
});

test('10^4 graphs created, drawn on and disposed leave the heap where it was', async () => {
  const k = await load();
  const { before, after, withOne, afterOne } = heapAfterCycles(k, 10000);
  console.log(`node heap: before ${JSON.stringify(before)}, after 10^4 cycles ${JSON.stringify(after)}, ` +
    `one graph kept ${JSON.stringify(withOne)}, disposed ${JSON.stringify(afterOne)}`);
  assert.equal(after.inUse, before.inUse);
  assert.ok(withOne.inUse >= before.inUse + 93000, 'the figures see one graph of 1000 points');
  assert.equal(afterOne.inUse, before.inUse);
  // malloc took its memory as the cycles needed it and never more than one
  // graph of 1000 points needs (each cycle's graph was given back first)
  const oneGraph = withOne.inUse - before.inUse;
  assert.ok(after.size < 2 * oneGraph, `the heap holds ${after.size} bytes`);
  assert.equal(withOne.size, after.size);
  assert.equal(afterOne.size, after.size);
});

test('createGraph refuses what the C interface refuses, and arguments that are not int32 integers', async () => {
  const k = await load();
  for (const [options, error] of [
    [{ capacity: 0 }, RangeError],
    [{ capacity: MAX_POINTS + 1 }, RangeError],
    [{ capacity: -1 }, RangeError],
    [{ sampleRate: 7999 }, RangeError],
    [{ sampleRate: 384001 }, RangeError],
    [{ sampleRate: 0 }, RangeError],
    [{ sampleRate: 48000.5 }, TypeError],
    [{ sampleRate: '48000' }, TypeError],
    [{ capacity: 2 ** 32 + 100 }, TypeError],
    [{ capacity: NaN }, TypeError],
  ]) {
    assert.throws(() => k.createGraph(options), error, JSON.stringify(options));
  }
  const inUse = k.heapStatistics().inUse;
  for (const options of [{ capacity: 1 }, { capacity: MAX_POINTS }, { sampleRate: 8000 }, { sampleRate: 384000 }, {}]) {
    const g = k.createGraph(options);
    assert.equal(g.sampleRate, options.sampleRate ?? 44100);
    assert.equal(g.capacity, options.capacity ?? MAX_POINTS);
    assert.equal(g.GraphInitEx(-18, 18, 20, 20000, g.capacity, 1000), 0);
    assert.equal(g.GraphInitEx(-18, 18, 20, 20000, g.capacity + 1, 1000), -1);
    g.dispose();
  }
  assert.equal(k.heapStatistics().inUse, inUse);
});

test('a new graph is in the load state: setters wait for an initialisation, every y is 0', async () => {
  const k = await load();
  const g = k.createGraph({ sampleRate: 48000, capacity: 10 });
  for (let slot = 0; slot < 11; slot += 1) {
    assert.deepEqual(g.section(slot), k.section(slot), `slot ${slot} as the default graph's when loaded`);
    assert.deepEqual(g.band(slot), k.band(slot));
  }
  g.GraphSetEQState(2, 1);
  assert.equal(g.GraphGetEQState(2), 0);
  assert.deepEqual([...g.yValues()], new Array(10).fill(0));
  assert.equal(g.section(11), null);
  assert.equal(g.section(-1), null);
  g.dispose();
});
