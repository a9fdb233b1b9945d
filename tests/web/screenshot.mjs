// Takes the README's picture of the studio (docs/studio.png): the "voice"
// preset as B, the example preset as A, active (bold and heard) with B faint
// behind it, the synth loop playing through the equaliser with the meter
// moving and its spectrum after the equaliser behind the curves, band 4
// selected and the pointer on its handle so that the readout under the plot
// names it.
//
//   KURVIX_MODULE_DIR=build/wasm/web node tests/web/screenshot.mjs
import { fileURLToPath } from 'node:url';

import { openPage, startBrowser } from './chromium.mjs';

const session = await startBrowser({ moduleDir: process.env.KURVIX_MODULE_DIR });
try {
  const { page, problems } = await openPage(session.browser, `${session.url}studio/`);
  await page.waitForSelector('body[data-ready="true"]');
  const loadPreset = async (file, slot) => {
    await page.select('#preset', file);
    await page.waitForFunction((t) => document.getElementById('message').textContent === t, {}, `Loaded ${file} into ${slot}.`);
  };
  await page.click('#slot-b');
  await loadPreset('voice.json', 'B');
  await page.click('#slot-a');
  await loadPreset('example.json', 'A');
  await page.click('#play');
  await page.waitForFunction(() => window.kurvixStudio.audio().meter.some((c) => c.db > -24));
  await page.waitForFunction(() => (window.kurvixStudio.spectrum()?.frames ?? 0) > 4 * 4096);
  await page.focus('#plot');
  await page.keyboard.press('4');
  const handle = await page.evaluate(() => window.kurvixStudio.handle(4));
  await page.mouse.move(handle.x, handle.y);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const out = fileURLToPath(new URL('../../docs/studio.png', import.meta.url));
  await page.screenshot({ path: out });
  console.log(`wrote ${out}${problems.length ? `; page problems: ${problems.join('; ')}` : ''}`);
} finally {
  await session.close();
}
