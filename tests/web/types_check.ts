// Compiled with tsc --noEmit: the README's use of the binding type-checks
// against kurvix.d.ts.
import {
  createKurvix,
  MAX_POINTS,
  TYPE_BELL,
  type CreatedGraph,
  type Kurvix,
  type Section,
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

void shape;
void twoRates;
