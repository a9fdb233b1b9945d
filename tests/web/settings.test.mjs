// The studio's settings module under node: the calls a setting makes, the
// Java literals printed for them, the CSV of a curve, the axis and number
// checks, and the example presets.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { test } from 'node:test';

import {
  DEFAULT_AXIS, PAGE_NAMES, axisWarnings, bandWarnings, callsToJava, checkAxis, checkBand, curveToCsv, parseDecimal, parseSettings,
  settingsToCalls, settingsToJson,
} from '../../web/studio/settings.js';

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

test('a band that is on gets its frequency even at the default, one that is off only where it differs', () => {
  const bands = defaults.map((b) => ({ ...b }));
  bands[4] = { ...bands[4], on: true, gain: 12 };
  bands[6] = { ...bands[6], frequency: 3000 };
  assert.deepEqual(settingsToCalls({ axis: DEFAULT_AXIS, bands }, defaults).slice(1), [
    ['GraphSetEQFreq', 4, 512],
    ['GraphSetEQGain', 4, 12],
    ['GraphSetEQState', 4, 1],
    ['GraphSetEQFreq', 6, 3000],
  ]);
  assert.match(callsToJava(settingsToCalls({ axis: DEFAULT_AXIS, bands }, defaults)), /GraphSetEQFreq\(4, 512\.0\);/);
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

test('typed numbers: decimal digits only, with sign, point and exponent', () => {
  const accepted = [['12', 12], [' -6.5 ', -6.5], ['+3', 3], ['.5', 0.5], ['5.', 5], ['1e3', 1000], ['2.5E-1', 0.25]];
  for (const [text, value] of accepted) assert.equal(parseDecimal(text, 'x'), value, text);
  const refused = [
    ['', /x: the field is empty/],
    ['   ', /x: the field is empty/],
    ['abc', /x: "abc" is not a number/],
    ['0x10', /"0x10" is not a number/],
    ['1,5', /"1,5" is not a number/],
    ['Infinity', /"Infinity" is not a number/],
    ['NaN', /"NaN" is not a number/],
    ['1e', /"1e" is not a number/],
    ['--1', /"--1" is not a number/],
    ['1e999', /x: 1e999 is beyond any number/],
  ];
  for (const [text, reason] of refused) assert.throws(() => parseDecimal(text, 'x'), reason, JSON.stringify(text));
});

// Axes the library accepts, as the page must: each row differs from the
// default axis in the fields given.
test('the axis check accepts what the library draws, and refuses one past each limit', () => {
  const axis = (fields) => ({ ...DEFAULT_AXIS, ...fields });
  const accepted = [
    {}, { points: 1 }, { points: 1000 }, { minHz: 20000, maxHz: 20 }, { minDb: 18, maxDb: -18 }, { minHz: 1, maxHz: 22050 },
    { maxHz: 2147483647 }, { span: 1 }, { minDb: -200, maxDb: 200, span: 16383.5 }, { minDb: -1000, maxDb: 1000 },
    { minDb: -1.55, maxDb: 1.55 }, // +100 dB at y 32758, within 16 bits
  ];
  for (const fields of accepted) assert.doesNotThrow(() => checkAxis(axis(fields)), JSON.stringify(fields));
  const refused = [
    [{ points: 0 }, /axis\.points must lie between 1 and 1000 \(is 0\)/],
    [{ points: 1001 }, /axis\.points must lie between 1 and 1000/],
    [{ points: 2.5 }, /axis\.points must be a whole number/],
    [{ span: 0 }, /axis\.span must lie above 0/],
    [{ span: 16384 }, /axis\.span must lie between 0 and 16383\.5/],
    [{ minHz: 0 }, /axis\.minHz must lie between 1 and/],
    [{ maxHz: 2147483648 }, /axis\.maxHz must lie between 1 and 2147483647/],
    [{ minHz: 20.5 }, /axis\.minHz must be a whole number/],
    [{ maxHz: 20 }, /axis\.minHz and axis\.maxHz must differ/],
    [{ maxDb: -18 }, /axis\.minDb and axis\.maxDb must differ/],
    [{ minDb: 1e39 }, /axis\.minDb must be a number within the float range/],
    [{ minDb: -1001, maxDb: 1000 }, /^Error: axis\.minDb and axis\.maxDb may be at most 2000 dB apart \(are 2001\)$/],
    [{ minDb: -1.54, maxDb: 1.54 }, /need a 16-bit y/], // +100 dB at y 32969
    [{ minDb: -0.1, maxDb: 0.1 }, /need a 16-bit y/],
    [{ minDb: 0, maxDb: 0.001 }, /need a 16-bit y/],
  ];
  for (const [fields, reason] of refused) {
    assert.throws(() => checkAxis(axis(fields)), reason, JSON.stringify(fields));
  }
  // On the page the fields are named as the form names them.
  assert.throws(() => checkAxis(axis({ points: 0 }), PAGE_NAMES), /^Error: points must lie between 1 and 1000/);
  assert.throws(() => checkAxis(axis({ minDb: 0, maxDb: 0.001 }), PAGE_NAMES), /^Error: dB from, dB to and span:/);
  assert.deepEqual(axisWarnings(axis({ span: 3 })), [
    'span 3 gives the curve only 4 y levels from bottom to top, 12 dB apart (a level is drawn up to 12 dB low), ' +
      'and its 1000 points only 4 distinct frequencies',
  ]);
  assert.deepEqual(axisWarnings(axis({ span: 100 })), []);
  // Above half the rate the curve is flat; at or below, no word.
  assert.deepEqual(axisWarnings(axis({ maxHz: 24000 }), PAGE_NAMES, 48000), []);
  assert.deepEqual(axisWarnings(axis({ maxHz: 24001 }), PAGE_NAMES, 48000), [
    'Hz to 24001 lies above 24000 Hz, half the audio rate: no band acts there and the curve is drawn flat',
  ]);
  assert.match(axisWarnings(axis({ minHz: 30000, maxHz: 20 }), PAGE_NAMES, 44100)[0], /^Hz from 30000 lies above 22050 Hz/);
});

test('band values are taken up to the limits of the library and refused beyond; a shelf\'s held Q is said', () => {
  const band = (fields) => ({ type: 0, on: true, frequency: 1000, gain: 0, q: 2, ...fields });
  for (const fields of [{ gain: 50 }, { gain: -50 }, { frequency: 1 }, { frequency: 44100 * 0.4999 }, { q: 0.01 }, { q: 100 }]) {
    assert.deepEqual(checkBand(band(fields), 3), band(fields));
  }
  const up = (v) => v + v * Number.EPSILON;
  assert.throws(() => checkBand(band({ gain: up(50) }), 3), /gain must lie between -50 and 50/);
  assert.throws(() => checkBand(band({ gain: -up(50) }), 3), /gain must lie between -50 and 50/);
  assert.throws(() => checkBand(band({ frequency: up(22045.59) }), 3), /frequency must lie between 1 and 22045.59/);
  assert.throws(() => checkBand(band({ frequency: 1 - Number.EPSILON }), 3), /frequency must lie between 1 and 22045.59/);
  assert.throws(() => checkBand(band({ type: 3, gain: 55 }), 3), /gain must lie between -50 and 50/, 'a pass as well');
  // A shelf holds its Q within 1/sqrt(2) to sqrt(2), and says so; a bell takes any.
  const shelfQ = [[1, 3, ['band 4 Q 3: a shelf\'s Q is held within 0.707 to 1.414']], [2, 0.5, ['band 4 Q 0.5: a shelf\'s Q is held within 0.707 to 1.414']],
    [1, Math.SQRT2, []], [2, Math.SQRT1_2, []], [0, 3, []]];
  for (const [type, q, expected] of shelfQ) {
    assert.deepEqual(bandWarnings(band({ type, q }), 4, PAGE_NAMES, ['q']), expected, `type ${type}, Q ${q}`);
  }
});

test('the example presets are studio settings files', () => {
  const dir = new URL('../../web/studio/presets/', import.meta.url);
  const files = readdirSync(dir).filter((f) => f.endsWith('.json'));
  assert.ok(files.length >= 2, files.join());
  for (const file of files) {
    const settings = parseSettings(readFileSync(new URL(file, dir), 'utf8'));
    assert.ok(settings.bands.some((b) => b.on), file);
  }
});

test('a settings file of two settings, A and B: version 2 round trip, its refusals, and version 1 still read', () => {
  const bands = defaults.map((b) => ({ ...b }));
  const bandsB = defaults.map((b, i) => (i === 3 ? { ...b, on: true, gain: -4 } : { ...b }));
  const both = { axis: DEFAULT_AXIS, bands, bandsB, active: 'B' };
  const text = settingsToJson(both);
  assert.equal(JSON.parse(text).version, 2);
  assert.deepEqual(parseSettings(text), both);
  assert.equal(settingsToJson(parseSettings(text)), text);
  // One setting is written and read as version 1, without B.
  const one = settingsToJson({ axis: DEFAULT_AXIS, bands });
  assert.equal(JSON.parse(one).version, 1);
  assert.deepEqual(parseSettings(one), { axis: DEFAULT_AXIS, bands });

  const edited = (edit) => {
    const data = JSON.parse(text);
    edit(data);
    return JSON.stringify(data);
  };
  const refused = [
    [(d) => delete d.bandsB, /bandsB must be a list of 10/],
    [(d) => d.bandsB.pop(), /bandsB must be a list of 10/],
    [(d) => (d.bandsB[3].gain = 1000), /^Error: bandsB\[3\]\.gain must lie between -50 and 50/],
    [(d) => (d.bands[3].gain = 1000), /^Error: bands\[3\]\.gain must lie between/],
    [(d) => (d.active = 'C'), /active must be "A" or "B"/],
    [(d) => delete d.active, /active must be "A" or "B"/],
    [(d) => (d.version = 3), /version 3 is not known \(1 and 2 are\)/],
  ];
  for (const [edit, reason] of refused) assert.throws(() => parseSettings(edited(edit)), reason, String(edit));
});
