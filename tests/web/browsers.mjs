// SPDX-License-Identifier: MIT
// The three engines behind one small interface, each driven with real input
// events as a user's: Chromium and Firefox through puppeteer-core (Firefox
// over WebDriver BiDi), WebKit through WebKitGTK's WebDriver with its
// MiniBrowser (on an X server: DISPLAY). Debian's browsers, none downloaded.
//
//   const browser = await launch('firefox');
//   const page = await browser.open(url, { width: 360, height: 640, scale: 3, touch: true });
//   await page.click('#IzracunajL'); await page.press('Tab'); await page.evaluate(() => ...);
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { loadModule } from './modules.mjs';

const puppeteer = (await loadModule('puppeteer-core')).default;
const { Builder, Origin } = await loadModule('selenium-webdriver');

export const kEngines = ['chromium', 'firefox', 'webkit'];

const kExecutables = {
  chromium: process.env.ZAVIT_CHROMIUM ?? '/usr/bin/chromium',
  firefox: process.env.ZAVIT_FIREFOX ?? '/usr/bin/firefox-esr',
  webkitDriver: process.env.ZAVIT_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver',
  // WebKitGTK's own browser, in the folder of this processor's libraries.
  miniBrowser:
    process.env.ZAVIT_MINIBROWSER ??
    readdirSync('/usr/lib')
      .map((folder) => `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`)
      .find((path) => existsSync(path)),
};

const kDefaultView = { width: 800, height: 600, scale: 1, touch: false };

// `scale` is WebKit's device pixel ratio, which its driver cannot change
// for a page (GTK's scale of the whole browser); the others take it per page.
export async function launch(engine, { scale = 1 } = {}) {
  if (engine === 'chromium' || engine === 'firefox') return PuppeteerBrowser.launch(engine);
  if (engine === 'webkit') return WebKitBrowser.launch(scale);
  throw new Error(`no engine ${engine}: ${kEngines.join(', ')}`);
}

// puppeteer's names of the keys are the DOM's (Tab, Enter, Escape, Space).
const kPuppeteerKeys = { Space: ' ' };

class PuppeteerBrowser {
  static async launch(engine) {
    const profile = mkdtempSync(join(tmpdir(), `zavit-${engine}-`));
    const options = { headless: true, userDataDir: profile, executablePath: kExecutables[engine] };
    if (engine === 'chromium') {
      // No connection of the browser's own: this machine has no network.
      options.args = [
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-gpu', '--disable-quic', '--disable-default-apps',
        '--lang=en-US', '--font-render-hinting=none',
      ];
      // Chromium refuses to start as root without this; users are no root.
      if (process.getuid?.() === 0) options.args.push('--no-sandbox');
    } else {
      options.browser = 'firefox';
      options.extraPrefsFirefox = {
        'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'app.update.enabled': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
        'extensions.update.enabled': false,
        'dom.serviceWorkers.testing.enabled': true,
      };
    }
    const browser = await puppeteer.launch(options);
    return new PuppeteerBrowser(engine, browser, profile);
  }

  constructor(engine, browser, profile) {
    this.engine = engine;
    this.browser = browser;
    this.profile = profile;
  }

  async version() {
    return this.browser.version();
  }

  // A new tab with the page at `url`, seen at the view's size and scale;
  // with `script: false` as a browser with JavaScript turned off shows it,
  // and waiting for the document alone with `until: 'domcontentloaded'`.
  async open(url, view = {}, { beforeLoad, script = true, until = 'load' } = {}) {
    const { width, height, scale, touch } = { ...kDefaultView, ...view };
    const page = await this.browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
    if (!script) await page.setJavaScriptEnabled(false);
    const wrapped = new PuppeteerPage(this, page);
    page.on('request', (request) => wrapped.requests.push(request.url()));
    page.on('console', (message) => wrapped.console.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => wrapped.errors.push(error.message));
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    await page.goto(url, { waitUntil: until });
    return wrapped;
  }

  async close() {
    await this.browser.close();
    rmSync(this.profile, { recursive: true, force: true });
  }
}

class PuppeteerPage {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    this.requests = [];
    this.console = [];
    this.errors = [];
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async waitFor(fn, ...args) {
    await this.page.waitForFunction(fn, { timeout: 15000 }, ...args);
  }

  async press(key, { shift = false } = {}) {
    if (shift) await this.page.keyboard.down('Shift');
    await this.page.keyboard.press(kPuppeteerKeys[key] ?? key);
    if (shift) await this.page.keyboard.up('Shift');
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  // A press of the mouse's first button at a point of the viewport (CSS
  // pixels), or at the middle of the element that `selector` finds.
  async click(target) {
    const { x, y } = await this.pointOf(target);
    await this.page.mouse.click(x, y);
  }

  async tap(target) {
    const { x, y } = await this.pointOf(target);
    await this.page.touchscreen.tap(x, y);
  }

  async pointOf(target) {
    if (typeof target !== 'string') return target;
    return this.page.$eval(target, (element) => {
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
  }

  // The viewport's pixels in a rectangle of CSS pixels, as a PNG.
  async screenshot(clip) {
    return Buffer.from(await this.page.screenshot({ type: 'png', clip, captureBeyondViewport: false }));
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
  }

  // The viewport's size in CSS pixels, as a window resized.
  async resize(width, height) {
    await this.page.setViewport({ ...this.page.viewport(), width, height });
  }

  async cdp() {
    return this.page.createCDPSession();
  }

  async close() {
    await this.page.close();
  }
}

// WebKit: WebKitGTK's WebDriver, on a free port, starting MiniBrowser.
const kSeleniumKeys = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Space: ' ', Shift: '\uE008', End: '\uE010', Home: '\uE011' };

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

class WebKitBrowser {
  static async launch(scale) {
    if (!process.env.DISPLAY) throw new Error('WebKit needs an X server: DISPLAY is not set');
    if (!kExecutables.miniBrowser) throw new Error("no MiniBrowser: WebKitGTK's (libwebkit2gtk-4.1-0) is not installed");
    const port = await freePort();
    const driver = spawn(kExecutables.webkitDriver, [`--port=${port}`, '--host=127.0.0.1'], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, GDK_SCALE: String(scale) },
    });
    let log = '';
    driver.stderr.on('data', (data) => (log += data));
    const url = `http://127.0.0.1:${port}`;
    for (let i = 0; ; ++i) {
      try {
        const status = await fetch(`${url}/status`);
        if (status.ok) break;
      } catch {
        if (i > 100) {
          driver.kill();
          throw new Error(`WebKitWebDriver did not start: ${log}`);
        }
      }
      await new Promise((done) => setTimeout(done, 100));
    }
    const session = await new Builder()
      .usingServer(url)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: kExecutables.miniBrowser, args: ['--automation'] },
      })
      .build();
    return new WebKitBrowser(driver, session);
  }

  constructor(driver, session) {
    this.engine = 'webkit';
    this.driver = driver;
    this.session = session;
  }

  async version() {
    const capabilities = await this.session.getCapabilities();
    return `WebKitGTK ${capabilities.get('browserVersion')}`;
  }

  // One window: the page at `url`, its viewport `width` by `height`.
  async open(url, view = {}) {
    const { width, height } = { ...kDefaultView, ...view };
    const page = new WebKitPage(this);
    await this.session.get('about:blank');
    // The window's outer size that gives the viewport asked for.
    await this.session.manage().window().setRect({ x: 0, y: 0, width, height });
    const inner = await this.session.executeScript('return [innerWidth, innerHeight]');
    await this.session.manage().window().setRect({ x: 0, y: 0, width: 2 * width - inner[0], height: 2 * height - inner[1] });
    await this.session.get(url);
    return page;
  }

  async close() {
    try {
      await this.session.quit();
    } finally {
      this.driver.kill();
    }
  }
}

class WebKitPage {
  constructor(browser) {
    this.browser = browser;
    this.session = browser.session;
    this.requests = null; // WebKit's driver does not report them
    this.console = [];
    this.errors = [];
  }

  evaluate(fn, ...args) {
    return this.session.executeScript(`return (${fn}).apply(null, arguments)`, ...args);
  }

  async waitFor(fn, ...args) {
    for (let i = 0; i < 150; ++i) {
      if (await this.evaluate(fn, ...args)) return;
      await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error(`waited 15 s for ${fn}`);
  }

  async press(key, { shift = false } = {}) {
    const code = kSeleniumKeys[key] ?? key;
    let actions = this.session.actions({ async: true });
    if (shift) actions = actions.keyDown(kSeleniumKeys.Shift);
    actions = actions.keyDown(code).keyUp(code);
    if (shift) actions = actions.keyUp(kSeleniumKeys.Shift);
    await actions.perform();
  }

  async type(text) {
    let actions = this.session.actions({ async: true });
    for (const character of text) actions = actions.keyDown(character).keyUp(character);
    await actions.perform();
  }

  async click(target) {
    const { x, y } = await this.pointOf(target);
    await this.session
      .actions({ async: true })
      .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
      .press()
      .release()
      .perform();
  }

  async tap(target) {
    await this.click(target);
  }

  async pointOf(target) {
    if (typeof target !== 'string') return target;
    return this.evaluate((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, target);
  }

  async reload() {
    await this.session.navigate().refresh();
  }

  async resize(width, height) {
    const inner = await this.session.executeScript('return [innerWidth, innerHeight]');
    const outer = await this.session.manage().window().getRect();
    await this.session.manage().window().setRect({ x: 0, y: 0, width: outer.width + width - inner[0], height: outer.height + height - inner[1] });
  }

  async close() {}
}
