// The player's controls: play and pause, what plays (a built-in signal or
// the user's own file, by the picker or dropped on the page), bypass, the
// output meter and the audio rate. A file the browser cannot decode is
// refused with one message and changes nothing.
import { on } from './dom.js';
import { METER_FLOOR_DB, audioAvailable, createPlayer } from './player.js';
import { SPECTRUM_MODES } from './spectrum.js';

// Rates offered besides the device's own.
const RATES = [44100, 48000, 96000];
// Where the chosen rate and spectrum are kept between visits, as the settings are.
const RATE_KEY = 'kurvix-studio-rate';
const SPECTRUM_KEY = 'kurvix-studio-spectrum';

/** The rate chosen on the last visit, or undefined for the device's own. */
export function keptRate() {
  try {
    const rate = Number(localStorage.getItem(RATE_KEY));
    return RATES.includes(rate) ? rate : undefined;
  } catch {
    return undefined; // storage may be off: the device's rate
  }
}

function keep(key, value) {
  try {
    if (value) localStorage.setItem(key, String(value));
    else localStorage.removeItem(key);
  } catch {
    // storage may be off or full: the page works without it
  }
}

function keptSpectrum() {
  try {
    const mode = localStorage.getItem(SPECTRUM_KEY);
    return SPECTRUM_MODES.includes(mode) ? mode : 'after';
  } catch {
    return 'after';
  }
}
const METER_FALL_DB_PER_SECOND = 24;

/**
 * The sound of the page at `sampleRate` (the device's rate if none):
 * { sampleRate, player (null without sound), hear(calls), describe() }.
 * Without Web Audio in a secure page there is no player and the curves are
 * drawn at 44100 Hz.
 */
// Where the worklet's later words go (attachPlayer sets it).
let workletListener = () => {};

export async function startAudio(sampleRate) {
  let player = null;
  let reason = '';
  if (audioAvailable()) {
    try {
      player = await createPlayer({ sampleRate, onWorkletMessage: (m) => workletListener(m) });
    } catch (error) {
      reason = `the audio could not start (${error.message})`;
    }
  } else {
    reason = 'this page has no Web Audio worklets here (they need https or localhost)';
  }
  let heard = null;
  return {
    sampleRate: player ? Math.round(player.sampleRate) : 44100,
    player,
    reason,
    /** The calls of the setting to hear; sent on to the worklet when they change. */
    hear(calls) {
      const text = calls.map((c) => c.join(' ')).join('\n');
      if (!player || text === heard) return;
      heard = text;
      player.post({ type: 'settings', calls });
      player.spectrum.setAxis(calls[0]); // the analysers draw on the curve's own points
    },
    describe: () => ({
      available: player !== null,
      sampleRate: player ? player.sampleRate : null,
      filter: player ? player.filter : null,
      state: player ? player.context.state : null,
      playing: player ? player.playing : false,
      bypassed: player ? player.bypassed : false,
      heard, // the calls of the setting the worklet was last given, one a line
      source: player ? player.source : null,
      meter: player ? player.meter() : null,
    }),
  };
}

const isSettingsFile = (file) => file.type === 'application/json' || /\.json$/i.test(file.name);

/**
 * hooks: { audio() (the current sound), changeAudio(next) (after a new rate),
 * say(text, kind), loadSettings(name, text), showSpectrum({ mode, levels,
 * frames } or null) }
 */
export function attachPlayer(hooks) {
  const panel = document.getElementById('player');
  const playButton = document.getElementById('play');
  const signal = document.getElementById('signal');
  const fileOption = signal.querySelector('option[value="file"]');
  const openButton = document.getElementById('open-audio');
  const fileInput = document.getElementById('audio-file');
  const bypass = document.getElementById('bypass');
  const rate = document.getElementById('rate');
  const spectrumChoice = document.getElementById('spectrum');
  const bars = [...document.querySelectorAll('#meter .bar span')];
  const meterText = document.getElementById('meter-db');
  const player = () => hooks.audio().player;
  workletListener = (m) => {
    if (m.type === 'error') hooks.say(`Sound: ${m.text}.`, 'error');
  };

  function showState() {
    const p = player();
    panel.classList.toggle('unavailable', !p);
    for (const control of panel.querySelectorAll('button, select, input')) control.disabled = !p;
    if (!p) {
      panel.title = `No sound: ${hooks.audio().reason}.`;
      return;
    }
    playButton.textContent = p.playing ? 'Pause' : 'Play';
    playButton.setAttribute('aria-pressed', String(p.playing));
    bypass.checked = p.bypassed;
    const device = rate.querySelector('option[value=""]');
    if (device && !rate.value) device.textContent = `device, ${Math.round(p.sampleRate)} Hz`;
  }

  for (const r of RATES) rate.append(Object.assign(document.createElement('option'), { value: r, textContent: `${r} Hz` }));
  // The rate the page started at, if it was one chosen on an earlier visit.
  const started = hooks.audio().player ? keptRate() : undefined;
  if (started === Math.round(hooks.audio().sampleRate)) rate.value = String(started);

  // The spectrum: the chosen analyser's levels, asked for once a frame
  // while the sound plays (one question at a time); paused, the last stays.
  spectrumChoice.value = keptSpectrum();
  let asking = false;
  function askSpectrum() {
    const p = player();
    const mode = spectrumChoice.value;
    if (!p || mode === 'off' || asking) return;
    asking = true;
    p.spectrum.levels(mode).then((answer) => {
      asking = false;
      if (answer && answer.levels.length > 0 && spectrumChoice.value === mode && player() === p) {
        hooks.showSpectrum({ mode, ...answer });
      }
    });
  }
  on(spectrumChoice, 'change', () => {
    keep(SPECTRUM_KEY, spectrumChoice.value);
    hooks.showSpectrum(null);
    askSpectrum();
  });

  // The meter: the peak of each channel, falling back slowly.
  let shown = [METER_FLOOR_DB, METER_FLOOR_DB];
  let last = performance.now();
  let meterRunning = false;
  function meter(now) {
    const p = player();
    const seconds = Math.max(0, (now - last) / 1000);
    last = now;
    const levels = p && p.playing ? p.meter() : [{ db: METER_FLOOR_DB, peak: 0 }, { db: METER_FLOOR_DB, peak: 0 }];
    shown = shown.map((s, c) => Math.max(levels[c].db, s - METER_FALL_DB_PER_SECOND * seconds));
    shown.forEach((db, c) => {
      bars[c].style.width = `${(100 * (db - METER_FLOOR_DB)) / -METER_FLOOR_DB}%`;
      bars[c].classList.toggle('clip', levels[c].peak >= 1);
    });
    const top = Math.max(...levels.map((l) => l.db));
    meterText.textContent = top <= METER_FLOOR_DB ? `< ${METER_FLOOR_DB} dB` : `${top.toFixed(1)} dB`;
    if (p && p.playing) {
      askSpectrum();
      requestAnimationFrame(meter);
    } else {
      meterRunning = shown.some((s) => s > METER_FLOOR_DB);
      if (meterRunning) requestAnimationFrame(meter);
    }
  }
  function startMeter() {
    if (meterRunning) return;
    meterRunning = true;
    last = performance.now();
    requestAnimationFrame(meter);
  }

  on(playButton, 'click', async () => {
    const p = player();
    if (!p) return;
    if (p.playing) {
      await p.pause();
    } else {
      if (!p.source) p.useSignal(signal.value === 'file' ? 'loop' : signal.value);
      await p.play();
      startMeter();
    }
    showState();
  });
  on(signal, 'change', () => {
    const p = player();
    if (p && signal.value !== 'file') {
      p.useSignal(signal.value);
      hooks.say(`Playing source: ${p.source.name}.`);
    }
  });
  on(bypass, 'change', () => {
    player()?.setBypass(bypass.checked);
    hooks.say(bypass.checked ? 'Bypass: you hear the signal without the equaliser.' : 'You hear the equaliser.');
  });

  let lastFile = null; // decoded again at a new rate
  async function useFile(file) {
    const p = player();
    if (!p) {
      hooks.say(`${file.name} was not loaded: ${hooks.audio().reason}.`, 'error');
      return;
    }
    let bytes;
    try {
      bytes = await file.arrayBuffer();
      await p.useFile(file.name, bytes);
    } catch {
      hooks.say(`${file.name} was not loaded: it is not audio this browser can decode.`, 'error');
      return;
    }
    lastFile = file;
    fileOption.hidden = false;
    fileOption.textContent = file.name;
    signal.value = 'file';
    hooks.say(`Loaded ${file.name} (${p.source.seconds.toFixed(1)} s): ${p.playing ? 'playing' : 'press Play'}.`);
  }
  on(openButton, 'click', () => fileInput.click());
  on(fileInput, 'change', () => {
    const file = fileInput.files[0];
    fileInput.value = '';
    if (file) useFile(file);
  });

  // Drop an audio file anywhere on the page to play it; a settings file
  // (.json) is imported as the Import button does.
  on(document, 'dragover', (e) => {
    if ([...(e.dataTransfer?.types ?? [])].includes('Files')) {
      e.preventDefault();
      document.body.classList.add('dropping');
    }
  }, { passive: false });
  on(document, 'dragleave', (e) => {
    if (e.relatedTarget === null) document.body.classList.remove('dropping');
  });
  on(document, 'drop', async (e) => {
    const file = e.dataTransfer?.files?.[0];
    document.body.classList.remove('dropping');
    if (!file) return;
    e.preventDefault();
    if (isSettingsFile(file)) {
      hooks.loadSettings(file.name, await file.text());
    } else {
      await useFile(file);
    }
  }, { passive: false });

  on(rate, 'change', async () => {
    const old = hooks.audio();
    const wanted = rate.value ? Number(rate.value) : undefined;
    const wasPlaying = old.player?.playing ?? false;
    const wasBypassed = old.player?.bypassed ?? false;
    await old.player?.close();
    const next = await startAudio(wanted);
    await hooks.changeAudio(next);
    keep(RATE_KEY, next.player ? wanted : undefined);
    if (!next.player) {
      hooks.say(`No sound: ${next.reason}.`, 'error');
      showState();
      return;
    }
    if (signal.value === 'file' && lastFile) {
      await useFile(lastFile);
    } else {
      next.player.useSignal(signal.value);
    }
    next.player.setBypass(wasBypassed);
    if (wasPlaying) {
      await next.player.play();
      startMeter();
    }
    hooks.say(`The audio runs at ${next.sampleRate} Hz, and the curves are drawn at that rate.`);
    showState();
  });

  showState();
  if (!player()) hooks.say(`No sound: ${hooks.audio().reason}. The curve is drawn at 44100 Hz.`, 'warning');
}
