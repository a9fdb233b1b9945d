// Takes the README's picture of the studio (docs/studio.png): a shaped
// curve loaded from a settings file, band 5 selected.
//
//   KURVIX_MODULE_DIR=build/wasm/web node tests/web/screenshot.mjs
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { openPage, startBrowser } from './chromium.mjs';

const band = (type, on, frequency, gain, q) => ({ type, on, frequency, gain, q });
const settings = {
  format: 'kurvix-studio',
  version: 1,
  axis: { minDb: -18, maxDb: 18, minHz: 20, maxHz: 20000, points: 1000, span: 1000 },
  bands: [
    band(1, true, 80, 5, 0.9),
    band(0, true, 250, -4, 1.4),
    band(0, false, 128, 0, 2),
    band(0, false, 256, 0, 2),
    band(0, true, 1200, 2.5, 3),
    band(0, true, 3000, -6, 4),
    band(0, false, 2048, 0, 2),
    band(0, false, 4096, 0, 2),
    band(4, true, 25, 0, 2),
    band(2, true, 9000, 4, 1.2),
  ],
};

const dir = mkdtempSync(join(tmpdir(), 'kurvix-shot-'));
const file = join(dir, 'example.json');
writeFileSync(file, JSON.stringify(settings));
const session = await startBrowser({ moduleDir: process.env.KURVIX_MODULE_DIR });
try {
  const { page, problems } = await openPage(session.browser, `${session.url}studio/`);
  await page.waitForSelector('body[data-ready="true"]');
  await (await page.$('#import-json')).uploadFile(file);
  await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('Loaded'));
  await page.keyboard.press('Escape');
  await page.focus('#plot');
  await page.keyboard.press('5');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const out = fileURLToPath(new URL('../../docs/studio.png', import.meta.url));
  await page.screenshot({ path: out });
  console.log(`wrote ${out}${problems.length ? `; page problems: ${problems.join('; ')}` : ''}`);
} finally {
  await session.close();
  rmSync(dir, { recursive: true, force: true });
}
