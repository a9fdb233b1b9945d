// The browser module's speed, printed by scripts/bench-web.sh:
//  1. a setter (a gain change of band 4 with all ten bands on, 1000 points)
//     in headless chromium against the native library in the same run;
//  2. the time from a pointer event to the end of the frame that redraws
//     it, dragging a band of the studio at 1000 points (median and spread).
//
// KURVIX_SETTER_COST: the host's bench/setter_cost (Release)
// KURVIX_MODULE_DIR: the browser build's web/ folder
import { execFileSync } from 'node:child_process';

import { openPage, startBrowser } from '../tests/web/chromium.mjs';

const { KURVIX_SETTER_COST: setterCost, KURVIX_MODULE_DIR: moduleDir } = process.env;
const RUNS = 15;
const ITERATIONS = 2000;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};

function nativeSetterNs() {
  const out = execFileSync(setterCost, ['time', '1000', String(ITERATIONS)], { encoding: 'utf8' });
  const row = out.split('\n').find((line) => line.startsWith('middle bell'));
  return Number(row.trim().split(/\s+/).at(-2));
}

// The same workload as setter_cost's "middle bell": ten bands on at -3 and
// +4 dB, then band 4's gain swept from -12 dB in steps of 0.25.
async function prepareBrowserSetter(page) {
  return page.evaluate(async () => {
    const { createKurvix } = await import('/kurvix.js');
    const k = await createKurvix();
    k.GraphInitEx(-18, 18, 20, 20000, 1000, 1000);
    for (let band = 0; band < 10; band += 1) {
      k.GraphSetEQState(band, 1);
      k.GraphSetEQGain(band, band % 2 ? 4 : -3);
    }
    const step = (i) => k.GraphSetEQGain(4, -12 + (i % 97) * 0.25);
    for (let i = 0; i < 3; i += 1) step(i);
    window.benchSetter = (iterations) => {
      const start = performance.now();
      for (let i = 0; i < iterations; i += 1) step(i);
      return ((performance.now() - start) * 1e6) / iterations;
    };
    return crossOriginIsolated;
  });
}

async function pointerToFrame(page, samples) {
  await page.waitForSelector('body[data-ready="true"]');
  const handle = await page.evaluate(() => window.kurvixStudio.handle(4));
  await page.mouse.click(handle.x, handle.y, { clickCount: 2 }); // band 4 on
  await page.evaluate(() => {
    window.benchPointer = { at: 0 };
    document.getElementById('plot').addEventListener('pointermove', (e) => (window.benchPointer.at = e.timeStamp), {
      capture: true,
    });
  });
  await page.mouse.move(handle.x, handle.y);
  await page.mouse.down();
  const latencies = [];
  const work = [];
  for (let i = 0; i < samples; i += 1) {
    const frames = await page.evaluate(() => window.kurvixStudio.framesDrawn());
    await page.mouse.move(handle.x + 200 * Math.sin(i / 7), handle.y - 100 * Math.sin(i / 5));
    await page.waitForFunction((f) => window.kurvixStudio.framesDrawn() > f, { polling: 'raf' }, frames);
    const { end, at, frameWork } = await page.evaluate(() => ({
      end: window.kurvixStudio.lastFrame().end,
      frameWork: window.kurvixStudio.lastFrame().work,
      at: window.benchPointer.at,
    }));
    latencies.push(end - at);
    work.push(frameWork);
  }
  await page.mouse.up();
  return { latencies, work };
}

const session = await startBrowser({ moduleDir });
try {
  const blank = await openPage(session.browser, `${session.url}tests/blank.html`);
  const isolated = await prepareBrowserSetter(blank.page);
  // Native and browser runs alternate, so that both see the same load.
  const native = [];
  const browser = [];
  for (let r = 0; r < RUNS; r += 1) {
    native.push(nativeSetterNs());
    browser.push(await blank.page.evaluate((n) => window.benchSetter(n), ITERATIONS));
  }
  await blank.page.close();
  // Other work on the machine only ever adds time: the fastest run is the
  // least disturbed, the median says what a loaded machine gives.
  const us = (ns) => `${(ns / 1000).toFixed(2)} us`;
  const ratios = native.map((n, r) => browser[r] / n);
  console.log(`setter, 1000 points, band 4 gain, ten bands on (${RUNS} alternating runs of ${ITERATIONS} calls):`);
  console.log(`  native library       fastest ${us(Math.min(...native))}, median ${us(median(native))} per call`);
  console.log(`  chromium (wasm)      fastest ${us(Math.min(...browser))}, median ${us(median(browser))} per call` +
    (isolated ? '' : ' (page not cross-origin isolated: coarse timer)'));
  console.log(`  browser / native     ${(Math.min(...browser) / Math.min(...native)).toFixed(2)} fastest to fastest, ` +
    `${median(ratios).toFixed(2)} median of the runs' ratios (goal: at most 1.2)`);

  const studio = await openPage(session.browser, `${session.url}studio/`);
  const { latencies, work } = await pointerToFrame(studio.page, 200);
  const ms = (v) => `${v.toFixed(2)} ms`;
  console.log('pointer event to redrawn frame, studio at 1000 points, dragging band 4 (200 moves):');
  console.log(`  median ${ms(median(latencies))}, 10th-90th percentile ${ms(quantile(latencies, 0.1))} - ` +
    `${ms(quantile(latencies, 0.9))}, max ${ms(Math.max(...latencies))}`);
  console.log(`  of which the frame's own work (engine calls and drawing): median ${ms(median(work))}, ` +
    `90th percentile ${ms(quantile(work, 0.9))}`);
  if (studio.problems.length || blank.problems.length) {
    throw new Error(`page problems: ${[...studio.problems, ...blank.problems].join('; ')}`);
  }
} finally {
  await session.close();
}
