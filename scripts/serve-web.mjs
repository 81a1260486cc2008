#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Serves a folder, the built page, over HTTP on this machine alone, with
// the types that browsers want for its files (WebAssembly, modules, the
// manifest, the fonts). For make web and the page's tests.
// Usage: serve-web.mjs FOLDER [PORT]   (PORT 0, the default: a free one)
//   -> "Zavit is served on http://127.0.0.1:8080/ (Ctrl+C stops it)"
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Starts serving `folder` on 127.0.0.1:`port`; resolves to the server, whose
// `url` is its address, `requests` lists the paths asked for and `sent`
// counts the bytes sent, headers and bodies. `caching` is how it answers:
//   'date'      by the file's date, as Python's http.server: Last-Modified,
//               "304 Not Modified" to a request If-Modified-Since that date
//   'no-cache'  that, and "Cache-Control: no-cache" (the default)
//   'max-age'   that, and "Cache-Control: public, max-age=86400"
// `answer(path)`, where given, may return a promise that the answer waits
// for (a slow network).
export function serve(folder, port = 0, { caching = 'no-cache', answer } = {}) {
  const root = resolve(folder);
  const requests = [];
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();  // a malformed escape: no path at all
      return;
    }
    requests.push(path);
    await answer?.(path);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let stat = statSync(file);
      if (stat.isDirectory()) {
        // A folder's page only at its address with the slash, which the
        // page's own addresses are relative to.
        if (!path.endsWith('/')) {
          response.writeHead(301, { Location: `${path}/` }).end();
          return;
        }
        file = join(file, 'index.html');
        stat = statSync(file);
      }
      const headers = { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream' };
      const modified = Math.floor(stat.mtimeMs / 1000) * 1000;
      headers['Last-Modified'] = new Date(modified).toUTCString();
      if (caching === 'no-cache') headers['Cache-Control'] = 'no-cache';
      if (caching === 'max-age') headers['Cache-Control'] = 'public, max-age=86400';
      if (modified <= Date.parse(request.headers['if-modified-since'] ?? '')) {
        response.writeHead(304, headers).end();
        return;
      }
      // The page's files are small: each is read whole, and sent at once.
      const body = readFileSync(file);
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  let closed = 0;
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closed += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  Object.defineProperty(server, 'sent', {
    get: () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, closed),
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      server.requests = requests;
      done(server);
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = '0'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: serve-web.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port)).catch((error) => {
    console.error(`serve-web: cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`Zavit is served on ${server.url} (Ctrl+C stops it)`);
}
