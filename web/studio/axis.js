// The plot's axes: a log-frequency axis and a linear dB axis over the plot
// rectangle, each map beside its inverse, and the ticks of the grid. Only
// what the page draws and reads from the pointer is computed here; the
// curve's values come from the engine.

export function makeView(axis, rect) {
  const logSpan = Math.log(axis.maxHz / axis.minHz);
  const dbSpan = axis.maxDb - axis.minDb;
  return {
    axis,
    rect, // { left, top, width, height } in device pixels
    hzToPx: (hz) => rect.left + (Math.log(hz / axis.minHz) / logSpan) * rect.width,
    pxToHz: (px) => axis.minHz * Math.exp(((px - rect.left) / rect.width) * logSpan),
    dbToPx: (db) => rect.top + rect.height - ((db - axis.minDb) / dbSpan) * rect.height,
    pxToDb: (py) => axis.minDb + ((rect.top + rect.height - py) / rect.height) * dbSpan,
    // An engine y coordinate (0 at minDb, span at maxDb) on the canvas.
    coordToPx: (y) => rect.top + rect.height - (y / axis.span) * rect.height,
  };
}

/** Decades with labels, and the 2..9 multiples between them, inside the range. */
export function frequencyTicks(minHz, maxHz) {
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

/** About eight dB grid lines at a step of 1, 2, 3, 5, 6, 10, 12, 20... dB. */
export function levelTicks(minDb, maxDb) {
  const steps = [0.5, 1, 2, 3, 5, 6, 10, 12, 20, 30, 50, 100];
  const step = steps.find((s) => (maxDb - minDb) / s <= 10) ?? 100;
  const ticks = [];
  for (let db = Math.ceil(minDb / step) * step; db <= maxDb + 1e-9; db += step) {
    ticks.push({ db, label: `${db > 0 ? '+' : ''}${Number(db.toFixed(1))}` });
  }
  return ticks;
}

export function formatHz(hz) {
  return hz >= 1000 ? `${Number((hz / 1000).toPrecision(3))}k` : `${Number(hz.toPrecision(3))}`;
}
