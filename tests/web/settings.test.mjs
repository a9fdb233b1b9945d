// The studio's settings module under node: the calls a setting makes, the
// Java literals printed for them and the CSV of a curve.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { DEFAULT_AXIS, callsToJava, curveToCsv, settingsToCalls } from '../../web/studio/settings.js';

const band = (type, frequency) => ({ type, on: false, frequency, gain: 0, q: 2 });
const defaults = Array.from({ length: 10 }, (_, b) => band(b === 0 || b === 9 ? 2 : 0, 32 * 2 ** b));

test('a setting makes calls only for what differs from the defaults, the type first', () => {
  const bands = defaults.map((b) => ({ ...b }));
  assert.deepEqual(settingsToCalls({ axis: DEFAULT_AXIS, bands }, defaults), [
    ['GraphInitEx', -18, 18, 20, 20000, 1000, 1000],
  ]);
  bands[4] = { type: 1, on: true, frequency: 90, gain: -3.5, q: 0.8 };
  assert.deepEqual(settingsToCalls({ axis: DEFAULT_AXIS, bands }, defaults).slice(1), [
    ['GraphSetEQType', 4, 1],
    ['GraphSetEQFreq', 4, 90],
    ['GraphSetEQQ', 4, 0.8],
    ['GraphSetEQGain', 4, -3.5],
    ['GraphSetEQState', 4, 1],
  ]);
});

test('Java float literals are short and name exactly the float passed', () => {
  const java = (minDb) => callsToJava([['GraphInitEx', Math.fround(minDb), 18, 20, 20000, 1000, 1000]]);
  assert.match(java(-20.3), /GraphInitEx\(-20\.3f, 18\.0f, 20, 20000, 1000, 1000\.0f\)/);
  assert.match(java(-18), /\(-18\.0f,/);
  // Any float: the literal, read as JavaScript does, is that float again.
  let seed = 7;
  for (let i = 0; i < 2000; i += 1) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const f = Math.fround((seed / 2147483648 - 0.5) * 10 ** ((i % 12) - 4));
    const literal = java(f).match(/GraphInitEx\(([^,]+)f,/)[1];
    assert.equal(Math.fround(Number(literal)), f, literal);
  }
});

test('the CSV has a header and one row a point', () => {
  const csv = curveToCsv([20, 20000], Float32Array.of(0.5, -1.25), Int16Array.of(513, 465));
  assert.equal(csv, 'point,frequency_hz,total_db,y\n0,20,0.5,513\n1,20000,-1.25,465\n');
});
