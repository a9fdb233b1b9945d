// A 1 kHz tone at -12 dBFS through the analyser's AudioWorklet node, its
// spectrum drawn every frame on the axis of a graph of 800 points from 20 Hz
// to 20 kHz (one point a pixel), and its peak written beside the button.
import { createKurvix } from 'kurvix';

const WIDTH = 800;
const HEIGHT = 240;
const AXIS = ['GraphInitEx', -96, 0, 20, 20000, WIDTH, 1000]; // dBFS from -96 to 0

const $ = (id) => document.getElementById(id);
const canvas = $('spectrum').getContext('2d');

const context = new AudioContext();
await context.suspend(); // silent until the user presses Play, as browsers want

// A graph on the page for the points' frequencies; the worklet draws on a
// graph of its own with the same axis.
const kurvix = await createKurvix();
const graph = kurvix.createGraph({ sampleRate: context.sampleRate });
graph[AXIS[0]](...AXIS.slice(1));
const hz = graph.pointFrequencies();

// The worklet gets the module's binary from the page: it cannot fetch.
const base = new URL('./node_modules/kurvix/', import.meta.url);
await context.audioWorklet.addModule(new URL('kurvix-spectrum-worklet.js', base));
const wasmBinary = await (await fetch(new URL('kurvix_wasm.wasm', base))).arrayBuffer();
// Two channels, a mono source copied into both: the analyser averages them.
const analyser = new AudioWorkletNode(context, 'kurvix-spectrum', {
  channelCount: 2,
  channelCountMode: 'explicit',
  outputChannelCount: [2],
  processorOptions: { wasmBinary, channels: 2, fftSize: 4096, calls: [AXIS], decay: 40 },
});

const tone = new OscillatorNode(context, { frequency: 1000 });
const level = new GainNode(context, { gain: 10 ** (-12 / 20) });
tone.connect(level).connect(analyser).connect(context.destination);
tone.start();

function paint(levels) {
  canvas.clearRect(0, 0, WIDTH, HEIGHT);
  canvas.beginPath();
  levels.forEach((db, x) => canvas.lineTo(x, (-db / 96) * HEIGHT)); // 0 dBFS at the top
  canvas.stroke();
  let peak = 0;
  levels.forEach((db, i) => (peak = db > levels[peak] ? i : peak));
  $('peak').value = `peak ${levels[peak].toFixed(1)} dBFS at ${Math.round(hz[peak])} Hz`;
}

// One draw a frame: the worklet answers with the levels of its newest block.
let id = 0;
analyser.port.onmessage = ({ data }) => {
  if (data.levels) paint(data.levels);
};
function frame() {
  analyser.port.postMessage({ draw: true, id: ++id });
  requestAnimationFrame(frame);
}

$('play').onclick = async () => {
  await context.resume();
  requestAnimationFrame(frame);
};
$('play').disabled = false;
