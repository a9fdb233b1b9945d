// Drawing of one frame: grid and labels, each enabled band's own curve
// (faint, in the band's colour), the total curve from the engine's y values,
// and the band handles. Everything is in device pixels.
import { frequencyTicks, levelTicks } from './axis.js';

export const BAND_COLOURS = [
  '#e6194b', '#f58231', '#ffe119', '#3cb44b', '#42d4f4',
  '#4363d8', '#911eb4', '#f032e6', '#a9a9a9', '#9a6324',
];
export const HANDLE_RADIUS = 9; // CSS pixels

function drawGrid(ctx, view, dpr) {
  const { rect, axis } = view;
  ctx.font = `${11 * dpr}px system-ui, sans-serif`;
  ctx.lineWidth = dpr;
  ctx.textBaseline = 'top';
  ctx.textAlign = 'center';
  for (const t of frequencyTicks(axis.minHz, axis.maxHz)) {
    const x = Math.round(view.hzToPx(t.hz)) + 0.5;
    ctx.strokeStyle = t.major ? '#4a5568' : '#2d3748';
    ctx.beginPath();
    ctx.moveTo(x, rect.top);
    ctx.lineTo(x, rect.top + rect.height);
    ctx.stroke();
    if (t.label) {
      ctx.fillStyle = '#a0aec0';
      ctx.fillText(t.label, x, rect.top + rect.height + 4 * dpr);
    }
  }
  ctx.textAlign = 'right';
  ctx.textBaseline = 'middle';
  for (const t of levelTicks(axis.minDb, axis.maxDb)) {
    const y = Math.round(view.dbToPx(t.db)) + 0.5;
    ctx.strokeStyle = t.db === 0 ? '#718096' : '#2d3748';
    ctx.beginPath();
    ctx.moveTo(rect.left, y);
    ctx.lineTo(rect.left + rect.width, y);
    ctx.stroke();
    ctx.fillStyle = '#a0aec0';
    ctx.fillText(t.label, rect.left - 6 * dpr, y);
  }
  ctx.textAlign = 'left';
  ctx.fillText('dB', 4 * dpr, rect.top - 8 * dpr);
  ctx.textAlign = 'right';
  ctx.fillText('Hz', rect.left + rect.width, rect.top + rect.height + 22 * dpr);
}

function strokePath(ctx, xs, values, toPx) {
  ctx.beginPath();
  for (let i = 0; i < values.length; i += 1) {
    const y = toPx(values[i]);
    if (i === 0) ctx.moveTo(xs[i], y);
    else ctx.lineTo(xs[i], y);
  }
  ctx.stroke();
}

/** Where a band's handle sits: its frequency, and its gain (0 dB for a pass). */
export function handlePosition(view, band) {
  const gain = band.type >= 3 ? 0 : band.gain;
  const { rect } = view;
  const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);
  return {
    x: clamp(view.hzToPx(band.frequency), rect.left, rect.left + rect.width),
    y: clamp(view.dbToPx(gain), rect.top, rect.top + rect.height),
  };
}

/**
 * frame: { view, dpr, frequencies, ys, bandCurves: [{ band, curve }],
 * bands (as the engine holds them), selected }.
 */
export function drawFrame(ctx, canvas, frame) {
  const { view, dpr } = frame;
  const { rect } = view;
  ctx.fillStyle = '#1a202c';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  drawGrid(ctx, view, dpr);

  const xs = Array.from(frame.frequencies, view.hzToPx);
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
  ctx.globalAlpha = 1;
  ctx.lineWidth = 2.5 * dpr;
  ctx.strokeStyle = '#f7fafc';
  strokePath(ctx, xs, frame.ys, view.coordToPx);
  ctx.restore();

  frame.bands.forEach((band, b) => {
    const { x, y } = handlePosition(view, band);
    ctx.beginPath();
    ctx.arc(x, y, HANDLE_RADIUS * dpr * (b === frame.selected ? 1.2 : 1), 0, 2 * Math.PI);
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
  });
}
