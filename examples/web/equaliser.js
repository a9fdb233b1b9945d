// One bell band of a graph, edited with two sliders: every change redraws
// the curve and hands the graph's new sections to the equaliser that plays
// a loop of noise through them.
import { createKurvix, createEqualizerNode, TYPE_BELL } from 'kurvix';

const BAND = 3;
const WIDTH = 800; // the canvas's width in pixels: one point a pixel
const HEIGHT = 240;
const MIN_HZ = 20;
const MAX_HZ = 20000;

const $ = (id) => document.getElementById(id);
const canvas = $('curve').getContext('2d');

const context = new AudioContext();
await context.suspend(); // silent until the user presses Play, as browsers want
const kurvix = await createKurvix();
const graph = kurvix.createGraph({ sampleRate: context.sampleRate });
graph.GraphInitEx(-18, 18, MIN_HZ, MAX_HZ, WIDTH, HEIGHT);
graph.GraphSetEQType(BAND, TYPE_BELL);
graph.GraphSetEQQ(BAND, 1.5);
graph.GraphSetEQState(BAND, 1);

// The slider's 0..1 across the axis, as the graph spaces its points.
const sliderHz = (t) => Math.round(MIN_HZ * (MAX_HZ / MIN_HZ) ** t);

function applySliders() {
  const hz = sliderHz(Number($('frequency').value));
  const db = Number($('gain').value);
  graph.GraphSetEQFreq(BAND, hz);
  graph.GraphSetEQGain(BAND, db);
  $('frequency-value').textContent = `${hz} Hz`;
  $('gain-value').textContent = `${db} dB`;
}

function draw() {
  canvas.clearRect(0, 0, WIDTH, HEIGHT);
  canvas.beginPath();
  graph.yValues().forEach((y, x) => canvas.lineTo(x, HEIGHT - y)); // y grows upwards
  canvas.stroke();
}

applySliders();
draw();

// A second of noise, looped, through the equaliser to the speakers.
const node = await createEqualizerNode(context, graph);
const noise = new AudioBuffer({ length: context.sampleRate, numberOfChannels: 2, sampleRate: context.sampleRate });
for (let c = 0; c < 2; c++) {
  noise.getChannelData(c).forEach((_, i, x) => (x[i] = 0.2 * Math.random() - 0.1));
}
const source = new AudioBufferSourceNode(context, { buffer: noise, loop: true });
source.connect(node).connect(context.destination);
source.start();

for (const slider of [$('frequency'), $('gain')]) {
  slider.addEventListener('input', () => {
    applySliders();
    draw();
    node.update(graph); // heard from the next render quantum, moving over 10 ms
  });
}

const play = $('play');
play.disabled = false;
play.addEventListener('click', async () => {
  if (context.state === 'running') await context.suspend();
  else await context.resume();
  play.textContent = context.state === 'running' ? 'Pause' : 'Play';
});
