// The studio's server (web/serve.mjs, behind scripts/studio.sh): a busy port
// is named and the next one tried; a port that is not one is refused with
// the usage line.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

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

test('a port that is not one is refused with the usage line', async () => {
  for (const port of ['0', '65536', 'abc', '80.5']) {
    const { out, code } = await run([port, moduleDir]);
    assert.equal(code, 2, port);
    assert.match(out, /^usage: node web\/serve\.mjs PORT MODULE_DIR/m, port);
  }
});
