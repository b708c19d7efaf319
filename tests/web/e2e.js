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
  execFileSync(desktop, ['--headless', '--save', ':memory:', '--seed', '1', '--script', script],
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
async function open(profile, args, { touch, logs, shotNumber }) {
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    args,
    headless: true,
    chromiumSandbox: process.getuid && process.getuid() !== 0,
    viewport: { width: 960, height: 540 },
    deviceScaleFactor: 2,
    hasTouch: touch,
  });
  const page = browser.pages()[0] || (await browser.newPage());
  page.on('console', (m) => logs.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
  const shot = async (label) => {
    const file = path.join(SHOTS, `${String(shotNumber()).padStart(2, '0')}-${label}.png`);
    await page.screenshot({ path: file });
    console.log(`     screenshot ${path.relative(process.cwd(), file)}`);
  };
  const call = (fn, ...a) => page.evaluate(([fn, a]) => {
    const types = a.map((v) => (typeof v === 'number' ? 'number' : 'string'));
    const ret = fn === 'riftline_frame_ms' || fn === 'riftline_count_tag' ? 'number' : 'string';
    return Module.ccall(fn, ret, types, a);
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
  const locate = async (name) => {
    const where = await waitFor(`object ${name}`, () => call('riftline_locate', name));
    const [x, y] = where.split(' ').map(Number);
    return { x, y };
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
  return { page, browser, shot, call, scene, waitFor, waitScene, locate, tap, click };

}

async function main() {
  if (!fs.existsSync(path.join(BUILD, 'index.html'))) throw new Error(`no ${BUILD}/index.html: run scripts/web --build-only`);
  fs.rmSync(SHOTS, { recursive: true, force: true });
  fs.mkdirSync(SHOTS, { recursive: true });
  const server = await start(BUILD, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'riftline-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  const logs = [];
  let step = 0;
  let g = await open(profile, args, { touch: true, logs, shotNumber: () => ++step });
  const { page, browser, shot, call, scene, waitFor, waitScene, locate, tap } = g;

  try {
    // ---- load: time to the first frame, bytes over the wire ----
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.riftlineFirstFrame, null, { timeout: 20000 });
    const firstFrame = await page.evaluate(() => Module.riftlineFirstFrame);
    const transferred = await page.evaluate(() =>
      performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
        .reduce((n, e) => n + (e.transferSize || 0), 0));
    figure('page load to first frame', firstFrame, BUDGET.firstFrameMs, 'ms');
    const marks = await page.evaluate(() => [Module.riftlineRuntimeReady, Module.riftlineStarted]);
    console.log(`     (program loaded and compiled at ${marks[0].toFixed(0)} ms, save read back at ` +
                `${marks[1].toFixed(0)} ms, title built and drawn at ${firstFrame.toFixed(0)} ms)`);
    check('bytes transferred', transferred < BUDGET.transferBytes, `${(transferred / 1048576).toFixed(2)} MB (budget 3 MB)`);
    const canvas = await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]);
    check('canvas pixels follow the device pixel ratio', canvas[0] === 2 * canvas[2] && canvas[1] === 2 * canvas[3], canvas.join(' '));
    check('title scene', (await scene()) === 'TitleMenu');
    await page.waitForTimeout(500);
    await shot('title');

    // ---- title: a mouse click reveals the menu, a touch on "new game" starts one ----
    const prompt = await locate('TouchPrompt');
    await page.mouse.click(prompt.x, prompt.y);
    await waitFor('the title menu', () => call('riftline_locate', 'NewGame'));
    await page.waitForTimeout(300);
    await shot('title-menu');
    await tap('NewGame');
    const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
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
    await g.waitScene('Story');
    await g.click('SkipButton');
    await g.waitScene('NameEntry');
    await g.click('PlayerName');
    await g.page.keyboard.type('Mouse', { delay: 30 });
    await g.page.keyboard.press('Backspace');
    await g.page.keyboard.type('e!');
    await g.page.waitForTimeout(300);
    await g.shot('name-entry-keyboard');
    await g.click('OkButton');
    const typed = await g.call('riftline_saved_text', 'Playernames');
    check('a click and a keyboard enter a name', typed === 'Mouse!', JSON.stringify(typed));
  } finally {
    fs.writeFileSync(path.join(SHOTS, 'console.txt'), logs.join('\n') + '\n');
    await g.browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(`e2e: ${e.message}`);
  console.log(`${results.filter((r) => r.ok).length} passed, ${results.filter((r) => !r.ok).length + 1} failed`);
  process.exit(1);
});
