// SPDX-License-Identifier: MIT
// The page's start: the window scaled to a narrow screen, the calculation
// loaded, the window created (window.frmZavit, as on the desktop), and the
// service worker that keeps the page for use offline.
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

const form = document.getElementById('frmZavit');
window.frmZavit = new TfrmZavit(document, await calculation, new FailureBox(document, form));
document.documentElement.dataset.ready = '';

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
