// The plot's axes: a log-frequency axis and a linear dB axis over the plot
// rectangle, each map beside its inverse, and the ticks of the grid. Only
// what the page draws and reads from the pointer is computed here; the
// curve's values come from the engine.

export function makeView(axis, rect, dpr = 1) {
  const logSpan = Math.log(axis.maxHz / axis.minHz);
  const dbSpan = axis.maxDb - axis.minDb;
  return {
    axis,
    rect, // { left, top, width, height } in device pixels
    dpr, // device pixels a CSS pixel
    hzToPx: (hz) => rect.left + (Math.log(hz / axis.minHz) / logSpan) * rect.width,
    pxToHz: (px) => axis.minHz * Math.exp(((px - rect.left) / rect.width) * logSpan),
    dbToPx: (db) => rect.top + rect.height - ((db - axis.minDb) / dbSpan) * rect.height,
    pxToDb: (py) => axis.minDb + ((rect.top + rect.height - py) / rect.height) * dbSpan,
    // An engine y coordinate (0 at minDb, span at maxDb) on the canvas.
    coordToPx: (y) => rect.top + rect.height - (y / axis.span) * rect.height,
  };
}

/**
 * Decades with labels, and the 2..9 multiples between them, inside the
 * range (either way round).
 */
export function frequencyTicks(fromHz, toHz) {
  const [minHz, maxHz] = [Math.min(fromHz, toHz), Math.max(fromHz, toHz)];
  const ticks = [];
  for (let decade = 10 ** Math.floor(Math.log10(minHz)); decade <= maxHz; decade *= 10) {
    for (let m = 1; m < 10; m += 1) {
      const hz = decade * m;
      if (hz >= minHz && hz <= maxHz) {
        ticks.push({ hz, label: m === 1 || m === 2 || m === 5 ? formatHz(hz) : null, major: m === 1 });
      }
    }
  }
  return ticks;
}

// Grid steps in dB: 1, 2, 3, 5 and 6 times a power of ten.
const STEP_DIGITS = [1, 2, 3, 5, 6];

/**
 * dB grid lines at the smallest step of 1, 2, 3, 5 or 6 times a power of
 * ten that gives at most `most` lines over the range (either way round).
 */
export function levelTicks(fromDb, toDb, most = 10) {
  const [minDb, maxDb] = [Math.min(fromDb, toDb), Math.max(fromDb, toDb)];
  const range = maxDb - minDb;
  let step = 0;
  for (let e = Math.floor(Math.log10(range / Math.max(1, most))) - 1; step === 0; e += 1) {
    step = STEP_DIGITS.map((d) => d * 10 ** e).find((s) => range / s <= most) ?? 0;
  }
  const ticks = [];
  const digits = Math.max(0, -Math.floor(Math.log10(step)) + 1);
  for (let i = Math.ceil(minDb / step); i * step <= maxDb + step * 1e-9; i += 1) {
    const db = i * step;
    ticks.push({ db, label: `${db > 0 ? '+' : ''}${Number(db.toFixed(digits))}` });
  }
  return ticks;
}

export function formatHz(hz) {
  return hz >= 1000 ? `${Number((hz / 1000).toPrecision(3))}k` : `${Number(hz.toPrecision(3))}`;
}

/** A frequency with its unit, to three digits: "1 kHz", "250 Hz". */
export function hzText(hz) {
  const shown = Number(hz.toPrecision(3));
  return shown >= 1000 ? `${Number((shown / 1000).toPrecision(3))} kHz` : `${shown} Hz`;
}
