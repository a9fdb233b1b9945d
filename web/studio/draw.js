// Drawing of one frame: grid and labels, each enabled band's own curve
// (faint, in the band's colour), the total curve from the engine's y values,
// and the band handles. Everything is in device pixels.
import { frequencyTicks, levelTicks } from './axis.js';
import { PASS_CUTOFF_DB, isPass } from './settings.js';

export const BAND_COLOURS = [
  '#e6194b', '#f58231', '#ffe119', '#3cb44b', '#42d4f4',
  '#4363d8', '#911eb4', '#f032e6', '#a9a9a9', '#9a6324',
];
export const HANDLE_RADIUS = 9; // CSS pixels
const SELECTED_SCALE = 1.2; // the selected handle is drawn larger
// How far inside the plot's edge a band beyond it sits, CSS pixels: room
// for its handle and, between the handle and the edge, an arrow.
const BEYOND_INSET = HANDLE_RADIUS * SELECTED_SCALE + 6;

// The labels the last frame drew: { text, left, top, right, bottom }.
let labels = [];
export const lastLabels = () => labels;

// Draws a label unless it would overlap one already drawn or leave the canvas.
function placeLabel(ctx, canvas, text, x, y, gap) {
  const m = ctx.measureText(text);
  const width = m.width;
  const height = m.actualBoundingBoxAscent + m.actualBoundingBoxDescent || 10;
  const left = ctx.textAlign === 'center' ? x - width / 2 : ctx.textAlign === 'right' ? x - width : x;
  const top = ctx.textBaseline === 'middle' ? y - height / 2 : y;
  const box = { text, left, top, right: left + width, bottom: top + height };
  const clash = labels.some(
    (o) => box.left < o.right + gap && o.left < box.right + gap && box.top < o.bottom + gap && o.top < box.bottom + gap
  );
  if (clash || box.left < 0 || box.right > canvas.width) return;
  labels.push(box);
  ctx.fillText(text, x, y);
}

function drawGrid(ctx, canvas, view, dpr) {
  const { rect, axis } = view;
  labels = [];
  ctx.font = `${11 * dpr}px system-ui, sans-serif`;
  ctx.lineWidth = dpr;
  ctx.fillStyle = '#a0aec0';
  ctx.textAlign = 'left';
  ctx.textBaseline = 'middle';
  placeLabel(ctx, canvas, 'dB', 4 * dpr, rect.top - 9 * dpr, 0);
  ctx.textAlign = 'right';
  ctx.textBaseline = 'top';
  placeLabel(ctx, canvas, 'Hz', rect.left + rect.width, rect.top + rect.height + 20 * dpr, 0);

  ctx.textBaseline = 'top';
  ctx.textAlign = 'center';
  // Decades first, so that where labels would collide the decades stay.
  const hzTicks = frequencyTicks(axis.minHz, axis.maxHz);
  for (const t of hzTicks) {
    const x = Math.round(view.hzToPx(t.hz)) + 0.5;
    ctx.strokeStyle = t.major ? '#4a5568' : '#2d3748';
    ctx.beginPath();
    ctx.moveTo(x, rect.top);
    ctx.lineTo(x, rect.top + rect.height);
    ctx.stroke();
  }
  for (const t of [...hzTicks.filter((t) => t.major), ...hzTicks.filter((t) => !t.major)]) {
    if (t.label) placeLabel(ctx, canvas, t.label, Math.round(view.hzToPx(t.hz)) + 0.5, rect.top + rect.height + 4 * dpr, 6 * dpr);
  }
  ctx.textAlign = 'right';
  ctx.textBaseline = 'middle';
  const most = Math.max(2, Math.floor(rect.height / (22 * dpr)));
  for (const t of levelTicks(axis.minDb, axis.maxDb, Math.min(10, most))) {
    const y = Math.round(view.dbToPx(t.db)) + 0.5;
    ctx.strokeStyle = t.db === 0 ? '#718096' : '#2d3748';
    ctx.beginPath();
    ctx.moveTo(rect.left, y);
    ctx.lineTo(rect.left + rect.width, y);
    ctx.stroke();
    placeLabel(ctx, canvas, t.label, rect.left - 6 * dpr, y, 2 * dpr);
  }
}

// The spectrum's own level scale over the plot's height, dBFS: 0 at the top.
const SPECTRUM_BOTTOM_DB = -100;
const SPECTRUM_STEP_DB = 20;
const SPECTRUM_COLOURS = { before: '#718096', after: '#38b2ac' };

// The analyser's levels at the drawn points, filled from the plot's bottom
// on its own dBFS scale (labelled inside the right edge), under the curves.
function drawSpectrum(ctx, canvas, view, dpr, xs, { mode, levels }) {
  const { rect } = view;
  const bottom = rect.top + rect.height;
  const toPx = (db) => rect.top + (Math.max(db, SPECTRUM_BOTTOM_DB) / SPECTRUM_BOTTOM_DB) * rect.height;
  ctx.save();
  ctx.beginPath();
  ctx.rect(rect.left, rect.top, rect.width, rect.height);
  ctx.clip();
  ctx.beginPath();
  ctx.moveTo(xs[0], bottom);
  levels.forEach((db, k) => ctx.lineTo(xs[k], toPx(db)));
  ctx.lineTo(xs[levels.length - 1], bottom);
  ctx.closePath();
  ctx.globalAlpha = 0.28;
  ctx.fillStyle = SPECTRUM_COLOURS[mode];
  ctx.fill();
  ctx.restore();
  ctx.font = `${10 * dpr}px system-ui, sans-serif`;
  ctx.fillStyle = '#a0aec0';
  ctx.textAlign = 'right';
  ctx.textBaseline = 'middle';
  for (let db = -SPECTRUM_STEP_DB; db > SPECTRUM_BOTTOM_DB; db -= SPECTRUM_STEP_DB) {
    placeLabel(ctx, canvas, `${db} dBFS`, rect.left + rect.width - 4 * dpr, toPx(db), 2 * dpr);
  }
}

function strokePath(ctx, xs, values, toPx) {
  ctx.beginPath();
  if (values.length === 1) {
    // a graph of one point: a dot
    ctx.arc(xs[0], toPx(values[0]), ctx.lineWidth, 0, 2 * Math.PI);
    ctx.fillStyle = ctx.strokeStyle;
    ctx.fill();
    return;
  }
  for (let i = 0; i < values.length; i += 1) {
    const y = toPx(values[i]);
    if (i === 0) ctx.moveTo(xs[i], y);
    else ctx.lineTo(xs[i], y);
  }
  ctx.stroke();
}

/**
 * Where a band's handle sits: its frequency, and its gain; a low- or
 * high-pass on its curve at the cut-off, -3.01 dB. A band beyond an axis
 * sits a handle's width inside that edge, clear of the labels outside the
 * plot, and `beyond` says towards which side (-1, 0 or 1 in x and in y).
 */
export function handlePosition(view, band) {
  const gain = isPass(band.type) ? PASS_CUTOFF_DB : band.gain;
  const { rect } = view;
  const inset = BEYOND_INSET * view.dpr;
  const side = (v, lo, hi) => (v < lo ? -1 : v > hi ? 1 : 0);
  const pin = (v, lo, hi) => (v < lo ? lo + inset : v > hi ? hi - inset : v);
  const [x, y] = [view.hzToPx(band.frequency), view.dbToPx(gain)];
  const [right, bottom] = [rect.left + rect.width, rect.top + rect.height];
  return {
    x: pin(x, rect.left, right),
    y: pin(y, rect.top, bottom),
    beyond: { x: side(x, rect.left, right), y: side(y, rect.top, bottom) },
  };
}

// A small arrow from a handle to the edge its band lies beyond.
function drawBeyondArrow(ctx, { x, y, beyond }, dpr) {
  const length = Math.hypot(beyond.x, beyond.y);
  const [ux, uy] = [beyond.x / length, beyond.y / length];
  const tip = { x: x + ux * BEYOND_INSET * dpr, y: y + uy * BEYOND_INSET * dpr };
  const half = 4 * dpr;
  ctx.beginPath();
  ctx.moveTo(tip.x, tip.y);
  ctx.lineTo(tip.x - ux * 5 * dpr - uy * half, tip.y - uy * 5 * dpr + ux * half);
  ctx.lineTo(tip.x - ux * 5 * dpr + uy * half, tip.y - uy * 5 * dpr - ux * half);
  ctx.closePath();
  ctx.fill();
}

// Which curve is which: "A" bold and "B" faint (or the other way round),
// in the plot's top right corner.
function drawCompareLegend(ctx, view, dpr, { active, other }) {
  const { rect } = view;
  const right = rect.left + rect.width - 8 * dpr;
  const y = rect.top + 12 * dpr;
  ctx.font = `${12 * dpr}px system-ui, sans-serif`;
  ctx.textBaseline = 'middle';
  ctx.textAlign = 'right';
  const faint = `${other} (faint)`;
  ctx.fillStyle = '#a0aec0';
  ctx.fillText(faint, right, y);
  const faintWidth = ctx.measureText(faint).width + 18 * dpr;
  ctx.setLineDash([6 * dpr, 4 * dpr]);
  ctx.lineWidth = 1.5 * dpr;
  ctx.strokeStyle = '#cbd5e0';
  ctx.globalAlpha = 0.5;
  ctx.beginPath();
  ctx.moveTo(right - faintWidth - 22 * dpr, y);
  ctx.lineTo(right - faintWidth + 6 * dpr - 8 * dpr, y);
  ctx.stroke();
  ctx.setLineDash([]);
  ctx.globalAlpha = 1;
  const bold = `${active} (heard)`;
  const boldRight = right - faintWidth - 30 * dpr;
  ctx.font = `bold ${12 * dpr}px system-ui, sans-serif`;
  ctx.fillStyle = '#f7fafc';
  ctx.fillText(bold, boldRight, y);
  const boldWidth = ctx.measureText(bold).width + 8 * dpr;
  ctx.lineWidth = 2.5 * dpr;
  ctx.strokeStyle = '#f7fafc';
  ctx.beginPath();
  ctx.moveTo(boldRight - boldWidth - 22 * dpr, y);
  ctx.lineTo(boldRight - boldWidth, y);
  ctx.stroke();
}

/**
 * frame: { view, dpr, frequencies, ys, bandCurves: [{ band, curve }],
 * bands (as the engine holds them), selected, compare: { ys, active, other }
 * (the setting compared with, or none), spectrum: { mode, levels } (dBFS at
 * the points, or none) }.
 */
export function drawFrame(ctx, canvas, frame) {
  const { view, dpr } = frame;
  const { rect } = view;
  ctx.fillStyle = '#1a202c';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  drawGrid(ctx, canvas, view, dpr);

  const xs = Array.from(frame.frequencies, view.hzToPx);
  if (frame.spectrum) drawSpectrum(ctx, canvas, view, dpr, xs, frame.spectrum);
  ctx.save();
  ctx.beginPath();
  ctx.rect(rect.left, rect.top, rect.width, rect.height);
  ctx.clip();
  ctx.lineJoin = 'round';
  ctx.globalAlpha = 0.45;
  ctx.lineWidth = 1.5 * dpr;
  for (const { band, curve } of frame.bandCurves) {
    ctx.strokeStyle = BAND_COLOURS[band];
    strokePath(ctx, xs, curve, view.dbToPx);
  }
  // The setting compared with, faint and dashed, under the active one.
  if (frame.compare) {
    ctx.globalAlpha = 0.5;
    ctx.lineWidth = 1.5 * dpr;
    ctx.setLineDash([6 * dpr, 4 * dpr]);
    ctx.strokeStyle = '#cbd5e0';
    strokePath(ctx, xs, frame.compare.ys, view.coordToPx);
    ctx.setLineDash([]);
  }
  ctx.globalAlpha = 1;
  ctx.lineWidth = 2.5 * dpr;
  ctx.strokeStyle = '#f7fafc';
  strokePath(ctx, xs, frame.ys, view.coordToPx);
  ctx.restore();
  if (frame.compare) drawCompareLegend(ctx, view, dpr, frame.compare);

  // The selected handle last, on top of any it overlaps.
  const order = frame.bands.map((_, b) => b).filter((b) => b !== frame.selected);
  if (frame.selected >= 0) order.push(frame.selected);
  for (const b of order) {
    const band = frame.bands[b];
    const place = handlePosition(view, band);
    const { x, y } = place;
    if (place.beyond.x !== 0 || place.beyond.y !== 0) {
      ctx.fillStyle = BAND_COLOURS[b];
      drawBeyondArrow(ctx, place, dpr);
    }
    ctx.beginPath();
    ctx.arc(x, y, HANDLE_RADIUS * dpr * (b === frame.selected ? SELECTED_SCALE : 1), 0, 2 * Math.PI);
    ctx.lineWidth = 2 * dpr;
    ctx.strokeStyle = BAND_COLOURS[b];
    if (band.on) {
      ctx.fillStyle = BAND_COLOURS[b];
      ctx.fill();
    } else {
      ctx.setLineDash([3 * dpr, 3 * dpr]);
    }
    ctx.stroke();
    ctx.setLineDash([]);
    if (b === frame.selected) {
      ctx.strokeStyle = '#f7fafc';
      ctx.lineWidth = dpr;
      ctx.stroke();
    }
    ctx.fillStyle = band.on ? '#1a202c' : BAND_COLOURS[b];
    ctx.font = `bold ${10 * dpr}px system-ui, sans-serif`;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(String(b), x, y + 0.5 * dpr);
  }
}
