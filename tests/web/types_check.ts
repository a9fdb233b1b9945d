// Compiled with tsc --noEmit: the README's use of the binding type-checks
// against kurvix.d.ts.
import { createKurvix, MAX_POINTS, TYPE_BELL, type Kurvix } from '../../web/kurvix.js';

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

void shape;
