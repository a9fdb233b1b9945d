// A static file server on 127.0.0.1 for the studio and its tests. Each mount
// maps a URL prefix to a folder; a path is looked up in the mounts in order,
// so the page's sources and the built module can sit in different folders
// and still be served side by side. The page is cross-origin isolated
// (COOP/COEP), which gives performance.now() its full resolution.
//
//   node web/serve.mjs PORT MODULE_DIR     serves web/ with the module beside it
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ts': 'text/plain; charset=utf-8',
};

// The file a URL path names under one mount, or null when it falls outside.
function fileUnder(dir, relative) {
  const root = resolve(dir);
  const path = normalize(join(root, relative));
  return path === root || path.startsWith(root + sep) ? path : null;
}

async function findFile(mounts, urlPath) {
  for (const [prefix, dir] of mounts) {
    if (!urlPath.startsWith(prefix)) {
      continue;
    }
    let path = fileUnder(dir, decodeURIComponent(urlPath.slice(prefix.length)));
    if (path === null) {
      continue;
    }
    const info = await stat(path).catch(() => null);
    if (info?.isDirectory()) {
      path = join(path, 'index.html');
    } else if (!info) {
      continue;
    }
    if (await stat(path).then((s) => s.isFile(), () => false)) {
      return path;
    }
  }
  return null;
}

/** Starts serving; resolves to { url, close() }. Port 0 picks a free port. */
export function startServer(mounts, port = 0) {
  const server = createServer(async (request, response) => {
    const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    const wanted = request.method === 'GET' || request.method === 'HEAD';
    const path = wanted ? await findFile(mounts, urlPath).catch(() => null) : null; // a malformed escape finds nothing
    if (path === null) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream',
      'Cache-Control': 'no-store',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    response.end(await readFile(path));
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolvePromise({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// Ports tried after a busy one, one after another.
const PORTS_TRIED = 20;

/**
 * Serves on the first free port from `first` on, saying which were busy;
 * resolves to the server, or rejects with an Error that says why not.
 */
export async function startOnFreePort(mounts, first, say = console.log) {
  const last = Math.min(first + PORTS_TRIED - 1, 65535);
  for (let port = first; port <= last; port += 1) {
    try {
      return await startServer(mounts, port);
    } catch (error) {
      if (error.code !== 'EADDRINUSE' && error.code !== 'EACCES') {
        throw new Error(`cannot serve on port ${port}: ${error.message}`);
      }
      const why = error.code === 'EACCES' ? 'not allowed' : 'busy';
      say(port < last ? `port ${port} is ${why}; trying ${port + 1}` : `port ${port} is ${why}`);
    }
  }
  throw new Error(`no free port from ${first} to ${last}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [portText = '8016', moduleDir] = process.argv.slice(2);
  const port = Number(portText);
  if (!moduleDir || !Number.isInteger(port) || port < 1 || port > 65535) {
    console.error('usage: node web/serve.mjs PORT MODULE_DIR   (PORT: 1 to 65535)');
    process.exit(2);
  }
  const webDir = fileURLToPath(new URL('.', import.meta.url));
  try {
    const { url } = await startOnFreePort([['/', webDir], ['/', moduleDir]], port);
    console.log(`studio: ${url}studio/`);
  } catch (error) {
    console.error(`studio: ${error.message}`);
    process.exit(1);
  }
}
