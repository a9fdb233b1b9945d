// The studio: the WebAssembly engine drawn on a canvas, shaped by hand.
// Every change replaces the settings (recorded for undo, kept in the page's
// local storage) and asks for a frame; a frame (at most one per animation
// frame, however many events came) makes the settings' engine calls from a
// fresh graph, reads back the engine's y values, band curves and bands, and
// draws them. So the page always shows exactly the curve that the same calls
// draw in an app.
//
// Two settings, A and B, share the axes: the active one is drawn bold,
// edited and heard, the other faint. The graph that draws them runs at the
// audio context's sample rate, so the curve is the sound.
import { createKurvix } from '../kurvix.js';
import { hzText, makeView } from './axis.js';
import { on } from './dom.js';
import { drawFrame, handlePosition, lastLabels } from './draw.js';
import { createHistory } from './history.js';
import { attachControls } from './interact.js';
import { buildPanel } from './panel.js';
import { attachPlayer, keptRate, startAudio } from './player-panel.js';
import {
  COMPARE_SLOTS, DEFAULT_AXIS, LIMITS, PAGE_NAMES, TYPE_NAMES, axisWarnings, bandWarnings, callsToJava, callsToText, checkAxis,
  checkBand, curveToCsv, engineDefaults, isPass, parseSettings, readBands, runCalls, settingsToCalls, settingsToJson,
} from './settings.js';

const kurvix = await createKurvix();
// The sound first: its context's rate (the one chosen on the last visit, or
// the device's) is the rate every curve is drawn at.
let audio = await startAudio(keptRate());
if (!audio.player && keptRate()) audio = await startAudio(); // the device's rate, if the kept one cannot start
let engine = kurvix.createGraph({ sampleRate: audio.sampleRate });
const canvas = document.getElementById('plot');
const ctx = canvas.getContext('2d');
const message = document.getElementById('message');
const javaBox = document.getElementById('java');
const readout = document.getElementById('readout');
const undoButton = document.getElementById('undo');
const redoButton = document.getElementById('redo');

// Where the settings are kept between visits.
const STORAGE_KEY = 'kurvix-studio-settings';
// The example presets shipped in presets/.
const PRESETS = [
  { file: 'example.json', name: 'Example: shelf, bells, rumble filter' },
  { file: 'voice.json', name: 'Voice: clearer speech' },
  { file: 'bass.json', name: 'Bass: warm low end' },
];

// Margins of the plot inside the canvas, CSS pixels: room for the labels.
const MARGIN = { left: 44, right: 14, top: 18, bottom: 34 };

let defaults = engineDefaults(engine, DEFAULT_AXIS);
const freshBands = () => defaults.map((b) => ({ ...b }));
const freshSettings = () => ({ axis: { ...DEFAULT_AXIS }, bands: freshBands(), bandsB: freshBands(), active: 'A' });
const history = createHistory();
// Both settings: { axis, bands (A), bandsB (B), active ('A' or 'B') }.
let settings = freshSettings();
// The active setting alone, { axis, bands }, as the panel and the controls see it.
const activeBands = (s) => (s.active === 'A' ? s.bands : s.bandsB);
const current = () => ({ axis: settings.axis, bands: activeBands(settings) });
const withActiveBands = (s, bands) => (s.active === 'A' ? { ...s, bands } : { ...s, bandsB: bands });
const otherSlot = (slot) => (slot === 'A' ? 'B' : 'A');
let selected = 3;
let dpr = window.devicePixelRatio || 1;
let view = null;
let drawn = null; // what the last frame drew
let hover = null; // the pointer's last place on the canvas, device pixels
let spectrum = null; // the analyser's last levels at the points: { mode, levels, frames }
let framePending = false;
let framesDrawn = 0;
let lastFrameEnd = 0;
let lastFrameWork = 0;

/** One message at a time: kind is 'info', 'warning' or 'error'. */
function say(text, kind = 'info') {
  if (message.textContent !== text) message.textContent = text;
  message.classList.toggle('error', kind === 'error');
  message.classList.toggle('warning', kind === 'warning');
}
const sayWarnings = (warnings) => say(warnings.length ? `${warnings.join('; ')}: drawn as the library draws it.` : '',
  warnings.length ? 'warning' : 'info');

function layout() {
  const r = canvas.getBoundingClientRect();
  canvas.width = Math.max(1, Math.round(r.width * dpr));
  canvas.height = Math.max(1, Math.round(r.height * dpr));
  const rect = {
    left: MARGIN.left * dpr,
    top: MARGIN.top * dpr,
    width: Math.max(1, canvas.width - (MARGIN.left + MARGIN.right) * dpr),
    height: Math.max(1, canvas.height - (MARGIN.top + MARGIN.bottom) * dpr),
  };
  view = makeView(settings.axis, rect, dpr);
}

// The Java calls; the class's static methods draw at its default rate,
// which the note names when the page draws at another.
function javaText(calls) {
  const java = callsToJava(calls);
  if (engine.sampleRate === kurvix.sampleRate) return java;
  return `// Drawn here at ${engine.sampleRate} Hz; these methods design the bands at ${kurvix.sampleRate} Hz,\n` +
    `// where the curve differs slightly towards the top.\n${java}`;
}

function requestFrame() {
  if (!framePending) {
    framePending = true;
    requestAnimationFrame(frame);
  }
}

// The faint curve's y values, kept while its calls stay the same.
let compareCache = { text: null, ys: null };
function compareYs() {
  const calls = settingsToCalls({ axis: settings.axis, bands: settings.active === 'A' ? settings.bandsB : settings.bands }, defaults);
  const text = callsToText(calls);
  if (compareCache.text !== text) {
    runCalls(engine, calls);
    compareCache = { text, ys: engine.yValues() };
  }
  return compareCache.ys;
}

function frame() {
  const start = performance.now();
  framePending = false;
  const compare = { ys: compareYs(), active: settings.active, other: otherSlot(settings.active) };
  const calls = settingsToCalls(current(), defaults);
  runCalls(engine, calls);
  audio.hear(calls);
  const bands = readBands(engine);
  const ys = engine.yValues();
  drawn = { calls, ys, bands, frequencies: engine.pointFrequencies(), total: engine.totalCurve() };
  const bandCurves = bands.flatMap((band, b) => (band.on ? [{ band: b, curve: engine.bandCurve(b) }] : []));
  // Levels of another grid (the axis changed since they were measured) wait for the next.
  const shown = spectrum && spectrum.levels.length === ys.length ? spectrum : null;
  drawFrame(ctx, canvas, { view, dpr, frequencies: drawn.frequencies, ys, bandCurves, bands, selected, compare, spectrum: shown });
  panel.update(bands, selected, settings.axis);
  showReadout();
  if (!javaBox.hidden) javaBox.value = javaText(calls); // follows the curve once shown
  framesDrawn += 1;
  lastFrameEnd = performance.now();
  lastFrameWork = lastFrameEnd - start;
}

function store() {
  try {
    localStorage.setItem(STORAGE_KEY, settingsToJson(settings));
  } catch {
    // storage may be off or full: the page works without it
  }
}

function showButtons() {
  undoButton.disabled = !history.canUndo();
  redoButton.disabled = !history.canRedo();
}

// Replaces the settings: one undo step, or part of the group's step.
function commit(next, group = null) {
  if (settingsToJson(next) === settingsToJson(settings)) return false;
  history.record(settings, group);
  const axisChanged = JSON.stringify(next.axis) !== JSON.stringify(settings.axis);
  settings = next;
  if (axisChanged) layout();
  store();
  showButtons();
  requestFrame();
  return true;
}

function travel(direction) {
  const next = direction < 0 ? history.undo(settings) : history.redo(settings);
  if (next === null) {
    say(direction < 0 ? 'Nothing to undo.' : 'Nothing to redo.');
    return;
  }
  settings = { ...next, active: settings.active }; // undo changes settings, not which one is shown
  layout();
  store();
  showButtons();
  say(direction < 0 ? 'Undone.' : 'Redone.');
  requestFrame();
}

// The pointer readout: frequency, the curve's level at the nearest point,
// and the band whose handle is under the pointer.
function showReadout() {
  const { rect } = view;
  const outside = (v, from, size) => v < from || v > from + size;
  if (!hover || !drawn || outside(hover.x, rect.left, rect.width) || outside(hover.y, rect.top, rect.height)) {
    readout.textContent = '\u00a0';
    return;
  }
  const hz = view.pxToHz(hover.x);
  let nearest = 0;
  drawn.frequencies.forEach((f, k) => {
    if (Math.abs(Math.log(f / hz)) < Math.abs(Math.log(drawn.frequencies[nearest] / hz))) nearest = k;
  });
  const level = drawn.total[nearest];
  const parts = [hzText(hz), `curve ${level > 0 ? '+' : ''}${level.toFixed(2)} dB`];
  if (hover.band >= 0) {
    const band = drawn.bands[hover.band];
    parts.push(`band ${hover.band} (${TYPE_NAMES[band.type]}${band.on ? '' : ', off'})`);
  }
  readout.textContent = parts.join(' \u00b7 ');
}

const studio = {
  canvas,
  limits: LIMITS,
  get selected() {
    return selected;
  },
  view: () => view,
  dpr: () => dpr,
  bands: () => drawn.bands,
  settings: current,
  select(b) {
    if (b !== selected) {
      selected = b;
      requestFrame();
    }
  },
  /** Changes fields of band b; changes with the same group make one undo step. */
  change(b, fields, group = null) {
    const before = activeBands(settings)[b];
    if (isPass(before.type) && !('type' in fields) && ('q' in fields || 'gain' in fields)) {
      say(`band ${b} is a ${TYPE_NAMES[before.type]}: a Butterworth section, its Q and gain are fixed.`, 'warning');
      requestFrame();
      return;
    }
    try {
      const band = checkBand({ ...before, ...fields }, b, PAGE_NAMES);
      const bands = activeBands(settings).map((old, i) => (i === b ? band : old));
      commit(withActiveBands(settings, bands), group);
      sayWarnings(bandWarnings(band, b, PAGE_NAMES, Object.keys(fields)));
    } catch (error) {
      say(`${error.message}.`, 'error');
    }
    requestFrame();
  },
  setAxis(axis) {
    try {
      const checked = checkAxis(axis, PAGE_NAMES);
      commit({ ...settings, axis: checked });
      sayWarnings(axisWarnings(checked, PAGE_NAMES, engine.sampleRate));
    } catch (error) {
      say(`${error.message}.`, 'error');
      panel.showAxis(settings.axis);
    }
    requestFrame();
  },
  fail(text) {
    say(text, 'error');
    requestFrame();
  },
  refresh: requestFrame,
  hint(text) {
    say(text, 'warning');
  },
  hover(place) {
    hover = place;
    showReadout();
  },
};

const panel = buildPanel(
  document.getElementById('bands'), document.getElementById('axis'), document.getElementById('band-note'), studio
);
attachControls(studio);

function download(name, type, text) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const a = Object.assign(document.createElement('a'), { href: url, download: name });
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// A file of both settings replaces both; a file of one replaces the axes
// and the active setting, so two files can be compared as A and B.
function load(name, text) {
  try {
    const loaded = parseSettings(text);
    if (loaded.bandsB) {
      commit(loaded);
      say(`Loaded ${name}: A and B, ${loaded.active} active.`);
    } else {
      commit({ ...withActiveBands(settings, loaded.bands), axis: loaded.axis });
      say(`Loaded ${name} into ${settings.active}.`);
    }
  } catch (error) {
    say(`${name} was not loaded: ${error.message}.`, 'error');
  }
  requestFrame();
}

on(document.getElementById('export-json'), 'click', () =>
  download('kurvix-settings.json', 'application/json', settingsToJson(settings))
);
on(document.getElementById('export-csv'), 'click', () =>
  download('kurvix-curve.csv', 'text/csv', curveToCsv(drawn.frequencies, drawn.total, drawn.ys))
);
on(document.getElementById('copy-java'), 'click', async () => {
  javaBox.value = javaText(drawn.calls);
  javaBox.hidden = false;
  javaBox.select();
  try {
    await navigator.clipboard.writeText(javaBox.value);
    say('Java calls copied to the clipboard.');
  } catch {
    say('The clipboard is not available: the calls are selected below, copy them from there.');
  }
});
const importInput = document.getElementById('import-json');
on(document.getElementById('import-button'), 'click', () => importInput.click());
on(importInput, 'change', async () => {
  const file = importInput.files[0];
  importInput.value = '';
  if (file) load(file.name, await file.text());
});
const presetSelect = document.getElementById('preset');
for (const { file, name } of PRESETS) {
  presetSelect.append(Object.assign(document.createElement('option'), { value: file, textContent: name }));
}
on(presetSelect, 'change', async () => {
  const file = presetSelect.value;
  presetSelect.value = '';
  if (!file) return;
  try {
    const response = await fetch(new URL(`presets/${file}`, import.meta.url));
    if (!response.ok) throw new Error(`the server answered ${response.status}`);
    load(file, await response.text());
  } catch (error) {
    say(`${file} was not loaded: ${error.message}.`, 'error');
  }
});
// Reset: the axes and the active setting to the defaults; the other stays
// to compare with.
on(document.getElementById('reset'), 'click', () => {
  const next = { ...withActiveBands(settings, freshBands()), axis: { ...DEFAULT_AXIS } };
  if (commit(next)) say(`${settings.active} reset to the defaults: Undo brings the last settings back.`);
});

// A and B: the switch shows and plays one of them; the copy overwrites the
// other with it (one undo step).
const slotButtons = COMPARE_SLOTS.map((slot) => document.getElementById(`slot-${slot.toLowerCase()}`));
const copyButton = document.getElementById('copy-slot');
function showSlots() {
  slotButtons.forEach((button, i) => button.setAttribute('aria-pressed', String(COMPARE_SLOTS[i] === settings.active)));
  copyButton.textContent = `Copy ${settings.active} to ${otherSlot(settings.active)}`;
}
function activate(slot) {
  if (slot === settings.active) return;
  settings = { ...settings, active: slot };
  store();
  showSlots();
  say(`${slot} is active: drawn bold, heard and edited; ${otherSlot(slot)} is drawn faint.`);
  requestFrame();
}
slotButtons.forEach((button, i) => on(button, 'click', () => activate(COMPARE_SLOTS[i])));
on(copyButton, 'click', () => {
  const from = settings.active;
  const copy = activeBands(settings).map((b) => ({ ...b }));
  const next = from === 'A' ? { ...settings, bandsB: copy } : { ...settings, bands: copy };
  say(commit(next) ? `Copied ${from} to ${otherSlot(from)}.` : `${otherSlot(from)} already equals ${from}.`);
});

on(undoButton, 'click', () => travel(-1));
on(redoButton, 'click', () => travel(1));
// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y; Cmd on a Mac) everywhere but in a
// text field, where they undo the typing.
on(
  document,
  'keydown',
  (e) => {
    const typing = e.target instanceof HTMLInputElement && e.target.type === 'text';
    if (!(e.ctrlKey || e.metaKey) || e.altKey || typing || e.target instanceof HTMLTextAreaElement) return;
    const key = e.key.toLowerCase();
    if (key === 'z' || key === 'y') {
      e.preventDefault();
      travel(key === 'y' || e.shiftKey ? 1 : -1);
    }
  },
  { passive: false }
);

// Touch screens get touch wording.
const touch = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
document.body.classList.toggle('touch', touch);

// Follow the element's size and the screen's pixel density.
new ResizeObserver(() => {
  layout();
  requestFrame();
}).observe(canvas);
function watchDensity() {
  const query = matchMedia(`(resolution: ${dpr}dppx)`);
  const off = on(query, 'change', () => {
    off();
    dpr = window.devicePixelRatio || 1;
    watchDensity();
    layout();
    requestFrame();
  });
}
watchDensity();

// The settings of the last visit, if any.
try {
  const kept = localStorage.getItem(STORAGE_KEY);
  if (kept !== null) {
    const loaded = parseSettings(kept);
    settings = loaded.bandsB ? loaded : { ...loaded, bandsB: loaded.bands.map((b) => ({ ...b })), active: 'A' };
  }
} catch (error) {
  say(`The settings kept from the last visit were not loaded: ${error.message}.`, 'warning');
}
showButtons();
showSlots();
layout();
frame();

// The player: built-in signals, the user's files, play, bypass, the meter
// and the audio rate. A new rate makes a new context and a new graph.
attachPlayer({
  audio: () => audio,
  async changeAudio(next) {
    audio = next;
    engine.dispose();
    engine = kurvix.createGraph({ sampleRate: audio.sampleRate });
    defaults = engineDefaults(engine, DEFAULT_AXIS);
    compareCache = { text: null, ys: null };
    spectrum = null;
    requestFrame();
  },
  say,
  loadSettings: load,
  showSpectrum(levels) {
    spectrum = levels;
    requestFrame();
  },
});

// For tests and benchmarks: what the page drew and how it got there.
window.kurvixStudio = {
  settings: () => structuredClone(current()),
  // Both settings, A and B, and which is active.
  compared: () => structuredClone(settings),
  // The y values of the faint curve, the setting not active.
  compareYs: () => Array.from(compareYs()),
  // The rate the curves are drawn at, and the audio context's.
  sampleRate: () => engine.sampleRate,
  audio: () => audio.describe(),
  settingsJson: () => settingsToJson(settings),
  drawnYs: () => Array.from(drawn.ys),
  drawnBands: () => structuredClone(drawn.bands),
  drawnFrequencies: () => Array.from(drawn.frequencies),
  drawnTotal: () => Array.from(drawn.total),
  callsText: () => callsToText(drawn.calls),
  calls: () => structuredClone(drawn.calls),
  framesDrawn: () => framesDrawn,
  // When the last frame ended and how long its engine calls and drawing took.
  lastFrame: () => ({ end: lastFrameEnd, work: lastFrameWork }),
  // A band's handle in CSS pixels of the viewport.
  handle(b) {
    const r = canvas.getBoundingClientRect();
    const { x, y } = handlePosition(view, drawn.bands[b]);
    return { x: x / dpr + r.left, y: y / dpr + r.top };
  },
  // The CSS pixel of the viewport where the plot shows a level (dB) at a frequency.
  place(hz, db) {
    const r = canvas.getBoundingClientRect();
    return { x: view.hzToPx(hz) / dpr + r.left, y: view.dbToPx(db) / dpr + r.top };
  },
  // The labels the last frame drew, with their boxes in device pixels.
  labels: () => structuredClone(lastLabels()),
  // The plot's rectangle inside the canvas, device pixels.
  plotRect: () => ({ ...view.rect }),
  // The spectrum last shown: { mode, levels (dBFS at the drawn points), frames }, or null.
  spectrum: () => spectrum && { mode: spectrum.mode, levels: Array.from(spectrum.levels), frames: spectrum.frames },
};
document.body.dataset.ready = 'true';
