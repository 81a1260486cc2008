// SPDX-License-Identifier: MIT
// The page in a real browser, served from this machine, driven with real
// key, pointer and touch events: the window against the table that every
// front end's tests hold their window to (tests/ui/layout.tsv), the click
// table of the desktop's tests, the keys, the failure box, a phone, a
// screen of twice the resolution, its content security policy, what it
// asks of the network, accessibility (axe-core), and in Chromium offline
// use, installing and a new version replacing the old.
//   node page_test.mjs chromium|firefox|webkit SITE-FOLDER
// WebKit needs an X server (webkit_test.sh starts one).
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/serve-web.mjs';
import { kEngines, launch } from './browsers.mjs';
import { decodeBmp, decodePng } from './images.mjs';
import { resolveModule } from './modules.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [engine, site] = process.argv.slice(2);
if (!kEngines.includes(engine) || !site) {
  console.error(`usage: page_test.mjs ${kEngines.join('|')} SITE-FOLDER`);
  process.exit(2);
}
const puppeteerEngine = engine !== 'webkit';

// tests/ui/layout.tsv: name, kind, left, top, width, height, text, tab.
const kLayout = readFileSync(join(here, '../ui/layout.tsv'), 'utf8')
  .split('\n')
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => {
    const [name, kind, left, top, width, height, text, tab] = line.split('\t');
    return { name, kind, box: [left, top, width, height].map(Number), text, tab: tab === '-' ? null : Number(tab) };
  });
const kElements = {
  picture: 'IMG.picture',
  label: 'DIV.label',
  'caption box': 'DIV.caption-box',
  'entry field': 'INPUT.entry-field',
  'push button': 'BUTTON.push-button',
};
// The name that a screen reader gives a control, where it is not its text.
const kSpoken = {
  Image1: 'Zavojnica u preseku',
  Edit1: 'N, Br.namotaja',
  Edit2: 'D, cm',
  Edit3: 'B, cm',
  Edit4: 'L, uH',
};
const kFields = ['Edit1', 'Edit2', 'Edit3', 'Edit4'];

// The click table of the desktop's tests (tests/ui/window_test.cpp and
// tests/shared/shared_test.cpp): N, D, B, L before, L after, the box's
// message or nothing.
const kOld = 'typed';
const kZeroDivide = 'Floating point division by zero.';
const kClicks = [
  ['defaults', '10', '5', '5', '', '3.4970', ''],
  ['decimal comma counts as 0', '10', '2,5', '5', kOld, '0.0000', ''],
  ['B empty', '10', '5', '', kOld, kOld, kZeroDivide],
  ['B 0', '10', '5', '0', kOld, kOld, kZeroDivide],
  ['B 0, N 0', '0', '5', '0', kOld, kOld, kZeroDivide],
  ['D and B 0', '10', '0', '0', kOld, kOld, 'Invalid floating point operation.'],
  ['N 1e39', '1e39', '5', '5', kOld, kOld, 'Floating point overflow.'],
  ['exponent form', '1e19', '10', '10', kOld, ' 6.99399317271731245E+0036', ''],
  ['negative B', '10', '5', '-5', kOld, '-3.4970', ''],
  ['typed result replaced', '100', '2', '10', '38.8', '38.7957', ''],
  ['empty fields', '', '', '5', kOld, '0.0000', ''],
  ['beyond Latin-1 counts as 0', '\u2460\u2469', '5', '5', kOld, '0.0000', ''],
  ['beyond 16 bits counts as 0', '1\u{1F600}', '5', '5', kOld, '0.0000', ''],
  ['Latin-1 letter counts as 0', '10\u00b5', '5', '5', kOld, '0.0000', ''],
  ['a digit of another script counts as 0', '10', '5\u0665', '5', kOld, '0.0000', ''],
  ['first 255 characters', '10', '0'.repeat(254) + '5xyz', '5', kOld, '3.4970', ''],
  ['a 1 after 254 blanks is read', ' '.repeat(254) + '1', '5', '5', kOld, '0.0350', ''],
  ['a 1 after 255 blanks is not', ' '.repeat(255) + '1', '5', '5', kOld, '0.0000', ''],
  ['tab before a number', '\t10', '5', '5', kOld, '0.0000', ''],
];

// Records what the content security policy refused, from before the page's
// own scripts run.
function watchPolicy() {
  window.zavitViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.zavitViolations.push(`${event.violatedDirective}: ${event.blockedURI}`);
  });
}

function settle(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
}

function setFields(page, values) {
  return page.evaluate(
    (names, texts) => names.forEach((name, i) => (document.getElementById(name).value = texts[i])),
    kFields,
    values,
  );
}

function fields(page) {
  return page.evaluate((names) => names.map((name) => document.getElementById(name).value), kFields);
}

function focused(page) {
  return page.evaluate(() => document.activeElement?.id ?? null);
}

// What the failure box shows, and where, beside the window.
function box(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById('FailureBox');
    const form = document.getElementById('frmZavit');
    const area = form.getBoundingClientRect();
    const shown = dialog.getBoundingClientRect();
    const icon = dialog.querySelector('.stop-icon');
    return {
      open: dialog.open,
      modal: dialog.matches(':modal'),
      role: dialog.getAttribute('role'),
      caption: document.getElementById(dialog.getAttribute('aria-labelledby')).textContent,
      message: document.getElementById(dialog.getAttribute('aria-describedby')).textContent,
      icon: icon.getBoundingClientRect().width === 32 && getComputedStyle(icon).backgroundColor === 'rgb(232, 17, 35)',
      offCentre: [
        shown.left + shown.width / 2 - (area.left + area.width / 2),
        shown.top + shown.height / 2 - (area.top + area.height / 2),
      ],
      inert: form.inert,
      focus: document.activeElement?.id ?? null,
    };
  });
}

// Opens the page afresh for each view, and waits for its window.
async function openPage(browser, url, view) {
  const page = await browser.open(url, view, { beforeLoad: watchPolicy });
  await page.waitFor(() => 'ready' in document.documentElement.dataset);
  return page;
}

// WCAG's contrast of two "rgb(r, g, b)" colours.
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, bl] = colour.match(/\d+/g).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

describe(`the page in ${engine}`, () => {
  let server;
  let browser;
  let page;

  before(async () => {
    server = await serve(site);
    browser = await launch(engine);
    console.log(`# ${engine}: ${await browser.version()}`);
    page = await openPage(browser, server.url);
  });

  after(async () => {
    await browser?.close();
    server?.closeAllConnections?.();
    server?.close();
  });

  it('has the title, the icons and the window of the form', async () => {
    const head = await page.evaluate(() => ({
      title: document.title,
      heading: document.querySelector('h1')?.textContent,
      main: !!document.querySelector('main #frmZavit'),
      icons: [...document.querySelectorAll('link[rel=icon]')].map((link) => `${new URL(link.href).pathname} ${link.sizes}`),
      viewport: document.querySelector('meta[name=viewport]')?.content,
    }));
    assert.equal(head.title, 'Zavit');
    assert.equal(head.heading, 'Zavit');
    assert.ok(head.main, 'the window is in the main landmark');
    assert.deepEqual(head.icons, ['/zavit.png 32x32', '/zavit@2x.png 64x64']);
    assert.match(head.viewport, /width=device-width/);
  });

  it('has every control of the table at its place, with its text, font and name', async () => {
    const controls = await page.evaluate(() => {
      const form = document.getElementById('frmZavit');
      const area = form.getBoundingClientRect();
      const style = getComputedStyle(form);
      const left = area.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
      const top = area.top + parseFloat(style.borderTopWidth) + parseFloat(style.paddingTop);
      return [...form.children]
        .filter((element) => !element.hidden)
        .map((element) => {
          const box = element.getBoundingClientRect();
          const computed = getComputedStyle(element);
          return {
            name: element.id,
            element: `${element.tagName}.${element.className}`,
            box: [box.left - left, box.top - top, box.width, box.height],
            text: element.tagName === 'INPUT' ? element.value : element.tagName === 'IMG' ? '' : element.textContent,
            spoken: element.getAttribute('aria-label') ?? element.getAttribute('alt') ?? element.textContent,
            type: element.getAttribute('type'),
            inputMode: element.getAttribute('inputmode'),
            focusable: element.tabIndex >= 0 && !element.disabled,
            font: [computed.fontFamily.split(',')[0].replaceAll('"', ''), computed.fontSize],
            background: computed.backgroundColor,
            fits: element.scrollWidth <= element.clientWidth && element.scrollHeight <= element.clientHeight,
            textWidth: (() => {
              const range = document.createRange();
              range.selectNodeContents(element);
              return range.getBoundingClientRect().width;
            })(),
          };
        });
    });
    assert.deepEqual(controls.map((control) => control.name), kLayout.map((row) => row.name), 'creation order');
    for (const [i, row] of kLayout.entries()) {
      const control = controls[i];
      const where = `${row.name}`;
      assert.equal(control.element, kElements[row.kind], `${where}: a ${row.kind}`);
      if (row.kind === 'label') {
        // As wide as its text in its font, as on the desktops, whatever
        // width the table gives: an engine that rounds every glyph's
        // advance to a whole pixel makes it a few pixels wider.
        const [left, top, , height] = row.box;
        assert.deepEqual([control.box[0], control.box[1], control.box[3]], [left, top, height], `${where}: its place`);
        assert.ok(Math.abs(control.box[2] - control.textWidth) < 1,
          `${where}: ${control.box[2]} pixels wide for a text of ${control.textWidth}`);
      } else {
        assert.deepEqual(control.box, row.box, `${where}: its place and size`);
      }
      assert.equal(control.text, row.text, `${where}: its text`);
      assert.equal(control.spoken, kSpoken[row.name] ?? row.text, `${where}: its name for a screen reader`);
      const own = row.kind === 'caption box' || row.kind === 'entry field';
      assert.deepEqual(control.font, ['Zavit Sans', own ? '11px' : '13px'], `${where}: its font`);
      assert.equal(control.focusable, row.kind === 'entry field' || row.kind === 'push button', `${where}: a Tab stop`);
      if (row.kind === 'entry field') {
        assert.equal(control.background, 'rgb(192, 192, 192)', `${where}: silver`);
        // The whole keyboard of a phone: a number's "e" and a text's "$" too.
        assert.equal(control.type, 'text', `${where}: a text field`);
        assert.equal(control.inputMode, null, `${where}: no numeric keyboard`);
      }
      // A caption box's or the button's text within its frame.
      if (row.kind === 'caption box' || row.kind === 'push button') assert.ok(control.fits, `${where}: its text fits its box`);
    }
  });

  it('draws its texts in the page\'s own Zavit Sans (Liberation Sans, cut)', async () => {
    const fonts = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts].map((face) => [face.family.replaceAll('"', ''), face.status]);
    });
    assert.deepEqual(fonts, [['Zavit Sans', 'loaded']]);
  });

  it('calculates as the desktop programs do', async () => {
    for (const [name, n, d, b, before, after, message] of kClicks) {
      await setFields(page, [n, d, b, before]);
      await page.click('#IzracunajL');
      await settle(page);
      const shown = await box(page);
      assert.deepEqual(await fields(page), [n, d, b, after], name);
      assert.equal(shown.open, !!message, `${name}: the failure box`);
      if (message) {
        assert.equal(shown.message, message, name);
        await page.click('#FailureBox-OK');
        await settle(page);
        assert.equal((await box(page)).open, false, `${name}: OK closes the box`);
      }
    }
  });

  it('takes Tab in the form\'s order, and calculates on Space but not on Enter', async () => {
    await setFields(page, ['', '', '', '']);
    await page.click('#Edit1');
    assert.equal(await focused(page), 'Edit1');
    // Typed with the keys, as a user types.
    for (const text of ['100', '2', '10']) {
      await page.type(text);
      await page.press('Tab');
    }
    assert.equal(await focused(page), 'IzracunajL');
    await page.press('Tab');
    assert.equal(await focused(page), 'Edit4');
    await page.press('Tab', { shift: true });
    assert.equal(await focused(page), 'IzracunajL');
    const order = await page.evaluate(() =>
      [...document.querySelectorAll('#frmZavit input, #frmZavit button')].filter((e) => e.tabIndex >= 0).map((e) => e.id),
    );
    assert.deepEqual(
      order,
      kLayout.filter((row) => row.kind === 'entry field' || row.kind === 'push button').sort((a, b) => a.tab - b.tab).map((row) => row.name),
    );

    await page.press('Enter');
    await settle(page);
    assert.deepEqual(await fields(page), ['100', '2', '10', ''], 'Enter on the button calculates nothing');
    await page.click('#Edit3');
    await page.press('Enter');
    await settle(page);
    assert.deepEqual(await fields(page), ['100', '2', '10', ''], 'Enter in a field calculates nothing');
    await page.press('Tab');
    assert.equal(await focused(page), 'IzracunajL');
    await page.press('Space');
    await settle(page);
    assert.deepEqual(await fields(page), ['100', '2', '10', '38.7957'], 'Space on the button calculates');
  });

  it('calculates nothing on Enter on the button, reached with Tab or Shift+Tab, again and again', async () => {
    await setFields(page, ['10', '5', '5', '']);
    await page.click('#IzracunajL');
    await settle(page);
    const before = (await fields(page))[3];
    for (const [from, shift] of [['Edit3', false], ['Edit4', true]]) {
      for (const n of ['20', '30', '40', '50']) {
        await page.evaluate((text) => (document.getElementById('Edit1').value = text), n);
        await page.click(`#${from}`);
        await page.press('Tab', { shift });
        assert.equal(await focused(page), 'IzracunajL');
        await page.press('Enter');
        await settle(page);
        assert.equal((await fields(page))[3], before, `Enter with N ${n}, from ${from}`);
      }
    }
    await page.press('Space');
    await settle(page);
    assert.equal((await fields(page))[3], '87.4249', 'Space after it calculates');
  });

  it('keeps OK focused after a click beside it, and the box centred as the page is resized or scrolled', async () => {
    await setFields(page, ['10', '5', '0', '']);
    await page.click('#IzracunajL');
    await page.waitFor(() => document.getElementById('FailureBox').open);
    for (const target of ['#FailureBox-message', '.stop-icon', '#FailureBox-caption']) {
      await page.click(target);
      await settle(page);
      assert.equal(await focused(page), 'FailureBox-OK', `after a click on ${target}`);
    }
    const centred = async (where) => {
      await settle(page);
      const { offCentre } = await box(page);
      assert.ok(Math.abs(offCentre[0]) <= 1 && Math.abs(offCentre[1]) <= 1, `${where}: ${offCentre} off the window's centre`);
    };
    await page.resize(360, 200);
    await centred('at 360 by 200');
    assert.ok(await page.evaluate(() => (scrollTo(0, 40), scrollY > 0)), 'the page scrolls');
    await centred('scrolled');
    await page.resize(800, 600);
    await centred('at 800 by 600');
    await page.press('Enter');
    await settle(page);
    assert.equal((await box(page)).open, false, 'Enter closes it');
  });

  it('keeps the stop icon\'s cross and the title bars apart in forced colours', { skip: engine !== 'chromium' && 'in Chromium, which emulates them' }, async () => {
    const cdp = await page.cdp();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    try {
      await setFields(page, ['10', '5', '0', '']);
      await page.click('#IzracunajL');
      await page.waitFor(() => document.getElementById('FailureBox').open);
      const seen = await page.evaluate(() => {
        const style = (selector, pseudo) => getComputedStyle(document.querySelector(selector), pseudo);
        return {
          forced: matchMedia('(forced-colors: active)').matches,
          window: style('#frame').backgroundColor,
          titles: ['#caption', '#FailureBox-caption'].map((selector) => [style(selector).backgroundColor, style(selector).color]),
          disc: style('.stop-icon').backgroundColor,
          cross: [style('.stop-icon', '::before').backgroundColor, style('.stop-icon', '::after').backgroundColor],
        };
      });
      assert.ok(seen.forced);
      for (const [background, text] of seen.titles) {
        assert.notEqual(background, seen.window, 'a title bar apart from the window');
        assert.notEqual(text, background, 'its text on it');
      }
      for (const arm of seen.cross) assert.notEqual(arm, seen.disc, 'the cross on the disc');
      await page.press('Escape');
      await settle(page);
    } finally {
      await cdp.send('Emulation.setEmulatedMedia', { features: [] });
    }
  });

  it('says that it needs JavaScript where it is off', { skip: engine !== 'chromium' && 'in Chromium, whose driver turns it off for one page' }, async () => {
    const bare = await browser.open(server.url, {}, { script: false });
    const notice = await bare.page.$eval('noscript', (element) => element.textContent);
    assert.match(notice, /needs JavaScript/);
    // Nothing would answer the button, which is not offered.
    assert.equal(await bare.page.$eval('#IzracunajL', (button) => button.disabled), true);
    await bare.close();
  });

  it('does a click made while the calculation loads once it has loaded', { skip: !puppeteerEngine && 'WebKit\'s driver waits for the whole page' }, async () => {
    let release;
    const held = new Promise((done) => (release = done));
    const slow = await serve(site, 0, { answer: (path) => (path.endsWith('.wasm') ? held : undefined) });
    try {
      const early = await browser.open(slow.url, {}, { until: 'domcontentloaded' });
      await early.waitFor(() => 'loading' in document.documentElement.dataset);
      await early.click('#IzracunajL');
      assert.equal((await fields(early))[3], '');
      release();
      await early.waitFor(() => 'ready' in document.documentElement.dataset);
      await early.waitFor(() => document.getElementById('Edit4').value === '3.4970');
      await early.close();
    } finally {
      release();
      slow.closeAllConnections();
      slow.close();
    }
  });

  it('shows a new result from its first character', async () => {
    await setFields(page, ['1000', '10', '20', 'a text typed by hand, much wider than the field']);
    await page.click('#Edit4');
    await page.press('End');
    const scrolled = await page.evaluate(() => document.getElementById('Edit4').scrollLeft);
    assert.ok(scrolled > 0, 'the long text scrolls');
    await page.click('#IzracunajL');
    await settle(page);
    const result = await page.evaluate(() => {
      const field = document.getElementById('Edit4');
      return [field.value, field.selectionStart, field.selectionEnd, field.scrollLeft];
    });
    assert.deepEqual(result, ['44233.8967', 0, 0, 0]);
    // The same result again leaves the field as the user has it.
    await page.evaluate(() => document.getElementById('Edit4').setSelectionRange(2, 5));
    await page.click('#IzracunajL');
    await settle(page);
    assert.deepEqual(
      await page.evaluate(() => {
        const field = document.getElementById('Edit4');
        return [field.selectionStart, field.selectionEnd];
      }),
      [2, 5],
    );
  });

  for (const close of ['Return', 'Escape', 'a click on OK']) {
    it(`shows a failure in a modal box that ${close} closes`, async () => {
      await setFields(page, ['10', '5', '', kOld]);
      await page.click('#Edit1');
      await page.press('Tab');
      await page.press('Tab');
      await page.press('Tab');
      assert.equal(await focused(page), 'IzracunajL');
      await page.press('Space');
      await page.waitFor(() => document.getElementById('FailureBox').open);
      const shown = await box(page);
      assert.equal(shown.modal, true);
      assert.equal(shown.role, 'alertdialog');
      assert.equal(shown.caption, 'Zavit');
      assert.equal(shown.message, kZeroDivide);
      assert.ok(shown.icon, 'the stop icon');
      assert.equal(shown.focus, 'FailureBox-OK');
      assert.ok(Math.abs(shown.offCentre[0]) <= 1 && Math.abs(shown.offCentre[1]) <= 1, `centred on the window: ${shown.offCentre}`);
      assert.equal(shown.inert, true);

      // The window behind takes nothing: not a click into a field, not Tab,
      // which goes round the box (and may leave the page for the browser's
      // own controls) and back to OK.
      await page.click('#Edit1');
      await settle(page);
      assert.notEqual(await focused(page), 'Edit1', 'a click reaches no field');
      assert.equal((await box(page)).open, true);
      const visited = [];
      const onOk = () => page.evaluate(() => document.activeElement?.id === 'FailureBox-OK' && document.hasFocus());
      for (let i = 0; i < 8 && (i === 0 || !(await onOk())); ++i) {
        await page.press('Tab');
        visited.push(await focused(page));
      }
      assert.ok(!visited.some((name) => kFields.includes(name) || name === 'IzracunajL'), `Tab reached ${visited}`);
      assert.ok(await onOk(), `Tab goes round to OK: ${visited}`);
      // ...and its fields are still read easily.
      const colours = await page.evaluate((names) => names.map((name) => {
        const style = getComputedStyle(document.getElementById(name));
        return [style.color, style.backgroundColor];
      }), kFields);
      for (const [i, [text, background]] of colours.entries()) {
        assert.ok(contrast(text, background) >= 3, `${kFields[i]}: ${text} on ${background}`);
      }

      if (close === 'Return') await page.press('Enter');
      else if (close === 'Escape') await page.press('Escape');
      else await page.click('#FailureBox-OK');
      await settle(page);
      const closed = await box(page);
      assert.equal(closed.open, false);
      assert.equal(closed.inert, false);
      assert.equal(closed.focus, 'IzracunajL', 'the focus back on the button');
      assert.deepEqual(await fields(page), ['10', '5', '', kOld], 'L unchanged');
    });
  }

  it('passes axe-core\'s checks, with the failure box closed and open', async () => {
    const axe = readFileSync(resolveModule('axe-core/axe.min.js'), 'utf8');
    // Given to the page by the driver, which no content security policy
    // stops, as a browser's extension would be.
    await page.evaluate(new Function(`${axe}; return true;`));
    const check = () =>
      page.evaluate(async () => {
        const results = await window.axe.run(document, {
          runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
        });
        return results.violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
      });
    assert.deepEqual(await check(), []);
    await setFields(page, ['10', '5', '0', '']);
    await page.click('#IzracunajL');
    await page.waitFor(() => document.getElementById('FailureBox').open);
    assert.deepEqual(await check(), []);
    await page.press('Escape');
    await settle(page);
  });

  it('gives a screen reader the names of the desktop programs', { skip: engine !== 'chromium' && 'in Chromium, whose accessibility tree puppeteer reads' }, async () => {
    const nodes = [];
    const walk = (node) => {
      nodes.push(node);
      (node.children ?? []).forEach(walk);
    };
    walk(await page.page.accessibility.snapshot({ interestingOnly: true }));
    const named = (role) => nodes.filter((node) => node.role === role).map((node) => [node.name, node.description ?? '']);
    assert.deepEqual(named('textbox'), [
      ['N, Br.namotaja', 'Broj namotaja'],
      ['D, cm', 'Precnik zavojnice u centimetrima'],
      ['B, cm', 'Duzina namotaja u centimetrima'],
      ['L, uH', 'Induktivnost u mikrohenrijima'],
    ]);
    assert.deepEqual(named('image'), [['Zavojnica u preseku', 'D je precnik zavojnice, B je duzina namotaja']]);
    assert.deepEqual(named('button'), [['Izracunaj L', '']]);
    assert.deepEqual(named('heading'), [['Zavit', '']]);

    await setFields(page, ['10', '5', '0', '']);
    await page.click('#IzracunajL');
    await page.waitFor(() => document.getElementById('FailureBox').open);
    nodes.length = 0;
    walk(await page.page.accessibility.snapshot({ interestingOnly: true }));
    assert.deepEqual(named('alertdialog'), [['Zavit', kZeroDivide]]);
    assert.deepEqual(named('textbox'), [], 'the window behind the box is hidden from a screen reader');
    await page.press('Escape');
    await settle(page);
  });

  it('asks nothing of another site, and its policy refuses nothing', async () => {
    const seen = await page.evaluate(() => ({
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content,
      inlineScripts: [...document.scripts].filter((script) => !script.src).length,
      styled: document.querySelectorAll('[style]').length,
      resources: performance.getEntriesByType('resource').map((entry) => entry.name),
      // Every address that the page and its styles name, fetched or refused.
      named: [
        ...[...document.querySelectorAll('[src], [href], [srcset], [action], [data], [poster]')].flatMap((element) =>
          ['src', 'href', 'action', 'data', 'poster']
            .map((name) => element.getAttribute(name))
            .concat((element.getAttribute('srcset') ?? '').split(',').map((part) => part.trim().split(/\s+/)[0]))
            .filter((value) => value),
        ),
        ...[...document.styleSheets].flatMap((sheet) =>
          [...sheet.cssRules].flatMap((rule) => [...rule.cssText.matchAll(/url\("?([^")]*)"?\)/g)].map((match) => match[1])),
        ),
      ].map((address) => new URL(address, document.baseURI).href),
      violations: window.zavitViolations ?? null,
      stored: [localStorage.length, sessionStorage.length, document.cookie],
    }));
    const policy = Object.fromEntries(seen.policy.split(';').map((part) => part.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
    assert.deepEqual(policy['default-src'], ["'self'"]);
    assert.deepEqual(policy['script-src'], ["'self'", "'wasm-unsafe-eval'"]);
    assert.equal(seen.inlineScripts, 0);
    const origin = new URL(server.url).origin;
    const elsewhere = [...seen.named, ...seen.resources, ...(page.requests ?? [])].filter((url) => !url.startsWith(`${origin}/`));
    assert.deepEqual(elsewhere, [], 'requests to another origin');
    if (puppeteerEngine) {
      assert.deepEqual(seen.violations, [], 'refused by the content security policy');
      assert.deepEqual(page.console.filter((line) => /Content.Security.Policy/i.test(line)), []);
      assert.deepEqual(page.errors, []);
    }
    assert.deepEqual(seen.stored, [0, 0, '']);
  });

  it('draws the picture pixel for pixel, at 1x and at 2x', { skip: !puppeteerEngine && 'WebKit\'s driver takes no screenshot of a part' }, async () => {
    for (const scale of [1, 2]) {
      const sharp = await openPage(browser, server.url, { width: 800, height: 600, scale });
      const where = await sharp.evaluate(() => {
        const image = document.getElementById('Image1');
        const box = image.getBoundingClientRect();
        return { source: image.currentSrc, x: box.left, y: box.top, width: box.width, height: box.height };
      });
      // The page's PNG, pixel for pixel the desktops' bitmap.
      const art = decodeBmp(readFileSync(join(here, '../../ui/assets', scale === 2 ? 'coil@2x.bmp' : 'coil.bmp')));
      assert.equal(new URL(where.source).pathname, scale === 2 ? '/coil@2x.png' : '/coil.png');
      const shot = decodePng(await sharp.screenshot(where));
      assert.deepEqual([shot.width, shot.height], [art.width, art.height], `${scale}x: the screenshot's size`);
      let differ = 0;
      let first = '';
      for (let y = 0; y < art.height; ++y) {
        for (let x = 0; x < art.width; ++x) {
          const [a, b] = [shot.pixel(x, y), art.pixel(x, y)];
          if (a.some((value, i) => value !== b[i])) {
            if (!differ++) first = `(${x}, ${y}) is ${a}, not ${b}`;
          }
        }
      }
      assert.equal(differ, 0, `${scale}x: ${differ} pixels differ, the first ${first}`);
      await sharp.close();
    }
  });

  it('takes the 2x picture at twice the resolution', { skip: engine !== 'webkit' && 'in WebKit; the others compare it pixel for pixel' }, async () => {
    // WebKit's screenshots under Xvfb come out black: it is the picture
    // chosen, and its size, that is checked here.
    const sharp = await launch('webkit', { scale: 2 });
    try {
      const view = await openPage(sharp, server.url);
      const seen = await view.evaluate(() => {
        const image = document.getElementById('Image1');
        const box = image.getBoundingClientRect();
        return [devicePixelRatio, new URL(image.currentSrc).pathname, image.naturalWidth, box.width, box.height];
      });
      // (Its natural width counts CSS pixels: 472 of the art's at 2x.)
      assert.deepEqual(seen, [2, '/coil@2x.png', 236, 236, 259]);
    } finally {
      await sharp.close();
    }
  });

  it('fits a phone 360 pixels wide as a whole, and calculates on a tap', { skip: !puppeteerEngine && 'WebKit\'s driver emulates no phone' }, async () => {
    const phone = await openPage(browser, server.url, { width: 360, height: 640, scale: 3, touch: true });
    const seen = await phone.evaluate(() => {
      const frame = document.getElementById('frmZavit').getBoundingClientRect();
      const controls = [...document.querySelectorAll('#frmZavit > :not([hidden])')].map((element) => {
        const box = element.getBoundingClientRect();
        return [element.id, box.left - frame.left, box.top - frame.top, box.width, box.height];
      });
      return {
        scrollWidth: document.documentElement.scrollWidth,
        clientWidth: document.documentElement.clientWidth,
        frame: [frame.left, frame.right, frame.width],
        controls,
      };
    });
    assert.equal(seen.clientWidth, 360);
    assert.ok(seen.scrollWidth <= 360, `no sideways scrolling: ${seen.scrollWidth}`);
    assert.ok(seen.frame[0] >= 0 && seen.frame[1] <= 360, `the window within the screen: ${seen.frame}`);
    // Within a pixel of the screen (a third of the page's) of the layout scaled.
    const scale = seen.frame[2] / 435;
    assert.ok(scale < 1 && scale > 0.75, `scaled by ${scale}`);
    for (const [i, row] of kLayout.entries()) {
      const [name, ...box] = seen.controls[i];
      assert.equal(name, row.name);
      // A label's width is its text's (the layout's test above).
      box.forEach((value, k) => assert.ok((row.kind === 'label' && k === 2) || Math.abs(value - row.box[k] * scale) <= 1 / 3,
        `${name}: ${box} is not ${row.box} scaled`));
    }
    await phone.tap('#IzracunajL');
    await settle(phone);
    assert.equal((await fields(phone))[3], '3.4970');
    await phone.close();
  });

  // (What the worker keeps, and a new release taking over from a static
  // host, are hosting_test.mjs's, on the zip as a host unpacks it.)
  it('works offline once visited, and offers to install itself', { skip: engine !== 'chromium' && 'in Chromium' }, async () => {
    // A copy of the site, which the test changes as a new build would.
    const copy = mkdtempSync(join(tmpdir(), 'zavit-site-'));
    cpSync(site, copy, { recursive: true });
    let own = await serve(copy);
    const url = own.url;
    try {
      const visit = await openPage(browser, url);
      // The worker takes the page over once it has kept every file.
      await visit.waitFor(() => navigator.serviceWorker.controller !== null);
      const cdp = await visit.cdp();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'Chromium offers to install it');
      const manifest = JSON.parse(readFileSync(join(copy, 'manifest.webmanifest'), 'utf8'));
      assert.equal(manifest.id, './');
      assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'), 'a maskable icon');
      await visit.close();
      assert.ok(!own.requests.some((path) => path.includes('@2x.png')), `at 1x no picture at 2x: ${own.requests}`);
      // At 2x the picture at 2x, kept once shown.
      const sharp = await openPage(browser, url, { width: 800, height: 600, scale: 2 });
      await sharp.waitFor(async () => (await caches.match('coil@2x.png', { ignoreSearch: true })) !== undefined);
      await sharp.close();

      // No network at all: the server is gone.
      own.closeAllConnections();
      await new Promise((done) => own.close(done));
      const offline = await openPage(browser, url);
      await offline.click('#IzracunajL');
      await settle(offline);
      assert.equal((await fields(offline))[3], '3.4970', 'calculates offline');
      await offline.close();
      const sharpOffline = await openPage(browser, url, { width: 800, height: 600, scale: 2 });
      await sharpOffline.waitFor(() => document.getElementById('Image1').complete);
      assert.deepEqual(await sharpOffline.evaluate(() => {
        const image = document.getElementById('Image1');
        return [new URL(image.currentSrc).pathname, image.naturalWidth];
      }), ['/coil@2x.png', 236], 'the picture at 2x offline');
      await sharpOffline.close();

    } finally {
      own.closeAllConnections();
      own.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
});
