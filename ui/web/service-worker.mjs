// SPDX-License-Identifier: MIT
// The site from the files that the build made (FROM): each file, its
// references to the others carrying their digests, and sw.js from sw.js.in:
// the files that the worker keeps at once and those it keeps once the page
// shows them, each with its SHA-256 (a response of other bytes, another
// release's or a stale cache's, is refused), and the release: the version
// and a digest of every file's name and contents, so that a new build of
// the same version is a new cache too. FROM may be SITE itself (a release
// made again from an unpacked one).
//   node service-worker.mjs FROM SITE VERSION TEMPLATE "index.html;..." "coil@2x.png;..."
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve, sep } from 'node:path';

const [from, site, version, template, kept, onDemand] = process.argv.slice(2);
if (!from || !site || !version || !template || kept === undefined) {
  console.error('usage: service-worker.mjs FROM SITE VERSION TEMPLATE KEPT-FILES [ON-DEMAND-FILES]');
  process.exit(2);
}
const names = (list) => (list ?? '').split(';').filter((name) => name).sort();
if (resolve(from) !== resolve(site)) {
  for (const name of [...names(kept), ...names(onDemand)]) {
    mkdirSync(dirname(join(site, name)), { recursive: true });
    copyFileSync(join(from, name), join(site, name));
  }
}

// The page's references to its own files carry each file's digest
// ("zavit.css?v=..."): a browser that keeps a style sheet, script or
// picture in memory for a later page (Firefox does, past the worker) takes
// a new release's as another file. A file's digest covers its own
// references, so each is written after the files that it names.
const kReference = {
  '.html': /((?:href|src)=")([^"?#:]+)(?:\?v=[0-9a-f]*)?(")|(srcset=")([^"]*)(")/g,
  '.css': /(url\(")([^"?#:]+)(?:\?v=[0-9a-f]*)?("\))/g,
  '.js': /((?:from |import\()')(\.\/[^'?#:]+)(?:\?v=[0-9a-f]*)?(')/g,
};
const kPlain = /\?v=[0-9a-f]*$/;
function versionReferences(files) {
  const extension = (name) => name.slice(name.lastIndexOf('.'));
  const texts = new Map(files.filter((name) => kReference[extension(name)]).map((name) => [name, readFileSync(join(site, name), 'utf8')]));
  const digestOf = (name) => createHash('sha256').update(readFileSync(join(site, name))).digest('hex').slice(0, 12);
  const fileOf = (from, reference) => join(dirname(from), reference.replace(kPlain, '')).replaceAll(sep, '/');
  // The references of one match: a srcset's several, or one.
  const references = (m) => (typeof m[4] === 'string' ? m[5].split(',').map((part) => part.trim().split(/\s+/)[0]) : [m[2]]);
  const named = (from, text) =>
    [...text.matchAll(kReference[extension(from)])].flatMap(references).map((reference) => fileOf(from, reference));
  // The WebAssembly is fetched by its loader, always through the worker.
  const versioned = (name) => files.includes(name) && !name.endsWith('.wasm');
  const version = (from, reference) => {
    const name = fileOf(from, reference);
    return versioned(name) ? `${reference.replace(kPlain, '')}?v=${digestOf(name)}` : reference;
  };
  const pending = new Set(texts.keys());
  while (pending.size) {
    const ready = [...pending].filter((name) => named(name, texts.get(name)).every((other) => other === name || !pending.has(other)));
    if (!ready.length) throw new Error(`service-worker.mjs: files that name each other: ${[...pending].join(', ')}`);
    for (const name of ready) {
      const text = texts.get(name).replace(kReference[extension(name)], (...m) => {
        if (typeof m[4] !== 'string') return `${m[1]}${version(name, m[2])}${m[3]}`;
        const candidates = m[5].split(',').map((part) => part.trim().split(/\s+/));
        return `${m[4]}${candidates.map(([url, ...rest]) => [version(name, url), ...rest].join(' ')).join(', ')}${m[6]}`;
      });
      writeFileSync(join(site, name), text);
      pending.delete(name);
    }
  }
  // Each file's address as the page asks for it.
  return (name) => (versioned(name) && name !== 'index.html' ? `${name}?v=${digestOf(name)}` : name);
}
const address = versionReferences([...names(kept), ...names(onDemand)]);
const digest = createHash('sha256');
const entries = (list) =>
  names(list).map((name) => {
    const bytes = readFileSync(join(site, name));
    const hash = createHash('sha256').update(bytes).digest();
    digest.update(`${name}\0${hash.toString('hex')}\n`);
    // Fetched as the page asks for it, so that a file that the page has
    // just loaded is answered "not modified".
    return { name: address(name), integrity: `sha256-${hash.toString('base64')}` };
  });
const keptFiles = entries(kept);
const shownFiles = entries(onDemand);
const index = keptFiles.find((file) => file.name === 'index.html');
if (!index) throw new Error('service-worker.mjs: index.html is not among the files kept');
// The page's own address, the folder, is index.html.
keptFiles.unshift({ name: './', integrity: index.integrity });
const list = (files) => files.map(({ name, integrity }) => `  ['${name}', '${integrity}'],\n`).join('');
const release = `${version}-${digest.digest('hex').slice(0, 16)}`;
writeFileSync(
  join(site, 'sw.js'),
  readFileSync(template, 'utf8')
    .replace('@RELEASE@', release)
    .replace('@KEPT_FILES@', list(keptFiles))
    .replace('@SHOWN_FILES@', list(shownFiles)),
);
