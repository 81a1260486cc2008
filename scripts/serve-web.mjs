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
// `url` is its address and whose `requests` lists the paths asked for.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const requests = [];
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();  // a malformed escape: no path at all
      return;
    }
    requests.push(path);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      // The page's files are small: each is read whole, and sent at once.
      const body = readFileSync(file);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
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
