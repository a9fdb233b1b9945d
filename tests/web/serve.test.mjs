// The studio's server (web/serve.mjs, behind scripts/studio.sh): a busy port
// is named and the next one tried; a port that is not one is refused with
// the usage line.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startOnFreePort } from '../../web/serve.mjs';

const serve = fileURLToPath(new URL('../../web/serve.mjs', import.meta.url));
const moduleDir = fileURLToPath(new URL('.', import.meta.url));

// Runs the server until its output matches `until` (or it exits); resolves to what it printed.
function run(args, until) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [serve, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`no answer in time; printed: ${out}`));
    }, 10000);
    const take = (chunk) => {
      out += chunk;
      if (until && until.test(out)) child.kill();
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
    child.on('exit', (code) => {
      clearTimeout(timer);
      resolve({ out, code });
    });
  });
}

test('a busy port is named and the next free one taken', async () => {
  const blocker = createServer();
  await new Promise((r) => blocker.listen(0, '127.0.0.1', r));
  const busy = blocker.address().port;
  try {
    const { out } = await run([String(busy), moduleDir], /studio: http/);
    assert.match(out, new RegExp(`^port ${busy} is busy; trying ${busy + 1}$`, 'm'));
    const served = Number(out.match(/studio: http:\/\/127\.0\.0\.1:(\d+)\/studio\//)?.[1]);
    assert.ok(served > busy, out);
    assert.doesNotMatch(out, /EADDRINUSE|at .*\(node:/, 'no stack trace');
  } finally {
    blocker.close();
  }
});

// Listens on `count` consecutive ports; resolves to the first and the servers.
async function blockRun(count) {
  for (;;) {
    const first = 20000 + Math.floor(Math.random() * 40000);
    const servers = [];
    try {
      for (let port = first; port < first + count; port += 1) {
        const blocker = createServer();
        servers.push(blocker);
        await new Promise((resolve, reject) => {
          blocker.once('error', reject);
          blocker.listen(port, '127.0.0.1', resolve);
        });
      }
      return { first, servers };
    } catch {
      servers.forEach((blocker) => blocker.close());
    }
  }
}

test('when every port tried is busy, the last is not said to be tried and the range named is the one tried', async () => {
  const { first, servers } = await blockRun(20);
  const said = [];
  try {
    await assert.rejects(startOnFreePort([['/', moduleDir]], first, (line) => said.push(line)), {
      message: `no free port from ${first} to ${first + 19}`,
    });
  } finally {
    servers.forEach((blocker) => blocker.close());
  }
  assert.equal(said.length, 20);
  assert.equal(said[0], `port ${first} is busy; trying ${first + 1}`);
  assert.equal(said.at(-1), `port ${first + 19} is busy`);
});

test('a port that is not one is refused with the usage line', async () => {
  for (const port of ['0', '65536', 'abc', '80.5']) {
    const { out, code } = await run([port, moduleDir]);
    assert.equal(code, 2, port);
    assert.match(out, /^usage: node web\/serve\.mjs PORT MODULE_DIR/m, port);
  }
});
