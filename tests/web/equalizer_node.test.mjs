// The setting createEqualizerNode sends its worklet, under node: a graph's
// band values, set on a fresh graph of one point at the same rate, give the
// graph's sections to the bit after every step of long call sequences (the
// worklet checks this again for every update, and refuses a setting that
// fails it); the only graphs whose values may not give their sections hold
// a band of an unknown type, which keeps an earlier design.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { createKurvix } from '../../web/kurvix.js';
import { graphSections, settingCalls } from '../../web/kurvix-eq-node.js';
import { shapedCalls } from './graphs_check.mjs';

const moduleDir = process.env.KURVIX_MODULE_DIR;
assert.ok(moduleDir, 'KURVIX_MODULE_DIR names the folder of kurvix_wasm.mjs');
const k = await createKurvix({
  moduleUrl: pathToFileURL(join(moduleDir, 'kurvix_wasm.mjs')),
  wasmBinary: readFileSync(join(moduleDir, 'kurvix_wasm.wasm')),
});

const run = (graph, [name, ...args]) => graph[name](...args);
const KNOWN_TYPES = [0, 1, 2, 3, 4];

// The first field of a section that differs between the two lists, or null.
function sectionDifference(got, want) {
  for (let slot = 0; slot < want.length; slot++) {
    for (const field of Object.keys(want[slot])) {
      if (!Object.is(got[slot][field], want[slot][field])) {
        return `slot ${slot} ${field}: ${got[slot][field]}, want ${want[slot][field]}`;
      }
    }
  }
  return null;
}

// After each call, the setting replayed on a one-point graph against the
// graph's own sections; mismatches where every band's type is known.
function replayAfterEachCall(graph, calls) {
  const mismatches = [];
  let compared = 0;
  let unknownTypeMismatches = 0;
  for (const call of calls) {
    run(graph, call);
    if (graph.section(0) === null) continue; // not yet initialised: nothing to play
    const replica = k.createGraph({ sampleRate: graph.sampleRate, capacity: 1 });
    settingCalls(graph).forEach((c) => run(replica, c));
    const difference = sectionDifference(graphSections(replica), graphSections(graph));
    replica.dispose();
    compared += 1;
    if (difference === null) continue;
    const unknownType = Array.from({ length: 10 }, (_, b) => graph.band(b).type).some((t) => !KNOWN_TYPES.includes(t));
    if (unknownType) unknownTypeMismatches += 1;
    else if (mismatches.length < 10) mismatches.push(`after ${call.join(' ')}: ${difference}`);
  }
  return { compared, mismatches, unknownTypeMismatches };
}

test('a graph\'s band values replayed on a one-point graph give its sections, at every rate', () => {
  for (const sampleRate of [8000, 44100, 48000, 96000, 384000]) {
    for (const seed of [1, 2, 3]) {
      const graph = k.createGraph({ sampleRate, capacity: 1000 });
      const { compared, mismatches, unknownTypeMismatches } = replayAfterEachCall(graph, shapedCalls(seed, 300));
      graph.dispose();
      assert.deepEqual(mismatches, [], `${sampleRate} Hz, seed ${seed}`);
      assert.equal(unknownTypeMismatches, 0, 'shapedCalls sets known types only');
      assert.equal(compared, 320);
    }
  }
});

test('the host fixed call sequence, hostile values and all, replayed after every call', { skip: !process.env.KURVIX_HOST_SEQUENCE }, () => {
  const steps = JSON.parse(readFileSync(process.env.KURVIX_HOST_SEQUENCE, 'utf8'));
  const decode = (v) => (v === 'nan' ? NaN : v === 'inf' ? Infinity : v === '-inf' ? -Infinity : v);
  const calls = steps.map((s) => s.call.map(decode));
  for (const graph of [k, k.createGraph({ sampleRate: 48000 })]) {
    const { compared, mismatches, unknownTypeMismatches } = replayAfterEachCall(graph, calls);
    assert.deepEqual(mismatches, []);
    console.log(`node: ${compared} settings replayed at ${graph.sampleRate} Hz, ${compared - unknownTypeMismatches} equal to the bit, ` +
      `${unknownTypeMismatches} with a band of an unknown type that kept an earlier design`);
  }
});

test('the comparison can fail: one band\'s gain a step away gives another section', () => {
  const graph = k.createGraph({ sampleRate: 48000 });
  shapedCalls(4, 0).forEach((c) => run(graph, c));
  const replica = k.createGraph({ sampleRate: 48000, capacity: 1 });
  settingCalls(graph).forEach((c) => run(replica, c));
  assert.equal(sectionDifference(graphSections(replica), graphSections(graph)), null);
  replica.GraphSetEQGain(3, graph.band(3).gain + 2 ** -40);
  assert.match(sectionDifference(graphSections(replica), graphSections(graph)), /^slot 3 /);
  graph.dispose();
  replica.dispose();
});

test('a graph never initialised has no sections to send', () => {
  const graph = k.createGraph({ sampleRate: 48000 });
  assert.throws(() => graphSections(graph), { name: 'RangeError', message: /not been initialised/ });
  graph.dispose();
});
