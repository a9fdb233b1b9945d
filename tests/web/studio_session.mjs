// What the browser test files share: one chromium and server per file, the
// studio opened in a fresh browser context, a wait for the next frame, and
// the native library's y values for a page's calls.
//
// KURVIX_MODULE_DIR: the browser build's web/ folder (kurvix_wasm.mjs, .wasm)
// KURVIX_HOST_BUILD: the host build, with the native methods: its
// web/host_sequence.json, tests/web/kurvix_native_calls, the library and
// the jar of the Java class
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';

import { openPage, startBrowser } from './chromium.mjs';

export const { KURVIX_MODULE_DIR: moduleDir, KURVIX_HOST_BUILD: hostBuild } = process.env;
assert.ok(moduleDir && hostBuild, 'KURVIX_MODULE_DIR and KURVIX_HOST_BUILD are set');
const nativeCalls = join(hostBuild, 'tests', 'web', 'kurvix_native_calls');

/** Starts the browser before the file's tests; every page it opens is kept in `pages`. */
export function browserSession() {
  const s = { session: null, pages: [] };
  before(async () => {
    s.session = await startBrowser({ moduleDir, hostDir: join(hostBuild, 'web') });
  });
  after(async () => {
    await s.session?.close();
  });
  s.open = async (path, options) => {
    const opened = await openPage(s.session.browser, s.session.url + path, options);
    s.pages.push(opened);
    return opened;
  };
  s.openStudio = async (options) => {
    const opened = await s.open('studio/', options);
    await opened.page.waitForSelector('body[data-ready="true"]');
    return opened;
  };
  return s;
}

/** Waits until the studio has drawn a frame after the events sent so far. */
export async function nextFrame(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

const graphAudio = join(hostBuild, 'tests', 'web', 'kurvix_native_graph_audio');

/**
 * The y values the native library draws for the calls: at 44100 Hz through
 * the host's replay program (the Java class's own graph), at another rate
 * on a graph created at that rate.
 */
export function nativeYs(callsText, sampleRate = 44100) {
  if (sampleRate !== 44100) {
    const out = execFileSync(graphAudio, ['ys', String(sampleRate)], { input: `${callsText}\n`, encoding: 'utf8' });
    return out.trim().split('\n').map(Number);
  }
  const steps = JSON.parse(execFileSync(nativeCalls, ['replay'], { input: `${callsText}\n` }));
  return steps.at(-1).ys;
}

/**
 * The native equaliser at `sampleRate` with the graph the calls draw:
 * `input` (interleaved Float32Array) filtered in blocks of `block` frames.
 */
export function nativeEqualizer(callsText, sampleRate, channels, block, input) {
  const dir = mkdtempSync(join(tmpdir(), 'kurvix-eq-'));
  try {
    const [inPath, outPath] = [join(dir, 'in.f32'), join(dir, 'out.f32')];
    writeFileSync(inPath, new Uint8Array(input.buffer, input.byteOffset, input.byteLength));
    execFileSync(graphAudio, ['eq', String(sampleRate), String(channels), String(block), inPath, outPath], {
      input: `${callsText}\n`,
    });
    const bytes = readFileSync(outPath);
    return new Float32Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** The page's drawn y values equal the native library's for the page's calls, at the page's rate. */
export async function assertNativeCurve(page, message) {
  const drawn = await page.evaluate(() => window.kurvixStudio.drawnYs());
  const { calls, rate } = await page.evaluate(() => ({
    calls: window.kurvixStudio.callsText(),
    rate: window.kurvixStudio.sampleRate(),
  }));
  assert.deepEqual(drawn, nativeYs(calls, rate), message);
  return drawn;
}
