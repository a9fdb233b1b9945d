// The studio's built-in test signals under node: made in code, the same
// samples for the same rate every time, of the lengths and levels promised.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pinkNoise, synthLoop } from '../../web/studio/signals.js';

const rms = (x) => Math.sqrt(x.reduce((s, v) => s + v * v, 0) / x.length);
const peak = (x) => x.reduce((p, v) => Math.max(p, Math.abs(v)), 0);
const db = (v) => 20 * Math.log10(v);

for (const rate of [44100, 48000, 96000]) {
  test(`at ${rate} Hz: four seconds of each, stereo, the same every time, at their levels`, () => {
    const loop = synthLoop(rate);
    const noise = pinkNoise(rate);
    for (const signal of [loop, noise]) {
      assert.equal(signal.length, 2);
      assert.ok(signal.every((c) => c instanceof Float32Array && c.length === 4 * rate), 'four seconds');
      assert.ok(signal.every((c) => c.every(Number.isFinite)));
    }
    assert.deepEqual(synthLoop(rate), loop);
    assert.deepEqual(pinkNoise(rate), noise);
    assert.notDeepEqual(pinkNoise(rate, 2)[0], noise[0], 'another seed, other noise');
    assert.notDeepEqual(noise[0], noise[1], 'the channels are independent');
    // The loop peaks at -6 dBFS exactly (as a float); the noise near -21 dBFS RMS.
    assert.equal(Math.max(peak(loop[0]), peak(loop[1])), Math.fround(0.5));
    for (const c of noise) {
      assert.ok(Math.abs(db(rms(c)) + 21) < 1.5, `${db(rms(c))} dBFS RMS`);
      assert.ok(peak(c) < 0.6, `peak ${peak(c)}`);
    }
  });
}

// The power density at a frequency, averaged over Hann-windowed frames and
// a few neighbouring bins.
function density(x, rate, hz, size = 4096) {
  const window = Float64Array.from({ length: size }, (_, n) => 0.5 - 0.5 * Math.cos((2 * Math.PI * n) / size));
  const centre = Math.round((hz * size) / rate);
  let sum = 0;
  let count = 0;
  for (let start = 0; start + size <= x.length; start += size / 2) {
    for (let k = centre - 3; k <= centre + 3; k += 1) {
      let re = 0;
      let im = 0;
      for (let n = 0; n < size; n += 1) {
        const v = x[start + n] * window[n];
        re += v * Math.cos((2 * Math.PI * k * n) / size);
        im -= v * Math.sin((2 * Math.PI * k * n) / size);
      }
      sum += re * re + im * im;
      count += 1;
    }
  }
  return sum / count;
}

test('pink noise falls 3 dB an octave from 100 Hz to 12.8 kHz', () => {
  const rate = 48000;
  const [x] = pinkNoise(rate);
  const octaves = [100, 200, 400, 800, 1600, 3200, 6400, 12800].map((hz) => 10 * Math.log10(density(x, rate, hz)));
  for (let i = 1; i < octaves.length; i += 1) {
    const fall = octaves[i - 1] - octaves[i];
    assert.ok(fall > 1.5 && fall < 4.5, `from ${100 * 2 ** (i - 1)} Hz an octave up: ${fall.toFixed(2)} dB`);
  }
  const overall = (octaves[0] - octaves.at(-1)) / (octaves.length - 1);
  assert.ok(Math.abs(overall - 3.01) < 0.5, `${overall.toFixed(2)} dB an octave`);
  console.log(`pink noise: ${overall.toFixed(2)} dB an octave from 100 Hz to 12.8 kHz`);
});
