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

const rateYs = join(hostBuild, 'tests', 'web', 'kurvix_rate_ys');
const eqRender = join(hostBuild, 'tests', 'web', 'kurvix_eq_render');

/**
 * The y values the native library draws for the calls: at 44100 Hz through
 * the host's replay program (the Java class's own graph), at another rate
 * on a graph created at that rate.
 */
export function nativeYs(callsText, sampleRate = 44100) {
  if (sampleRate !== 44100) {
    const out = execFileSync(rateYs, [String(sampleRate)], { input: `${callsText}\n`, encoding: 'utf8' });
    return out.trim().split('\n').map(Number);
  }
  const steps = JSON.parse(execFileSync(nativeCalls, ['replay'], { input: `${callsText}\n` }));
  return steps.at(-1).ys;
}

/**
 * The native equaliser (tests/web/eq_render.cpp) at `sampleRate` on
 * `input` (interleaved Float32Array): `script` is its lines, graph calls,
 * "update" and "process FRAMES". Returns the output's bits, a Uint32Array.
 */
export function nativeEqualizer({ sampleRate, channels, input, script }) {
  const dir = mkdtempSync(join(tmpdir(), 'kurvix-eq-'));
  try {
    const [inPath, outPath] = [join(dir, 'in.f32'), join(dir, 'out.f32')];
    writeFileSync(inPath, new Uint8Array(input.buffer, input.byteOffset, input.byteLength));
    execFileSync(eqRender, [String(sampleRate), String(channels), '1000', inPath, outPath], {
      input: `${script.join('\n')}\n`,
    });
    const bytes = readFileSync(outPath);
    return new Uint32Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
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
