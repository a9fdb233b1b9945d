// Replays the host's fixed call sequence (web/host_sequence.json of a host
// build) through the browser module and compares every value it recorded:
// each call's result, every y, and every band's state, type, frequency, gain
// and Q. Used under node and in the browser.

const decode = (v) => (v === 'nan' ? NaN : v === 'inf' ? Infinity : v === '-inf' ? -Infinity : v);

export function compareSequence(engine, steps) {
  let compared = 0;
  const mismatches = [];
  const check = (step, what, got, want) => {
    compared += 1;
    if (!Object.is(got, want) && mismatches.length < 20) {
      mismatches.push({ step, call: steps[step].call.join(' '), what, got, want });
    }
  };
  steps.forEach((s, step) => {
    const [name, ...args] = s.call.map(decode);
    const result = engine[name](...args);
    check(step, 'result', result ?? 0, s.result);
    const ys = engine.yValues();
    check(step, 'points', ys.length, s.ys.length);
    s.ys.forEach((y, i) => check(step, `y${i}`, ys[i], y));
    s.bands.forEach(([state, type, frequency, gain, q], b) => {
      const got = engine.band(b);
      check(step, `band ${b} state`, got.state, state);
      check(step, `band ${b} type`, got.type, type);
      check(step, `band ${b} frequency`, got.frequency, decode(frequency));
      check(step, `band ${b} gain`, got.gain, decode(gain));
      check(step, `band ${b} q`, got.q, decode(q));
    });
  });
  return { compared, ys: steps.reduce((n, s) => n + s.ys.length, 0), mismatches };
}
