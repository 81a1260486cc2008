import { serve } from '../../scripts/serve-web.mjs';
import { launch } from './browsers.mjs';
const server = await serve('../../build/web/site');
const browser = await launch(process.argv[2]);
const page = await browser.open(server.url);
await page.waitFor(() => 'ready' in document.documentElement.dataset);
const st = () => page.evaluate(() => [document.getElementById('FailureBox').open, document.activeElement?.id, document.hasFocus()]);
await page.evaluate(() => { document.getElementById('Edit3').value = ''; });
await page.click('#IzracunajL');
console.log('after click', await st());
for (let i = 0; i < 5; ++i) { await page.press('Tab'); console.log('tab', await st()); }
await page.click('#Edit1'); console.log('click edit1', await st());
await page.press('Enter');
console.log('after enter', await st());
await browser.close(); server.close();
