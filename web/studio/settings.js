// The studio's settings (axis and ten bands), their JSON form and its
// validation, and the engine calls that produce the curve of a setting: the
// page draws by making exactly these calls, and "copy as Java" prints them,
// so an app that makes them draws the same curve to the bit.

export const USER_BANDS = 10;
export const TYPE_NAMES = ['bell', 'low shelf', 'high shelf', 'low-pass', 'high-pass'];
export const FORMAT = 'kurvix-studio';

// The limits the page accepts; within them the engine takes every value.
export const LIMITS = {
  db: [-200, 200],
  hz: [1, 22050],
  points: [2, 1000],
  span: [1, 16383.5],
  frequency: [1, 22050],
  gain: [-60, 60],
  q: [0.01, 100],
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

/** The calls that draw the setting from a fresh graph, as [method, ...args]. */
export function settingsToCalls({ axis, bands }, defaults) {
  const calls = [['GraphInitEx', axis.minDb, axis.maxDb, axis.minHz, axis.maxHz, axis.points, axis.span]];
  bands.forEach((band, b) => {
    const d = defaults[b];
    // One fixed order: the type first, so that the shelf limits of Q apply
    // to the band's final type.
    if (band.type !== d.type) calls.push(['GraphSetEQType', b, band.type]);
    if (band.frequency !== d.frequency) calls.push(['GraphSetEQFreq', b, band.frequency]);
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

export function settingsToJson({ axis, bands }) {
  return JSON.stringify({ format: FORMAT, version: 1, axis, bands }, null, 2);
}

export function curveToCsv(frequencies, total, ys) {
  const rows = ['point,frequency_hz,total_db,y'];
  for (let i = 0; i < ys.length; i += 1) {
    rows.push(`${i},${frequencies[i]},${total[i]},${ys[i]}`);
  }
  return `${rows.join('\n')}\n`;
}

// Validation: each check names the field it refuses.
function number(value, name, [lo, hi], integer = false) {
  if (typeof value !== 'number' || !Number.isFinite(value)) {
    throw new Error(`${name} must be a number`);
  }
  if (integer && !Number.isInteger(value)) {
    throw new Error(`${name} must be a whole number`);
  }
  if (value < lo || value > hi) {
    throw new Error(`${name} must lie between ${lo} and ${hi} (is ${value})`);
  }
  return value;
}

/** Checks an axis setting; throws an Error that says what is wrong. */
export function checkAxis(a) {
  if (typeof a !== 'object' || a === null) {
    throw new Error('axis must be an object');
  }
  const axis = {
    minDb: Math.fround(number(a.minDb, 'axis.minDb', LIMITS.db)),
    maxDb: Math.fround(number(a.maxDb, 'axis.maxDb', LIMITS.db)),
    minHz: number(a.minHz, 'axis.minHz', LIMITS.hz, true),
    maxHz: number(a.maxHz, 'axis.maxHz', LIMITS.hz, true),
    points: number(a.points, 'axis.points', LIMITS.points, true),
    span: Math.fround(number(a.span, 'axis.span', LIMITS.span)),
  };
  if (!(axis.minDb < axis.maxDb)) {
    throw new Error('axis.minDb must be below axis.maxDb');
  }
  if (!(axis.minHz < axis.maxHz)) {
    throw new Error('axis.minHz must be below axis.maxHz');
  }
  return axis;
}

export function checkBand(band, b) {
  const name = `bands[${b}]`;
  if (typeof band !== 'object' || band === null) {
    throw new Error(`${name} must be an object`);
  }
  if (typeof band.on !== 'boolean') {
    throw new Error(`${name}.on must be true or false`);
  }
  return {
    type: number(band.type, `${name}.type`, [0, TYPE_NAMES.length - 1], true),
    on: band.on,
    frequency: number(band.frequency, `${name}.frequency`, LIMITS.frequency),
    gain: number(band.gain, `${name}.gain`, LIMITS.gain),
    q: number(band.q, `${name}.q`, LIMITS.q),
  };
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
  if (data.version !== 1) {
    throw new Error(`version ${data.version} is not known (1 is)`);
  }
  const axis = checkAxis(data.axis);
  if (!Array.isArray(data.bands) || data.bands.length !== USER_BANDS) {
    throw new Error(`bands must be a list of ${USER_BANDS}`);
  }
  return { axis, bands: data.bands.map(checkBand) };
}
