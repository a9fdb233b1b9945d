// The native equaliser's output for the browser's to equal: a script of
// graph calls, updates and blocks run by tests/web/kurvix_eq_render of the
// host build, and the first sample whose bits differ.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/**
 * The script of `first`'s calls and an update, `blocks` blocks of `quantum`
 * frames, and `second`'s calls and an update before block `changeAt`.
 */
export function changeScript({ first, second, blocks, changeAt, quantum }) {
  const script = [...first.map((c) => c.join(' ')), 'update'];
  for (let b = 0; b < blocks; b++) {
    if (b === changeAt) script.push(...second.map((c) => c.join(' ')), 'update');
    script.push(`process ${quantum}`);
  }
  return script;
}

/** The bits of the native equaliser's output for `script` over `input` (interleaved float32). */
export function nativeRender(hostBuild, { rate, channels, input, script, capacity = 1000 }) {
  const files = mkdtempSync(join(tmpdir(), 'kurvix-eq-'));
  try {
    const inFile = join(files, 'input.f32');
    const outFile = join(files, 'output.f32');
    writeFileSync(inFile, input);
    execFileSync(join(hostBuild, 'tests', 'web', 'kurvix_eq_render'), [String(rate), String(channels), String(capacity), inFile, outFile], {
      input: `${script.join('\n')}\n`,
    });
    const bytes = readFileSync(outFile);
    return new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
  } finally {
    rmSync(files, { recursive: true, force: true });
  }
}

/** The first sample whose bits differ, or null. */
export function firstDifference(expected, actual) {
  if (expected.length !== actual.length) return `length ${actual.length}, expected ${expected.length}`;
  for (let i = 0; i < expected.length; i++) {
    if (expected[i] !== actual[i]) return `sample ${i}: bits ${actual[i].toString(16)}, expected ${expected[i].toString(16)}`;
  }
  return null;
}
