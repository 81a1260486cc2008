// SPDX-License-Identifier: MIT
// The page's start: the window scaled to a narrow screen, the calculation
// loaded, the window created (window.frmZavit, as on the desktop), and the
// service worker that keeps the page for use offline. What goes wrong on
// the way, and a new version ready, is said in words below the window.
import { loadCalculation } from './Calculation.js';
import { FailureBox } from './FailureBox.js';
import { TfrmZavit } from './Zavit.js';

// The WebAssembly module compiles while the page is laid out.
const calculation = loadCalculation();

// The window keeps its layout on a phone: it is scaled as a whole to the
// screen's width, never laid out anew, and the page never scrolls sideways.
const frame = document.getElementById('frame');
const kMargin = 8;
function fitToScreen() {
  const width = frame.offsetWidth;
  const height = frame.offsetHeight;
  const scale = Math.min(1, (document.documentElement.clientWidth - 2 * kMargin) / width);
  frame.style.transform = scale < 1 ? `scale(${scale})` : '';
  // What the window takes on the page, scaled: the space around it follows.
  frame.style.marginBottom = `${height * scale - height}px`;
  // Centred on a whole pixel, where the picture is drawn pixel for pixel.
  const left = scale < 1 ? kMargin : Math.floor((document.documentElement.clientWidth - width) / 2);
  frame.style.marginLeft = `${left}px`;
}
fitToScreen();
addEventListener('resize', fitToScreen);

const notice = document.getElementById('notice');
function say(text, role) {
  notice.textContent = text;
  notice.setAttribute('role', role);
  notice.hidden = false;
}

// The button is offered from now on (the page holds it back until its
// script is there to answer it), and a click made while the calculation
// loads is done once it has loaded.
const button = document.getElementById('IzracunajL');
let clickedEarly = false;
const early = () => (clickedEarly = true);
button.addEventListener('click', early);
button.disabled = false;

let loaded;
document.documentElement.dataset.loading = '';
try {
  loaded = await calculation;
} catch {
  // The button is not offered: it could do nothing.
  button.removeEventListener('click', early);
  button.disabled = true;
  say(
    'Zavit could not start: its calculation, the file zavit-calc.wasm, did not load. Reload the page to try ' +
      'again. If that does not help, the web server that serves this page may lack the file, or may not ' +
      'send .wasm files with the type application/wasm.',
    'alert',
  );
  document.documentElement.dataset.failed = '';
}
delete document.documentElement.dataset.loading;
if (loaded) {
  const form = document.getElementById('frmZavit');
  window.frmZavit = new TfrmZavit(document, loaded, new FailureBox(document, form));
  button.removeEventListener('click', early);
  document.documentElement.dataset.ready = '';
  if (clickedEarly) window.frmZavit.IzracunajLClick();
}

// The picture that the page shows (at 1x or 2x), named to the worker,
// which keeps it for use offline.
function keepPictures() {
  for (const image of document.querySelectorAll('#frmZavit img')) {
    if (image.currentSrc) navigator.serviceWorker.controller?.postMessage({ keep: image.currentSrc });
  }
}

// A new release's worker takes over once this page has loaded, so that the
// page shows one release's files only; the next visit shows the new one.
async function keepOffline() {
  const workers = navigator.serviceWorker;
  const shownBefore = workers.controller;
  workers.addEventListener('controllerchange', () => {
    if (shownBefore) {
      say('A new version of Zavit is ready: it opens when you next load this page. What you typed here stays ' +
        'until then.', 'status');
    }
    keepPictures();
  });
  const registration = await workers.register('sw.js', { updateViaCache: 'none' });
  // (A new worker may be installing already: the browser looks for one as
  // the page opens.)
  const takeOverOnceInstalled = (worker) => {
    if (!worker || !workers.controller) return;
    if (worker.state === 'installed') worker.postMessage('take over');
    else worker.addEventListener('statechange', () => takeOverOnceInstalled(worker), { once: true });
  };
  takeOverOnceInstalled(registration.waiting);
  takeOverOnceInstalled(registration.installing);
  registration.addEventListener('updatefound', () => takeOverOnceInstalled(registration.installing));
  keepPictures();
  // Offline, there is nothing newer to look for.
  await registration.update().catch(() => {});
}
if ('serviceWorker' in navigator) keepOffline().catch(() => {});
