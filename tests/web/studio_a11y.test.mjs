// The studio's accessibility, checked by axe-core at desktop and phone size,
// with every band off and with bands on, selected and disabled fields shown.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';

import { browserSession, nextFrame } from './studio_session.mjs';

const s = browserSession();
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function violations(page) {
  await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

const SIZES = [
  { name: 'desktop', viewport: { width: 1280, height: 720 } },
  { name: 'phone', viewport: { width: 390, height: 844, hasTouch: true, isMobile: true } },
];

for (const { name, viewport } of SIZES) {
  test(`axe-core finds no violation at ${name} size, bands off and on`, async () => {
    const { page } = await s.openStudio({ viewport });
    assert.deepEqual(await violations(page), [], 'the defaults');
    await page.click('[aria-label="band 3 on"]');
    await page.select('[aria-label="band 5 type"]', '4');
    await nextFrame(page);
    assert.deepEqual(await violations(page), [], 'a bell on, a high-pass with fixed fields');
  });
}
