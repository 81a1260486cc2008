#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Takes the web page's screenshots for docs/, in headless Chromium, after one
// click on "Izracunaj L": at 1x on a desktop (docs/zavit-web.png) and on a
// phone 360 pixels wide at 2x (docs/zavit-web-phone.png). Needs the page's
// test modules, which the web preset's build installs: ZAVIT_WEB_MODULES=
// build/web/tests/web (tests/web/modules.mjs).
// Usage: screenshot-web.mjs SITE-FOLDER [DOCS-FOLDER]
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launch } from '../tests/web/browsers.mjs';
import { serve } from './serve-web.mjs';

const [site, docs = 'docs'] = process.argv.slice(2);
if (!site) {
  console.error('usage: screenshot-web.mjs SITE-FOLDER [DOCS-FOLDER]');
  process.exit(2);
}
const server = await serve(site);
const browser = await launch('chromium');
try {
  for (const [name, view] of [
    ['zavit-web.png', { width: 480, height: 360, scale: 1 }],
    ['zavit-web-phone.png', { width: 360, height: 420, scale: 2, touch: true }],
  ]) {
    const page = await browser.open(server.url, view);
    await page.waitFor(() => 'ready' in document.documentElement.dataset);
    if (view.touch) await page.tap('#IzracunajL');
    else await page.click('#IzracunajL');
    // Away from the button, which would show as pressed.
    if (!view.touch) await page.page.mouse.move(470, 350);
    await page.evaluate(() => document.activeElement.blur());
    writeFileSync(join(docs, name), await page.page.screenshot({ type: 'png' }));
    console.log(`screenshot-web: ${join(docs, name)}`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
