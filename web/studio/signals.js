// The built-in test signals, made here in code from a seeded generator, so
// the same rate gives the same samples on every machine: pink noise, which
// shows every band at once, and a short synthesised loop (kick, bass, chord,
// hi-hat) that sounds like music. Each is a pair of Float32Array channels at
// the rate asked for, made to repeat without a click.

const LOOP_BPM = 120;
const LOOP_BEATS = 8; // two bars of four
const NOISE_SECONDS = 4;
const LOOP_PEAK = 0.5;

/** A small fast generator of uniform numbers in [-1, 1) (mulberry32). */
export function makeRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 31 - 1;
  };
}

// Pink noise: white noise through a sum of one-pole filters whose responses
// together fall by 3 dB an octave from about 10 Hz to beyond 20 kHz (the
// well-known "refined" coefficients for 44.1 kHz, close enough at other
// rates for a test signal).
function pinkChannel(frames, random) {
  const out = new Float32Array(frames);
  let b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  for (let i = 0; i < frames; i += 1) {
    const white = random();
    b0 = 0.99886 * b0 + white * 0.0555179;
    b1 = 0.99332 * b1 + white * 0.0750759;
    b2 = 0.969 * b2 + white * 0.153852;
    b3 = 0.8665 * b3 + white * 0.3104856;
    b4 = 0.55 * b4 + white * 0.5329522;
    b5 = -0.7616 * b5 - white * 0.016898;
    out[i] = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362) * 0.05;
    b6 = white * 0.115926;
  }
  return out;
}

// Fades the first and last few milliseconds of a looped buffer into each
// other, so the seam does not click.
function joinEnds(channel, fadeFrames) {
  const n = channel.length;
  for (let i = 0; i < fadeFrames; i += 1) {
    const w = i / fadeFrames;
    channel[i] = channel[i] * w + channel[n - fadeFrames + i] * (1 - w);
  }
  return channel.subarray(0, n - fadeFrames);
}

/** Four seconds of stereo pink noise (independent channels), about -21 dBFS RMS, peaks near -8 dBFS. */
export function pinkNoise(sampleRate, seed = 1) {
  const frames = Math.round(NOISE_SECONDS * sampleRate);
  const fade = Math.round(0.02 * sampleRate);
  return [1, 2].map((c) => joinEnds(pinkChannel(frames + fade, makeRandom(seed * 7919 + c)), fade).slice());
}

const midiHz = (note) => 440 * 2 ** ((note - 69) / 12);

// Adds a voice into both channels from frame `start`, panned (-1 left, +1 right).
function addVoice(channels, start, samples, pan = 0) {
  const gains = [Math.sqrt((1 - pan) / 2), Math.sqrt((1 + pan) / 2)];
  channels.forEach((channel, c) => {
    const end = Math.min(channel.length, start + samples.length);
    for (let i = start; i < end; i += 1) channel[i] += samples[i - start] * gains[c];
  });
}

// A kick: a sine falling from 150 to 45 Hz with a quick decay.
function kick(sampleRate) {
  const n = Math.round(0.35 * sampleRate);
  const out = new Float32Array(n);
  let phase = 0;
  for (let i = 0; i < n; i += 1) {
    const t = i / sampleRate;
    phase += (2 * Math.PI * (45 + 105 * Math.exp(-t * 30))) / sampleRate;
    out[i] = Math.sin(phase) * Math.exp(-t * 9) * 0.9;
  }
  return out;
}

// A hi-hat: noise with its lows taken out by a first difference, very short.
function hat(sampleRate, random, length) {
  const n = Math.round(length * sampleRate);
  const out = new Float32Array(n);
  let last = 0;
  for (let i = 0; i < n; i += 1) {
    const white = random();
    out[i] = (white - last) * Math.exp(-(i / sampleRate) * 60) * 0.18;
    last = white;
  }
  return out;
}

// A plucked bass note: a few harmonics of a sawtooth, decaying.
function bass(sampleRate, hz, length) {
  const n = Math.round(length * sampleRate);
  const out = new Float32Array(n);
  for (let i = 0; i < n; i += 1) {
    const t = i / sampleRate;
    let s = 0;
    for (let h = 1; h <= 6; h += 1) s += Math.sin(2 * Math.PI * hz * h * t) / h;
    const attack = Math.min(1, t / 0.005);
    out[i] = s * attack * Math.exp(-t * 4) * 0.28;
  }
  return out;
}

// A chord: soft odd harmonics of each note, swelling and fading.
function chord(sampleRate, notes, length) {
  const n = Math.round(length * sampleRate);
  const out = new Float32Array(n);
  for (let i = 0; i < n; i += 1) {
    const t = i / sampleRate;
    const envelope = Math.min(1, t / 0.05) * Math.min(1, (length - t) / 0.2);
    let s = 0;
    for (const note of notes) {
      const hz = midiHz(note);
      s += Math.sin(2 * Math.PI * hz * t) + Math.sin(2 * Math.PI * 3 * hz * t) / 9 + Math.sin(2 * Math.PI * 5 * hz * t) / 25;
    }
    out[i] = s * envelope * 0.06;
  }
  return out;
}

/** Two bars at 120 bpm (four seconds), stereo: kick, bass line, two chords, hi-hats; peaks at -6 dBFS. */
export function synthLoop(sampleRate, seed = 1) {
  const beat = Math.round((60 / LOOP_BPM) * sampleRate);
  const frames = beat * LOOP_BEATS;
  const channels = [new Float32Array(frames), new Float32Array(frames)];
  const random = makeRandom(seed);
  const k = kick(sampleRate);
  const basses = [45, 45, 48, 43, 41, 41, 43, 40]; // A1 C2 G1 F1 E1, one a beat
  for (let b = 0; b < LOOP_BEATS; b += 1) {
    addVoice(channels, b * beat, k);
    addVoice(channels, b * beat, bass(sampleRate, midiHz(basses[b]), 0.45), -0.1);
    for (const half of [0, 1]) {
      const open = half === 1 && b % 2 === 1;
      addVoice(channels, b * beat + half * (beat / 2), hat(sampleRate, random, open ? 0.12 : 0.04), 0.4);
    }
  }
  addVoice(channels, 0, chord(sampleRate, [57, 60, 64, 69], 3.9 * (beat / sampleRate)), -0.3);
  addVoice(channels, 4 * beat, chord(sampleRate, [53, 57, 60, 65], 3.9 * (beat / sampleRate)), 0.3);
  // Every note ends within its beat (the chords within their bar), so the
  // loop repeats cleanly. Peaks at -6 dBFS leave room for a boost.
  let peak = 0;
  for (const channel of channels) for (const v of channel) peak = Math.max(peak, Math.abs(v));
  for (const channel of channels) for (let i = 0; i < frames; i += 1) channel[i] *= LOOP_PEAK / peak;
  return channels;
}

export const TEST_SIGNALS = {
  pink: { name: 'Pink noise', make: pinkNoise },
  loop: { name: 'Synth loop', make: synthLoop },
};
