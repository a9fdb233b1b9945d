// The curve under node: the package's module given the bytes of its binary.
//   node curve.mjs    (in a project where kurvix is installed)
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

import { createKurvix } from 'kurvix';

const require = createRequire(import.meta.url);
const k = await createKurvix({ wasmBinary: readFileSync(require.resolve('kurvix/kurvix_wasm.wasm')) });
const graph = k.createGraph({ sampleRate: 48000 });
graph.GraphInitEx(-18, 18, 20, 20000, 1000, 1000); // 0
graph.GraphSetEQFreq(3, 256); // set it even at the default: it places the band's anchor
graph.GraphSetEQGain(3, 6.0);
graph.GraphSetEQState(3, 1);
const ys = graph.yValues();
const peak = ys.indexOf(Math.max(...ys));
console.log(`peak y ${ys[peak]} at point ${peak}, ${graph.pointFrequencies()[peak].toFixed(1)} Hz`);
graph.dispose();
