// Compiled with tsc --noEmit: the README's use of the binding type-checks
// against kurvix.d.ts.
import {
  createKurvix,
  MAX_POINTS,
  TYPE_BELL,
  type CreatedGraph,
  type Equalizer,
  type Kurvix,
  type Section,
  type Spectrum,
  SPECTRUM_FLOOR_DB,
} from '../../web/kurvix.js';

async function shape(): Promise<Int16Array> {
  const k: Readonly<Kurvix> = await createKurvix({ wasmBinary: new Uint8Array(0) });
  const accepted: number = k.GraphInitEx(-18, 18, 20, 20000, MAX_POINTS, 1000);
  k.GraphSetEQType(3, TYPE_BELL);
  k.GraphSetEQState(3, 1n);
  k.GraphSetEQGain(3, accepted === 0 ? 6 : 0);
  const ys = new Int16Array(k.pointCount());
  k.GraphGetEQYArray(ys);
  const curve: Float32Array = k.bandCurve(3);
  const hz: Float64Array = k.pointFrequencies();
  return curve.length === hz.length ? ys : k.yValues();
}

function twoRates(k: Readonly<Kurvix>): Section | null {
  const g: Readonly<CreatedGraph> = k.createGraph({ sampleRate: 48000, capacity: 200 });
  g.GraphInitEx(-18, 18, 20, 20000, g.capacity, 1000);
  g.GraphSetEQState(8, 1);
  const s: Section | null = g.section(8);
  const rates: number[] = [k.sampleRate, g.sampleRate];
  g.dispose();
  return rates[0] === 44100 && k.heapStatistics().inUse >= 0 ? s : null;
}

function hear(k: Readonly<Kurvix>, block: Float32Array): boolean {
  const g: Readonly<CreatedGraph> = k.createGraph({ sampleRate: 48000 });
  const eq: Readonly<Equalizer> = k.createEqualizer({ channels: 2, sampleRate: 48000, maxFrames: 128 });
  g.GraphInitEx(-18, 18, 20, 20000, 200, 1000);
  g.GraphSetEQState(3, 1);
  const taken: boolean = eq.update(g);
  eq.process(block);
  eq.reset();
  eq.dispose();
  g.dispose();
  return taken && eq.channels * eq.maxFrames >= block.length;
}

function see(k: Readonly<Kurvix>, block: Float32Array): boolean {
  const g: Readonly<CreatedGraph> = k.createGraph({ sampleRate: 48000 });
  g.GraphInitEx(-60, 6, 20, 20000, 500, 1000);
  const s: Readonly<Spectrum> = k.createSpectrum({ fftSize: 4096, channels: 2, sampleRate: 48000 });
  s.setAverage(4);
  s.setDecay(30);
  s.setHold(Infinity);
  s.push(block);
  const levels: Float32Array = s.draw(g);
  const count: number = s.drawInto(g, new Float32Array(100));
  s.clear();
  s.dispose();
  g.dispose();
  return levels[0] >= SPECTRUM_FLOOR_DB && count === 100 && s.fftSize === 4096;
}

void shape;
void see;
void hear;
void twoRates;
