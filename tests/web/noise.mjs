// Interleaved noise in [-0.5, 0.5), the same every run (a 32-bit LCG): the
// input of the equaliser's tests, here and natively.
export function noise(samples, seed) {
  const x = new Float32Array(samples);
  let s = seed >>> 0;
  for (let i = 0; i < samples; i++) {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    x[i] = s / 2 ** 32 - 0.5;
  }
  return x;
}
