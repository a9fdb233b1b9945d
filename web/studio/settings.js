// The studio's settings (axis and ten bands), their JSON form and its
// validation, and the engine calls that produce the curve of a setting: the
// page draws by making exactly these calls, and "copy as Java" prints them,
// so an app that makes them draws the same curve to the bit.

export const USER_BANDS = 10;
export const TYPE_NAMES = ['bell', 'low shelf', 'high shelf', 'low-pass', 'high-pass'];
export const FORMAT = 'kurvix-studio';

// The limits the page accepts for a band: within those the library's setters
// take (kurvix_graph.h; the frequency up to 0.4999 times the studio's 44100
// Hz), so every value the page accepts is drawn and played (a shelf holds
// its Q within its own limits).
export const LIMITS = {
  frequency: [1, 22045.59],
  gain: [-50, 50],
  q: [0.01, 100],
};
// The axes: what the library's initialisation accepts, and the rule that
// every level from -HELD_DB to +HELD_DB (each band's curve lies at -100 dB or
// above) has a 16-bit y, so that no part of a curve wraps into the plot.
export const AXIS_LIMITS = { points: [1, 1000], span: 16383.5, hz: [1, 2147483647], widestDb: 2000, heldDb: 100 };

// The low- and high-pass bands are Butterworth sections: their Q and gain
// are fixed, and at the cut-off they lie at -3.01 dB.
export const isPass = (type) => type === 3 || type === 4;
// The shelves' Q: the library designs and stores it within these limits.
export const isShelf = (type) => type === 1 || type === 2;
export const SHELF_Q = [Math.SQRT1_2, Math.SQRT2];
export const PASS_CUTOFF_DB = 10 * Math.log10(0.5);

// Names of the fields in messages: in a settings file, and on the page.
export const FILE_NAMES = {
  axis: (field) => `axis.${field}`,
  band: (b, field) => `bands[${b}].${field}`,
};
const UNITS = { frequency: 'Hz', gain: 'dB', q: 'Q', type: 'type', on: 'on' };
export const PAGE_NAMES = {
  axis: (field) =>
    ({ minDb: 'dB from', maxDb: 'dB to', minHz: 'Hz from', maxHz: 'Hz to', points: 'points', span: 'span' })[field],
  band: (b, field) => `band ${b} ${UNITS[field]}`,
};

export const DEFAULT_AXIS = { minDb: -18, maxDb: 18, minHz: 20, maxHz: 20000, points: 1000, span: 1000 };

/**
 * The bands as the engine holds them after an initialisation, read from the
 * engine itself, so that a band left at its defaults needs no call.
 */
export function engineDefaults(engine, axis) {
  engine.GraphInitEx(axis.minDb, axis.maxDb, axis.minHz, axis.maxHz, axis.points, axis.span);
  return readBands(engine);
}

/** The user bands as the engine holds them, in the settings' form. */
export function readBands(engine) {
  return Array.from({ length: USER_BANDS }, (_, b) => {
    const { type, state, frequency, gain, q } = engine.band(b);
    return { type, on: state !== 0, frequency, gain, q };
  });
}

/**
 * The calls that draw the setting from a fresh graph, as [method, ...args].
 * A band that is on always gets its frequency: until it is set, the engine
 * draws a band's anchor at its default place on the axis, which is not that
 * of the default frequency on every axis.
 */
export function settingsToCalls({ axis, bands }, defaults) {
  const calls = [['GraphInitEx', axis.minDb, axis.maxDb, axis.minHz, axis.maxHz, axis.points, axis.span]];
  bands.forEach((band, b) => {
    const d = defaults[b];
    // One fixed order: the type first, so that the shelf limits of Q apply
    // to the band's final type.
    if (band.type !== d.type) calls.push(['GraphSetEQType', b, band.type]);
    if (band.on || band.frequency !== d.frequency) calls.push(['GraphSetEQFreq', b, band.frequency]);
    if (band.q !== d.q) calls.push(['GraphSetEQQ', b, band.q]);
    if (band.gain !== d.gain) calls.push(['GraphSetEQGain', b, band.gain]);
    if (band.on !== d.on) calls.push(['GraphSetEQState', b, band.on ? 1 : 0]);
  });
  return calls;
}

export function runCalls(engine, calls) {
  for (const [method, ...args] of calls) {
    engine[method](...args);
  }
}

// Java literals that parse to exactly the values the page passes. A float
// argument is printed with the fewest digits that still lie clearly inside
// its value's rounding interval, so that rounding the literal to a float in
// one step (Java) or through a double (JavaScript) gives the same float.
const javaDouble = (x) => (/^-?\d+$/.test(String(x)) ? `${x}.0` : String(x));
const floatBits = new Float32Array(1);
const floatWord = new Uint32Array(floatBits.buffer);
function javaFloat(x) {
  const f = Math.fround(x);
  if (f === 0 || !Number.isFinite(f)) {
    return `${javaDouble(f)}f`;
  }
  floatBits[0] = f;
  const word = floatWord[0];
  const neighbours = [word + 1, word - 1].map((w) => {
    floatWord[0] = w;
    return floatBits[0];
  });
  // Half the smaller step to a neighbour, less a margin far above a
  // double's rounding of the literal.
  const reach = Math.min(...neighbours.map((n) => Math.abs(n - f))) / 2 - Math.abs(f) * 2 ** -40;
  for (let digits = 1; digits < 17; digits += 1) {
    const shorter = Number(f.toPrecision(digits));
    if (Math.abs(shorter - f) < reach) {
      return `${javaDouble(shorter)}f`;
    }
  }
  return `${javaDouble(f)}f`;
}
const JAVA_TYPES = ['TYPE_BELL', 'TYPE_LOW_SHELF', 'TYPE_HIGH_SHELF', 'TYPE_LOW_PASS', 'TYPE_HIGH_PASS'];

export function callsToJava(calls) {
  const lines = calls.map(([method, ...a]) => {
    let args;
    if (method === 'GraphInitEx') {
      args = [javaFloat(a[0]), javaFloat(a[1]), a[2], a[3], a[4], javaFloat(a[5])];
    } else if (method === 'GraphSetEQType') {
      args = [a[0], `ZelvaroKurvix.${JAVA_TYPES[a[1]]}`];
    } else if (method === 'GraphSetEQState') {
      args = a;
    } else {
      args = [a[0], javaDouble(a[1])];
    }
    return `ZelvaroKurvix.${method}(${args.join(', ')});`;
  });
  const points = calls[0][5];
  lines.push(`short[] ys = new short[${points}];`, 'ZelvaroKurvix.GraphGetEQYArray(ys);');
  return lines.join('\n');
}

/** One line per call, as the host's replay program reads them. */
export const callsToText = (calls) => calls.map((c) => c.join(' ')).join('\n');

/**
 * The settings file: version 1 holds one setting (axis and bands); version 2
 * adds a second set of bands to compare with, `bandsB` (the first, `bands`,
 * is A's), and which of the two is `active`.
 */
export function settingsToJson({ axis, bands, bandsB, active }) {
  if (bandsB === undefined) {
    return JSON.stringify({ format: FORMAT, version: 1, axis, bands }, null, 2);
  }
  return JSON.stringify({ format: FORMAT, version: 2, axis, active, bands, bandsB }, null, 2);
}

export const COMPARE_SLOTS = ['A', 'B'];

export function curveToCsv(frequencies, total, ys) {
  const rows = ['point,frequency_hz,total_db,y'];
  for (let i = 0; i < ys.length; i += 1) {
    rows.push(`${i},${frequencies[i]},${total[i]},${ys[i]}`);
  }
  return `${rows.join('\n')}\n`;
}

// Validation: each check names the field it refuses.
const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

/**
 * A number typed by a person: decimal digits with an optional sign, point
 * and exponent ("0x10", "1,5" or "Infinity" are not numbers here). Throws an
 * Error that says what is wrong.
 */
export function parseDecimal(text, name) {
  const trimmed = String(text).trim();
  if (trimmed === '') {
    throw new Error(`${name}: the field is empty`);
  }
  if (!DECIMAL.test(trimmed)) {
    throw new Error(`${name}: "${trimmed}" is not a number`);
  }
  const value = Number(trimmed);
  if (!Number.isFinite(value)) {
    throw new Error(`${name}: ${trimmed} is beyond any number`);
  }
  return value;
}

function number(value, name, [lo, hi], integer = false) {
  if (typeof value !== 'number' || !Number.isFinite(value)) {
    throw new Error(`${name} must be a number`);
  }
  if (integer && !Number.isInteger(value)) {
    throw new Error(`${name} must be a whole number (is ${value})`);
  }
  if (value < lo || value > hi) {
    throw new Error(`${name} must lie between ${lo} and ${hi} (is ${value})`);
  }
  return value;
}

/**
 * Checks an axis setting as the library's initialisation does (finite,
 * different dB limits; Hz limits above 0 and different; 1 to 1000 points; a
 * span above 0 and at most 16383.5; inverted ranges flip their axis), and
 * that the 16-bit y holds every level a curve can reach. Throws an Error
 * that says what is wrong.
 */
export function checkAxis(a, names = FILE_NAMES) {
  const n = names.axis;
  if (typeof a !== 'object' || a === null) {
    throw new Error('axis must be an object');
  }
  const { points, span, hz, widestDb, heldDb } = AXIS_LIMITS;
  const level = (field) => Math.fround(number(a[field], n(field), [-Number.MAX_VALUE, Number.MAX_VALUE]));
  const axis = {
    minDb: level('minDb'),
    maxDb: level('maxDb'),
    minHz: number(a.minHz, n('minHz'), hz, true),
    maxHz: number(a.maxHz, n('maxHz'), hz, true),
    points: number(a.points, n('points'), points, true),
    span: Math.fround(number(a.span, n('span'), [0, span])),
  };
  for (const field of ['minDb', 'maxDb']) {
    if (!Number.isFinite(axis[field])) throw new Error(`${n(field)} must be a number within the float range`);
  }
  if (axis.span === 0) {
    throw new Error(`${n('span')} must lie above 0`);
  }
  if (axis.minDb === axis.maxDb) {
    throw new Error(`${n('minDb')} and ${n('maxDb')} must differ`);
  }
  if (axis.minHz === axis.maxHz) {
    throw new Error(`${n('minHz')} and ${n('maxHz')} must differ`);
  }
  const width = Math.abs(axis.maxDb - axis.minDb);
  if (width > widestDb) {
    throw new Error(`${n('minDb')} and ${n('maxDb')} may be at most ${widestDb} dB apart (are ${width})`);
  }
  // The library's y step, and the y of -100 and +100 dB on this axis.
  const step = (axis.maxDb - axis.minDb) * Math.fround(1 / axis.span);
  const ends = [(-heldDb - axis.minDb) / step, (heldDb - axis.minDb) / step];
  if (Math.min(...ends) < -32768 || Math.max(...ends) > 32767) {
    const shown = ends.map((y) => Number(y.toPrecision(6))).join(' to ');
    throw new Error(
      `${n('minDb')}, ${n('maxDb')} and ${n('span')}: the levels from -${heldDb} to +${heldDb} dB need a 16-bit y ` +
        `(here ${shown}): widen the dB range or lower the span`
    );
  }
  return axis;
}

/**
 * Warnings for an axis the library draws but hardly usefully: a small span
 * (the library's x and y coordinates are whole numbers from 0 to span, and a
 * level is truncated to the coordinate at or below it), and frequencies
 * above the audio rate's limit, where no band acts and the curve is flat.
 */
export function axisWarnings(axis, names = PAGE_NAMES, sampleRate = null) {
  const n = names.axis;
  const warnings = [];
  if (axis.span < 100) {
    const levels = Math.floor(axis.span) + 1;
    const step = Number((Math.abs(axis.maxDb - axis.minDb) / axis.span).toPrecision(3));
    warnings.push(
      `${n('span')} ${axis.span} gives the curve only ${levels} y levels from bottom to top, ${step} dB apart ` +
        `(a level is drawn up to ${step} dB low), and its ${axis.points} points only ` +
        `${Math.min(levels, axis.points)} distinct frequencies`
    );
  }
  const topHz = Math.max(axis.minHz, axis.maxHz);
  if (sampleRate !== null && topHz > sampleRate / 2) {
    const field = axis.maxHz >= axis.minHz ? 'maxHz' : 'minHz';
    warnings.push(
      `${n(field)} ${topHz} lies above ${sampleRate / 2} Hz, half the audio rate: no band acts there and the curve is ` +
        'drawn flat'
    );
  }
  return warnings;
}

export function checkBand(band, b, names = FILE_NAMES) {
  const n = (field) => names.band(b, field);
  if (typeof band !== 'object' || band === null) {
    throw new Error(`${FILE_NAMES.band(b, '').slice(0, -1)} must be an object`);
  }
  if (typeof band.on !== 'boolean') {
    throw new Error(`${n('on')} must be true or false`);
  }
  return {
    type: number(band.type, n('type'), [0, TYPE_NAMES.length - 1], true),
    on: band.on,
    frequency: number(band.frequency, n('frequency'), LIMITS.frequency),
    gain: number(band.gain, n('gain'), LIMITS.gain),
    q: number(band.q, n('q'), LIMITS.q),
  };
}

/**
 * Warnings for band values the library takes but holds otherwise: a shelf's
 * Q outside its limits (of the fields named, or of all).
 */
export function bandWarnings(band, b, names = PAGE_NAMES, fields = ['q', 'type']) {
  const n = (field) => names.band(b, field);
  const [lo, hi] = SHELF_Q;
  const asked = fields.includes('q') || fields.includes('type');
  return asked && isShelf(band.type) && (band.q < lo || band.q > hi)
    ? [`${n('q')} ${band.q}: a shelf's Q is held within ${lo.toFixed(3)} to ${hi.toFixed(3)}`]
    : [];
}

/** Parses a settings file; throws an Error that says what is wrong. */
export function parseSettings(text) {
  let data;
  try {
    data = JSON.parse(text);
  } catch (error) {
    throw new Error(`not JSON: ${error.message}`);
  }
  if (typeof data !== 'object' || data === null || data.format !== FORMAT) {
    throw new Error(`not a studio settings file (format must be "${FORMAT}")`);
  }
  if (data.version !== 1 && data.version !== 2) {
    throw new Error(`version ${data.version} is not known (1 and 2 are)`);
  }
  const axis = checkAxis(data.axis);
  const bandList = (field) => {
    const list = data[field];
    if (!Array.isArray(list) || list.length !== USER_BANDS) {
      throw new Error(`${field} must be a list of ${USER_BANDS}`);
    }
    return list.map((band, b) => {
      try {
        return checkBand(band, b);
      } catch (error) {
        throw new Error(error.message.replace(/^bands\[/, `${field}[`));
      }
    });
  };
  const bands = bandList('bands');
  if (data.version === 1) {
    return { axis, bands };
  }
  if (!COMPARE_SLOTS.includes(data.active)) {
    throw new Error('active must be "A" or "B"');
  }
  return { axis, active: data.active, bands, bandsB: bandList('bandsB') };
}
