// Takes the README's picture of the studio (docs/studio.png): the example
// preset loaded from the page's own menu, band 4 selected, the pointer on
// its handle so that the readout under the plot names it.
//
//   KURVIX_MODULE_DIR=build/wasm/web node tests/web/screenshot.mjs
import { fileURLToPath } from 'node:url';

import { openPage, startBrowser } from './chromium.mjs';

const session = await startBrowser({ moduleDir: process.env.KURVIX_MODULE_DIR });
try {
  const { page, problems } = await openPage(session.browser, `${session.url}studio/`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.select('#preset', 'example.json');
  await page.waitForFunction(() => document.getElementById('message').textContent === 'Loaded example.json.');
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
