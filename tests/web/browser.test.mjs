// The module and the studio in headless chromium: the host's fixed call
// sequence to the bit; created graphs against the default graph, each other
// and the heap; real mouse, wheel, key and touch input whose curve
// equals the native library's for the same calls; "Copy as Java" run on the
// JVM; the JSON round trip and the refusal of bad files; and no console
// errors or unhandled rejections anywhere.
//
// KURVIX_MODULE_DIR and KURVIX_HOST_BUILD: see studio_session.mjs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { openPage } from './chromium.mjs';
import { browserSession, hostBuild, nativeYs, nextFrame } from './studio_session.mjs';

const s = browserSession();
const { open, openStudio, pages } = s;
const files = mkdtempSync(join(tmpdir(), 'kurvix-files-'));
after(() => rmSync(files, { recursive: true, force: true }));

test('the host fixed call sequence in the browser, every value to the bit', async () => {
  const { page } = await open('tests/blank.html');
  const outcome = await page.evaluate(async () => {
    const { createKurvix } = await import('/kurvix.js');
    const { compareSequence } = await import('/tests/sequence_check.mjs');
    const steps = await (await fetch('/host/host_sequence.json')).json();
    const result = compareSequence(await createKurvix(), steps);
    return { calls: steps.length, ...result };
  });
  assert.deepEqual(outcome.mismatches, []);
  console.log(`chromium: ${outcome.calls} calls, ${outcome.compared} values compared (${outcome.ys} y values), all equal`);
});

test('graphs created in the browser: equal to the default at 44100 Hz, independent, the heap kept', async () => {
  const { page } = await open('tests/blank.html');
  const outcome = await page.evaluate(async () => {
    const { createKurvix } = await import('/kurvix.js');
    const checks = await import('/tests/graphs_check.mjs');
    const k = await createKurvix();
    return {
      equal: checks.createdEqualsDefault(k, checks.shapedCalls(1, 200)),
      independent: checks.graphsAreIndependent(k),
      heap: checks.heapAfterCycles(await createKurvix(), 10000), // a module of its own, fresh
    };
  });
  assert.deepEqual(outcome.equal.mismatches, []);
  assert.deepEqual(outcome.independent.mismatches, []);
  const { before, after, withOne, afterOne } = outcome.heap;
  console.log(`chromium: ${outcome.equal.compared} values of a created graph equal the default graph's; ` +
    `heap in use ${before.inUse} before 10^4 cycles (${before.size} bytes held), ${after.inUse} after ` +
    `(${after.size} held), ` +
    `${withOne.inUse} with one graph kept, ${afterOne.inUse} once disposed`);
  assert.equal(after.inUse, before.inUse);
  assert.equal(afterOne.inUse, before.inUse);
  assert.ok(withOne.inUse - before.inUse >= 93000);
  assert.ok(after.size < 2 * (withOne.inUse - before.inUse));
});

test('a pointer drag moves the band, and the page draws what the native library draws', async () => {
  const { page } = await openStudio();
  const studio = (expression) => page.evaluate(expression);
  let handle = await studio(() => window.kurvixStudio.handle(5));

  // A double-click switches band 5 on; a drag takes it up and to the right.
  await page.mouse.click(handle.x, handle.y, { clickCount: 1 });
  await page.mouse.click(handle.x, handle.y, { clickCount: 2 });
  await nextFrame(page);
  assert.equal((await studio(() => window.kurvixStudio.settings())).bands[5].on, true);

  const framesBefore = await studio(() => window.kurvixStudio.framesDrawn());
  const ticks = await page.evaluateHandle(() => {
    const counter = { n: 0 };
    const tick = () => {
      counter.n += 1;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    return counter;
  });
  await page.mouse.move(handle.x, handle.y);
  await page.mouse.down();
  await page.mouse.move(handle.x + 150, handle.y - 120, { steps: 40 });
  await page.mouse.up();
  await nextFrame(page);
  const band = (await studio(() => window.kurvixStudio.settings())).bands[5];
  assert.ok(band.frequency > 1024 * 1.5, `frequency ${band.frequency}`);
  assert.ok(band.gain > 3, `gain ${band.gain}`);
  const frames = (await studio(() => window.kurvixStudio.framesDrawn())) - framesBefore;
  const animationFrames = await ticks.evaluate((c) => c.n);
  assert.ok(frames <= animationFrames + 1, `${frames} renders in ${animationFrames} animation frames`);

  // The wheel turns its Q, a key moves it a step.
  handle = await studio(() => window.kurvixStudio.handle(5));
  await page.mouse.move(handle.x, handle.y);
  await page.mouse.wheel({ deltaY: -300 });
  await page.keyboard.press('ArrowRight');
  await nextFrame(page);
  const turned = (await studio(() => window.kurvixStudio.settings())).bands[5];
  assert.ok(turned.q > 2, `q ${turned.q}`);
  assert.ok(turned.frequency > band.frequency, 'arrow key raised the frequency');

  const drawn = await studio(() => window.kurvixStudio.drawnYs());
  const calls = await studio(() => window.kurvixStudio.callsText());
  assert.equal(drawn.length, 1000);
  assert.deepEqual(drawn, nativeYs(calls));
});

test('touch: one finger drags a handle, two fingers pinch the Q', async () => {
  const { page } = await openStudio({ hasTouch: true });
  const settings = () => page.evaluate(() => window.kurvixStudio.settings());
  const handle = await page.evaluate(() => window.kurvixStudio.handle(6));
  const finger = await page.touchscreen.touchStart(handle.x, handle.y);
  for (let i = 1; i <= 10; i += 1) await finger.move(handle.x - 10 * i, handle.y + 8 * i);
  await finger.end();
  await nextFrame(page);
  const dragged = (await settings()).bands[6];
  assert.ok(dragged.frequency < 2048 && dragged.gain < 0, `band 6 at ${dragged.frequency} Hz, ${dragged.gain} dB`);

  const q = dragged.q;
  const [cx, cy] = [400, 300];
  const a = await page.touchscreen.touchStart(cx - 40, cy);
  const b = await page.touchscreen.touchStart(cx + 40, cy);
  for (let i = 1; i <= 8; i += 1) {
    await a.move(cx - 40 - 5 * i, cy);
    await b.move(cx + 40 + 5 * i, cy);
  }
  await a.end();
  await b.end();
  await nextFrame(page);
  const pinched = (await settings()).bands[6];
  assert.ok(pinched.q > q * 1.5, `q ${q} -> ${pinched.q}`);
  assert.equal(pinched.frequency, dragged.frequency);
  assert.deepEqual(
    await page.evaluate(() => window.kurvixStudio.drawnYs()),
    nativeYs(await page.evaluate(() => window.kurvixStudio.callsText()))
  );
});

test('settings export and import give the same curve; bad files are refused with a message', async () => {
  const { page } = await openStudio();
  const studio = (expression, arg) => page.evaluate(expression, arg);
  // A shaped curve: two bands set through the panel's readouts.
  for (const [selector, value] of [
    ['[aria-label="band 2 dB"]', '-6.5'],
    ['[aria-label="band 7 Q"]', '0.7'],
    ['[aria-label="band 7 dB"]', '4'],
  ]) {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.type(value);
    await page.keyboard.press('Tab');
  }
  await page.click('[aria-label="band 2 on"]');
  await page.click('[aria-label="band 7 on"]');
  await page.select('[aria-label="band 7 type"]', '2');
  await nextFrame(page);
  const json = await studio(() => window.kurvixStudio.settingsJson());
  const shaped = await studio(() => window.kurvixStudio.drawnYs());
  assert.deepEqual(shaped, nativeYs(await studio(() => window.kurvixStudio.callsText())));

  const input = await page.$('#import-json');
  const load = async (name, text) => {
    const path = join(files, name);
    writeFileSync(path, text);
    await input.uploadFile(path);
    await page.waitForFunction((n) => document.getElementById('message').textContent.includes(n), {}, name);
    await nextFrame(page);
    return studio(() => {
      const m = document.getElementById('message');
      return { text: m.textContent, error: m.classList.contains('error'), visible: m.offsetHeight > 0 };
    });
  };

  // Switching a band off changes the curve; importing the export brings it back.
  await page.click('[aria-label="band 2 on"]');
  await nextFrame(page);
  assert.notDeepEqual(await studio(() => window.kurvixStudio.drawnYs()), shaped);
  const loaded = await load('shaped.json', json);
  assert.equal(loaded.error, false, loaded.text);
  assert.equal(await studio(() => window.kurvixStudio.settingsJson()), json);
  assert.deepEqual(await studio(() => window.kurvixStudio.drawnYs()), shaped);

  const good = JSON.parse(json);
  const edited = (edit) => {
    const copy = structuredClone(good);
    edit(copy);
    return JSON.stringify(copy);
  };
  const bad = [
    ['truncated.json', json.slice(0, json.length / 2), /not JSON/],
    ['other.json', '{"hello": 1}', /not a studio settings file/],
    ['gain.json', edited((s) => (s.bands[3].gain = 1000)), /bands\[3\]\.gain must lie between/],
    ['nan.json', edited((s) => (s.bands[1].q = 'NaN')), /bands\[1\]\.q must be a number/],
    ['type.json', edited((s) => (s.bands[4].type = 7)), /bands\[4\]\.type/],
    ['count.json', edited((s) => s.bands.pop()), /bands must be a list of 10/],
    ['points.json', edited((s) => (s.axis.points = 1001)), /axis\.points/],
    ['levels.json', edited((s) => (s.axis.maxDb = s.axis.minDb)), /axis\.minDb and axis\.maxDb must differ/],
    ['wrap.json', edited((s) => Object.assign(s.axis, { minDb: -0.1, maxDb: 0.1 })), /need a 16-bit y/],
    ['hertz.json', edited((s) => (s.axis.minHz = 0)), /axis\.minHz/],
  ];
  for (const [name, text, reason] of bad) {
    const shown = await load(name, text);
    assert.equal(shown.error, true, name);
    assert.equal(shown.visible, true, name);
    assert.match(shown.text, reason, name);
    assert.equal(await studio(() => window.kurvixStudio.settingsJson()), json, `${name} changed nothing`);
    assert.deepEqual(await studio(() => window.kurvixStudio.drawnYs()), shaped, `${name} changed nothing`);
  }
});

// The calls "copy as Java" gives, compiled and run on the JVM with the host
// library, print the curve the page drew.
test('"Copy as Java" gives the calls that draw the page\'s curve in a JVM', async () => {
  const { page } = await openStudio();
  await page.click('[aria-label="band 1 on"]');
  await page.click('[aria-label="band 1 Hz"]', { clickCount: 3 });
  await page.keyboard.type('71.5');
  await page.keyboard.press('Tab');
  await page.select('[aria-label="band 1 type"]', '1');
  await page.click('#axis [name="minDb"]', { clickCount: 3 });
  await page.keyboard.type('-20.3');
  await page.click('#axis button');
  await nextFrame(page);
  await page.click('#copy-java');
  await page.waitForFunction(() => !document.getElementById('java').hidden);
  const java = await page.$eval('#java', (t) => t.value);
  assert.match(java, /GraphInitEx\(-20\.3f, 18\.0f, 20, 20000, 1000, 1000\.0f\);/);
  assert.match(java, /GraphSetEQType\(1, ZelvaroKurvix\.TYPE_LOW_SHELF\);/);

  const dir = mkdtempSync(join(files, 'java-'));
  const body = java.replaceAll('\n', '\n        ');
  writeFileSync(
    join(dir, 'CopiedCurve.java'),
    `import com.quorin.zelvaro2.ZelvaroKurvix;\n\npublic class CopiedCurve {\n    public static void main(String[] args) {\n` +
      `        ${body}\n        for (short y : ys) System.out.println(y);\n    }\n}\n`
  );
  const jar = join(hostBuild, 'kurvix.jar');
  execFileSync('javac', ['-cp', jar, '-d', dir, join(dir, 'CopiedCurve.java')]);
  const out = execFileSync('java', [`-Djava.library.path=${hostBuild}`, '-cp', `${jar}:${dir}`, 'CopiedCurve'], {
    encoding: 'utf8',
  });
  assert.deepEqual(out.trim().split('\n').map(Number), await page.evaluate(() => window.kurvixStudio.drawnYs()));
});

test('the axis settings re-initialise the graph', async () => {
  const { page } = await openStudio();
  const set = async (name, value) => {
    await page.click(`#axis [name="${name}"]`, { clickCount: 3 });
    await page.keyboard.type(value);
  };
  await set('points', '250');
  await set('minDb', '-30');
  await page.click('#axis button');
  await nextFrame(page);
  const ys = await page.evaluate(() => window.kurvixStudio.drawnYs());
  assert.equal(ys.length, 250);
  assert.deepEqual(ys, nativeYs(await page.evaluate(() => window.kurvixStudio.callsText())));
  await set('maxHz', '20');
  await page.click('#axis button');
  await nextFrame(page);
  assert.match(await page.$eval('#message', (m) => m.textContent), /Hz from and Hz to must differ/);
  assert.equal(await page.$eval('#axis [name="maxHz"]', (i) => i.value), '20000', 'the refused value reverts');
  assert.equal((await page.evaluate(() => window.kurvixStudio.drawnYs())).length, 250);
});

test('the console watch sees errors and unhandled rejections (control)', async () => {
  const { page, problems } = await openPage(s.session.browser, `${s.session.url}tests/blank.html`);
  await page.evaluate(() => {
    console.error('control error');
    Promise.reject(new Error('control rejection'));
  });
  await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
  assert.equal(problems.length, 2, problems.join('; '));
  assert.match(problems.join('; '), /control error.*control rejection/);
  await page.close();
});

test('no console errors or unhandled rejections on any page', async () => {
  assert.ok(pages.length > 0);
  assert.deepEqual(pages.flatMap((p) => p.problems), []);
});
