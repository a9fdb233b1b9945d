// The browser module's equaliser against the native one in the same run:
// ns per sample, section and channel for ten bells (a graph's bands 0..9 as
// bells at 100 Hz x 1.6^i, +-6 dB, Q 1), 256-frame blocks of noise, mono
// and stereo, through createEqualizer's process() (its copies into and out
// of the module's heap included). The native figures come from eq_bench's
// BM_Equaliser/C/10 (the same shape), run by scripts/bench-eq.sh.
//
//   KURVIX_MODULE_DIR=build/wasm/web node bench/eq_web_bench.mjs [NATIVE_MONO NATIVE_STEREO]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { createKurvix } from '../web/kurvix.js';

const moduleDir = process.env.KURVIX_MODULE_DIR;
if (!moduleDir) {
  throw new Error('KURVIX_MODULE_DIR names the folder of kurvix_wasm.mjs');
}
const k = await createKurvix({
  moduleUrl: pathToFileURL(join(moduleDir, 'kurvix_wasm.mjs')),
  wasmBinary: readFileSync(join(moduleDir, 'kurvix_wasm.wasm')),
});

const frames = 256;
const sections = 10;
const graph = k.createGraph({ sampleRate: 48000, capacity: 100 });
graph.GraphInitEx(-30, 30, 20, 20000, 100, 1000);
for (let b = 0; b < sections; b++) {
  graph.GraphSetEQType(b, 0);
  graph.GraphSetEQFreq(b, 100 * 1.6 ** b);
  graph.GraphSetEQQ(b, 1);
  graph.GraphSetEQGain(b, b % 2 ? -6 : 6);
  graph.GraphSetEQState(b, 1);
}

function nsPerSampleSection(channels) {
  const eq = k.createEqualizer({ channels, sampleRate: 48000, maxFrames: frames });
  if (!eq.update(graph)) {
    throw new Error('the equaliser refused the graph');
  }
  const input = new Float32Array(frames * channels);
  let s = 12345;
  for (let i = 0; i < input.length; i++) {
    s = (s * 1103515245 + 12345) >>> 0;
    input[i] = 0.5 * (s / 2 ** 31 - 1);
  }
  const work = new Float32Array(input.length);
  const run = (blocks) => {
    for (let i = 0; i < blocks; i++) {
      work.set(input);
      eq.process(work);
    }
  };
  run(2000); // warm up and let the engine compile
  const times = [];
  for (let r = 0; r < 5; r++) {
    const blocks = 4000;
    const start = process.hrtime.bigint();
    run(blocks);
    times.push(Number(process.hrtime.bigint() - start) / (blocks * frames * channels * sections));
  }
  eq.dispose();
  return times.sort((a, b) => a - b)[2];
}

const mono = nsPerSampleSection(1);
const stereo = nsPerSampleSection(2);
const [nativeMono, nativeStereo] = process.argv.slice(2).map(Number);
const ratio = (web, native) => (native > 0 ? ` (${(web / native).toFixed(2)} x native)` : '');
console.log(`browser module, ten sections, 256-frame blocks: mono ${mono.toFixed(2)} ns${ratio(mono, nativeMono)}, ` +
  `stereo ${stereo.toFixed(2)} ns${ratio(stereo, nativeStereo)} per sample, section and channel`);
