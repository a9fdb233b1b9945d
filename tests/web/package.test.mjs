// The npm package as a user gets it: the tarball of scripts/web-package.sh
// installed offline into an empty project, which must hold every file its
// modules import and equal what `cmake --install` installs; the examples of
// examples/web/ run from that project as written (the node one under node,
// the pages in headless chromium through an import map to
// node_modules/kurvix: a curve drawn, sound played, no console error); its
// types resolve; and createEqualizerNode renders in an OfflineAudioContext,
// with an update part way through, what the native equaliser gives for the
// same calls, to the bit.
//
// KURVIX_PACKAGE: the tarball; KURVIX_WEB_INSTALL: <prefix>/share/kurvix/web
// of a `cmake --install` of the WebAssembly build; KURVIX_HOST_BUILD: the
// host build, with tests/web/kurvix_eq_render.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { openPage, startBrowser } from './chromium.mjs';
import { changeScript, firstDifference, nativeRender } from './native_eq.mjs';
import { noise } from './noise.mjs';

const { KURVIX_PACKAGE: tarball, KURVIX_WEB_INSTALL: installed, KURVIX_HOST_BUILD: hostBuild } = process.env;
assert.ok(tarball && installed && hostBuild, 'KURVIX_PACKAGE, KURVIX_WEB_INSTALL and KURVIX_HOST_BUILD are set');
const root = fileURLToPath(new URL('../../', import.meta.url));
const here = fileURLToPath(new URL('.', import.meta.url));
const examples = join(root, 'examples', 'web');

const PACKAGE_FILES = [
  'LICENSE',
  'README.md',
  'kurvix-eq-node.js',
  'kurvix-eq-worklet.js',
  'kurvix-eq.js',
  'kurvix-spectrum-worklet.js',
  'kurvix-spectrum.js',
  'kurvix-worklet-module.js',
  'kurvix.d.ts',
  'kurvix.js',
  'kurvix_wasm.mjs',
  'kurvix_wasm.wasm',
  'package.json',
];
const IMPORT_MAP = '<script type="importmap">{ "imports": { "kurvix": "./node_modules/kurvix/kurvix.js" } }</script>';
const QUANTUM = 128;

const project = mkdtempSync(join(tmpdir(), 'kurvix-project-'));
const packageDir = join(project, 'node_modules', 'kurvix');
let session;

before(async () => {
  writeFileSync(join(project, 'package.json'), '{ "name": "kurvix-page", "private": true }\n');
  cpSync(tarball, join(project, basename(tarball)));
  execFileSync('npm', ['install', `./${basename(tarball)}`, '--offline', '--no-audit', '--no-fund', '--loglevel=error'], { cwd: project });
  cpSync(examples, project, { recursive: true });
  writeFileSync(join(project, 'favicon.ico'), ''); // the site's, so that its request finds one
  writeFileSync(join(project, 'offline.html'), `<!doctype html>\n<meta charset="utf-8">\n<title>offline</title>\n${IMPORT_MAP}\n`);
  session = await startBrowser({ mounts: [['/', project]] });
});
after(async () => {
  await session?.close();
  rmSync(project, { recursive: true, force: true });
});

test('the installed package holds its files, equal to what cmake --install installs', () => {
  assert.deepEqual(readdirSync(packageDir).sort(), PACKAGE_FILES);
  assert.deepEqual(readdirSync(installed).sort(), PACKAGE_FILES);
  for (const file of PACKAGE_FILES) {
    assert.ok(readFileSync(join(packageDir, file)).equals(readFileSync(join(installed, file))), file);
  }
  const version = readFileSync(join(root, 'CMakeLists.txt'), 'utf8').match(/^project\(\w+ VERSION (\d+\.\d+\.\d+)/m)[1];
  const manifest = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8'));
  assert.equal(manifest.name, 'kurvix');
  assert.equal(manifest.version, version);
  assert.ok(tarball.endsWith(`/kurvix-${version}.tgz`), tarball);
  assert.equal(manifest.types, './kurvix.d.ts');
  assert.deepEqual(manifest.exports['.'], { types: './kurvix.d.ts', default: './kurvix.js' });
  assert.equal(manifest.exports['./worklet'], './kurvix-eq-worklet.js');
  assert.equal(manifest.exports['./spectrum-worklet'], './kurvix-spectrum-worklet.js');
});

test('every file a module of the package imports or loads lies in the package', () => {
  const references = [
    /\b(?:import|export)\b[^'"]*?\bfrom\s*['"]([^'"]+)['"]/g, // import ... from, export ... from
    /\bimport\s*['"]([^'"]+)['"]/g, // import 'x'
    /\bimport\(\s*['"]([^'"]+)['"]/g, // import('x')
    /new URL\(\s*['"]([^'"]+)['"]\s*,\s*import\.meta\.url/g, // a file beside the module
  ];
  const found = [];
  for (const file of PACKAGE_FILES.filter((f) => /\.m?js$/.test(f))) {
    const text = readFileSync(join(packageDir, file), 'utf8');
    for (const pattern of references) {
      for (const [, target] of text.matchAll(pattern)) {
        found.push(`${file} -> ${target}`);
        assert.ok(PACKAGE_FILES.includes(target.replace(/^\.\//, '')), `${file} loads ${target}, which the package lacks`);
      }
    }
  }
  for (const wanted of ['kurvix.js -> ./kurvix-eq.js', 'kurvix.js -> ./kurvix-eq-node.js', 'kurvix-eq-node.js -> ./kurvix-eq-worklet.js',
    'kurvix-eq-node.js -> ./kurvix_wasm.wasm', 'kurvix-eq-worklet.js -> ./kurvix-worklet-module.js', 'kurvix-spectrum-worklet.js -> ./kurvix-worklet-module.js',
    'kurvix-worklet-module.js -> ./kurvix_wasm.mjs', 'kurvix.js -> ./kurvix_wasm.mjs']) {
    assert.ok(found.includes(wanted), `the check sees ${wanted}`);
  }
});

test('the package README\'s code is the examples\' code', () => {
  const readme = readFileSync(join(packageDir, 'README.md'), 'utf8');
  const blocks = [...readme.matchAll(/```(\w*)\n([\s\S]*?)```/g)].filter(([, language]) => language !== 'sh');
  assert.ok(blocks.length > 0);
  const sources = readdirSync(examples).map((f) => readFileSync(join(examples, f), 'utf8'));
  for (const [, , body] of blocks) {
    for (const line of body.split('\n').filter((l) => l.trim() !== '' && l.trim() !== '</script>')) {
      assert.ok(sources.some((s) => s.includes(line.trim())), `README line not in examples/web: ${line}`);
    }
  }
});

test('examples/web/curve.mjs runs under node against the installed package', () => {
  const out = execFileSync(process.execPath, ['curve.mjs'], { cwd: project, encoding: 'utf8' });
  assert.equal(out, 'peak y 666 at point 367, 252.4 Hz\n');
});

test('the package\'s types resolve from the installed package', () => {
  cpSync(join(here, 'package_types.ts'), join(project, 'package_types.ts'));
  const tsc = join(here, 'node_modules', 'typescript', 'bin', 'tsc');
  execFileSync(process.execPath, [tsc, '--noEmit', '--strict', '--target', 'es2022', '--module', 'es2022', '--moduleResolution', 'bundler',
    '--lib', 'es2022,dom', '--skipLibCheck', 'false', 'package_types.ts'], { cwd: project, stdio: 'inherit' });
});

// Keeps every AudioWorkletNode the page makes, so the test can listen to it.
function keepWorkletNodes() {
  const Original = window.AudioWorkletNode;
  window.keptNodes = [];
  window.AudioWorkletNode = class extends Original {
    constructor(...args) {
      super(...args);
      window.keptNodes.push(this);
    }
  };
}

// Pixels of the canvas that are not blank.
const inkedPixels = (page) =>
  page.evaluate(() => {
    const c = document.querySelector('canvas');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let inked = 0;
    for (let i = 3; i < data.length; i += 4) inked += data[i] !== 0;
    return inked;
  });

// Clicks Play and listens after the equaliser node: the context runs and
// the node's output is not silence. Resolves to the output's peak.
async function playAndListen(page) {
  await page.click('#play');
  return page.evaluate(async () => {
    const node = window.keptNodes[0];
    const analyser = new AnalyserNode(node.context, { fftSize: 2048 });
    node.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    for (let tries = 0; tries < 250; tries++) {
      await new Promise((r) => setTimeout(r, 20));
      analyser.getFloatTimeDomainData(samples);
      const peak = samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
      if (node.context.state === 'running' && peak > 0) return peak;
    }
    return `state ${node.context.state}, silence`;
  });
}

for (const example of ['quickstart.html', 'equaliser.html']) {
  test(`examples/web/${example} from the installed package draws its curve and plays it`, async () => {
    const { page, problems } = await openPage(session.browser, `${session.url}${example}`, { onNewDocument: keepWorkletNodes });
    await page.waitForFunction(() => window.keptNodes.length === 1 && !document.querySelector('#play').disabled, { timeout: 20000 });
    const inked = await inkedPixels(page);
    assert.ok(inked > 500, `${inked} pixels drawn`);
    const peak = await playAndListen(page);
    assert.equal(typeof peak, 'number', String(peak));
    console.log(`${example}: ${inked} pixels drawn, output peak ${peak.toFixed(3)} after the equaliser`);
    if (example === 'equaliser.html') {
      const before = await page.$eval('canvas', (c) => c.toDataURL());
      await page.$eval('#gain', (slider) => {
        slider.value = '-12';
        slider.dispatchEvent(new Event('input'));
      });
      assert.equal(await page.$eval('#gain-value', (o) => o.textContent), '-12 dB');
      assert.notEqual(await page.$eval('canvas', (c) => c.toDataURL()), before, 'the curve is redrawn');
    }
    assert.deepEqual(problems, []);
  });
}

// A bell, a shelf and a low-pass; then a change of two bands.
const first = [
  ['GraphInitEx', -24, 24, 20, 20000, 1000, 300],
  ['GraphSetEQState', 3, 1], ['GraphSetEQGain', 3, 12], ['GraphSetEQFreq', 3, 1000], ['GraphSetEQQ', 3, 2.5],
  ['GraphSetEQType', 0, 1], ['GraphSetEQGain', 0, -6], ['GraphSetEQState', 0, 1],
  ['GraphSetEQType', 8, 3], ['GraphSetEQFreq', 8, 9000], ['GraphSetEQState', 8, 1],
];
const second = [['GraphSetEQGain', 3, -9], ['GraphSetEQFreq', 3, 440.5], ['GraphSetEQState', 0, 0]];

test('createEqualizerNode from the package renders in an OfflineAudioContext what the native equaliser gives, to the bit', async () => {
  const rate = 48000;
  const channels = 2;
  const blocks = 120;
  const changeAt = 50;
  const input = noise(blocks * QUANTUM * channels, 11);
  const expected = nativeRender(hostBuild, { rate, channels, input, script: changeScript({ first, second, blocks, changeAt, quantum: QUANTUM }) });
  const { page, problems } = await openPage(session.browser, `${session.url}offline.html`);
  const outcome = await page.evaluate(
    async ({ samples, rate, channels, blocks, changeAt, first, second, quantum }) => {
      const { createKurvix, createEqualizerNode } = await import('kurvix');
      const k = await createKurvix();
      const graph = k.createGraph({ sampleRate: rate });
      const apply = (calls) => calls.forEach(([name, ...args]) => graph[name](...args));
      apply(first);
      const frames = blocks * quantum;
      const context = new OfflineAudioContext({ numberOfChannels: channels, length: frames, sampleRate: rate });
      const node = await createEqualizerNode(context, graph, { channels });
      const buffer = new AudioBuffer({ numberOfChannels: channels, length: frames, sampleRate: rate });
      for (let c = 0; c < channels; c++) {
        buffer.getChannelData(c).forEach((_, n, plane) => (plane[n] = samples[n * channels + c]));
      }
      const source = new AudioBufferSourceNode(context, { buffer });
      source.connect(node).connect(context.destination);
      source.start(0);
      let taken = null;
      context.suspend((changeAt * quantum) / rate).then(async () => {
        apply(second);
        taken = await node.update(graph);
        await context.resume();
      });
      const rendered = await context.startRendering();
      const out = new Float32Array(frames * channels);
      for (let c = 0; c < channels; c++) {
        rendered.getChannelData(c).forEach((v, n) => (out[n * channels + c] = v));
      }
      return { bits: Array.from(new Uint32Array(out.buffer)), taken };
    },
    { samples: Array.from(input), rate, channels, blocks, changeAt, first, second, quantum: QUANTUM },
  );
  assert.equal(outcome.taken, true);
  assert.equal(firstDifference(expected, Uint32Array.from(outcome.bits)), null);
  // The comparison can fail: the output is not the input, nor what the
  // change a quantum later gives.
  assert.notEqual(firstDifference(new Uint32Array(input.buffer), expected), null);
  const later = nativeRender(hostBuild, { rate, channels, input, script: changeScript({ first, second, blocks, changeAt: changeAt + 1, quantum: QUANTUM }) });
  assert.notEqual(firstDifference(later, Uint32Array.from(outcome.bits)), null);
  assert.deepEqual(problems, []);
  console.log(`package: ${expected.length} samples through createEqualizerNode (a change at quantum ${changeAt}) equal the native equaliser's`);
});

test('createEqualizerNode refuses what it cannot play, and update says when it is not taken', async () => {
  const { page, problems } = await openPage(session.browser, `${session.url}offline.html`);
  const outcome = await page.evaluate(async (first) => {
    const { createKurvix, createEqualizerNode } = await import('kurvix');
    const k = await createKurvix();
    const context = new OfflineAudioContext({ numberOfChannels: 2, length: 128, sampleRate: 48000 });
    const graph = k.createGraph({ sampleRate: 48000 });
    const refusal = async (what, options) => {
      try {
        await createEqualizerNode(context, what, options);
        return 'made';
      } catch (error) {
        return `${error.name}: ${error.message}`;
      }
    };
    const refused = { uninitialised: await refusal(graph) };
    first.forEach(([name, ...args]) => graph[name](...args));
    const atAnotherRate = k.createGraph({ sampleRate: 44100 });
    atAnotherRate.GraphInitEx(...first[0].slice(1));
    Object.assign(refused, {
      anotherRate: await refusal(atAnotherRate),
      notAGraph: await refusal({ sampleRate: 48000 }),
      noChannels: await refusal(graph, { channels: 0 }),
      nineChannels: await refusal(graph, { channels: 9 }),
      halfChannel: await refusal(graph, { channels: 1.5 }),
    });
    // A graph whose sections its band values do not give: band 3's b0 a step away.
    const altered = { ...graph, section: (slot) => (slot === 3 ? { ...graph.section(3), b0: graph.section(3).b0 + 2 ** -40 } : graph.section(slot)) };
    refused.unmatched = await refusal(altered);
    const node = await createEqualizerNode(context, graph, { channels: 1 });
    return { refused, unmatchedUpdate: await node.update(altered), update: await node.update(graph), channels: node.channelCount };
  }, first);
  assert.deepEqual(outcome.refused, {
    uninitialised: 'RangeError: the graph has not been initialised: it has no sections to play',
    anotherRate: 'RangeError: the graph designs at 44100 Hz, the audio context runs at 48000 Hz',
    notAGraph: 'TypeError: the equaliser node plays a graph of createKurvix()',
    noChannels: 'RangeError: 0 channels lie outside 1..8',
    nineChannels: 'RangeError: 9 channels lie outside 1..8',
    halfChannel: 'TypeError: createEqualizerNode takes an integral number of channels',
    unmatched: 'Error: the equaliser cannot play the graph: its band values do not give the sections it holds (a band of an unknown type keeps an earlier design)',
  });
  assert.equal(outcome.unmatchedUpdate, false);
  assert.equal(outcome.update, true);
  assert.equal(outcome.channels, 1);
  assert.deepEqual(problems, []);
});
