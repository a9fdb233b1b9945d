// Run under node --trace-gc by spectrum_module.test.mjs: 200 000 pushes and
// a draw into a caller's array every hundred, between two marker lines, so
// that any garbage collection they caused is printed between them. With
// "control", each block is also copied, which must show collections there.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { createKurvix } from '../../web/kurvix.js';

const moduleDir = process.env.KURVIX_MODULE_DIR;
const k = await createKurvix({
  moduleUrl: pathToFileURL(join(moduleDir, 'kurvix_wasm.mjs')),
  wasmBinary: readFileSync(join(moduleDir, 'kurvix_wasm.wasm')),
});
const g = k.createGraph({ sampleRate: 48000, capacity: 100 });
g.GraphInitEx(-60, 6, 20, 20000, 100, 1000);
const s = k.createSpectrum({ fftSize: 1024, channels: 2, sampleRate: 48000, maxFrames: 128 });
const control = process.argv[2] === 'control';
let block = new Float32Array(256).map((_, i) => Math.sin(i) * 0.3);
const levels = new Float32Array(100);
const run = (blocks) => {
  for (let i = 0; i < blocks; i++) {
    s.push(block);
    if (i % 100 === 0) s.drawInto(g, levels);
    if (control) block = block.slice();
  }
};
run(20000); // the compiler's work first
process.stdout.write('blocks start\n');
run(200000);
process.stdout.write('blocks end\n');
