// SPDX-License-Identifier: MIT
// The web page's figures, in one run of headless Chromium:
//   - its bytes, file by file, as they are and compressed (gzip -9, brotli
//     11), which a server may send either way;
//   - what a first visit takes from a host that compresses nothing and
//     answers by date (as Python's http.server), the worker's own requests
//     included;
//   - the time from navigation to the window's first paint, to the first
//     result of a click on the window as soon as it shows and takes clicks
//     (as a user clicks it), and to its taking a click at all, painted or
//     not; beside a bare page of the same window: one file with its style
//     and script inline, the system's sans-serif font, the picture as PNG,
//     the click in JavaScript's doubles; each page in a new browser
//     context, so that nothing is cached, the runs of the two taken in
//     turn;
//   - the click through the WebAssembly build against the native click
//     (click_times, built for this machine), on the same 20,000 coils.
//   node bench/web_bench.mjs SITE-FOLDER CLICK-TIMES [RUNS]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { serve } from '../scripts/serve-web.mjs';
import { launch } from '../tests/web/browsers.mjs';

const [site, clickTimes, runsText = '21'] = process.argv.slice(2);
if (!site || !clickTimes) {
  console.error('usage: web_bench.mjs SITE-FOLDER CLICK-TIMES [RUNS]');
  process.exit(2);
}
const runs = Number(runsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

// Bytes.
function files(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? files(join(folder, entry.name)) : [join(folder, entry.name)],
  );
}
const sizes = files(site)
  .sort()
  .map((file) => {
    const bytes = readFileSync(file);
    return {
      name: relative(site, file),
      raw: bytes.length,
      gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  });
console.log('| file | bytes | gzip | brotli |\n|---|---|---|---|');
for (const size of sizes) console.log(`| ${size.name} | ${size.raw} | ${size.gzip} | ${size.brotli} |`);
const total = (key, filter = () => true) => sizes.filter(filter).reduce((sum, size) => sum + size[key], 0);
console.log(`| all ${sizes.length} files | ${total('raw')} (${kb(total('raw'))}) | ${total('gzip')} (${kb(total('gzip'))}) | ${total('brotli')} (${kb(total('brotli'))}) |`);
const atOneX = (size) => !size.name.includes('@2x') && !['zavit-256.png', 'zavit-maskable.png'].includes(size.name) && size.name !== 'zavit.svg' && !size.name.endsWith('.txt');
console.log(`| what a screen at 1x loads | ${total('raw', atOneX)} | ${total('gzip', atOneX)} (${kb(total('gzip', atOneX))}) | ${total('brotli', atOneX)} (${kb(total('brotli', atOneX))}) |`);
console.log(`goal: under 150 KiB compressed in all: ${total('gzip') < 150 * 1024 ? 'met' : 'MISSED'}\n`);
const kFirstVisitGoal = 150 * 1000;

// The bare page: the window's markup with its styles inline, no font of
// its own, the click in JavaScript.
const folder = mkdtempSync(join(tmpdir(), 'zavit-bench-'));
cpSync(site, folder, { recursive: true });
const page = readFileSync(join(site, 'index.html'), 'utf8');
const styles = ['zavit.css', 'form.css']
  .map((name) => readFileSync(join(site, name), 'utf8'))
  .join('\n')
  .replace(/@font-face\s*{[^}]*}/g, '')
  .replaceAll('"Zavit Sans", ', '');
const bareScript = `document.getElementById('IzracunajL').addEventListener('click', () => {
  const [n, d, b] = ['Edit1', 'Edit2', 'Edit3'].map((id) => Number(document.getElementById(id).value) || 0);
  const l = (0.0126 * n * n * 0.785 * d * d) / (b * Math.sqrt((d * d) / (b * b) + 1));
  document.getElementById('Edit4').value = l.toFixed(4);
});
document.documentElement.dataset.ready = '';`;
writeFileSync(
  join(folder, 'bare.html'),
  page
    .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>\n/, '')
    .replace(/<link rel="(modulepreload|preload|stylesheet|manifest)"[^>]*>\n/g, '')
    .replace(/<script [^>]*><\/script>/g, '')
    .replace('</head>', `<style>\n${styles}\n</style>\n</head>`)
    .replace('</body>', `<script>\n${bareScript}\n</script>\n</body>`),
);

// Notes when the page takes its first click (it says it is ready) and when
// it first paints, and clicks the button as soon as both have happened, as
// a user clicks a window that shows: when the result is there is the first
// result (all from the start of the navigation).
function clickWhenShown() {
  const click = () => {
    if (window.zavitReady === undefined || window.zavitPaint === undefined || window.zavitFirstResult !== undefined) return;
    document.getElementById('IzracunajL').click();
    if (document.getElementById('Edit4').value) window.zavitFirstResult = performance.now();
  };
  new MutationObserver((changes, observer) => {
    if (!document.documentElement || !('ready' in document.documentElement.dataset)) return;
    observer.disconnect();
    window.zavitReady = performance.now();
    click();
  }).observe(document, { attributes: true, attributeFilter: ['data-ready'], subtree: true });
  new PerformanceObserver((list, observer) => {
    const paint = list.getEntriesByName('first-contentful-paint')[0];
    if (!paint) return;
    observer.disconnect();
    window.zavitPaint = paint.startTime;
    click();
  }).observe({ type: 'paint', buffered: true });
}

const server = await serve(folder);
const browser = await launch('chromium');
try {
  // The first visit's bytes, from a host that answers by date.
  const plain = await serve(site, 0, { caching: 'date' });
  const visit = await browser.browser.createBrowserContext();
  const first = await visit.newPage();
  await first.goto(plain.url, { waitUntil: 'load' });
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
  await new Promise((done) => setTimeout(done, 500));
  const firstVisit = plain.sent;
  await visit.close();
  plain.closeAllConnections();
  plain.close();
  console.log(`a first visit from a host that compresses nothing, the worker's requests included: ${firstVisit} bytes`);
  console.log(`goal: at most ${kFirstVisitGoal} bytes: ${firstVisit <= kFirstVisitGoal ? 'met' : 'MISSED'}\n`);

  const times = { zavit: { paint: [], ready: [], result: [] }, bare: { paint: [], ready: [], result: [] } };
  for (let run = 0; run < runs; ++run) {
    for (const [name, path] of run % 2 ? [['bare', 'bare.html'], ['zavit', '']] : [['zavit', ''], ['bare', 'bare.html']]) {
      const context = await browser.browser.createBrowserContext();
      const tab = await context.newPage();
      await tab.setViewport({ width: 800, height: 600 });
      await tab.evaluateOnNewDocument(clickWhenShown);
      await tab.goto(server.url + path, { waitUntil: 'load' });
      await tab.waitForFunction(() => window.zavitFirstResult !== undefined, { timeout: 15000 });
      const [paint, ready, result] = await tab.evaluate(() => [window.zavitPaint, window.zavitReady, window.zavitFirstResult]);
      times[name].paint.push(paint);
      times[name].ready.push(ready);
      times[name].result.push(result);
      await context.close();
    }
  }
  const row = (what, key) => {
    const [zavit, bare] = [median(times.zavit[key]), median(times.bare[key])];
    return `| ${what} | ${zavit.toFixed(1)} ms | ${bare.toFixed(1)} ms | ${(zavit / bare).toFixed(2)} |`;
  };
  console.log(`${await browser.version()}, medians of ${runs} runs each, taken in turn, each in a new context:\n`);
  console.log('| from the navigation to | the page | a bare page | ratio |\n|---|---|---|---|');
  const ratio = (key) => median(times.zavit[key]) / median(times.bare[key]);
  console.log(row("the window's first paint", 'paint'));
  console.log(row('the first result of a click on the window as it shows', 'result'));
  console.log(row('the page taking its first click, shown or not', 'ready'));
  console.log(`goal: the first paint within 1.1 times: ${ratio('paint') <= 1.1 ? 'met' : 'MISSED'}; ` +
    `the first result within 1.5 times: ${ratio('result') <= 1.5 ? 'met' : 'MISSED'}\n`);

  // The click: the same coils as people type them, here and in the browser.
  let seed = 1;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
  const length = () => (1 + random() * 49.9).toFixed(1 + Math.floor(random() * 3));
  const coils = Array.from({ length: 20000 }, () => [String(1 + Math.floor(random() * 2000)), length(), length()]);
  const rounds = 20;
  const native = execFileSync(clickTimes, [String(rounds)], { input: coils.map((coil) => coil.join('\t')).join('\n') });
  const tab = await browser.browser.newPage();
  await tab.goto(server.url, { waitUntil: 'load' });
  await tab.waitForFunction(() => 'ready' in document.documentElement.dataset);
  const inBrowser = await tab.evaluate(
    async (coilList, roundCount) => {
      const { loadCalculation } = await import('./Calculation.js');
      const calculation = await loadCalculation();
      let fastest = Infinity;
      let characters = 0;
      for (let round = 0; round < roundCount; ++round) {
        const start = performance.now();
        for (const [n, d, b] of coilList) characters += calculation.calculate(n, d, b).length;
        fastest = Math.min(fastest, ((performance.now() - start) * 1e6) / coilList.length);
      }
      return [fastest, characters];
    },
    coils,
    rounds,
  );
  const nativeNs = Number(String(native).match(/([\d.]+) ns/)[1]);
  console.log(`| the whole click, ${coils.length} coils, fastest of ${rounds} rounds | time |\n|---|---|`);
  console.log(`| native (ui::Calculate) | ${nativeNs.toFixed(1)} ns |`);
  console.log(`| in the browser (WebAssembly, with the texts' way in and out) | ${inBrowser[0].toFixed(1)} ns |`);
  console.log(`| ratio | ${(inBrowser[0] / nativeNs).toFixed(2)} |`);
} finally {
  await browser.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
