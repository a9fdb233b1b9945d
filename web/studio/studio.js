// The studio: the WebAssembly engine drawn on a canvas, shaped by hand.
// Every change edits the settings and asks for a frame; a frame (at most one
// per animation frame, however many events came) makes the settings' engine
// calls from a fresh graph, reads back the engine's y values, band curves and
// bands, and draws them. So the page always shows exactly the curve that the
// same calls draw in an app.
import { createKurvix } from '../kurvix.js';
import { makeView } from './axis.js';
import { on } from './dom.js';
import { drawFrame, handlePosition } from './draw.js';
import { attachControls } from './interact.js';
import { buildPanel } from './panel.js';
import {
  DEFAULT_AXIS, LIMITS, callsToJava, callsToText, checkAxis, checkBand, curveToCsv, engineDefaults, parseSettings,
  readBands, runCalls, settingsToCalls, settingsToJson,
} from './settings.js';

const engine = await createKurvix();
const canvas = document.getElementById('plot');
const ctx = canvas.getContext('2d');
const message = document.getElementById('message');
const javaBox = document.getElementById('java');

// Margins of the plot inside the canvas, CSS pixels: room for the labels.
const MARGIN = { left: 44, right: 14, top: 18, bottom: 34 };

const defaults = engineDefaults(engine, DEFAULT_AXIS);
let settings = { axis: { ...DEFAULT_AXIS }, bands: defaults.map((b) => ({ ...b })) };
let selected = 3;
let dpr = window.devicePixelRatio || 1;
let view = null;
let drawn = null; // what the last frame drew
let framePending = false;
let framesDrawn = 0;
let lastFrameEnd = 0;
let lastFrameWork = 0;

function say(text, isError = false) {
  if (message.textContent !== text) message.textContent = text;
  message.classList.toggle('error', isError);
}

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
  view = makeView(settings.axis, rect);
}

function requestFrame() {
  if (!framePending) {
    framePending = true;
    requestAnimationFrame(frame);
  }
}

function frame() {
  const start = performance.now();
  framePending = false;
  const calls = settingsToCalls(settings, defaults);
  runCalls(engine, calls);
  const bands = readBands(engine);
  const ys = engine.yValues();
  drawn = { calls, ys, bands, frequencies: engine.pointFrequencies(), total: engine.totalCurve() };
  const bandCurves = bands.flatMap((band, b) => (band.on ? [{ band: b, curve: engine.bandCurve(b) }] : []));
  drawFrame(ctx, canvas, { view, dpr, frequencies: drawn.frequencies, ys, bandCurves, bands, selected });
  panel.update(bands, selected, settings.axis);
  if (!javaBox.hidden) javaBox.value = callsToJava(calls); // follows the curve once shown
  framesDrawn += 1;
  lastFrameEnd = performance.now();
  lastFrameWork = lastFrameEnd - start;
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
  settings: () => settings,
  select(b) {
    if (b !== selected) {
      selected = b;
      requestFrame();
    }
  },
  change(b, fields) {
    try {
      settings.bands[b] = checkBand({ ...settings.bands[b], ...fields }, b);
      say('');
    } catch (error) {
      say(error.message, true);
    }
    requestFrame();
  },
  setAxis(axis) {
    try {
      settings.axis = checkAxis(axis);
      layout();
      say('');
    } catch (error) {
      say(error.message, true);
    }
    requestFrame();
  },
  fail(text) {
    say(text, true);
    requestFrame();
  },
};

const panel = buildPanel(document.getElementById('bands'), document.getElementById('axis'), studio);
attachControls(studio);

function download(name, type, text) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const a = Object.assign(document.createElement('a'), { href: url, download: name });
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

on(document.getElementById('export-json'), 'click', () =>
  download('kurvix-settings.json', 'application/json', settingsToJson(settings))
);
on(document.getElementById('export-csv'), 'click', () =>
  download('kurvix-curve.csv', 'text/csv', curveToCsv(drawn.frequencies, drawn.total, drawn.ys))
);
on(document.getElementById('copy-java'), 'click', async () => {
  javaBox.value = callsToJava(drawn.calls);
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
on(importInput, 'change', async () => {
  const file = importInput.files[0];
  importInput.value = '';
  if (!file) return;
  try {
    settings = parseSettings(await file.text());
    layout();
    say(`Loaded ${file.name}.`);
  } catch (error) {
    say(`${file.name} was not loaded: ${error.message}`, true);
  }
  requestFrame();
});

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

layout();
frame();

// For tests and benchmarks: what the page drew and how it got there.
window.kurvixStudio = {
  settings: () => structuredClone(settings),
  settingsJson: () => settingsToJson(settings),
  drawnYs: () => Array.from(drawn.ys),
  callsText: () => callsToText(drawn.calls),
  framesDrawn: () => framesDrawn,
  // When the last frame ended and how long its engine calls and drawing took.
  lastFrame: () => ({ end: lastFrameEnd, work: lastFrameWork }),
  // A band's handle in CSS pixels of the viewport.
  handle(b) {
    const r = canvas.getBoundingClientRect();
    const { x, y } = handlePosition(view, drawn.bands[b]);
    return { x: x / dpr + r.left, y: y / dpr + r.top };
  },
};
document.body.dataset.ready = 'true';
