// SPDX-License-Identifier: MIT
// The unpacked zip's page as a host serves it and as visitors who come back
// meet it: at a sub-path of a site that holds other things, from a host
// that answers by the files' dates as Python's http.server does, from one
// that sends "max-age=86400" and from this project's own server (no-cache).
// On each: the first visit's bytes, the page kept for use offline, a new
// release unzipped over the last that is on screen by the second visit
// after it and never mixed with the last, the other caches of the site
// kept; a host that lacks the WebAssembly saying so on the page. And the
// worker's cache name follows the files' contents.
//   node hosting_test.mjs chromium|firefox|webkit FOLDER   (WebKit: DISPLAY)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/serve-web.mjs';
import { kEngines, launch } from './browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = join(here, '../..');
const [engine, folder] = process.argv.slice(2);
if (!kEngines.includes(engine) || !folder) {
  console.error(`usage: hosting_test.mjs ${kEngines.join('|')} FOLDER`);
  process.exit(2);
}
const kFirstVisitBytes = 150 * 1000;
const kPath = 'tools/zavit/';

function files(top, at = top) {
  return readdirSync(at, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? files(top, join(at, entry.name)) : [join(at, entry.name).slice(top.length + 1)],
  );
}

// A folder's copy with its files' dates, as unzip leaves them.
function copy(from, to) {
  cpSync(from, to, { recursive: true, preserveTimestamps: true });
}

// The worker's lists, [name, integrity] each, as sw.js holds them.
function workerLists(site) {
  const sw = readFileSync(join(site, 'sw.js'), 'utf8');
  const list = (name) =>
    [...sw.slice(sw.indexOf(`const ${name} = [`)).split('];')[0].matchAll(/^ {2}\['([^'?]*)(?:\?v=[0-9a-f]*)?', '([^']*)'\],$/gm)].map((m) => m[1]);
  return { release: sw.match(/const kRelease = '([^']*)'/)[1], kept: list('kFiles'), shown: list('kShown') };
}

// The worker made again by the build's own generator (ui/web).
function makeWorker(site, version) {
  const { kept, shown } = workerLists(site);
  execFileSync(process.execPath, [
    join(source, 'ui/web/service-worker.mjs'), site, site, version, join(source, 'ui/web/sw.js.in'),
    kept.filter((name) => name !== './').join(';'), shown.join(';'),
  ]);
  return workerLists(site).release;
}

// Release N+1 made of N as the project makes a release: a new version with
// a changelog entry of a later date, which every file then carries, and a
// change that a visitor sees in two files (the caption in the page, the
// desktop's colour in its style), its worker made by the build's generator.
const kNext = { version: '1.0.1', caption: 'Zavit 1.0.1', colour: 'rgb(47, 111, 79)' };
function nextRelease(release, to) {
  copy(release, to);
  const page = join(to, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('class="title-bar">Zavit</h1>', `class="title-bar">${kNext.caption}</h1>`));
  const style = join(to, 'zavit.css');
  writeFileSync(style, `${readFileSync(style, 'utf8')}\nhtml {\n  background: #2f6f4f;\n}\n`);
  const readMe = join(to, 'README.txt');
  writeFileSync(readMe, readFileSync(readMe, 'utf8').replace(/^Version .*\.$/m, `Version ${kNext.version}.`));
  makeWorker(to, kNext.version);
  const date = new Date(statSync(page).mtimeMs + 86400 * 1000);
  for (const file of files(to)) utimesSync(join(to, file), date, date);
}

// What the page shows of its release: the caption and the desktop's colour.
function shownRelease(page) {
  return page.evaluate(() => [document.getElementById('caption').textContent, getComputedStyle(document.documentElement).backgroundColor]);
}

function ownCaches(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    return Promise.all(
      names.map(async (name) => {
        const cache = await caches.open(name);
        return { name, files: (await cache.keys()).map((request) => new URL(request.url).pathname).sort() };
      }),
    );
  });
}

async function visit(browser, url, view) {
  const page = await browser.open(url, view);
  await page.waitFor(() => 'ready' in document.documentElement.dataset);
  return page;
}

describe(`the unzipped page from a static host, in ${engine}`, () => {
  let browser;
  let work;
  let release;
  let next;
  const servers = [];

  before(async () => {
    browser = await launch(engine);
    console.log(`# ${engine}: ${await browser.version()}`);
    work = mkdtempSync(join(tmpdir(), 'zavit-hosting-'));
    release = join(work, 'release');
    next = join(work, 'next');
    copy(folder, release);
    nextRelease(release, next);
  });

  after(async () => {
    await browser?.close();
    for (const server of servers) {
      server.closeAllConnections();
      server.close();
    }
    rmSync(work, { recursive: true, force: true });
  });

  async function host(name, caching) {
    const root = join(work, name);
    copy(release, join(root, kPath));
    copy(release, join(root, 'copy/zavit'));
    mkdirSync(join(root, 'other'));
    writeFileSync(join(root, 'other/index.html'), '<!DOCTYPE html><title>Another app</title><p>Another app of this site.</p>\n');
    const server = await serve(root, 0, { caching });
    servers.push(server);
    return { root, server, url: `${server.url}${kPath}` };
  }

  it('names its cache for the files\' contents', { skip: engine !== 'chromium' && 'once, in Chromium\'s run' }, () => {
    const site = join(work, 'contents');
    copy(folder, site);
    const built = workerLists(site).release;
    assert.equal(makeWorker(site, '1.0.0'), built, 'the same files, the same name');
    assert.deepEqual(readFileSync(join(site, 'sw.js')), readFileSync(join(folder, 'sw.js')), 'the same worker');
    const style = join(site, 'zavit.css');
    writeFileSync(style, readFileSync(style, 'utf8').replace('#3a6ea5', '#3a6ea6'));
    assert.notEqual(makeWorker(site, '1.0.0'), built, 'a file\'s contents changed, another name');
  });

  const kHosts = [['a host that answers by date', 'date'], ['a host that sends max-age', 'max-age'], ["the project's own server", 'no-cache']];
  for (const [name, caching] of kHosts) {
    it(`takes a new release by the second visit after it, from ${name}`, async () => {
      const { root, server, url } = await host(caching, caching);
      const origin = new URL(url).origin;
      // Another app of the site, and another copy of Zavit, each with a
      // cache of its own.
      const other = await browser.open(`${origin}/other/`);
      await other.evaluate(async () => (await caches.open('another app')).put('/other/data', new Response('kept')));
      await other.close();
      const second = await visit(browser, `${origin}/copy/zavit/`);
      await second.waitFor(() => navigator.serviceWorker.controller !== null);
      await second.close();

      // The first visit: the worker keeps the page.
      const sentBefore = server.sent;
      const first = await visit(browser, url);
      await first.waitFor(() => navigator.serviceWorker.controller !== null);
      const kept = (await ownCaches(first)).filter((cache) => cache.name.includes(` ${url} `));
      const lists = workerLists(release);
      assert.deepEqual(kept.map((cache) => cache.name), [`zavit ${url} ${lists.release}`]);
      assert.deepEqual(kept[0].files, lists.kept.map((file) => new URL(file, url).pathname).sort(), 'what the worker keeps');
      const sent = server.sent - sentBefore;
      console.log(`# ${caching}: the first visit took ${sent} bytes`);
      // (WebKit's worker asks for every file whole again, the page's own
      // copies not looked at: about twice as much.)
      if (caching === 'date' && engine !== 'webkit') assert.ok(sent <= kFirstVisitBytes, `the first visit took ${sent} bytes`);
      assert.deepEqual(await shownRelease(first), ['Zavit', 'rgb(58, 110, 165)']);
      await first.close();

      if (caching === 'date') {
        // No network at all: the server is gone.
        server.closeAllConnections();
        await new Promise((done) => server.close(done));
        const offline = await visit(browser, url);
        await offline.click('#IzracunajL');
        await offline.waitFor(() => document.getElementById('Edit4').value === '3.4970');
        await offline.close();
        await new Promise((done) => server.listen(Number(new URL(url).port), '127.0.0.1', done));
      }

      // Release N+1 unzipped over N.
      copy(next, join(root, kPath));
      const oldRelease = ['Zavit', 'rgb(58, 110, 165)'];
      const newRelease = [kNext.caption, kNext.colour];
      const firstAfter = await visit(browser, url);
      const shown = await shownRelease(firstAfter);
      assert.ok([oldRelease, newRelease].some((known) => known.join() === shown.join()), `two releases mixed: ${shown}`);
      if (shown.join() === oldRelease.join()) {
        // Said outside the window, with the fields as they were.
        await firstAfter.waitFor(() => /new version of Zavit is ready/.test(document.getElementById('notice').textContent));
        assert.equal(await firstAfter.evaluate(() => document.getElementById('notice').hidden), false);
      }
      await firstAfter.close();
      const secondAfter = await visit(browser, url);
      assert.deepEqual(await shownRelease(secondAfter), newRelease, 'the new release by the second visit');
      const after = await ownCaches(secondAfter);
      const own = after.filter((cache) => cache.name.includes(` ${url} `));
      assert.deepEqual(own.map((cache) => cache.name), [`zavit ${url} ${workerLists(next).release}`], 'the last release\'s cache removed');
      const css = await secondAfter.evaluate(async (name) => (await (await caches.open(name)).match('zavit.css', { ignoreSearch: true })).text(), own[0].name);
      assert.equal(css, readFileSync(join(next, 'zavit.css'), 'utf8'), 'the new release\'s files kept');
      assert.ok(after.some((cache) => cache.name === 'another app'), 'another app\'s cache kept');
      assert.ok(after.some((cache) => cache.name.startsWith(`zavit ${origin}/copy/zavit/ `)), 'another copy\'s cache kept');
      await secondAfter.click('#IzracunajL');
      await secondAfter.waitFor(() => document.getElementById('Edit4').value === '3.4970');
      await secondAfter.close();
    });
  }

  it('says so on the page when the WebAssembly does not load, and offers no button', async () => {
    const root = join(work, 'broken');
    copy(release, join(root, kPath));
    rmSync(join(root, kPath, 'zavit-calc.wasm'));
    const server = await serve(root, 0, { caching: 'date' });
    servers.push(server);
    const page = await browser.open(`${server.url}${kPath}`);
    await page.waitFor(() => 'failed' in document.documentElement.dataset);
    const seen = await page.evaluate(() => {
      const notice = document.getElementById('notice');
      return { hidden: notice.hidden, role: notice.getAttribute('role'), text: notice.textContent, disabled: document.getElementById('IzracunajL').disabled };
    });
    assert.equal(seen.hidden, false);
    assert.equal(seen.role, 'alert');
    assert.match(seen.text, /zavit-calc\.wasm/);
    assert.match(seen.text, /Reload the page/);
    assert.match(seen.text, /application\/wasm/);
    assert.equal(seen.disabled, true, 'the button is not offered');
    await page.close();
  });
});
