// The studio's sound and its two settings, in headless chromium: the
// built-in signals through the page's worklet, play, pause, bypass and the
// meter; the user's own file by the picker and by a drop, and the one
// message for a file that is not audio; the curve drawn at the audio
// context's rate, compared with the native library at that rate; A and B,
// drawn bold and faint, heard, copied and kept in the settings file; and the
// page's own worklet in an OfflineAudioContext against the native equaliser.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { assertNativeCurve, browserSession, nativeEqualizer, nativeYs, nextFrame } from './studio_session.mjs';

const s = browserSession();
const files = mkdtempSync(join(tmpdir(), 'kurvix-audio-'));
after(() => rmSync(files, { recursive: true, force: true }));

const studio = (page, fn, arg) => page.evaluate(fn, arg);
const audio = (page) => studio(page, () => window.kurvixStudio.audio());
const messageOf = (page) =>
  studio(page, () => {
    const m = document.getElementById('message');
    return { text: m.textContent, error: m.classList.contains('error') };
  });
const waitFor = (page, fn, arg) => page.waitForFunction(fn, { timeout: 10000 }, arg);
const pause = (page, ms) => studio(page, (t) => new Promise((r) => setTimeout(r, t)), ms);

// A WAV file made here: 16-bit mono PCM, a sine at `hz`.
function wavBytes({ seconds = 0.5, sampleRate = 22050, hz = 440 } = {}) {
  const frames = Math.round(seconds * sampleRate);
  const bytes = Buffer.alloc(44 + frames * 2);
  bytes.write('RIFF', 0);
  bytes.writeUInt32LE(36 + frames * 2, 4);
  bytes.write('WAVEfmt ', 8);
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20); // PCM
  bytes.writeUInt16LE(1, 22); // one channel
  bytes.writeUInt32LE(sampleRate, 24);
  bytes.writeUInt32LE(sampleRate * 2, 28);
  bytes.writeUInt16LE(2, 32);
  bytes.writeUInt16LE(16, 34);
  bytes.write('data', 36);
  bytes.writeUInt32LE(frames * 2, 40);
  for (let i = 0; i < frames; i += 1) {
    bytes.writeInt16LE(Math.round(Math.sin((2 * Math.PI * hz * i) / sampleRate) * 12000), 44 + 2 * i);
  }
  return bytes;
}

function fileOf(name, bytes) {
  const path = join(files, name);
  writeFileSync(path, bytes);
  return path;
}

// Drops a file, made in the page from the bytes, on the page's main area.
function drop(page, name, bytes, type = '') {
  return studio(page, ({ name, data, type }) => {
    const file = new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name, { type });
    const transfer = new DataTransfer();
    transfer.items.add(file);
    const target = document.querySelector('main');
    for (const kind of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(kind, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, { name, data: Buffer.from(bytes).toString('base64'), type });
}

test('the built-in signals play through the worklet: play, pause, bypass and the meter', async () => {
  const { page } = await s.openStudio();
  let state = await audio(page);
  assert.equal(state.available, true);
  assert.equal(state.filter, 'equaliser', 'the player runs the library\'s equaliser');
  assert.equal(state.playing, false);
  assert.equal(state.state, 'suspended', 'nothing sounds before Play');

  await page.click('#play');
  await waitFor(page, () => window.kurvixStudio.audio().state === 'running');
  await waitFor(page, () => window.kurvixStudio.audio().meter.some((c) => c.db > -40));
  state = await audio(page);
  assert.equal(state.source.kind, 'loop');
  assert.equal(state.source.seconds, 4);
  assert.equal(await page.$eval('#play', (b) => b.textContent), 'Pause');
  assert.match(await page.$eval('#meter-db', (m) => m.textContent), /^-?\d+\.\d dB$/);

  await page.select('#signal', 'pink');
  await waitFor(page, () => window.kurvixStudio.audio().source.kind === 'pink');
  await pause(page, 200);
  assert.ok((await audio(page)).meter.some((c) => c.db > -40), 'pink noise sounds');

  await page.click('#bypass');
  assert.equal((await audio(page)).bypassed, true);
  assert.match((await messageOf(page)).text, /without the equaliser/);
  await page.click('#bypass');
  assert.equal((await audio(page)).bypassed, false);

  await page.click('#play');
  await waitFor(page, () => window.kurvixStudio.audio().state === 'suspended');
  state = await audio(page);
  assert.equal(state.playing, false);
  assert.equal(await page.$eval('#play', (b) => b.textContent), 'Play');
});

test('the user\'s file by the picker and by a drop; a file that is not audio gives one message and changes nothing', async () => {
  const { page } = await s.openStudio();
  const input = await page.$('#audio-file');
  await input.uploadFile(fileOf('tone.wav', wavBytes()));
  await waitFor(page, () => document.getElementById('message').textContent.startsWith('Loaded tone.wav'));
  assert.deepEqual(await messageOf(page), { text: 'Loaded tone.wav (0.5 s): press Play.', error: false });
  const loaded = (await audio(page)).source;
  assert.deepEqual(loaded, { kind: 'file', name: 'tone.wav', seconds: loaded.seconds });
  assert.ok(Math.abs(loaded.seconds - 0.5) < 0.001, `${loaded.seconds} s`);
  assert.equal(await page.$eval('#signal', (s) => s.selectedOptions[0].textContent), 'tone.wav');
  await page.click('#play');
  await waitFor(page, () => window.kurvixStudio.audio().meter.some((c) => c.db > -30));

  const settingsBefore = await studio(page, () => window.kurvixStudio.settingsJson());
  const refused = [
    ['notes.txt', Buffer.from('hello, this is not a sound\n')],
    ['broken.wav', wavBytes().subarray(0, 30)],
    ['empty.mp3', Buffer.alloc(0)],
  ];
  for (const [name, bytes] of refused) {
    await input.uploadFile(fileOf(name, bytes));
    await waitFor(page, (n) => document.getElementById('message').textContent.startsWith(n), name);
    assert.deepEqual(await messageOf(page), { text: `${name} was not loaded: it is not audio this browser can decode.`, error: true });
    const after = await audio(page);
    assert.deepEqual(after.source, loaded, `${name} changed nothing`);
    assert.equal(after.playing, true, `${name} changed nothing`);
  }
  assert.equal(await studio(page, () => window.kurvixStudio.settingsJson()), settingsBefore);

  // The same by a drop on the page.
  await drop(page, 'dropped.wav', wavBytes({ seconds: 0.25, hz: 880 }), 'audio/wav');
  await waitFor(page, () => window.kurvixStudio.audio().source.name === 'dropped.wav');
  assert.match((await messageOf(page)).text, /^Loaded dropped\.wav \(0\.3 s\): playing\.$/);
  await drop(page, 'dropped.txt', Buffer.from('not audio'));
  await waitFor(page, () => document.getElementById('message').textContent.startsWith('dropped.txt'));
  assert.deepEqual(await messageOf(page), { text: 'dropped.txt was not loaded: it is not audio this browser can decode.', error: true });
  assert.equal((await audio(page)).source.name, 'dropped.wav');
  // A settings file dropped on the page is imported.
  const json = JSON.parse(settingsBefore);
  json.bands[2] = { ...json.bands[2], on: true, gain: -5 };
  await drop(page, 'settings.json', Buffer.from(JSON.stringify(json)), 'application/json');
  await waitFor(page, () => document.getElementById('message').textContent === 'Loaded settings.json: A and B, A active.');
  assert.equal((await studio(page, () => window.kurvixStudio.settings())).bands[2].gain, -5);
});

test('the curve is drawn at the audio context\'s rate, and a new rate draws it anew', async () => {
  const { page } = await s.openStudio();
  // A high shelf near the top, where the rate shows most.
  await page.click('[aria-label="band 9 on"]');
  await page.click('[aria-label="band 9 dB"]', { clickCount: 3 });
  await page.keyboard.type('9');
  await page.keyboard.press('Tab');
  await nextFrame(page);
  const device = await audio(page);
  assert.equal(await studio(page, () => window.kurvixStudio.sampleRate()), device.sampleRate);
  await assertNativeCurve(page, `at the device rate, ${device.sampleRate} Hz`);
  const calls = await studio(page, () => window.kurvixStudio.callsText());

  for (const rate of [48000, 96000, 44100]) {
    await page.select('#rate', String(rate));
    await waitFor(page, (r) => window.kurvixStudio.audio().sampleRate === r && window.kurvixStudio.sampleRate() === r, rate);
    await nextFrame(page);
    assert.equal(await studio(page, () => window.kurvixStudio.callsText()), calls, 'the same settings');
    const drawn = await assertNativeCurve(page, `at ${rate} Hz`);
    if (rate !== 44100) assert.notDeepEqual(drawn, nativeYs(calls, 44100), `${rate} Hz draws another curve than 44100 Hz`);
    assert.match((await messageOf(page)).text, new RegExp(`runs at ${rate} Hz`));
  }

  // The chosen rate is kept across a reload, as the settings are; the
  // device's own, once chosen again, too.
  for (const [choice, expected] of [['96000', 96000], ['', device.sampleRate]]) {
    await page.select('#rate', choice);
    await waitFor(page, (r) => window.kurvixStudio.sampleRate() === r, expected);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.$eval('#rate', (r) => r.value), choice, `the rate "${choice}" after a reload`);
    assert.equal((await audio(page)).sampleRate, expected);
    assert.equal(await studio(page, () => window.kurvixStudio.sampleRate()), expected);
    await assertNativeCurve(page, `at ${expected} Hz after a reload`);
  }
});

test('A and B: one active, drawn bold and heard, the other faint; copy; both in the settings file', async () => {
  const { page } = await s.openStudio();
  const compared = () => studio(page, () => window.kurvixStudio.compared());
  const pressed = () => studio(page, () => ['a', 'b'].map((x) => document.getElementById(`slot-${x}`).getAttribute('aria-pressed')));
  assert.deepEqual(await pressed(), ['true', 'false']);

  // Shape A, then B differently.
  await page.click('[aria-label="band 4 on"]');
  await page.click('[aria-label="band 4 dB"]', { clickCount: 3 });
  await page.keyboard.type('6');
  await page.keyboard.press('Tab');
  await nextFrame(page);
  const aYs = await assertNativeCurve(page, 'A');
  const aCalls = await studio(page, () => window.kurvixStudio.callsText());

  await page.click('#slot-b');
  await nextFrame(page);
  assert.deepEqual(await pressed(), ['false', 'true']);
  assert.equal(await page.$eval('#copy-slot', (b) => b.textContent), 'Copy B to A');
  assert.equal((await studio(page, () => window.kurvixStudio.settings())).bands[4].on, false, 'B is edited now');
  assert.deepEqual(await studio(page, () => window.kurvixStudio.compareYs()), aYs, 'A drawn faint');
  await page.click('[aria-label="band 7 on"]');
  await page.click('[aria-label="band 7 dB"]', { clickCount: 3 });
  await page.keyboard.type('-4');
  await page.keyboard.press('Tab');
  await nextFrame(page);
  const bYs = await assertNativeCurve(page, 'B');
  const bCalls = await studio(page, () => window.kurvixStudio.callsText());
  assert.notDeepEqual(bYs, aYs);
  assert.equal((await audio(page)).heard, bCalls, 'B is heard');
  assert.equal((await compared()).bands[4].gain, 6, 'A kept');

  // Back to A: A bold and heard, B faint.
  await page.click('#slot-a');
  await nextFrame(page);
  assert.deepEqual(await studio(page, () => window.kurvixStudio.drawnYs()), aYs);
  assert.deepEqual(await studio(page, () => window.kurvixStudio.compareYs()), bYs);
  assert.equal((await audio(page)).heard, aCalls, 'A is heard');

  // Both in the settings file, and back from it.
  const json = await studio(page, () => window.kurvixStudio.settingsJson());
  const file = JSON.parse(json);
  assert.equal(file.version, 2);
  assert.equal(file.active, 'A');
  assert.equal(file.bands[4].gain, 6);
  assert.equal(file.bandsB[7].gain, -4);

  // Copy A to B: B equals A; one undo brings B back.
  await page.click('#copy-slot');
  await nextFrame(page);
  let both = await compared();
  assert.deepEqual(both.bandsB, both.bands);
  assert.equal((await messageOf(page)).text, 'Copied A to B.');
  assert.deepEqual(await studio(page, () => window.kurvixStudio.compareYs()), aYs);
  await page.click('#undo');
  await nextFrame(page);
  both = await compared();
  assert.equal(both.bandsB[7].gain, -4);
  assert.equal(both.active, 'A');

  // Reset takes the active setting (and the axes) to the defaults, not the other.
  await page.click('#reset');
  await nextFrame(page);
  both = await compared();
  assert.equal(both.bands[4].on, false);
  assert.equal(both.bandsB[7].gain, -4, 'B kept');
  assert.match((await messageOf(page)).text, /^A reset to the defaults/);

  // Importing the exported file restores both; a file of one setting goes
  // into the active one only.
  const input = await page.$('#import-json');
  await input.uploadFile(fileOf('both.json', json));
  await waitFor(page, () => document.getElementById('message').textContent.startsWith('Loaded both.json'));
  assert.equal(await studio(page, () => window.kurvixStudio.settingsJson()), json);
  await page.click('#slot-b');
  const single = { format: 'kurvix-studio', version: 1, axis: file.axis, bands: file.bands.map((b) => ({ ...b, on: false })) };
  single.bands[1] = { ...single.bands[1], on: true, gain: 3 };
  await input.uploadFile(fileOf('one.json', JSON.stringify(single)));
  await waitFor(page, () => document.getElementById('message').textContent === 'Loaded one.json into B.');
  both = await compared();
  assert.equal(both.bandsB[1].gain, 3);
  assert.equal(both.bands[4].gain, 6, 'A untouched');
  const bad = { ...file, bandsB: file.bandsB.slice(1) };
  await input.uploadFile(fileOf('short.json', JSON.stringify(bad)));
  await waitFor(page, () => document.getElementById('message').textContent.startsWith('short.json'));
  assert.match((await messageOf(page)).text, /bandsB must be a list of 10/);
  const badGain = structuredClone(file);
  badGain.bandsB[3].gain = 1000;
  await input.uploadFile(fileOf('loud.json', JSON.stringify(badGain)));
  await waitFor(page, () => document.getElementById('message').textContent.startsWith('loud.json'));
  assert.match((await messageOf(page)).text, /bandsB\[3\]\.gain must lie between/);

  // Kept across a reload, with the active one.
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]');
  const kept = await compared();
  assert.equal(kept.active, 'B');
  assert.equal(kept.bandsB[1].gain, 3);
});

// The page's own worklet, as the player makes it, rendering the page's pink
// noise in an OfflineAudioContext with A's setting, then B's from quantum
// CHANGE_AT on; the native equaliser given the same calls and blocks.
test('the spectrum behind the curve: a sine\'s peak at its frequency, raised after the equaliser by a bell\'s gain', async () => {
  const { page } = await s.openStudio();
  const input = await page.$('#audio-file');
  // A whole number of cycles in the loop, so that it repeats without a seam.
  await input.uploadFile(fileOf('sine.wav', wavBytes({ seconds: 1, sampleRate: 44100, hz: 1000 })));
  await waitFor(page, () => document.getElementById('message').textContent.startsWith('Loaded sine.wav'));
  assert.equal(await page.$eval('#spectrum', (c) => c.value), 'after', 'shown after the equaliser unless chosen');
  await page.click('#play');
  const spectrum = () => studio(page, () => window.kurvixStudio.spectrum());
  // Levels of blocks that hold the sine alone: 4096 frames and more after `frames`.
  const settled = async (mode, frames) => {
    await waitFor(page, ([m, f]) => {
      const s = window.kurvixStudio.spectrum();
      return s !== null && s.mode === m && s.frames >= f + 3 * 4096;
    }, [mode, frames]);
    return spectrum();
  };
  const flat = await settled('after', 0);
  const frequencies = await studio(page, () => window.kurvixStudio.drawnFrequencies());
  const peak = flat.levels.indexOf(Math.max(...flat.levels));
  const nearest = frequencies.reduce((best, f, k) => (Math.abs(Math.log(f / 1000)) < Math.abs(Math.log(frequencies[best] / 1000)) ? k : best), 0);
  assert.ok(Math.abs(peak - nearest) <= 1, `peak at ${frequencies[peak]} Hz`);
  const amplitude = 12000 / 32768;
  assert.ok(Math.abs(flat.levels[peak] - 20 * Math.log10(amplitude)) < 0.5, `the sine reads ${flat.levels[peak]} dBFS`);

  // A bell of +6 dB at the sine raises the spectrum after the equaliser by the curve's gain there.
  await page.click('[aria-label="band 5 on"]');
  for (const [field, value] of [['Hz', '1000'], ['dB', '6']]) {
    await page.click(`[aria-label="band 5 ${field}"]`, { clickCount: 3 });
    await page.keyboard.type(value);
    await page.keyboard.press('Tab');
  }
  await nextFrame(page);
  const calls = await studio(page, () => window.kurvixStudio.callsText());
  await waitFor(page, (c) => window.kurvixStudio.audio().heard === c, calls);
  const boosted = await settled('after', (await spectrum()).frames);
  const gain = (await studio(page, () => window.kurvixStudio.drawnTotal()))[peak];
  assert.ok(gain > 5.5, `the curve at the peak: ${gain} dB`);
  const rise = boosted.levels[peak] - flat.levels[peak];
  assert.ok(Math.abs(rise - gain) <= 0.5, `raised by ${rise} dB where the curve gives ${gain} dB`);

  // Before the equaliser the sine reads as it is.
  const framesBoosted = boosted.frames;
  await page.select('#spectrum', 'before');
  const before = await settled('before', framesBoosted);
  assert.ok(Math.abs(before.levels[peak] - flat.levels[peak]) <= 0.2, `before: ${before.levels[peak]} dBFS`);
  // Off draws none, and the choice is kept across a reload.
  await page.select('#spectrum', 'off');
  await nextFrame(page);
  assert.equal(await spectrum(), null);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.$eval('#spectrum', (c) => c.value), 'off');
});

test('editing A and B as an editor promises: a new edit clears the redo, undo never switches, the choice is kept', async () => {
  const { page } = await s.openStudio();
  const compared = () => studio(page, () => window.kurvixStudio.compared());
  const disabled = () => studio(page, () => ['undo', 'redo'].map((id) => document.getElementById(id).disabled));
  const click = async (selector) => {
    await page.click(selector);
    await nextFrame(page);
  };
  // An edit, undone, then another edit: nothing is left to redo.
  await click('[aria-label="band 5 on"]');
  await click('#undo');
  assert.deepEqual(await disabled(), [true, false]);
  await click('[aria-label="band 6 on"]');
  assert.deepEqual(await disabled(), [false, true]);
  await page.focus('#plot');
  await page.keyboard.down('Control');
  await page.keyboard.press('y');
  await page.keyboard.up('Control');
  assert.equal((await compared()).bands[5].on, false, 'the undone edit does not come back');
  assert.equal((await messageOf(page)).text, 'Nothing to redo.');

  // An edit of B, then A active again: undo and redo take B's edit back and
  // forth, and A stays the one shown, heard and edited.
  await click('#slot-b');
  await click('[aria-label="band 2 on"]');
  await click('#slot-a');
  for (const [button, bOn] of [['#undo', false], ['#redo', true], ['#undo', false]]) {
    await click(button);
    const c = await compared();
    assert.equal(c.active, 'A', `${button}: A stays active`);
    assert.equal(c.bandsB[2].on, bOn, `${button}: B's band 2`);
    assert.equal(c.bands[6].on, true, `${button}: A's own edit stays`);
    assert.equal((await studio(page, () => window.kurvixStudio.settings())).bands[2].on, false, 'the panel shows A');
  }

  // The A/B choice is kept across a reload, as the settings are.
  await click('#slot-b');
  const before = await compared();
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.deepEqual(await compared(), before);
  assert.deepEqual(
    await studio(page, () => ['a', 'b'].map((x) => document.getElementById(`slot-${x}`).getAttribute('aria-pressed'))),
    ['false', 'true']
  );
  await assertNativeCurve(page, 'B drawn bold after the reload');
});

test('the page\'s worklet in an OfflineAudioContext equals the native equaliser to the bit; bypassed, it is the input', async () => {
  const QUANTUM = 128;
  const BLOCKS = 400;
  const CHANGE_AT = 150;
  const { page } = await s.openStudio();
  await page.select('#rate', '48000');
  await waitFor(page, () => window.kurvixStudio.sampleRate() === 48000);
  const type = async (selector, text) => {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
  };
  // A: a low shelf up, a narrow cut, a high-pass and a high shelf.
  await page.click('[aria-label="band 0 on"]');
  await page.select('[aria-label="band 0 type"]', '1');
  await type('[aria-label="band 0 Hz"]', '120');
  await type('[aria-label="band 0 dB"]', '6');
  await page.click('[aria-label="band 5 on"]');
  await type('[aria-label="band 5 dB"]', '-9');
  await type('[aria-label="band 5 Q"]', '6');
  await page.click('[aria-label="band 8 on"]');
  await page.select('[aria-label="band 8 type"]', '4');
  await type('[aria-label="band 8 Hz"]', '40');
  await page.click('[aria-label="band 9 on"]');
  await type('[aria-label="band 9 dB"]', '4.5');
  await nextFrame(page);
  const a = await studio(page, () => window.kurvixStudio.calls());
  // B: A with the cut turned into a boost elsewhere.
  await page.click('#copy-slot');
  await page.click('#slot-b');
  await type('[aria-label="band 5 dB"]', '7');
  await type('[aria-label="band 5 Hz"]', '2500');
  await nextFrame(page);
  const b = await studio(page, () => window.kurvixStudio.calls());
  assert.notDeepEqual(a, b);

  const render = (bypass) =>
    studio(page, async ({ a, b, bypass, blocks, changeAt, quantum }) => {
      const { createEqNode } = await import('/studio/player.js');
      const { pinkNoise } = await import('/studio/signals.js');
      const rate = window.kurvixStudio.sampleRate();
      const frames = blocks * quantum;
      const context = new OfflineAudioContext({ numberOfChannels: 2, length: frames, sampleRate: rate });
      const replies = [];
      let wake = () => {};
      const { node, ready } = await createEqNode(context, {
        calls: a,
        bypass,
        onMessage: (m) => {
          replies.push(m);
          wake();
        },
      });
      const first = await ready;
      const noise = pinkNoise(rate).map((c) => c.slice(0, frames));
      const buffer = context.createBuffer(2, frames, rate);
      noise.forEach((c, i) => buffer.copyToChannel(c, i));
      const source = new AudioBufferSourceNode(context, { buffer });
      source.connect(node).connect(context.destination);
      source.start(0);
      context.suspend((changeAt * quantum) / rate).then(async () => {
        node.port.postMessage({ type: 'settings', calls: b, id: 1 });
        while (!replies.some((m) => m.type === 'applied' && m.id === 1)) await new Promise((r) => (wake = r));
        await context.resume();
      });
      const rendered = await context.startRendering();
      const interleave = (planes) => {
        const x = new Float32Array(frames * 2);
        planes.forEach((p, c) => p.forEach((v, n) => (x[n * 2 + c] = v)));
        return Array.from(new Uint32Array(x.buffer));
      };
      return {
        rate,
        filter: first.filter,
        errors: replies.filter((m) => m.type === 'error'),
        input: interleave(noise),
        output: interleave([0, 1].map((c) => rendered.getChannelData(c))),
      };
    }, { a, b, bypass, blocks: BLOCKS, changeAt: CHANGE_AT, quantum: QUANTUM });

  const heard = await render(false);
  assert.equal(heard.rate, 48000);
  assert.equal(heard.filter, 'equaliser');
  assert.deepEqual(heard.errors, []);
  const line = (call) => call.join(' ');
  const script = (changeAt) => {
    const lines = [...a.map(line), 'update'];
    for (let k = 0; k < BLOCKS; k += 1) {
      if (k === changeAt) lines.push(...b.map(line), 'update');
      lines.push(`process ${QUANTUM}`);
    }
    return lines;
  };
  const input = new Float32Array(Uint32Array.from(heard.input).buffer);
  const native = nativeEqualizer({ sampleRate: 48000, channels: 2, input, script: script(CHANGE_AT) });
  const output = Uint32Array.from(heard.output);
  const differing = native.reduce((n, bits, i) => n + (bits !== output[i] ? 1 : 0), 0);
  assert.equal(differing, 0, `${differing} of ${native.length} samples differ from the native equaliser`);
  // The comparison can fail: the output is neither the input nor what the
  // change one quantum later gives.
  assert.notDeepEqual(native, Uint32Array.from(heard.input));
  const later = nativeEqualizer({ sampleRate: 48000, channels: 2, input, script: script(CHANGE_AT + 1) });
  assert.notDeepEqual(later, output);
  console.log(`studio worklet: ${native.length} samples of pink noise at 48000 Hz, A then B from quantum ${CHANGE_AT}: 0 differ from the native equaliser`);

  // Bypassed from the start, the worklet gives its input, every bit.
  const bypassed = await render(true);
  assert.deepEqual(bypassed.output, bypassed.input);
});

test('without audio worklets the page draws at 44100 Hz, its player greyed out with the reason', async () => {
  const context = await s.session.browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.evaluateOnNewDocument(() => {
    delete window.AudioWorkletNode;
  });
  await page.goto(`${s.session.url}studio/`, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal((await audio(page)).available, false);
  assert.equal(await studio(page, () => window.kurvixStudio.sampleRate()), 44100);
  assert.deepEqual(await messageOf(page), {
    text: 'No sound: this page has no Web Audio worklets here (they need https or localhost). The curve is drawn at 44100 Hz.',
    error: false,
  });
  assert.equal(await page.$eval('#play', (b) => b.disabled), true);
  await page.click('[aria-label="band 3 on"]');
  await nextFrame(page);
  await assertNativeCurve(page, 'the curve without sound');
  assert.deepEqual(problems, []);
  await context.close();
});

test('no console errors or unhandled rejections on any page of these tests', async () => {
  assert.ok(s.pages.length > 0);
  assert.deepEqual(s.pages.flatMap((p) => p.problems), []);
});

