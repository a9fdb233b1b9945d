// Checks of graphs created with createGraph(), shared by the tests under
// node and in the browser: each returns a list of mismatches (empty when
// every value agrees) and what it compared.

// Every value a graph shows: the y values, each slot's fields, section and
// curve, the total and the grid frequencies.
function readAll(graph) {
  const values = [['points', graph.pointCount()]];
  const add = (what, array) => array.forEach((v, i) => values.push([`${what}[${i}]`, v]));
  add('y', graph.yValues());
  for (let slot = 0; slot < 11; slot += 1) {
    for (const [field, v] of Object.entries(graph.band(slot))) values.push([`band ${slot} ${field}`, v]);
    const section = graph.section(slot); // null until an initialisation has designed it
    if (section === null) values.push([`section ${slot}`, null]);
    else for (const [field, v] of Object.entries(section)) values.push([`section ${slot} ${field}`, v]);
    add(`curve ${slot}`, graph.bandCurve(slot));
  }
  add('total', graph.totalCurve());
  add('hz', graph.pointFrequencies());
  return values;
}

// Each value of got against want, to the bit (Object.is); the first few
// mismatches, labelled.
function compareValues(label, got, want, mismatches) {
  if (got.length !== want.length && mismatches.length < 20) {
    mismatches.push(`${label}: ${got.length} values against ${want.length}`);
  }
  const n = Math.min(got.length, want.length);
  for (let i = 0; i < n && mismatches.length < 20; i += 1) {
    if (got[i][0] !== want[i][0] || !Object.is(got[i][1], want[i][1])) {
      mismatches.push(`${label}: ${got[i][0]} = ${got[i][1]}, want ${want[i][0]} = ${want[i][1]}`);
    }
  }
  return n;
}

// A shaped curve's calls, in the Java methods' form, then a few seeded
// pseudo-random band calls (a small LCG, so node and the browser agree).
export function shapedCalls(seed = 1, randomCalls = 40) {
  const calls = [
    ['GraphInitEx', -18, 18, 20, 20000, 1000, 1000],
    ['GraphSetEQType', 0, 1],
    ['GraphSetEQFreq', 0, 90],
    ['GraphSetEQGain', 0, 4.5],
    ['GraphSetEQState', 0, 1],
    ['GraphSetEQFreq', 3, 640],
    ['GraphSetEQQ', 3, 0.8],
    ['GraphSetEQGain', 3, -7.25],
    ['GraphSetEQState', 3, 1],
    ['GraphSetEQType', 6, 3],
    ['GraphSetEQFreq', 6, 12000],
    ['GraphSetEQState', 6, 1],
    ['GraphSetEQFreq', 8, 16000],
    ['GraphSetEQQ', 8, 2],
    ['GraphSetEQGain', 8, 6],
    ['GraphSetEQState', 8, 1],
    ['GraphSetEQType', 9, 2],
    ['GraphSetEQFreq', 9, 8000],
    ['GraphSetEQGain', 9, -3],
    ['GraphSetEQState', 9, 1],
  ];
  let x = seed >>> 0;
  const next = () => {
    x = (Math.imul(x, 1664525) + 1013904223) >>> 0;
    return x / 2 ** 32;
  };
  const setters = [
    (b) => ['GraphSetEQGain', b, Math.round((next() * 30 - 15) * 4) / 4],
    (b) => ['GraphSetEQFreq', b, Math.round(20 * 1000 ** next())],
    (b) => ['GraphSetEQQ', b, Math.round((0.3 + next() * 6) * 100) / 100],
    (b) => ['GraphSetEQType', b, Math.floor(next() * 5)],
    (b) => ['GraphSetEQState', b, next() < 0.8 ? 1 : 0],
  ];
  for (let i = 0; i < randomCalls; i += 1) {
    const band = Math.floor(next() * 10);
    calls.push(setters[Math.floor(next() * setters.length)](band));
  }
  return calls;
}

const run = (graph, [name, ...args]) => graph[name](...args);

/**
 * A graph created at 44100 Hz takes the same calls as the default graph and
 * must show the same values to the bit after each.
 */
export function createdEqualsDefault(k, calls) {
  const g = k.createGraph({ sampleRate: 44100, capacity: 1000 });
  const mismatches = [];
  let compared = 0;
  try {
    calls.forEach((call, step) => {
      const label = `step ${step} (${call.join(' ')})`;
      const results = [[['result', run(g, call) ?? 0]], [['result', run(k, call) ?? 0]]];
      compared += compareValues(label, results[0], results[1], mismatches);
      compared += compareValues(label, readAll(g), readAll(k), mismatches);
    });
  } finally {
    g.dispose();
  }
  return { compared, mismatches };
}

/**
 * Graphs at different rates and capacities, their calls interleaved: each
 * shows what the same calls give on a graph of its own run alone, the
 * default graph keeps what it showed before, and a disposed graph refuses
 * calls without disturbing the others.
 */
export function graphsAreIndependent(k) {
  const mismatches = [];
  let compared = 0;
  const defaultBefore = readAll(k);
  const kinds = [
    { sampleRate: 44100, capacity: 1000, seed: 7 },
    { sampleRate: 48000, capacity: 300, seed: 8 },
    { sampleRate: 96000, capacity: 50, seed: 9 },
    { sampleRate: 8000, capacity: 1, seed: 10 },
  ];
  const histories = kinds.map(({ capacity, seed }) => {
    const calls = shapedCalls(seed, 60);
    calls[0] = ['GraphInitEx', -24, 12, 30, 16000, capacity, 700];
    return calls;
  });
  const graphs = kinds.map(({ sampleRate, capacity }) => k.createGraph({ sampleRate, capacity }));
  const longest = Math.max(...histories.map((h) => h.length));
  for (let step = 0; step < longest; step += 1) {
    graphs.forEach((g, i) => histories[i][step] && run(g, histories[i][step]));
  }
  graphs.forEach((g, i) => {
    const alone = k.createGraph(kinds[i]);
    histories[i].forEach((call) => run(alone, call));
    compared += compareValues(`graph ${i} against itself alone`, readAll(g), readAll(alone), mismatches);
    alone.dispose();
    if (g.sampleRate !== kinds[i].sampleRate || g.capacity !== kinds[i].capacity) {
      mismatches.push(`graph ${i}: rate ${g.sampleRate}, capacity ${g.capacity}`);
    }
  });
  compared += compareValues('the default graph', readAll(k), defaultBefore, mismatches);

  // A disposed graph refuses every call; disposing again does nothing, and
  // the other graphs keep their values.
  const others = graphs.slice(1).map(readAll);
  graphs[0].dispose();
  graphs[0].dispose();
  for (const name of ['GraphInit', 'GraphSetEQGain', 'GraphGetEQY', 'yValues', 'bandCurve', 'section', 'band']) {
    let refused = false;
    try {
      graphs[0][name](0, 0, 20, 20000);
    } catch (e) {
      refused = e instanceof Error && /disposed/.test(e.message);
    }
    if (!refused) mismatches.push(`a disposed graph's ${name} did not refuse`);
  }
  graphs.slice(1).forEach((g, i) => {
    compared += compareValues(`graph ${i + 1} after another's dispose`, readAll(g), others[i], mismatches);
    g.dispose();
  });
  return { compared, mismatches };
}

/**
 * Creates, draws on and disposes `cycles` graphs and returns the heap's
 * figures before, after the cycles, with one graph left undisposed (the
 * control: the figures see a graph), and after disposing that one.
 */
export function heapAfterCycles(k, cycles) {
  const before = k.heapStatistics();
  for (let i = 0; i < cycles; i += 1) {
    const g = k.createGraph({ sampleRate: i % 2 ? 48000 : 96000, capacity: 1 + (i % 1000) });
    g.GraphInit(-18, 18, 20, 20000 - (i % 7));
    g.GraphSetEQState(i % 10, 1);
    g.GraphSetEQGain(i % 10, 6);
    g.dispose();
  }
  const after = k.heapStatistics();
  const kept = k.createGraph({ sampleRate: 48000, capacity: 1000 });
  const withOne = k.heapStatistics();
  kept.dispose();
  const afterOne = k.heapStatistics();
  return { before, after, withOne, afterOne };
}
