// The studio as a person uses it, in headless chromium: each band that is
// on drawn at its own frequency; low- and high-pass bands with fixed Q and
// gain; the axis form as strict as the library plus the 16-bit rule; the
// readouts back to the engine's values; a phone's screen and touch; the
// keyboard; the pointer readout, undo and redo, reset, the settings kept
// across a reload and the example presets. Every curve is compared with the
// native library's for the same calls.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { assertNativeCurve, browserSession, nextFrame } from './studio_session.mjs';

const s = browserSession();
const studio = (page, fn, arg) => page.evaluate(fn, arg);
const settings = (page) => studio(page, () => window.kurvixStudio.settings());
const messageOf = (page) =>
  studio(page, () => {
    const m = document.getElementById('message');
    return { text: m.textContent, error: m.classList.contains('error'), warning: m.classList.contains('warning') };
  });

// Types into a field and leaves it with Tab.
async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text !== '') await page.keyboard.type(text);
  await page.keyboard.press('Tab');
  await nextFrame(page);
}

async function setAxis(page, fields) {
  for (const [name, value] of Object.entries(fields)) {
    await page.click(`#axis [name="${name}"]`, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    if (value !== '') await page.keyboard.type(value);
  }
  await page.click('#axis button');
  await nextFrame(page);
}

const axisFields = (page) =>
  studio(page, () => Object.fromEntries([...document.querySelectorAll('#axis input')].map((i) => [i.name, i.value])));

test('a band switched on without touching its frequency peaks there, and "Copy as Java" sets it', async () => {
  const { page } = await s.openStudio();
  await page.click('[aria-label="band 4 on"]');
  await typeInto(page, '[aria-label="band 4 dB"]', '12');
  const ys = await assertNativeCurve(page);
  const frequencies = await studio(page, () => window.kurvixStudio.drawnFrequencies());
  const peak = ys.indexOf(Math.max(...ys));
  // The bell's peak is at the point nearest 512 Hz, and the curve has no spike.
  const nearest = frequencies.reduce((best, f, k) => (Math.abs(Math.log(f / 512)) < Math.abs(Math.log(frequencies[best] / 512)) ? k : best), 0);
  assert.ok(Math.abs(peak - nearest) <= 1, `peak at point ${peak} (${frequencies[peak]} Hz), 512 Hz at ${nearest}`);
  for (let k = 1; k + 1 < ys.length; k += 1) {
    assert.ok(ys[k] <= Math.max(ys[k - 1], ys[k + 1]) + 2 || k === peak || Math.abs(k - peak) <= 1, `spike at ${k}`);
  }
  const handle = await studio(page, () => window.kurvixStudio.handle(4));
  const at512 = await studio(page, () => window.kurvixStudio.place(512, 12));
  assert.ok(Math.abs(handle.x - at512.x) < 0.5 && Math.abs(handle.y - at512.y) < 0.5);
  await page.click('#copy-java');
  await page.waitForFunction(() => !document.getElementById('java').hidden);
  assert.match(await page.$eval('#java', (t) => t.value), /GraphSetEQFreq\(4, 512\.0\);/);
});

test('a low- or high-pass: Q and dB fixed with the reason, the handle on the curve at -3 dB', async () => {
  const { page } = await s.openStudio();
  await page.click('[aria-label="band 2 on"]');
  await page.select('[aria-label="band 2 type"]', '4');
  await nextFrame(page);
  const disabled = await studio(page, () =>
    ['dB', 'Q'].map((n) => document.querySelector(`[aria-label="band 2 ${n}"]`)).map((i) => [i.disabled, i.title])
  );
  for (const [isDisabled, title] of disabled) {
    assert.equal(isDisabled, true);
    assert.match(title, /Butterworth/);
  }
  assert.match(await page.$eval('#band-note', (n) => n.textContent), /Band 2 is a high-pass.*Q and gain are fixed/);
  assert.equal(await page.$eval('#band-note', (n) => n.offsetHeight > 0), true);
  const before = (await settings(page)).bands[2];

  // The wheel and the Page keys say why nothing changes, and change nothing.
  let handle = await studio(page, () => window.kurvixStudio.handle(2));
  await page.mouse.move(handle.x, handle.y);
  await page.mouse.wheel({ deltaY: -300 });
  await nextFrame(page);
  assert.match((await messageOf(page)).text, /band 2 is a high-pass: a Butterworth section, its Q and gain are fixed/);
  await page.focus('#plot');
  await page.keyboard.press('2');
  await page.keyboard.press('PageUp');
  await page.keyboard.press('ArrowUp');
  await nextFrame(page);
  assert.deepEqual((await settings(page)).bands[2], before);

  // The handle sits where the band's own curve is at its frequency.
  handle = await studio(page, () => window.kurvixStudio.handle(2));
  const cutoff = await studio(page, () => window.kurvixStudio.place(128, -3.0103));
  assert.ok(Math.abs(handle.y - cutoff.y) < 0.5, `handle at ${handle.y}, -3 dB at ${cutoff.y}`);
  const total = await studio(page, () => window.kurvixStudio.drawnTotal());
  const frequencies = await studio(page, () => window.kurvixStudio.drawnFrequencies());
  const k = frequencies.findIndex((f) => f >= 128);
  assert.ok(total[k - 1] < -2.5 && total[k] > -3.6, `curve ${total[k - 1]}..${total[k]} dB about 128 Hz`);
  // A drag moves the frequency only.
  await page.mouse.move(handle.x, handle.y);
  await page.mouse.down();
  await page.mouse.move(handle.x + 60, handle.y - 80, { steps: 8 });
  await page.mouse.up();
  await nextFrame(page);
  const dragged = (await settings(page)).bands[2];
  assert.ok(dragged.frequency > 128 && dragged.gain === before.gain && dragged.q === before.q);
  await assertNativeCurve(page);
});

test('the axis form: the library\'s rules and the 16-bit rule, one message, refused values revert', async () => {
  const { page } = await s.openStudio();
  await setAxis(page, { points: '250', minDb: '-30' });
  const applied = await axisFields(page);
  const shaped = await assertNativeCurve(page);
  assert.equal(shaped.length, 250);
  const refused = [
    [{ minDb: '' }, /^dB from: the field is empty\.$/],
    [{ maxDb: 'abc' }, /^dB to: "abc" is not a number\.$/],
    [{ points: '0x10' }, /^points: "0x10" is not a number\.$/],
    [{ points: '0' }, /^points must lie between 1 and 1000 \(is 0\)\.$/],
    [{ points: '1001' }, /^points must lie between 1 and 1000/],
    [{ span: '0' }, /^span must lie above 0\.$/],
    [{ span: '16384' }, /^span must lie between 0 and 16383\.5/],
    [{ minHz: '0' }, /^Hz from must lie between 1 and/],
    [{ minHz: '20000' }, /^Hz from and Hz to must differ\.$/],
    [{ minDb: '18', maxDb: '18' }, /^dB from and dB to must differ\.$/],
    [{ minDb: '-0.1', maxDb: '0.1' }, /^dB from, dB to and span: the levels from -100 to \+100 dB need a 16-bit y/],
    [{ minDb: '0', maxDb: '0.001' }, /need a 16-bit y/],
    [{ minDb: '-1500', maxDb: '1500' }, /^dB from and dB to may be at most 2000 dB apart \(are 3000\)\.$/],
  ];
  for (const [fields, reason] of refused) {
    await setAxis(page, fields);
    const shown = await messageOf(page);
    assert.equal(shown.error, true, JSON.stringify(fields));
    assert.match(shown.text, reason, JSON.stringify(fields));
    assert.deepEqual(await axisFields(page), applied, `${JSON.stringify(fields)}: the fields show the axes drawn`);
    assert.deepEqual(await studio(page, () => window.kurvixStudio.drawnYs()), shaped, JSON.stringify(fields));
  }
  // What the library accepts, the page draws: inverted ranges, one point,
  // the widest span, a span that gives few levels (with a warning).
  const accepted = [
    [{ minHz: '20000', maxHz: '20', minDb: '-30', points: '250' }, null],
    [{ minDb: '18', maxDb: '-18' }, null],
    [{ points: '1' }, null],
    [{ points: '1000', minDb: '-200', maxDb: '200', span: '16383.5' }, null],
    [{ minDb: '-18', maxDb: '18', span: '3' }, /span 3 gives the curve only 4 y levels from bottom to top, 12 dB apart/],
    [{ minDb: '-18', maxDb: '18', span: '10' }, /span 10 gives the curve only 11 y levels.*up to 3\.6 dB low\), and its 1000 points only 11 distinct frequencies/],
    [{ span: '1000', minHz: '20', maxHz: '100000' }, /^Hz to 100000 lies above \d+ Hz, half the audio rate: no band acts there/],
  ];
  for (const [fields, warning] of accepted) {
    await setAxis(page, fields);
    const shown = await messageOf(page);
    assert.equal(shown.error, false, `${JSON.stringify(fields)}: ${shown.text}`);
    if (warning) assert.match(shown.text, warning);
    const axis = (await settings(page)).axis;
    for (const [name, value] of Object.entries(fields)) assert.equal(axis[name], Number(value), name);
    const ys = await assertNativeCurve(page, JSON.stringify(fields));
    assert.equal(ys.length, axis.points);
  }
});

test('axis labels that would collide are dropped, at -200..200 dB and at 1..22050 Hz', async () => {
  for (const viewport of [{ width: 1280, height: 720 }, { width: 360, height: 740, hasTouch: true, isMobile: true }]) {
    const { page } = await s.openStudio({ viewport });
    for (const fields of [
      { minDb: '-200', maxDb: '200', span: '16383.5' },
      { minDb: '-18', maxDb: '18', span: '1000', minHz: '1', maxHz: '22050' },
    ]) {
      await setAxis(page, fields);
      const labels = await studio(page, () => window.kurvixStudio.labels());
      assert.ok(labels.length > 6, `${viewport.width}: ${labels.map((l) => l.text)}`);
      for (const a of labels) {
        for (const b of labels) {
          if (a === b) continue;
          const overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
          assert.equal(overlap, false, `${viewport.width} px: "${a.text}" and "${b.text}" overlap`);
        }
      }
    }
  }
});

test('bands beyond the axes sit inside the plot, clear of every label, with an arrow to their side', async () => {
  const { page } = await s.openStudio();
  // Bands 0 to 3 (32 to 256 Hz) lie left of the axis, band 9's +20 dB above it.
  await setAxis(page, { minHz: '1000', maxHz: '20000' });
  await page.click('[aria-label="band 9 on"]');
  await typeInto(page, '[aria-label="band 9 dB"]', '20');
  const { labels, handles, rect } = await studio(page, () => {
    const r = document.getElementById('plot').getBoundingClientRect();
    return {
      labels: window.kurvixStudio.labels(),
      handles: Array.from({ length: 10 }, (_, b) => window.kurvixStudio.handle(b)).map(({ x, y }) => ({
        x: (x - r.left) * window.devicePixelRatio,
        y: (y - r.top) * window.devicePixelRatio,
      })),
      rect: window.kurvixStudio.plotRect(),
    };
  });
  const radius = 9 * 1.2 * (await page.evaluate(() => window.devicePixelRatio));
  handles.forEach(({ x, y }, b) => {
    if ([0, 1, 2, 3, 9].includes(b)) {
      assert.ok(x - radius >= rect.left && x + radius <= rect.left + rect.width, `band ${b} x ${x}`);
      assert.ok(y - radius >= rect.top && y + radius <= rect.top + rect.height, `band ${b} y ${y}`);
    }
    for (const l of labels) {
      const nearX = Math.min(Math.max(x, l.left), l.right);
      const nearY = Math.min(Math.max(y, l.top), l.bottom);
      assert.ok(Math.hypot(x - nearX, y - nearY) > radius, `band ${b} over the label "${l.text}"`);
    }
  });
  // The one beyond the top sits under it; the curve stays the library's.
  assert.ok(handles[9].y < handles[4].y);
  await assertNativeCurve(page);
});

test('readouts show what the engine holds once left; refusals and warnings in one style', async () => {
  const { page } = await s.openStudio();
  const field = (name) => `[aria-label="band 3 ${name}"]`;
  const value = (name) => page.$eval(field(name), (i) => i.value);
  await typeInto(page, field('dB'), '6');
  const cases = [
    ['dB', '100', '6', /^band 3 dB must lie between -50 and 50 \(is 100\)\.$/, 'error'],
    ['dB', 'abc', '6', /^band 3 dB: "abc" is not a number\.$/, 'error'],
    ['dB', '', '6', /^band 3 dB: the field is empty\.$/, 'error'],
    ['dB', '55', '6', /^band 3 dB must lie between -50 and 50 \(is 55\)\.$/, 'error'],
    ['dB', '-50', '-50', /^$/, 'info'],
    ['Hz', '0x10', '256', /^band 3 Hz: "0x10" is not a number\.$/, 'error'],
    ['Hz', '30000', '256', /^band 3 Hz must lie between 1 and 22045.59 \(is 30000\)\.$/, 'error'],
    ['Hz', '1e3', '1000', /^$/, 'info'],
    ['Hz', '22050', '1000', /^band 3 Hz must lie between 1 and 22045.59 \(is 22050\)\.$/, 'error'],
    ['Hz', '22045.59', '22045.59', /^$/, 'info'],
    ['Q', ' 0.70 ', '0.7', /^$/, 'info'],
  ];
  for (const [name, typed, shown, reason, kind] of cases) {
    await typeInto(page, field(name), typed);
    assert.equal(await value(name), shown, `${name} "${typed}"`);
    const m = await messageOf(page);
    assert.match(m.text, reason, `${name} "${typed}"`);
    assert.equal(m.error, kind === 'error', `${name} "${typed}": ${kind}`);
    assert.equal(m.warning, kind === 'warning', `${name} "${typed}": ${kind}`);
  }
  const engineBand = (await studio(page, () => window.kurvixStudio.drawnBands()))[3];
  assert.equal(engineBand.gain, -50);
  assert.equal(engineBand.frequency, 22045.59);
  // Band 0, a shelf, holds a Q beyond its limits and says so.
  await typeInto(page, '[aria-label="band 0 Q"]', '3');
  assert.equal(await page.$eval('[aria-label="band 0 Q"]', (i) => i.value), '1.414');
  const m = await messageOf(page);
  assert.match(m.text, /^band 0 Q 3: a shelf's Q is held within 0\.707 to 1\.414: drawn as the library draws it\.$/);
  assert.equal(m.warning, true);
});

test('a phone: 360 px without sideways scrolling, touch targets of 44 px, touch wording, a wider grab', async () => {
  const { page } = await s.openStudio({ viewport: { width: 360, height: 740, hasTouch: true, isMobile: true } });
  const fit = await studio(page, () => ({
    scroll: document.documentElement.scrollWidth,
    width: window.innerWidth,
    q: document.querySelector('[aria-label="band 9 Q"]').getBoundingClientRect().right,
  }));
  assert.ok(fit.scroll <= fit.width && fit.width === 360, JSON.stringify(fit));
  assert.ok(fit.q <= 360, `the Q column ends at ${fit.q}`);
  const small = await studio(page, () =>
    [...document.querySelectorAll('button, select, input:not([type="file"])')]
      .filter((e) => e.offsetParent !== null)
      .map((e) => ({ name: e.getAttribute('aria-label') ?? e.name ?? e.textContent, r: e.getBoundingClientRect() }))
      .filter(({ r }) => r.width < 44 || r.height < 44)
      .map(({ name, r }) => `${name} ${r.width}x${r.height}`)
  );
  assert.deepEqual(small, []);
  const hints = await studio(page, () =>
    [...document.querySelectorAll('.hint')].filter((h) => h.offsetParent !== null).map((h) => h.textContent)
  );
  assert.equal(hints.length, 1);
  assert.match(hints[0], /finger/);
  assert.doesNotMatch(hints[0], /double-click|wheel|keys/i);

  // A finger 20 px below a handle still takes it; a mouse there does not.
  const handle = await studio(page, () => window.kurvixStudio.handle(7));
  const finger = await page.touchscreen.touchStart(handle.x, handle.y + 20);
  for (let i = 1; i <= 5; i += 1) await finger.move(handle.x - 6 * i, handle.y + 20 - 10 * i);
  await finger.end();
  await nextFrame(page);
  const moved = (await settings(page)).bands[7];
  assert.ok(moved.gain > 0 && moved.frequency < 4096, JSON.stringify(moved));
  await assertNativeCurve(page);

  // A double tap switches the band on, once: two taps sent at once, as a
  // busy machine could not send two real ones within the double tap's time.
  await page.evaluate(() => {
    const canvas = document.getElementById('plot');
    const { x, y } = window.kurvixStudio.handle(7);
    for (const type of ['pointerdown', 'pointerup', 'pointerdown', 'pointerup']) {
      canvas.dispatchEvent(
        new PointerEvent(type, { pointerId: 9, pointerType: 'touch', clientX: x, clientY: y, bubbles: true, isPrimary: true })
      );
    }
  });
  await nextFrame(page);
  assert.equal((await settings(page)).bands[7].on, true);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
  assert.equal((await settings(page)).bands[7].on, true, 'no second switch');
});

test('on touch, a second drag of a handle right after a first moves it again and does not switch it', async () => {
  const { page } = await s.openStudio({ viewport: { width: 360, height: 740, hasTouch: true, isMobile: true } });
  const before = (await settings(page)).bands[6];
  // Two drags sent at once, each a touch that moves 30 px sideways, as a
  // quick finger makes them well within the double tap's time.
  await page.evaluate(() => {
    const canvas = document.getElementById('plot');
    const send = (type, x, y) =>
      canvas.dispatchEvent(
        new PointerEvent(type, { pointerId: 5, pointerType: 'touch', clientX: x, clientY: y, bubbles: true, isPrimary: true })
      );
    for (let drag = 0; drag < 2; drag += 1) {
      const { x, y } = window.kurvixStudio.handle(6);
      send('pointerdown', x, y);
      for (let step = 1; step <= 3; step += 1) send('pointermove', x + 10 * step, y);
      send('pointerup', x + 30, y);
    }
  });
  await nextFrame(page);
  const after = (await settings(page)).bands[6];
  assert.equal(after.on, before.on, 'the band is not switched');
  const once = before.frequency * 2 ** 0.1; // well short of two 30 px moves on a 360 px plot
  assert.ok(after.frequency > once, `moved twice: ${before.frequency} -> ${after.frequency} Hz`);
  await assertNativeCurve(page);
});

test('the mouse takes a handle within 14 px only', async () => {
  const { page } = await s.openStudio();
  const handle = await studio(page, () => window.kurvixStudio.handle(7));
  await page.mouse.move(handle.x, handle.y + 20);
  await page.mouse.down();
  await page.mouse.move(handle.x, handle.y - 60, { steps: 5 });
  await page.mouse.up();
  await nextFrame(page);
  assert.equal((await settings(page)).bands[7].gain, 0);
  // 13 px away it does.
  await page.mouse.move(handle.x, handle.y + 13);
  await page.mouse.down();
  await page.mouse.move(handle.x, handle.y - 60, { steps: 5 });
  await page.mouse.up();
  await nextFrame(page);
  assert.ok((await settings(page)).bands[7].gain > 0);
});

test('the keyboard reaches Import, and the hint names every key', async () => {
  const { page } = await s.openStudio();
  await page.focus('#export-json');
  await page.keyboard.press('Tab');
  assert.equal(await studio(page, () => document.activeElement.id), 'import-button');
  // Enter on it opens the file input's chooser (recorded here instead).
  await page.evaluate(() => {
    const input = document.getElementById('import-json');
    window.chooserOpened = 0;
    input.click = () => (window.chooserOpened += 1);
  });
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => window.chooserOpened), 1);
  const hint = await page.$eval('.hint.for-mouse', (h) => h.textContent.replace(/\s+/g, ' '));
  for (const key of ['Space', '[ and ]', 'Page Up/Down', 'Enter', '0–9', 'Ctrl+Z', 'Ctrl+Shift+Z']) {
    assert.ok(hint.includes(key), key);
  }
  // Space and ] as the hint says.
  await page.focus('#plot');
  await page.keyboard.press('4');
  await page.keyboard.press(']');
  await page.keyboard.press('Space');
  await nextFrame(page);
  assert.equal((await settings(page)).bands[5].on, true);
});

test('the pointer readout: frequency, the curve\'s level there and the band under the pointer', async () => {
  const { page } = await s.openStudio();
  await page.click('[aria-label="band 4 on"]');
  await typeInto(page, '[aria-label="band 4 dB"]', '6');
  const at1k = await studio(page, () => window.kurvixStudio.place(1000, 4));
  await page.mouse.move(at1k.x, at1k.y);
  const readout = () => page.$eval('#readout', (r) => r.textContent);
  assert.match(await readout(), /^1 kHz · curve \+\d\.\d\d dB$/);
  await page.mouse.move(at1k.x, at1k.y + 400);
  assert.equal(await readout(), '\u00a0', 'nothing below the plot');
  const handle = await studio(page, () => window.kurvixStudio.handle(4));
  await page.mouse.move(handle.x, handle.y);
  const text = await readout();
  assert.match(text, /^51\d Hz · curve \+6\.00 dB · band 4 \(bell\)$/);
  // The level is the engine's total at the point nearest the pointer.
  const total = await studio(page, () => window.kurvixStudio.drawnTotal());
  assert.ok(total.some((v) => v.toFixed(2) === '6.00'));
});

test('undo and redo, by buttons and keys, over panel, pointer, axis and import changes; reset', async () => {
  const { page } = await s.openStudio();
  const json = () => studio(page, () => window.kurvixStudio.settingsJson());
  const states = [await json()];
  const disabled = () => studio(page, () => [document.getElementById('undo').disabled, document.getElementById('redo').disabled]);
  assert.deepEqual(await disabled(), [true, true]);
  await page.click('[aria-label="band 5 on"]');
  await nextFrame(page);
  states.push(await json());
  await typeInto(page, '[aria-label="band 5 dB"]', '-4');
  states.push(await json());
  // A whole drag is one step.
  const handle = await studio(page, () => window.kurvixStudio.handle(5));
  await page.mouse.move(handle.x, handle.y);
  await page.mouse.down();
  await page.mouse.move(handle.x + 100, handle.y - 100, { steps: 20 });
  await page.mouse.up();
  await nextFrame(page);
  states.push(await json());
  await setAxis(page, { minDb: '-24' });
  states.push(await json());
  assert.equal(new Set(states).size, states.length);
  const curves = [];
  await page.focus('#plot');
  for (let i = states.length - 2; i >= 0; i -= 1) {
    if (i % 2) await page.keyboard.down('Control'), await page.keyboard.press('z'), await page.keyboard.up('Control');
    else await page.click('#undo');
    await nextFrame(page);
    assert.equal(await json(), states[i], `undo to ${i}`);
    curves.push(await assertNativeCurve(page, `undo to ${i}`));
  }
  assert.deepEqual(await disabled(), [true, false]);
  for (let i = 1; i < states.length; i += 1) {
    if (i % 2) {
      await page.keyboard.down('Control');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Z');
      await page.keyboard.up('Shift');
      await page.keyboard.up('Control');
    } else {
      await page.click('#redo');
    }
    await nextFrame(page);
    assert.equal(await json(), states[i], `redo to ${i}`);
  }
  assert.deepEqual(await disabled(), [false, true]);
  // Reset brings the defaults; undo brings the settings back.
  await page.click('#reset');
  await nextFrame(page);
  assert.equal(await json(), states[0]);
  await page.click('#undo');
  await nextFrame(page);
  assert.equal(await json(), states.at(-1));
  await assertNativeCurve(page);
});

test('the settings are kept across a reload; kept settings that do not parse are set aside', async () => {
  const { page } = await s.openStudio();
  await page.click('[aria-label="band 6 on"]');
  await typeInto(page, '[aria-label="band 6 dB"]', '3.5');
  await setAxis(page, { points: '400' });
  const json = await studio(page, () => window.kurvixStudio.settingsJson());
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await studio(page, () => window.kurvixStudio.settingsJson()), json);
  assert.equal((await assertNativeCurve(page)).length, 400);

  await page.evaluate(() => localStorage.setItem('kurvix-studio-settings', '{"format": "kurvix-studio", "version": 9}'));
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  const m = await messageOf(page);
  assert.equal(m.warning, true);
  assert.match(m.text, /settings kept from the last visit were not loaded: version 9 is not known/);
  assert.equal((await settings(page)).axis.points, 1000);
});

test('the example presets load from the menu and draw what the native library draws', async () => {
  const { page } = await s.openStudio();
  const files = await studio(page, () => [...document.querySelectorAll('#preset option')].map((o) => o.value).filter(Boolean));
  assert.ok(files.length >= 2 && files.includes('example.json'), files.join());
  const curves = new Set();
  for (const file of files) {
    await page.select('#preset', file);
    await page.waitForFunction((f) => document.getElementById('message').textContent === `Loaded ${f} into A.`, {}, file);
    await nextFrame(page);
    curves.add(JSON.stringify(await assertNativeCurve(page, file)));
    assert.equal(await page.$eval('#preset', (p) => p.value), '', 'the menu is ready for the next choice');
  }
  assert.equal(curves.size, files.length);
});

// What each example preset's name promises, read off the drawn total curve
// (dB at the grid's frequencies) and the bands that are on.
const PRESET_PROMISES = {
  'example.json': ({ on, level }) => {
    assert.ok(on.some((b) => b.type === 1 || b.type === 2), 'a shelf');
    assert.ok(on.filter((b) => b.type === 0).length >= 2, 'bells');
    assert.ok(on.some((b) => b.type === 4 && b.frequency <= 40), 'a rumble filter: a high-pass at 40 Hz or below');
    assert.ok(level(20, 21) < level(50, 70) - 3, 'the rumble cut');
  },
  'voice.json': ({ level, peak }) => {
    assert.ok(peak(2000, 5000) >= 2, `the presence raised (${peak(2000, 5000)} dB)`);
    assert.ok(level(20, 45) <= -6, `the rumble under the voice cut (${level(20, 45)} dB)`);
    assert.ok(level(250, 350) <= -1.5, `the mud lowered (${level(250, 350)} dB)`);
  },
  'bass.json': ({ level, lowest }) => {
    assert.ok(level(50, 150) >= 3, `the bass raised (${level(50, 150)} dB)`);
    assert.ok(lowest(40, 150) >= 0, `and nowhere cut from 40 to 150 Hz (${lowest(40, 150)} dB)`);
  },
};

test('each example preset does what its name says, and its handles stand apart on a phone', async () => {
  const { page } = await s.openStudio({ viewport: { width: 360, height: 740, hasTouch: true, isMobile: true } });
  const files = await studio(page, () => [...document.querySelectorAll('#preset option')].map((o) => o.value).filter(Boolean));
  assert.deepEqual(files.sort(), Object.keys(PRESET_PROMISES).sort());
  for (const file of files) {
    await page.select('#preset', file);
    await page.waitForFunction((f) => document.getElementById('message').textContent === `Loaded ${f} into A.`, {}, file);
    await nextFrame(page);
    const { bands, total, frequencies, handles } = await studio(page, () => ({
      bands: window.kurvixStudio.drawnBands(),
      total: window.kurvixStudio.drawnTotal(),
      frequencies: window.kurvixStudio.drawnFrequencies(),
      handles: Array.from({ length: 10 }, (_, b) => window.kurvixStudio.handle(b)),
    }));
    const within = (lo, hi) => total.filter((_, k) => frequencies[k] >= lo && frequencies[k] <= hi);
    const mean = (values) => values.reduce((a, v) => a + v, 0) / values.length;
    PRESET_PROMISES[file]({
      on: bands.filter((b) => b.on),
      level: (lo, hi) => mean(within(lo, hi)),
      peak: (lo, hi) => Math.max(...within(lo, hi)),
      lowest: (lo, hi) => Math.min(...within(lo, hi)),
    });
    // No two handles overlap (the selected one is drawn 1.2 times larger),
    // and each band that is on is a fingertip's 44 px from every other.
    for (let a = 0; a < 10; a += 1) {
      for (let b = a + 1; b < 10; b += 1) {
        const apart = Math.hypot(handles[a].x - handles[b].x, handles[a].y - handles[b].y);
        assert.ok(apart >= 9 * 2.2 + 4, `${file}: handles ${a} and ${b} ${apart.toFixed(1)} px apart`);
        if (bands[a].on && bands[b].on) assert.ok(apart >= 44, `${file}: bands ${a} and ${b} ${apart.toFixed(1)} px apart`);
      }
    }
  }
});

test('no console errors or unhandled rejections on any studio page', async () => {
  assert.ok(s.pages.length > 0);
  assert.deepEqual(s.pages.flatMap((p) => p.problems), []);
});
