// e2e.js: the browser build played end to end in headless Chromium (Debian's, found on PATH),
// driven by playwright-core. It serves build-web/ on 127.0.0.1, then on a landscape touch screen
// with a device pixel ratio of 2: taps through the title, skips the story, types a name, reaches
// the hub, goes into a battle, summons a unit by tapping its card, reloads the page and finds the
// name still saved. A screenshot of each step goes to build-web/e2e/. It prints the load time to
// the first frame and the cost of battle frames against their budgets, and checks the bytes
// transferred. Usage: node e2e.js [BUILD_DIR]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { start } = require('./serve');

const BUILD = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web'));
const SHOTS = path.join(BUILD, 'e2e');
const NAME = 'Tester ไทย';
const BUDGET = { firstFrameMs: 2000, transferBytes: 3 * 1024 * 1024, battleFrameMs: 16.7 };

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

// Timings depend on the machine and its load: they are reported against their budgets, never
// passed or failed.
function figure(name, value, budget, unit) {
  console.log(`     figure: ${name} ${value.toFixed(unit === 'ms' ? 1 : 2)} ${unit} (budget ${budget} ${unit}: ` +
              `${value < budget ? 'within' : 'OVER'})`);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

// The same scene drawn by the desktop build (headless, software renderer) and by the page: the
// share of pixels that differ clearly. Compared inside the browser, which decodes both PNGs.
async function compareWithDesktop(browser, webPng, desktop, scenario) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'riftline-desktop-'));
  const script = path.join(dir, 'shot.txt'), png = path.join(dir, 'desktop.png');
  fs.writeFileSync(script, scenario.replace('OUT', png));
  execFileSync(desktop, ['--headless', '--save', ':memory:', '--seed', '1', '--language', 'en', '--script', script],
               { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  fs.copyFileSync(png, path.join(SHOTS, 'desktop-hub.png'));
  const page = await browser.newPage();
  const url = (f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64');
  const share = await page.evaluate(async ([a, b]) => {
    const load = (src) => new Promise((ok, bad) => { const i = new Image(); i.onload = () => ok(i); i.onerror = bad; i.src = src; });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    const w = 480, h = 270; // both scaled down alike: anti-aliasing differences wash out
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let differ = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
      if (d > 40) ++differ;
    }
    return differ / (w * h);
  }, [url(webPng), url(png)]);
  await page.close();
  fs.rmSync(dir, { recursive: true, force: true });
  return share;
}

// A browser on the profile, with the page's helpers: screenshots, calls into the game, waiting
// for a scene or an object, and taps or clicks on an object by its name.
async function open(profile, args, { touch, logs, shotNumber, viewport, density, initScript, locale }) {
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    args,
    headless: true,
    locale: locale || 'en-US',  // the browser's language (navigator.languages), the game's first one
    chromiumSandbox: process.getuid && process.getuid() !== 0,
    viewport: viewport || { width: 960, height: 540 },
    deviceScaleFactor: density || 2,
    hasTouch: touch,
  });
  if (initScript) await browser.addInitScript(initScript);
  const page = browser.pages()[0] || (await browser.newPage());
  return helpers(browser, page, { logs, shotNumber });
}

// The page's helpers for one page of a browser.
function helpers(browser, page, { logs, shotNumber }) {
  page.on('console', (m) => logs.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
  const shot = async (label) => {
    const file = path.join(SHOTS, `${String(shotNumber()).padStart(2, '0')}-${label}.png`);
    await page.screenshot({ path: file });
    console.log(`     screenshot ${path.relative(process.cwd(), file)}`);
  };
  // Playwright's own evaluate counts as a touch of the page (it lets sound start), so the page is
  // asked through the DevTools protocol without one: a check of what happens before the first
  // touch then means what it says.
  const cdp = page.context().newCDPSession(page);
  const quiet = async (fn, arg) => {
    const r = await (await cdp).send('Runtime.evaluate', {
      expression: `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`, returnByValue: true, awaitPromise: true,
      userGesture: false,
    });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text);
    return r.result.value;
  };
  const call = (fn, ...a) => quiet(([fn, a]) => {
    const types = a.map((v) => (typeof v === 'number' ? 'number' : 'string'));
    const ret = ['riftline_frame_ms', 'riftline_count_tag', 'riftline_call', 'riftline_sound_seconds'].includes(fn) ? 'number' : 'string';
    return window.Module && Module.ccall ? Module.ccall(fn, ret, types, a) : (ret === 'number' ? 0 : '');
  }, [fn, a]);
  const scene = () => call('riftline_scene');
  const waitFor = async (what, test, timeoutMs = 15000) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what} (scene "${await scene().catch(() => '?')}")`);
      await page.waitForTimeout(100);
    }
  };
  const waitScene = (name, timeoutMs) => waitFor(`scene ${name}`, async () => (await scene()) === name, timeoutMs);
  // The canvas's place on the page (inside the screen's safe area).
  const canvasAt = () => quiet(() => { const r = canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  const locate = async (name) => {
    const where = await waitFor(`object ${name}`, () => call('riftline_locate', name));
    const [x, y] = where.split(' ').map(Number);
    const c = await canvasAt();
    return { x: x + c.x, y: y + c.y };
  };
  const tap = async (name) => {
    const p = await locate(name);
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForTimeout(150);
  };
  const click = async (name) => {
    const p = await locate(name);
    await page.mouse.click(p.x, p.y);
    await page.waitForTimeout(150);
  };
  const started = (timeoutMs = 20000) => waitFor('the first frame',
    () => quiet(() => !!(window.Module && Module.riftlineFirstFrame)).catch(() => false), timeoutMs);
  const audio = () => quiet(() => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // Whether the cover (a full-page message) with this id shows, and its text.
  const cover = (id) => quiet((id) => {
    const el = document.getElementById(id);
    return el && getComputedStyle(el).display !== 'none' ? el.textContent.replace(/\s+/g, ' ').trim() : '';
  }, id);
  // Through the title's prompt to its menu.
  const titleMenu = async (press) => {
    await press('TouchPrompt');
    await waitFor('the title menu', () => call('riftline_locate', 'NewGame'));
    await page.waitForTimeout(300);
  };
  // The page's CDP session (for throttling, insets, composition), the one `quiet` uses.
  const session = () => cdp;
  return { page, browser, shot, quiet, session, canvasAt, call, scene, waitFor, waitScene, locate, tap, click, started, audio,
           cover, titleMenu };
}

// Tells the page it is hidden (another tab, another app, a locked screen) or shown again.
function hide(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// A scenario on a fresh profile of its own, served from its own server: `body` gets the browser's
// helpers, the page's address and the server.
async function fresh(args, logs, label, options, body) {
  const server = await start(BUILD, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'riftline-chromium-'));
  let n = 0;
  const g = await open(profile, args, { touch: false, logs, shotNumber: () => `${label}-${++n}`, ...options });
  try {
    await body(g, url, server);
  } finally {
    await g.browser.close();
    server.close();
    if (server.closeAllConnections) server.closeAllConnections();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Two tabs on one profile: the first owns the save; the second says the game is open elsewhere
// and writes nothing until the player takes it over; then the first writes nothing.
async function twoTabs(args, logs) {
  await fresh(args, logs, 'tabs', {}, async (a, url) => {
    await a.page.goto(url);
    await a.started();
    const b = helpers(a.browser, await a.browser.newPage(), { logs, shotNumber: () => 'tabs-b' });
    await b.page.goto(url);
    await b.page.waitForTimeout(2500);
    const said = await b.cover('elsewhere');
    check('a second tab says the game is open in another tab',
          said.includes('Riftline is open in another tab'), JSON.stringify(said));
    check('the second tab does not start the game', (await b.scene()) === '', `scene "${await b.scene()}"`);
    await b.shot('second');
    // Taken over: the second tab plays and saves a name; the first has stopped.
    await b.page.click('#play-here');
    await b.started();
    check('the first tab says so once the second took over',
          (await a.cover('elsewhere')).includes('Riftline is open in another tab'));
    await b.titleMenu(b.click);
    await b.click('NewGame');
    await b.waitScene('Story');
    await b.click('SkipButton');
    await b.waitScene('NameEntry');
    await b.click('PlayerName');
    await b.page.keyboard.type('Second', { delay: 20 });
    await b.click('OkButton');
    // In the browser's storage: the save file stored there holds the name (the count of syncs
    // alone says nothing here, the start-up's own sync counts one already).
    await b.waitFor('the name stored in the browser', async () => {
      const bytes = await storedSave(b.page);
      return bytes && Buffer.from(bytes).includes('Second');
    });
    // The first tab, touched (above its cover's words and button) and then closed, must not bring
    // its older save back.
    const box = await a.page.evaluate(() => [innerWidth / 2, innerHeight / 6]);
    await a.page.mouse.click(box[0], box[1]);
    await a.page.close({ runBeforeUnload: true });
    await b.page.waitForTimeout(500);
    await b.page.reload();
    await b.started();
    const name = await b.call('riftline_saved_text', 'Playernames');
    check('the tab that took over keeps its save', name === 'Second', JSON.stringify(name));
  });
}

// Where the browser refuses storage, the game starts anyway, plays from memory and says so.
const REFUSALS = [
  ['IndexedDB is missing', `Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });`],
  ['IndexedDB throws', `Object.defineProperty(window, 'indexedDB', {
     get: () => { throw new DOMException('storage is blocked', 'SecurityError'); }, configurable: true });`],
  ['IndexedDB fails to open', `IDBFactory.prototype.open = function() {
     const req = { error: new DOMException('refused', 'UnknownError') };
     setTimeout(() => req.onerror && req.onerror({ target: req, preventDefault() {} }), 10);
     return req;
   };`],
  ['the storage is full', `IDBObjectStore.prototype.put = function() { throw new DOMException('full', 'QuotaExceededError'); };`],
];
async function storageRefused(args, logs) {
  for (const [label, refusal] of REFUSALS) {
    await fresh(args, logs, 'storage', { initScript: refusal }, async (g, url) => {
      await g.page.goto(url);
      await g.started().catch(() => {});
      check(`${label}: the title shows`, (await g.scene().catch(() => '')) === 'TitleMenu');
      // A new game writes the save.
      await g.titleMenu(g.click);
      await g.click('NewGame');
      await g.waitScene('Story');
      await g.page.waitForTimeout(800);
      const note = await g.cover('notice');
      check(`${label}: the player is told progress will not be kept, in the game's language`,
            !note.includes('·') && note.includes('progress will not be kept'), JSON.stringify(note));
      await g.shot(label.replace(/\W+/g, '-'));
      if (label !== REFUSALS[0][0]) return;
      // A few seconds on, the note is a small marker in the bottom-left corner: the top of the
      // game (the hub's name plate, the map's heading) shows again.
      await g.page.waitForTimeout(5500);
      const marker = await g.quiet(() => {
        const r = document.getElementById('notice').getBoundingClientRect();
        return { text: document.getElementById('notice').textContent, top: r.top, right: r.right, bottom: r.bottom };
      });
      const viewport = g.page.viewportSize();
      check(`${label}: the note becomes a marker in the bottom-left corner`,
            marker.text === 'Not saving' && marker.top > viewport.height * 0.8 &&
            marker.right < viewport.width * 0.45 && marker.bottom <= viewport.height,
            JSON.stringify(marker));
      await g.shot(label.replace(/\W+/g, '-') + '-marker');
    });
  }
}

// Exit on the title leaves a clean page: the sound stopped, a way to play again.
async function exitPage(args, logs) {
  await fresh(args, logs, 'exit', {}, async (g, url) => {
    await g.page.goto(url);
    await g.started();
    await g.titleMenu(g.click);
    await g.click('Exit');
    await g.page.waitForTimeout(800);
    const said = await g.cover('closed');
    check('Exit leaves a page that says the tab may be closed', said.includes('You can close this tab'),
          JSON.stringify(said));
    check('the closing page hides the game', await g.page.evaluate(() => getComputedStyle(canvas).display === 'none'));
    const state = await g.audio();
    check('the closing page is silent', state === 'suspended' || state === 'closed', `audio context ${state}`);
    await g.shot('closed');
    await g.page.click('#play-again');
    await g.started();
    check('"play again" brings the title back', (await g.scene()) === 'TitleMenu');
  });
}

// The browser takes the page's graphics away (a phone short of memory): the page writes what is
// pending, stops the game and its sound and says so; when the graphics come back it starts again
// at the title with the saved name kept.
async function graphicsLost(args, logs) {
  await fresh(args, logs, 'graphics', { touch: true }, async (g, url) => {
    await g.page.goto(url);
    await g.started();
    await g.titleMenu(g.click);  // a click lets the sound start
    await g.tap('NewGame');
    await g.waitScene('Story');
    await g.tap('SkipButton');
    await g.waitScene('NameEntry');
    await g.tap('PlayerName');
    await g.page.keyboard.insertText('Lost');
    await g.tap('OkButton');
    await g.waitFor('the name saved', async () => (await g.call('riftline_saved_text', 'Playernames')) === 'Lost');
    // The extension is asked for while the context stands: a lost context gives none.
    const lose = (what) => g.page.evaluate((what) => {
      const gl = Module.ctx;
      if (!window.riftlineLose) window.riftlineLose = gl && gl.getExtension('WEBGL_lose_context');
      if (!window.riftlineLose) return false;
      what === 'lose' ? window.riftlineLose.loseContext() : window.riftlineLose.restoreContext();
      return true;
    }, what);
    check('the sound plays before', (await g.audio()) === 'running');
    check('the page can be made to lose its graphics', await lose('lose'));
    await g.page.waitForTimeout(800);
    const said = await g.cover('restoring');
    check('with its graphics gone the page says it is bringing them back',
          said.includes("Bringing the game's picture back…"), JSON.stringify(said));
    const state = await g.audio();
    check('with its graphics gone the page is silent', state !== 'running', `audio context ${state}`);
    await g.shot('lost');
    const reloaded = g.page.waitForEvent('load', { timeout: 10000 }).then(() => true, () => false);
    await lose('restore');
    check('when the graphics come back the page loads again', await reloaded);
    await g.started();
    check('when the graphics come back the page starts again at the title', (await g.scene()) === 'TitleMenu');
    check('the saved name is kept', (await g.call('riftline_saved_text', 'Playernames')) === 'Lost');
    check('the cover is gone', (await g.cover('restoring')) === '');
  });
}

// The screen is kept on while the game shows: a wake lock held from the start, asked for again
// when the page shows after being hidden (the browser lets go of it then), let go at Exit. The
// browser's wake lock is stood in for by one that counts, since a headless browser may refuse it.
async function screenKeptOn(args, logs) {
  const fakeWake = () => {
    const locks = new Set();
    window.riftlineWake = { requests: 0, held: 0, drop: () => { for (const l of [...locks]) l.release(); } };
    const request = (type) => {
      ++riftlineWake.requests;
      const lock = new EventTarget();
      lock.type = type;
      lock.release = () => {
        if (locks.delete(lock)) { riftlineWake.held = locks.size; lock.dispatchEvent(new Event('release')); }
        return Promise.resolve();
      };
      locks.add(lock);
      riftlineWake.held = locks.size;
      return Promise.resolve(lock);
    };
    Object.defineProperty(navigator, 'wakeLock', { value: { request }, configurable: true });
  };
  await fresh(args, logs, 'wake', { initScript: fakeWake }, async (g, url) => {
    await g.page.goto(url);
    await g.started();
    await g.page.waitForTimeout(300);
    const wake = () => g.quiet(() => [riftlineWake.requests, riftlineWake.held]);
    let [asked, held] = await wake();
    check('the page keeps the screen on while the game shows', held === 1 && asked === 1, `${asked} asked, ${held} held`);
    await g.quiet(() => riftlineWake.drop());  // what the browser does as the page hides
    await hide(g.page, true);
    await hide(g.page, false);
    await g.page.waitForTimeout(300);
    [asked, held] = await wake();
    check('shown again, the page asks to keep the screen on again', held === 1 && asked === 2, `${asked} asked, ${held} held`);
    await g.titleMenu(g.click);
    await g.click('Exit');
    await g.page.waitForTimeout(800);
    [asked, held] = await wake();
    check('after Exit the screen may sleep', held === 0, `${asked} asked, ${held} held`);
  });
}

// Once loaded, the page reloads and plays with the server gone.
async function offline(args, logs) {
  await fresh(args, logs, 'offline', {}, async (g, url, server) => {
    await g.page.goto(url);
    await g.started();
    const ready = await g.page.evaluate(() => navigator.serviceWorker ? navigator.serviceWorker.ready.then(() => true) : false)
      .catch(() => false);
    check('the page has a service worker', ready);
    const version = await g.page.evaluate(() => fetch('sw.js').then((r) => r.text()).then((t) => /VERSION = '([^']+)'/.exec(t)[1]))
      .catch(() => '');
    check('the service worker carries the build version', /^\d+\.\d+\.\d+-[0-9a-f]{12}$/.test(version), version);
    check('the title shows the version', !!(await g.call('riftline_locate', 'VersionText')));
    // A launcher that cuts icons to its own shape keeps the middle circle of a maskable icon (40 % of
    // its size in radius): the icon must fill its square and keep the hero inside that circle.
    const maskable = await g.page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      const icon = (manifest.icons || []).find((i) => (i.purpose || '').split(' ').includes('maskable'));
      if (!icon) return { said: 'no maskable icon' };
      const img = new Image();
      img.src = icon.src;
      await img.decode();
      const w = img.naturalWidth, h = img.naturalHeight;
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, w, h).data;
      let opaque = true, reach = 0;
      for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x) {
          const i = (y * w + x) * 4;
          if (d[i + 3] < 255) opaque = false;
          if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) > 24)
            reach = Math.max(reach, Math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2) / w);
        }
      return { said: `${icon.src} ${icon.sizes}, ${w}x${h}, ${opaque ? 'opaque' : 'see-through'}, the hero reaches ` +
                     `${(reach * 100).toFixed(0)} % of its width from the middle`, ok: icon.sizes === `${w}x${h}` && w >= 512 &&
                     opaque && reach > 0.2 && reach <= 0.4 };
    }).catch((e) => ({ said: String(e) }));
    check('the manifest names a maskable icon with the hero inside its safe circle', !!maskable.ok, maskable.said);
    await g.page.waitForTimeout(1500);
    server.close();
    if (server.closeAllConnections) server.closeAllConnections();
    await g.page.reload().catch(() => {});
    await g.started().catch(() => {});
    check('with the server stopped the page reloads to the title', (await g.scene().catch(() => '')) === 'TitleMenu');
    await g.titleMenu(g.click).catch(() => {});
    await g.click('NewGame').catch(() => {});
    check('offline, a new game starts', await g.waitScene('Story', 8000).then(() => true, () => false));
    await g.shot('offline');
  });
}

// The screens every control is checked on: a phone at 844 x 390 and a small one at 740 x 360
// (both 3x, with a notch and rounded corners), and a 4:3 tablet at 1024 x 768.
const FINGERTIP_SCREENS = [
  { label: '844x390', viewport: { width: 844, height: 390 }, density: 3, inset: { top: 0, bottom: 21, left: 47, right: 47 } },
  { label: '740x360', viewport: { width: 740, height: 360 }, density: 3, inset: { top: 0, bottom: 21, left: 44, right: 44 } },
  { label: '1024x768', viewport: { width: 1024, height: 768 }, density: 2, inset: { top: 0, bottom: 0, left: 0, right: 0 } },
];

// Every control on every scene and panel, on each of those screens, played by touch. Each control
// in the page's list (widgets and world objects alike) takes presses in at least 44 x 44 CSS
// pixels of the screen, lies inside the safe area, and a press just inside each side of its
// rectangle reaches it (where no other control's rectangle lies over that point). A real tap
// 18 CSS pixels above the team page's map sign leaves for the stage map.
async function fingertips(args, logs) {
  for (const screen of FINGERTIP_SCREENS) {
    const { label, inset } = screen;
    const { width: vw, height: vh } = screen.viewport;
    await fresh(args, logs, `fingertips-${label}`, { touch: true, viewport: screen.viewport, density: screen.density },
                async (g, url) => {
      const cdp = await g.page.context().newCDPSession(g.page);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
      await g.page.goto(url);
      await g.started();
      if (label === '740x360') {
        const drawn = await g.quiet(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
        check('at 3x the canvas draws at 2x', drawn[0] === 2 * drawn[2] && drawn[1] === 2 * drawn[3], drawn.join(' '));
      }
      // The costliest frame while a scene is entered (its pictures are rasterised then).
      const entry = async (name) => {
        await g.page.waitForTimeout(1500);
        figure(`largest frame entering ${name} at ${label} 3x`, await g.call('riftline_frame_ms', 1), 50, 'ms');
      };
      const inside = (k, x, y) => x >= k.x && x <= k.x + k.w && y >= k.y && y <= k.y + k.h;
      const look = async (where) => {
        await g.page.waitForTimeout(300);
        const c = await g.canvasAt();
        const controls = JSON.parse(await g.call('riftline_controls'));
        // Presses land on the canvas only: what counts of each rectangle is its part on the canvas.
        const shown = controls.map((k) => {
          const x0 = Math.max(0, k.x), y0 = Math.max(0, k.y);
          const x1 = Math.min(c.w, k.x + k.w), y1 = Math.min(c.h, k.y + k.h);
          return { ...k, x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
        });
        const small = shown.filter((k) => k.w < 43.5 || k.h < 43.5)
          .map((k) => `${k.name} ${k.w.toFixed(1)}x${k.h.toFixed(1)}`);
        const outside = shown.filter((k) => c.x + k.x < inset.left - 0.5 || c.x + k.x + k.w > vw - inset.right + 0.5 ||
                                            c.y + k.y < inset.top - 0.5 || c.y + k.y + k.h > vh - inset.bottom + 0.5)
          .map((k) => k.name);
        // Presses at the centre and just inside each side, where no other control lies over the
        // point; a control a panel covers (its centre reaches something else) is left out.
        const missed = [];
        let reached = 0;
        for (const k of shown) {
          const cx = k.x + k.w / 2, cy = k.y + k.h / 2;
          if ((await g.call('riftline_reach', cx, cy)) !== k.name) continue;
          ++reached;
          for (const [x, y] of [[k.x + 1, cy], [k.x + k.w - 1, cy], [cx, k.y + 1], [cx, k.y + k.h - 1]]) {
            if (shown.some((o) => o !== k && inside(o, x, y))) continue;
            const got = await g.call('riftline_reach', x, y);
            if (got !== k.name) missed.push(`${k.name} at ${(x - k.x).toFixed(0)},${(y - k.y).toFixed(0)} reaches "${got}"`);
          }
        }
        const worlds = controls.filter((k) => k.kind === 'world').length;
        check(`${label} ${where}: every control takes presses in 44 x 44 CSS pixels`, controls.length > 0 && small.length === 0,
              small.length ? small.join(', ') : `${controls.length} controls (${worlds} in the world)`);
        check(`${label} ${where}: no control in the safe-area insets`, outside.length === 0, outside.join(', '));
        check(`${label} ${where}: a press inside a control's rectangle reaches it`, reached > 0 && missed.length === 0,
              missed.length ? missed.join('; ') : `${reached} controls pressed at their centres and sides`);
        await g.shot(where.replace(/\W+/g, '-'));
      };
      const call = async (object, operation) => {
        check(`${label}: ${object} ${operation} is called`, (await g.call('riftline_call', object, operation)) === 1);
        await g.page.waitForTimeout(200);
      };
      const shows = (name) => g.waitFor(name, () => g.call('riftline_locate', name));

      // ---- the title, its options, the story and the name entry ----
      if (label === '740x360') await entry('the title');
      await g.titleMenu(g.tap);  // before its menu shows, the title has nothing to press
      await look('title menu');
      await g.tap('OptionsButton');
      await look('title options');
      await g.tap('OptionsBackButton');
      await shows('NewGame');
      await g.tap('NewGame');
      await g.waitScene('Story');
      if (label === '740x360') await entry('the story');
      await look('story');
      await g.tap('SkipButton');
      await g.waitScene('NameEntry');
      if (label === '740x360') await entry('the name entry');
      await look('name entry');
      await g.tap('PlayerName');
      await g.page.keyboard.type('Tip', { delay: 30 });
      await g.tap('OkButton');
      await g.waitScene('Loading', 10000);
      await look('loading');

      // ---- the hub, its options, its shop notice and its three pages ----
      await g.waitScene('Hub', 20000);
      await look('hub');
      await g.tap('OptionsButton');
      await look('hub options');
      await g.tap('OptionsBackButton');
      await g.tap('MaintainButton');
      await look('hub shop notice');
      for (const [button, page] of [['GuardianButton', 'Guardians'], ['GiftButton', 'Gifts'], ['SummonButton', 'Summoning']]) {
        await g.page.waitForTimeout(2000);  // the shop notice goes
        await g.tap(button);
        await g.waitScene(page, 20000);
        await look(page.toLowerCase());
        await g.tap('BackButton');
        await g.waitScene('Hub', 20000);
      }

      // ---- the stage map's pages, the team page and its gift panel ----
      await g.tap('BattleButton');
      await g.waitScene('StageMap', 20000);
      await look('stage map');
      await g.tap('LeftArrow');
      await g.page.waitForTimeout(1500);
      await look('stage map, page 2');
      await g.tap('RightArrow');
      await g.page.waitForTimeout(1500);
      await g.tap('StageButton1');
      await g.waitScene('Teamselected', 20000);
      await look('team');
      await g.tap('GiftSlot1');
      await shows('GiftPanel');
      await look('team, gift panel');
      await g.tap('CloseGift');
      // A real tap in the map sign's margin, 18 CSS pixels above its centre.
      const sign = await g.locate('MapSign');
      await g.page.touchscreen.tap(sign.x, sign.y - 18);
      check(`${label}: a tap 18 CSS pixels above the map sign's centre leaves for the stage map`,
            await g.waitScene('StageMap', 8000).then(() => true, () => false), `scene "${await g.scene()}"`);
      await g.page.waitForTimeout(800);
      await g.tap('StageButton1');
      await g.waitScene('Teamselected', 20000);
      await g.tap('Card4');
      await g.tap('Card3');
      await g.tap('Confirm');

      // ---- the battle: its dialogue, the battle itself and every panel over it ----
      await g.waitScene('Battle', 20000);
      await shows('ContinueButton');
      await look('battle dialogue');
      await g.tap('SkipButton');
      await look('battle');
      await g.tap('PauseButton');
      await look('battle paused');
      await g.tap('OptionsButton');
      await look('battle options');
      await g.tap('OptionsBackButton');
      await g.tap('TutorialButton');
      await look('battle how to play');
      await g.tap('TutorialBackButton');
      await g.tap('ResumeButton');
      await call('PauseButton', 'PauseMenu.Ending');
      await look('battle victory');
      await call('PauseButton', 'PauseMenu.ResumeEnding');
      await call('PauseButton', 'PauseMenu.BadEnding');
      await look('battle defeat');
    });
  }
}

// Runs `look(g, w, h)` in a fresh page on a screenshot drawn into a 2D canvas (its context `g`,
// its size w x h) and returns what it returns. `look` must stand alone: it runs inside the page.
async function lookAtShot(browser, png, look) {
  const page = await browser.newPage();
  const seen = await page.evaluate(async ([src, lookSource]) => {
    const img = await new Promise((ok, bad) => { const i = new Image(); i.onload = () => ok(i); i.onerror = bad; i.src = src; });
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return (0, eval)('(' + lookSource + ')')(g, img.width, img.height);
  }, ['data:image/png;base64,' + png.toString('base64'), look.toString()]);
  await page.close();
  return seen;
}

// The share of nearly black pixels in the outermost columns of a screenshot, left and right.
async function blackEdges(browser, png) {
  return lookAtShot(browser, png, (g, w, h) => {
    const share = (x0) => {
      const d = g.getImageData(x0, 0, 4, h).data;
      let black = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 30) ++black;
      return black / (d.length / 4);
    };
    return [share(0), share(w - 4)];
  });
}

// What a screenshot shows at its corners and across it: the colour of the bottom-left and
// bottom-right corners (averaged over a few pixels in), the share of nearly black pixels in the
// top and bottom rows, and the share of its columns (away from the sides) that are dark from top
// to bottom for most of their height: the edge of a picture or a frame's line across the view.
async function lookAcross(browser, png) {
  return lookAtShot(browser, png, (g, w, h) => {
    const mean = (x0, y0) => {
      const d = g.getImageData(x0, y0, 8, 8).data;
      const m = [0, 0, 0];
      for (let i = 0; i < d.length; i += 4) for (let k = 0; k < 3; ++k) m[k] += d[i + k] / (d.length / 4);
      return m.map(Math.round);
    };
    const blackRow = (y0) => {
      const d = g.getImageData(0, y0, w, 2).data;
      let black = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 30) ++black;
      return black / (d.length / 4);
    };
    const all = g.getImageData(0, 0, w, h).data;
    let lines = 0;
    for (let x = 4; x < w - 4; ++x) {
      let dark = 0;
      for (let y = 0; y < h; ++y) {
        const i = (y * w + x) * 4;
        if (all[i] + all[i + 1] + all[i + 2] < 360) ++dark;
      }
      if (dark > h * 0.7) ++lines;
    }
    return { bottomLeft: mean(4, h - 12), bottomRight: mean(w - 12, h - 12), top: blackRow(0), bottom: blackRow(h - 2),
             darkColumns: lines };
  });
}

// Green, as the title's hills are (not the dark backdrop behind them).
const greenish = ([r, g, b]) => g > 90 && g > r + 20 && g > b + 20;

// Wide and narrow screens: on 21:9, 20:9 and 4:3 the title's hills reach both bottom corners,
// the story's picture reaches both edges of the view, and (20:9) the stage map's first page shows
// the map to both edges with no frame or page edge across it and no black band.
async function wideScreens(args, logs) {
  for (const [label, viewport] of [['21:9', { width: 1260, height: 540 }], ['20:9', { width: 1200, height: 540 }],
                                   ['4:3', { width: 800, height: 600 }]]) {
    const tag = label.replace(':', 'x');
    await fresh(args, logs, 'wide', { viewport, density: 1 }, async (g, url) => {
      await g.page.goto(url);
      await g.started();
      await g.page.waitForTimeout(1000);
      let png = await g.page.screenshot();
      fs.writeFileSync(path.join(SHOTS, `wide-title-${tag}.png`), png);
      const title = await lookAcross(g.browser, png);
      check(`${label}: the title's hills reach both bottom corners`, greenish(title.bottomLeft) && greenish(title.bottomRight),
            `bottom left ${title.bottomLeft}, bottom right ${title.bottomRight}`);

      await g.titleMenu(g.click);
      await g.click('NewGame');
      await g.waitScene('Story', 30000);  // a loaded machine can take long over the first menu
      await g.page.waitForTimeout(2000);  // the curtain lifts
      png = await g.page.screenshot();
      fs.writeFileSync(path.join(SHOTS, `wide-story-${tag}.png`), png);
      const [left, right] = await blackEdges(g.browser, png);
      check(`${label}: the story's picture reaches both edges`, left < 0.05 && right < 0.05,
            `black at the left edge ${(left * 100).toFixed(0)} %, right ${(right * 100).toFixed(0)} %`);
      if (label !== '20:9') return;

      await g.click('SkipButton');
      await g.waitScene('NameEntry');
      await g.click('PlayerName');
      await g.page.keyboard.type('Wide', { delay: 30 });
      await g.click('OkButton');
      await g.waitScene('Hub', 20000);
      await g.click('BattleButton');
      await g.waitScene('StageMap', 20000);
      await g.page.waitForTimeout(800);
      png = await g.page.screenshot();
      fs.writeFileSync(path.join(SHOTS, `wide-map-${tag}.png`), png);
      const map = await lookAcross(g.browser, png);
      const [mapLeft, mapRight] = await blackEdges(g.browser, png);
      check(`${label}: the stage map reaches both edges with no page edge or frame across it`,
            map.darkColumns === 0 && map.top < 0.05 && map.bottom < 0.05 && mapLeft < 0.05 && mapRight < 0.05,
            `${map.darkColumns} dark columns; black: top ${(map.top * 100).toFixed(0)} %, bottom ${(map.bottom * 100).toFixed(0)} %, ` +
            `left ${(mapLeft * 100).toFixed(0)} %, right ${(mapRight * 100).toFixed(0)} %`);
    });
  }
}

// A phone at 844 x 390 CSS pixels and 3x (drawn at 2x): the largest gap between animation frames
// from the press that leaves a scene until 1.5 s after the next one shows (the loading scene's
// four seconds included where the road passes it), and the game's own costliest frame of the last
// 120; then a busy battle's frames a second, and for comparison those of a bare WebGL canvas of
// the same size, which shows what the headless browser itself allows.
async function sceneEntries(args, logs, slowdown = 1) {
  const where = `844x390 3x${slowdown > 1 ? `, the CPU slowed ${slowdown} times` : ''}`;
  const gaps = () => {
    window.riftlineGaps = [];
    let last = 0;
    const tick = (t) => { if (last) window.riftlineGaps.push([t, t - last]); last = t; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  };
  const options = { touch: true, viewport: { width: 844, height: 390 }, density: 3, initScript: gaps };
  await fresh(args, logs, slowdown > 1 ? 'slow' : 'entry', options, async (g, url) => {
    if (slowdown > 1) await (await g.session()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await g.page.goto(url);
    await g.started();
    const now = () => g.quiet(() => performance.now());
    const worst = async (name, from) => {
      await g.page.waitForTimeout(1500);
      const gap = await g.quiet((from) => Math.max(0, ...window.riftlineGaps.filter((e) => e[0] >= from).map((e) => e[1])), from);
      const ratio = await g.quiet(() => Module.riftlinePixelRatio());
      figure(`largest gap between frames entering ${name} at ${where} (drawn at ${ratio}x)`, gap, 50, 'ms');
      figure(`  the game's costliest frame of the last 120 there`, await g.call('riftline_frame_ms', 1), 50, 'ms');
      console.log(`     figure:     where it went: ${await g.call('riftline_costliest_frame')}`);
    };
    const enter = async (name, scene, press, timeoutMs = 20000) => {
      const from = await now();
      await press();
      await g.waitScene(scene, timeoutMs);
      await worst(name, from);
    };
    // The title is the page's first scene: before its first frame nothing is open or made, and the
    // cost of a pixel is not known. Timings are reported against their budget, never failed on: the
    // machine's load moves them (the desktop tests check that the first frame has nothing to make).
    await worst('the title (the page\'s first frame)', await g.quiet(() => Module.riftlineFirstFrame));
    figure('  the title\'s first frame, the game\'s own cost', await g.quiet(() => Module.riftlineFirstFrameMs),
           50, 'ms');
    await g.titleMenu(g.tap);
    await enter('the story', 'Story', () => g.tap('NewGame'));
    await enter('the name entry', 'NameEntry', () => g.tap('SkipButton'));
    await g.tap('PlayerName');
    await g.page.keyboard.insertText('Entry');
    await enter('the hub (through the loading scene)', 'Hub', () => g.tap('OkButton'));
    await enter('the stage map (through the loading scene)', 'StageMap', () => g.tap('BattleButton'));
    const from = await now();
    await g.tap('StageButton1');
    await g.waitFor('the team page', async () => (await g.scene()) !== 'StageMap');
    await worst('the team page', from);
    await g.tap('Card4');
    await g.tap('Card3');
    await enter('the battle (through the loading scene)', 'Battle', () => g.tap('Confirm'));
    await g.shot('battle');
    await g.tap('SkipButton');
    // A busy battle: cards pressed as the mana allows for twelve seconds, the Void's waves coming.
    const until = Date.now() + 12000;
    for (let k = 0; Date.now() < until; ++k) {
      await g.tap(`CardSlot${1 + (k % 2)}`);
      await g.page.waitForTimeout(200);
    }
    const units = `${await g.call('riftline_count_tag', 'Guardian')} Guardians, ${await g.call('riftline_count_tag', 'Void')} Void units`;
    const fps = () => g.page.evaluate(() => new Promise((done) => {
      let n = 0, t0 = 0;
      const tick = (t) => { if (!t0) t0 = t; if (t - t0 < 3000) { ++n; requestAnimationFrame(tick); } else done(n / ((t - t0) / 1000)); };
      requestAnimationFrame(tick);
    }));
    const shown = await fps();
    console.log(`     figure: busy battle at ${where} (${units}) ${shown.toFixed(1)} frames a second (goal 60)`);
    // A slow machine makes the page draw at fewer pixels; the canvas is fitted to what it chose.
    const drawn = await g.quiet(() => [Module.riftlinePixelRatio(), canvas.width, canvas.clientWidth, canvas.height, canvas.clientHeight]);
    console.log(`     figure:   drawn at ${drawn[0]} times the CSS pixels there`);
    check(`at ${where} the canvas is drawn at the resolution the page chose`,
          drawn[1] === Math.floor(drawn[0] * drawn[2]) && drawn[3] === Math.floor(drawn[0] * drawn[4]), drawn.join(' '));
    figure('  the game\'s own cost of a frame there (steps and drawing), mean', await g.call('riftline_frame_ms', 0), 16.7, 'ms');
    figure('  95th percentile', await g.call('riftline_frame_ms', 2), 16.7, 'ms');
    // The WebAssembly memory only grows: its size now is the most the road so far has needed.
    const heap = await g.quiet(() => Module.HEAP8.length);
    console.log(`     figure: the game's memory (its WebAssembly heap) after the road to a battle ${(heap / 1048576).toFixed(0)} MB`);
    await g.shot('busy-battle');
    // The same canvas with nothing drawn but a clear each frame.
    const bare = await g.browser.newPage();
    if (slowdown > 1) await (await g.page.context().newCDPSession(bare)).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await bare.setContent('<body style="margin:0"><canvas id="c" style="width:844px;height:390px"></canvas></body>');
    const floor = await bare.evaluate(() => new Promise((done) => {
      const c = document.getElementById('c');
      c.width = 1688;
      c.height = 780;
      const gl = c.getContext('webgl2');
      let n = 0, t0 = 0;
      const tick = (t) => {
        gl.clearColor((n % 60) / 60, 0.3, 0.5, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        if (!t0) t0 = t;
        if (t - t0 < 3000) { ++n; requestAnimationFrame(tick); } else done(n / ((t - t0) / 1000));
      };
      requestAnimationFrame(tick);
    }));
    console.log(`     figure:   a bare WebGL canvas of the same size in this browser ${floor.toFixed(1)} frames a second`);
    await bare.close();
    check(`the road at ${where} reaches a running battle`, (await g.scene()) === 'Battle');
  });
}

// A slow phone: the same road with the CPU slowed four times (Chromium's throttling, the nearest a
// test here gets to one). Its figures are reported, not failed on.
async function slowPhone(args, logs) {
  await sceneEntries(args, logs, 4);
}

// ---- the phone's sound, keyboard, tabs and view ----

// Every buffer the game's sound hands the speakers, as [time, RMS, clipping]: the page's sound goes
// out through SDL's script processor, whose handler is wrapped as SDL sets it.
const listenToOutput = () => {
  window.riftlineOut = [];
  const own = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    configurable: true,
    get() { return own.get.call(this); },
    set(handler) {
      own.set.call(this, !handler ? handler : function(e) {
        handler.call(this, e);
        const b = e.outputBuffer;
        let sum = 0, n = 0, clipped = false;
        for (let c = 0; c < b.numberOfChannels; ++c) {
          const d = b.getChannelData(c);
          for (let i = 0; i < d.length; ++i) {
            sum += d[i] * d[i];
            if (d[i] >= 0.999 || d[i] <= -0.999) clipped = true;
          }
          n += d.length;
        }
        window.riftlineOut.push([performance.now(), Math.sqrt(sum / Math.max(n, 1)), clipped]);
      });
    },
  });
};

// What reached the speakers from `from` to `to` (page milliseconds): buffers, their RMS together,
// how many clip, and when the first came.
const outputBetween = (g, from, to) => g.quiet(([from, to]) => {
  const b = (window.riftlineOut || []).filter((e) => e[0] >= from && e[0] < to);
  const rms = b.length ? Math.sqrt(b.reduce((s, e) => s + e[1] * e[1], 0) / b.length) : 0;
  return { buffers: b.length, rms, clipped: b.filter((e) => e[2]).length, first: b.length ? b[0][0] : 0 };
}, [from, to]);

// From the title's menu to a running battle with nothing but taps on a touch screen: the options
// and back, a new game, the story skipped, a name put in as a phone's keyboard commits a word
// (text, no key), the stage map, the first stage, a team of two, the battle's dialogue skipped.
async function touchRoad(g, name) {
  await g.tap('OptionsButton');
  await g.page.waitForTimeout(400);
  await g.tap('OptionsBackButton');
  await g.page.waitForTimeout(300);
  await g.tap('NewGame');
  await g.waitScene('Story');
  await g.page.waitForTimeout(800);
  await g.tap('SkipButton');
  await g.waitScene('NameEntry');
  await g.tap('PlayerName');
  await (await g.session()).send('Input.insertText', { text: name });
  await g.page.waitForTimeout(200);
  await g.tap('OkButton');
  await g.waitScene('Hub', 20000);
  await g.page.waitForTimeout(800);
  await g.tap('BattleButton');
  await g.waitScene('StageMap', 20000);
  await g.page.waitForTimeout(800);
  await g.tap('StageButton1');
  await g.waitFor('the team page', async () => (await g.scene()) !== 'StageMap');
  await g.page.waitForTimeout(800);
  await g.tap('Card4');
  await g.tap('Card3');
  await g.tap('Confirm');
  await g.waitScene('Battle', 20000);
  await g.page.waitForTimeout(1500);
  await g.tap('SkipButton');
  await g.page.waitForTimeout(500);
}

// A player who only touches: no mouse and no key anywhere, and the page asked only through the
// DevTools protocol without a gesture. The first tap starts the sound, and a summon's clip reaches
// the speakers (the game's count of what it mixed, and the output buffers themselves).
async function touchOnlySound(args, logs) {
  const options = { touch: true, viewport: { width: 844, height: 390 }, density: 3, initScript: listenToOutput };
  await fresh(args, logs, 'touch', options, async (g, url) => {
    await g.page.goto(url);
    await g.started();
    await g.page.waitForTimeout(500);
    check('touch only: no sound before the first touch', (await g.audio()) !== 'running', `audio context ${await g.audio()}`);
    await g.tap('TouchPrompt');
    const running = await g.waitFor('the sound', async () => (await g.audio()) === 'running', 1500).then(() => true, () => false);
    check('touch only: the sound runs after the first touch', running, `audio context ${await g.audio()}`);
    await g.waitFor('the title menu', () => g.call('riftline_locate', 'NewGame'));
    await g.page.waitForTimeout(300);
    await touchRoad(g, 'Touch');
    check('touch only: the battle runs with sound', (await g.audio()) === 'running', `audio context ${await g.audio()}`);
    const mixed = () => g.call('riftline_sound_seconds', 'summon').catch(() => NaN);
    const before = await mixed(), units = await g.call('riftline_count_tag', 'Guardian');
    let summoned = false;
    for (let i = 0; i < 40 && !summoned; ++i) {
      await g.tap('CardSlot1');
      summoned = (await g.call('riftline_count_tag', 'Guardian')) > units;
      if (!summoned) await g.page.waitForTimeout(350);
    }
    const at = await g.quiet(() => performance.now());
    await g.page.waitForTimeout(1200);
    const heard = (await mixed()) - before, out = await outputBetween(g, at - 300, at + 1200);
    check('touch only: a tap on a card summons a unit', summoned);
    check("touch only: the summon's clip reaches the speakers", heard >= 0.3 && out.buffers > 0 && out.rms > 0.005,
          `${(heard * 1000).toFixed(0)} ms of it mixed; ${out.buffers} output buffers, RMS ${out.rms.toFixed(3)}`);
    await g.shot('battle');
  });
}

// A browser that refuses to start the sound until allowed (the test's stand-in for one that has not
// yet let the page start it; a hidden page and an upright phone hold it the same way).
const refuseSound = () => {
  const resume = AudioContext.prototype.resume;
  window.riftlineSoundAllowed = false;
  AudioContext.prototype.resume = function() {
    return window.riftlineSoundAllowed ? resume.call(this)
                                       : Promise.reject(new DOMException('refused by the test', 'NotAllowedError'));
  };
};

// 15 s of a busy battle while the sound is held: its clips are not kept for later, so when the
// sound starts the first 300 ms are no louder than the battle a moment later, and clip no more
// than a battle's loudest moments do (a pile of clips at once clips nearly every buffer).
async function heldSound(args, logs) {
  const options = { touch: true, viewport: { width: 844, height: 390 }, density: 3,
                    initScript: `(${listenToOutput})(); (${refuseSound})();` };
  await fresh(args, logs, 'held', options, async (g, url) => {
    const seen = logs.length;
    await g.page.goto(url);
    await g.started();
    await g.tap('TouchPrompt');
    await g.waitFor('the title menu', () => g.call('riftline_locate', 'NewGame'));
    await g.page.waitForTimeout(300);
    await touchRoad(g, 'Held');
    check('held: the battle runs with its sound held', (await g.audio()) !== 'running', `audio context ${await g.audio()}`);
    const until = Date.now() + 15000;
    for (let k = 0; Date.now() < until; ++k) {
      await g.tap(`CardSlot${1 + (k % 2)}`);
      await g.page.waitForTimeout(250);
    }
    await g.page.waitForTimeout(1000);
    const units = `${await g.call('riftline_count_tag', 'Guardian')} Guardians, ${await g.call('riftline_count_tag', 'Void')} Void units`;
    // Allowed, and started by a key (a gesture that today's page also hears).
    await g.quiet(() => { window.riftlineSoundAllowed = true; });
    const from = await g.quiet(() => performance.now());
    await g.page.keyboard.press('q');
    await g.page.waitForTimeout(4500);
    const first = await g.quiet((from) => {
      const b = (window.riftlineOut || []).find((e) => e[0] >= from && e[1] > 0);
      return b ? b[0] : 0;
    }, from);
    check('held: the sound starts once allowed', first > 0, `audio context ${await g.audio()}`);
    if (!first) return;
    const start = await outputBetween(g, first, first + 300), later = await outputBetween(g, first + 1000, first + 4000);
    const piled = logs.slice(seen).filter((l) => l.includes('sounds at once'));
    console.log(`     figure: the sound's first 300 ms after 15 s held (${units}): RMS ${start.rms.toFixed(2)}, ` +
                `${start.clipped} of ${start.buffers} buffers clip; the 3 s after: RMS ${later.rms.toFixed(2)}, ` +
                `${later.clipped} of ${later.buffers} clip`);
    check('held: nothing played while held comes back at once',
          start.rms <= Math.max(1.5 * later.rms, 0.05) && start.clipped <= 0.2 * start.buffers && piled.length === 0,
          `first 300 ms RMS ${start.rms.toFixed(2)} (${start.clipped} buffers clip) against ${later.rms.toFixed(2)}` +
          (piled.length ? `; ${piled[0]}` : ''));
  });
}

// The phone's keyboard: it holds the word it is building in composition (CDP's
// Input.imeSetComposition stands in for it) until a space or a suggestion commits it
// (Input.insertText). Each case puts a name in on a 740x360 phone, checks what the name box shows
// on the way (text and the word being composed), ends with a tap on OK or with Enter, and finds
// the name saved as the player meant it.
const COMPOSED = [
  { label: 'a Latin word still composed at OK', end: 'ok', saved: 'Somchai',
    steps: [['compose', 'S'], ['compose', 'Som'], ['compose', 'Somc'], ['compose', 'Somchai'], ['shows', '', 'Somchai']] },
  { label: 'a word committed, the next still composed', end: 'ok', saved: 'Somchai',
    steps: [['compose', 'Som'], ['commit', 'Som'], ['compose', 'chai'], ['shows', 'Som', 'chai']] },
  { label: 'Thai committed and composed', end: 'ok', saved: 'สมชาย',
    steps: [['compose', 'ส'], ['compose', 'สม'], ['commit', 'สม'], ['compose', 'ชา'], ['compose', 'ชาย'], ['shows', 'สม', 'ชาย']] },
  { label: 'Enter while composing', end: 'enter', saved: 'Nok ไทย',
    steps: [['commit', 'Nok '], ['compose', 'ไทย']] },
  { label: 'a composition cancelled with Escape, a backspace, a paste', end: 'ok', saved: 'Ana ไทย',
    steps: [['commit', 'Ann'], ['compose', 'xyz'], ['key', 'Escape'], ['shows', 'Ann', ''], ['key', 'Backspace'],
            ['commit', 'a ไทย'], ['shows', 'Ana ไทย', '']] },
];
async function phoneKeyboard(args, logs) {
  await fresh(args, logs, 'keyboard', { touch: true, viewport: { width: 740, height: 360 }, density: 3 }, async (g, url) => {
    await g.page.goto(url);
    const cdp = await g.session();
    const field = async () => JSON.parse((await g.call('riftline_text_field').catch(() => '')) || '{}');
    for (const c of COMPOSED) {
      await g.started();
      await g.titleMenu(g.tap);
      await g.tap('NewGame');
      if (await g.waitFor('the story or a question', async () => (await g.scene()) === 'Story' ||
                          !!(await g.call('riftline_locate', 'StartOverYes'))).then(() => g.call('riftline_locate', 'StartOverYes')))
        await g.tap('StartOverYes');
      await g.waitScene('Story');
      await g.page.waitForTimeout(600);
      await g.tap('SkipButton');
      await g.waitScene('NameEntry');
      await g.tap('PlayerName');
      const wrong = [];
      for (const [what, text, composing] of c.steps) {
        if (what === 'compose') await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
        if (what === 'commit') await cdp.send('Input.insertText', { text });
        if (what === 'key') await g.page.keyboard.press(text);
        await g.page.waitForTimeout(120);
        if (what !== 'shows') continue;
        const f = await field();
        if (f.text !== text || f.composing !== composing)
          wrong.push(`shows ${JSON.stringify(f)}, not ${JSON.stringify({ text, composing })}`);
      }
      if (c.label.startsWith('Thai')) await g.shot('composing');
      if (c.end === 'ok') await g.tap('OkButton');
      else await g.page.keyboard.press('Enter');
      const saved = await g.waitFor('the name saved', async () => {
        const name = await g.call('riftline_saved_text', 'Playernames');
        return name === c.saved ? name : false;
      }, 3000).catch(async () => g.call('riftline_saved_text', 'Playernames'));
      if (saved !== c.saved) wrong.push(`saved ${JSON.stringify(saved)}`);
      const left = await g.waitFor('the name entry left', async () => (await g.scene()) !== 'NameEntry', 3000).then(() => true, () => false);
      if (!left) wrong.push('the name entry stays');
      check(`phone keyboard: ${c.label}: ${JSON.stringify(c.saved)}`, wrong.length === 0, wrong.join('; '));
      await g.page.reload();
    }
  });
}

// Take-over any number of times: A plays, B takes over, A takes it back, then B again. Each time
// the tab that lost the save offers its button again, and the one that took it plays on with the
// name the other saved last.
async function takeOverAgain(args, logs) {
  await fresh(args, logs, 'again', {}, async (a, url) => {
    await a.page.goto(url);
    await a.started();
    const b = helpers(a.browser, await a.browser.newPage(), { logs, shotNumber: () => 'again-b' });
    await b.page.goto(url);
    await b.page.waitForTimeout(2500);
    const tabs = { A: a, B: b };
    let last = '';
    for (const [round, [taker, loser]] of [['B', 'A'], ['A', 'B'], ['B', 'A']].entries()) {
      const t = tabs[taker], l = tabs[loser], label = `take-over ${round + 1}, ${taker} from ${loser}`;
      await t.page.bringToFront();  // the player goes to that tab (a tab behind gets no frames)
      const offered = await t.quiet(() => {
        const button = document.getElementById('play-here');
        return document.getElementById('elsewhere').classList.contains('on') && !button.disabled;
      }).catch(() => false);
      check(`${label}: ${taker} offers to play in this tab`, offered);
      if (!offered) return;
      await t.page.click('#play-here');
      const playing = await t.waitFor(`${taker} playing`, () => t.quiet(() => !!(Module.riftlineOwner && Module.riftlineFirstFrame &&
        !document.getElementById('elsewhere').classList.contains('on'))).catch(() => false), 20000).then(() => true, () => false);
      const name = playing ? await t.call('riftline_saved_text', 'Playernames') : '?';
      check(`${label}: ${taker} plays with the last saved name`, playing && name === last, `name ${JSON.stringify(name)}`);
      check(`${label}: ${loser} says the game is open in another tab`,
            (await l.cover('elsewhere')).includes('Riftline is open in another tab'));
      // The new owner saves a name of its own.
      last = `Round ${round + 1}`;
      await t.titleMenu(t.click);
      await t.click('NewGame');
      if (await t.waitFor('the story or a question', async () => (await t.scene()) === 'Story' ||
                          !!(await t.call('riftline_locate', 'StartOverYes'))).then(() => t.call('riftline_locate', 'StartOverYes')))
        await t.click('StartOverYes');
      await t.waitScene('Story');
      await t.click('SkipButton');
      await t.waitScene('NameEntry');
      await t.click('PlayerName');
      await t.page.keyboard.insertText(last);
      await t.click('OkButton');
      await t.page.waitForFunction(() => Module.riftlineSaves > 0 && !Module.riftlineSyncing, null, { timeout: 10000 });
    }
  });
}

// The picture follows every change of the view: resizes, a turn upright and back, and safe-area
// insets in any order (a phone reports its new insets after the resize). After each change the
// canvas draws at twice its box on the page, the box is the view inside the insets, and the game
// places the title's prompt at the box's middle.
const VIEW_CHANGES = [
  ['insets after a resize', [['size', 740, 360], ['insets', { top: 0, bottom: 21, left: 44, right: 44 }]]],
  ['insets before a resize', [['insets', { top: 0, bottom: 0, left: 30, right: 30 }], ['size', 844, 390]]],
  ['insets alone', [['insets', { top: 0, bottom: 21, left: 0, right: 59 }]]],
  ['upright, sideways, then insets', [['size', 390, 844], ['size', 844, 390], ['insets', { top: 0, bottom: 0, left: 47, right: 47 }]]],
];
async function viewChanges(args, logs) {
  await fresh(args, logs, 'view', { touch: true, viewport: { width: 844, height: 390 }, density: 3 }, async (g, url) => {
    await g.page.goto(url);
    await g.started();
    const cdp = await g.session();
    let size = { width: 844, height: 390 }, inset = { top: 0, bottom: 0, left: 0, right: 0 };
    for (const [label, changes] of VIEW_CHANGES) {
      for (const [what, a, b] of changes) {
        if (what === 'size') {
          size = { width: a, height: b };
          await g.page.setViewportSize(size);
        } else {
          inset = a;
          await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
        }
        await g.page.waitForTimeout(60);
      }
      await g.page.waitForTimeout(700);
      // (A slow machine may have lowered the drawing resolution meanwhile: the page says to what.)
      const seen = await g.quiet(() => ({ w: canvas.width, h: canvas.height, cw: canvas.clientWidth, ch: canvas.clientHeight,
                                          ratio: Module.riftlinePixelRatio() }));
      const box = { w: size.width - inset.left - inset.right, h: size.height - inset.top - inset.bottom };
      const prompt = await g.call('riftline_locate', 'TouchPrompt');
      const [px] = prompt.split(' ').map(Number);
      const fits = seen.cw === box.w && seen.ch === box.h && seen.w === Math.floor(seen.ratio * seen.cw) &&
                   seen.h === Math.floor(seen.ratio * seen.ch) && Math.abs(px - box.w / 2) < 2;
      check(`the picture follows the view: ${label}`, fits,
            `canvas ${seen.w}x${seen.h} pixels in a ${seen.cw}x${seen.ch} box (the view inside the insets ${box.w}x${box.h}; ` +
            `drawn at ${seen.ratio}x); prompt at x ${px.toFixed(0)}`);
    }
    await g.shot('after');
  });
}

// The save in the browser's storage (IndexedDB, as the page's file system stores it): the file
// '/save/riftline.save' of the database '/save'. `bytes` (an array) replaces it; without, its
// bytes are read back (null when there is none).
function storedSave(page, bytes) {
  return page.evaluate((bytes) => new Promise((done, failed) => {
    const req = indexedDB.open('/save', 21);
    req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    req.onerror = () => failed(String(req.error));
    req.onsuccess = () => {
      const db = req.result;
      const t = db.transaction(['FILE_DATA'], 'readwrite');
      const store = t.objectStore('FILE_DATA');
      let got = null;
      if (bytes) {
        store.put({ timestamp: new Date(), mode: 16877 }, '/save');
        store.put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) }, '/save/riftline.save');
      } else {
        const r = store.get('/save/riftline.save');
        r.onsuccess = () => { got = r.result ? Array.from(r.result.contents) : null; };
      }
      t.oncomplete = () => { db.close(); done(got); };
      t.onerror = () => failed(String(t.error));
    };
  }), bytes || null);
}

// What the stored bytes are: a Riftline save of this format (SQLite's header, the application id
// "RFLN" and format 1), or what else.
function saveKind(bytes) {
  if (!bytes) return 'none';
  const b = Buffer.from(bytes);
  if (b.subarray(0, 16).toString('latin1') !== 'SQLite format 3\0') return `not SQLite: ${JSON.stringify(b.subarray(0, 16).toString())}`;
  return `SQLite application ${b.readUInt32BE(68).toString(16)} format ${b.readUInt32BE(60)}`;
}
const RIFTLINE_SAVE = 'SQLite application 52464c4e format 1';

// The browser's save is the desktop's SQLite file: a save of the earlier text format is converted
// once and its values kept; the file survives reloads; a page closed while the save is being
// written and stored comes back with the save as of one commit or the next, never damaged.
async function webSave(args, logs) {
  await fresh(args, logs, 'websave', {}, async (g, url) => {
    const fixture = Array.from(fs.readFileSync(path.join(__dirname, '../platform/web/old_format.save')));
    await g.page.goto(url + 'manifest.webmanifest');  // the page's origin, without the game running
    await storedSave(g.page, fixture);
    const mark = logs.length;
    await g.page.goto(url);
    await g.started();
    check('a save of the earlier format is read into the game',
          (await g.call('riftline_saved_text', 'Playernames')) === 'นักรบ Mai' &&
          (await g.call('riftline_saved_text', 'StoryNote')) === 'first line\nsecond: 3:x');
    await g.page.waitForFunction(() => Module.riftlineSaves > 0 && !Module.riftlineSyncing, null, { timeout: 10000 });
    check('the converted save is stored as a Riftline SQLite file', saveKind(await storedSave(g.page)) === RIFTLINE_SAVE,
          saveKind(await storedSave(g.page)));
    check('the conversion is reported once', logs.slice(mark).filter((l) => l.includes('earlier format')).length === 1,
          logs.slice(mark).filter((l) => l.includes('earlier format')).join(' | '));
    await g.page.reload();
    await g.started();
    check('after a reload the converted save still holds its values',
          (await g.call('riftline_saved_text', 'Playernames')) === 'นักรบ Mai');
    check('the save is converted only once', logs.slice(mark).filter((l) => l.includes('earlier format')).length === 1);

    // Closed while a new name is being written and stored, again and again. (A crash through the
    // DevTools protocol takes this headless Chromium's other tabs of the page with it, and the
    // browser opens no new one after; a closed tab is what it can do.)
    let page = g.page, h = g;
    const damaged = [], lost = [];
    for (const [i, waitMs] of [0, 2, 5, 10, 20, 40].entries()) {
      await h.titleMenu(h.click);
      await h.click('NewGame');
      // A tab closed before the last name was stored leaves the save as New Game emptied it: then
      // the story starts without the question.
      if (await h.waitFor('the story or a question', async () => (await h.scene()) === 'Story' ||
                          !!(await h.call('riftline_locate', 'StartOverYes'))).then(() => h.call('riftline_locate', 'StartOverYes')))
        await h.click('StartOverYes');
      await h.waitScene('Story');
      await h.click('SkipButton');
      await h.waitScene('NameEntry');
      await h.click('PlayerName');
      const name = `Closed${i}`;
      await page.keyboard.type(name, { delay: 10 });
      const before = await h.call('riftline_saved_text', 'Playernames');
      await h.click('OkButton');
      await page.waitForTimeout(waitMs);
      // The next tab is opened first: the browser then lives on when this one goes.
      const next = await g.browser.newPage();
      await page.close();
      await next.waitForTimeout(1000);  // the closed tab's hold on the save goes with it
      page = next;
      h = helpers(g.browser, page, { logs, shotNumber: () => `websave-after-${i}` });
      const from = logs.length;
      await page.goto(url);
      await h.started();
      const now = await h.call('riftline_saved_text', 'Playernames');
      if (logs.slice(from).some((l) => /damaged|not a Riftline save|cannot be read/.test(l))) damaged.push(i);
      if (now !== name && now !== before) lost.push(`${i}: "${now}" (before "${before}", written "${name}")`);
    }
    check('a page closed while storing the save never finds it damaged', damaged.length === 0, damaged.join(', '));
    check('a page closed while storing the save finds the name before or after the change', lost.length === 0, lost.join('; '));
    check('the stored save is still a Riftline SQLite file', saveKind(await storedSave(page)) === RIFTLINE_SAVE);
  });
}

// The page's language starts as the browser's: Thai for a Thai browser. The one chosen in the
// title's options shows at once, is written beside the save and shows again after a reload.
async function languages(args, logs) {
  await fresh(args, logs, 'language', { locale: 'th-TH' }, async (g, url) => {
    await g.page.goto(url);
    await g.started();
    const shown = () => g.call('riftline_language');
    check('a Thai browser gets the game in Thai', (await shown()) === 'th', await shown());
    const turn = () => g.quiet(() => document.getElementById('turn').textContent);
    check('the page\'s own words are Thai too', (await turn()) === 'หมุนโทรศัพท์เป็นแนวนอนเพื่อเล่น', await turn());
    await g.titleMenu(g.click);
    await g.click('OptionsButton');
    await g.click('LanguageButton');
    check('the options\' language button goes on to English', (await shown()) === 'en', await shown());
    await g.shot('english');
    check('the choice is written beside the save', await g.quiet(() => {
      try { return FS.readFile('/save/riftline.settings', { encoding: 'utf8' }).includes('language = en'); } catch (e) { return false; }
    }));
    await g.page.waitForTimeout(1000);  // the page's storage takes it after the frame
    await g.page.reload();
    await g.started();
    check('the chosen language shows again after a reload', (await shown()) === 'en', await shown());
    check('and the page\'s own words follow it', (await turn()) === 'Turn your phone sideways to play', await turn());
  });
}

// The scenarios on fresh profiles of their own, run after the road in this order.
const SCENARIOS = { webSave, languages, twoTabs, takeOverAgain, storageRefused, exitPage, graphicsLost, screenKeptOn, offline, fingertips, wideScreens,
                    touchOnlySound, heldSound, phoneKeyboard, viewChanges, sceneEntries, slowPhone };

// E2E_ONLY=NAME runs the one scenario of that name (sceneEntries, wideScreens ...), not the road.
async function only(name) {
  const scenario = SCENARIOS[name];
  if (!scenario) throw new Error(`no scenario ${name}`);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  const logs = [];
  try {
    await scenario(args, logs);
  } catch (e) {
    check(`${name} ran to its end`, false, e.message);
  }
  fs.writeFileSync(path.join(SHOTS, 'console.txt'), logs.join('\n') + '\n');
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

async function main() {
  if (!fs.existsSync(path.join(BUILD, 'index.html'))) throw new Error(`no ${BUILD}/index.html: run scripts/web --build-only`);
  fs.rmSync(SHOTS, { recursive: true, force: true });
  fs.mkdirSync(SHOTS, { recursive: true });
  if (process.env.E2E_ONLY) return only(process.env.E2E_ONLY);
  const server = await start(BUILD, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'riftline-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  // Left at Chromium's own autoplay policy, as on a phone: no sound until the player touches the
  // page. (The switch --autoplay-policy=user-gesture-required lets this Chromium start sound at once.)
  const logs = [];
  let step = 0;
  let g = await open(profile, args, { touch: true, logs, shotNumber: () => ++step });
  const { page, browser, shot, call, scene, waitFor, waitScene, locate, tap } = g;

  try {
    // ---- load: time to the first frame, bytes over the wire ----
    await page.goto(url);
    await g.started();
    const firstFrame = await g.quiet(() => Module.riftlineFirstFrame);
    const transferred = await g.quiet(() =>
      performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
        .reduce((n, e) => n + (e.transferSize || 0), 0));
    figure('page load to first frame', firstFrame, BUDGET.firstFrameMs, 'ms');
    const marks = await g.quiet(() => [Module.riftlineRuntimeReady, Module.riftlineStarted]);
    console.log(`     (program loaded and compiled at ${marks[0].toFixed(0)} ms, save read back at ` +
                `${marks[1].toFixed(0)} ms, title built and drawn at ${firstFrame.toFixed(0)} ms)`);
    check('bytes transferred', transferred < BUDGET.transferBytes, `${(transferred / 1048576).toFixed(2)} MB (budget 3 MB)`);
    const canvas = await g.quiet(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
    check('canvas pixels follow the device pixel ratio', canvas[0] === 2 * canvas[2] && canvas[1] === 2 * canvas[3], canvas.join(' '));
    check('title scene', (await scene()) === 'TitleMenu');
    await page.waitForTimeout(500);
    await shot('title');
    const silent = await g.audio();
    check('no sound before the first touch', silent !== 'running', `audio context ${silent}`);

    // ---- title: a mouse click reveals the menu, a touch on "new game" starts one ----
    const prompt = await locate('TouchPrompt');
    await page.mouse.click(prompt.x, prompt.y);
    await waitFor('the title menu', () => call('riftline_locate', 'NewGame'));
    await page.waitForTimeout(300);
    await shot('title-menu');
    await tap('NewGame');
    const audio = await g.audio();
    check('sound plays after the first touch', audio === 'running', `audio context ${audio}`);
    check('the first touch asks for the full screen', await page.evaluate(() => !!document.fullscreenElement));
    await waitScene('Story');
    await page.waitForTimeout(1500);
    await shot('story');

    // ---- story: skipped; name entry: typed on the page's text box (a phone's keyboard) ----
    await tap('SkipButton');
    await waitScene('NameEntry');
    await tap('PlayerName');
    await page.waitForTimeout(200);
    check('the text box takes the typing on a touch screen',
          await page.evaluate(() => document.activeElement && document.activeElement.id === 'text-box'));
    await page.keyboard.type(NAME, { delay: 30 });
    await page.keyboard.press('Backspace');
    await page.keyboard.type(NAME.slice(-1));
    await page.waitForTimeout(300);
    await shot('name-entry');
    await tap('OkButton');
    check('the name is saved as typed', (await call('riftline_saved_text', 'Playernames')) === NAME,
          JSON.stringify(await call('riftline_saved_text', 'Playernames')));
    await waitScene('Hub', 20000);
    await page.waitForTimeout(1000);
    await shot('hub');
    const desktop = process.env.RIFTLINE_DESKTOP;
    if (desktop && fs.existsSync(desktop)) {
      const hub = fs.readdirSync(SHOTS).find((f) => f.endsWith('-hub.png'));
      const share = await compareWithDesktop(browser, path.join(SHOTS, hub), desktop,
        `pref set-text Playernames "${NAME}"\nload 1\nframes 60\nscreenshot OUT\n`);
      check('the hub looks as on the desktop', share < 0.02, `${(share * 100).toFixed(2)} % of pixels differ clearly`);
    } else {
      console.log('     (RIFTLINE_DESKTOP unset: no comparison with the desktop build)');
    }

    // ---- into a battle: the stage map, the first stage, a team of two ----
    await tap('BattleButton');
    await waitScene('StageMap', 20000);
    await page.waitForTimeout(800);
    await shot('stage-map');
    await tap('StageButton1');
    await waitFor('the team page', async () => (await scene()) !== 'StageMap');
    await page.waitForTimeout(800);
    await shot('team');
    await tap('Card4');
    await tap('Card3');
    await page.waitForTimeout(300);
    await shot('team-chosen');
    await tap('Confirm');
    await waitScene('Battle', 20000);
    await page.waitForTimeout(1500);
    await shot('battle-dialogue');
    await tap('SkipButton');
    await page.waitForTimeout(500);

    // ---- a summon by a tap on a card, once the mana allows ----
    const before = await call('riftline_count_tag', 'Guardian');
    let summoned = false;
    for (let i = 0; i < 40 && !summoned; ++i) {
      await tap('CardSlot1');
      summoned = (await call('riftline_count_tag', 'Guardian')) > before;
      if (!summoned) await page.waitForTimeout(350);
    }
    check('a tap on a card summons a unit', summoned);
    await page.waitForTimeout(1200);
    await shot('battle-summoned');
    await page.waitForTimeout(3000);
    const mean = await call('riftline_frame_ms', 0), max = await call('riftline_frame_ms', 1);
    const p95 = await call('riftline_frame_ms', 2);
    figure('battle frame cost, mean of the last 120', mean, BUDGET.battleFrameMs, 'ms');
    figure('battle frame cost, 95th percentile', p95, BUDGET.battleFrameMs, 'ms');
    figure('battle frame cost, largest', max, BUDGET.battleFrameMs, 'ms');
    const fps = await page.evaluate(() => new Promise((done) => {
      let n = 0, t0 = 0;
      const tick = (t) => { if (!t0) t0 = t; if (t - t0 < 2000) { ++n; requestAnimationFrame(tick); } else done(n / ((t - t0) / 1000)); };
      requestAnimationFrame(tick);
    }));
    console.log(`     animation frames in the battle: ${fps.toFixed(1)} a second`);
    await shot('battle');

    // ---- the phone's habits in a running battle: back, hidden, upright ----
    const paused = async () => !!(await call('riftline_locate', 'ResumeButton'));
    const sounding = await g.audio();
    check('the battle runs with sound', !(await paused()) && sounding === 'running', `audio context ${sounding}`);
    const address = page.url();
    await page.goBack({ timeout: 3000 }).catch(() => {});
    await page.waitForTimeout(400);
    check('the back button stays on the page', page.url() === address && (await scene()) === 'Battle', page.url());
    check('the back button opens the pause menu', await paused());
    await shot('battle-back');
    await page.goBack({ timeout: 3000 }).catch(() => {});
    await page.waitForTimeout(400);
    check('the back button again closes the pause menu', page.url() === address && !(await paused()));
    await hide(page, true);
    await page.waitForTimeout(400);
    let state = await g.audio();
    check('a hidden page holds its sound', state === 'suspended', `audio context ${state}`);
    check('a hidden page pauses the battle', await paused());
    await hide(page, false);
    await page.waitForTimeout(400);
    state = await g.audio();
    check('the shown page plays its sound again', state === 'running', `audio context ${state}`);
    if (await paused()) await tap('ResumeButton');
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(600);
    state = await g.audio();
    check('an upright phone holds the sound', state === 'suspended', `audio context ${state}`);
    check('an upright phone pauses the battle', await paused());
    check('an upright phone shows the hint in the game\'s language', /^Turn your phone sideways/.test(await g.cover('turn')),
          await g.cover('turn'));
    await shot('upright');
    await page.setViewportSize({ width: 960, height: 540 });
    await page.waitForTimeout(600);
    state = await g.audio();
    check('turned sideways again, the sound plays', state === 'running', `audio context ${state}`);

    // ---- a reload keeps the save ----
    await page.waitForFunction(() => Module.riftlineSaves > 0 && !Module.riftlineSyncing, null, { timeout: 10000 });
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.riftlineFirstFrame, null, { timeout: 20000 });
    check('after a reload the name is still saved', (await call('riftline_saved_text', 'Playernames')) === NAME);
    check('after a reload the title shows', (await scene()) === 'TitleMenu');
    await page.waitForTimeout(500);
    await shot('reloaded');

    // ---- a new browser on the same profile, with a mouse and a keyboard ----
    await browser.close();
    g = await open(profile, args, { touch: false, logs, shotNumber: () => ++step });
    await g.page.goto(url);
    await g.page.waitForFunction(() => window.Module && Module.riftlineFirstFrame, null, { timeout: 20000 });
    check('after a browser restart the name is still saved', (await g.call('riftline_saved_text', 'Playernames')) === NAME);
    await g.click('TouchPrompt');
    await g.waitFor('the title menu', () => g.call('riftline_locate', 'NewGame'));
    await g.page.waitForTimeout(300);
    await g.click('NewGame');
    // With a name saved, the title may ask before it erases the save.
    if (await g.waitFor('the story or a question', async () => (await g.scene()) === 'Story' ||
                        !!(await g.call('riftline_locate', 'StartOverYes'))).then(() => g.call('riftline_locate', 'StartOverYes')))
      await g.click('StartOverYes');
    await g.waitScene('Story');
    await g.click('SkipButton');
    await g.waitScene('NameEntry');
    await g.click('PlayerName');
    await g.page.keyboard.type('Mouse', { delay: 30 });
    await g.page.keyboard.press('Backspace');
    await g.page.keyboard.type('e!');
    // What an input method, a paste or voice input hands the page: text with no key presses.
    await g.page.keyboard.insertText(' ไทย');
    await g.page.waitForTimeout(300);
    await g.shot('name-entry-keyboard');
    await g.click('OkButton');
    const typed = await g.call('riftline_saved_text', 'Playernames');
    check('a click, a keyboard and an input method enter a name', typed === 'Mouse! ไทย', JSON.stringify(typed));
  } catch (e) {
    check('the road plays to its end', false, e.message);
  } finally {
    fs.writeFileSync(path.join(SHOTS, 'console.txt'), logs.join('\n') + '\n');
    await g.browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const scenario of Object.values(SCENARIOS)) {
    try {
      await scenario(args, logs);
    } catch (e) {
      check(`${scenario.name} ran to its end`, false, e.message);
    }
  }
  fs.writeFileSync(path.join(SHOTS, 'console.txt'), logs.join('\n') + '\n');
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(`e2e: ${e.message}`);
  console.log(`${results.filter((r) => r.ok).length} passed, ${results.filter((r) => !r.ok).length + 1} failed`);
  process.exit(1);
});
