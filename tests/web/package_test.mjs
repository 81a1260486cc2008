// SPDX-License-Identifier: MIT
// The unpacked zip's page, served as a static host serves it, in Chromium:
// it opens and calculates.
//   node package_test.mjs FOLDER
import assert from 'node:assert/strict';

import { serve } from '../../scripts/serve-web.mjs';
import { launch } from './browsers.mjs';

const [folder] = process.argv.slice(2);
const server = await serve(folder);
const browser = await launch('chromium');
try {
  const page = await browser.open(server.url);
  await page.waitFor(() => 'ready' in document.documentElement.dataset);
  await page.click('#IzracunajL');
  assert.equal(await page.evaluate(() => document.getElementById('Edit4').value), '3.4970');
  assert.deepEqual(page.errors, []);
} finally {
  await browser.close();
  server.close();
}
