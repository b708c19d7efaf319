// carry.js: a save the player carries between the browser and the desktop, by touch alone on a
// phone-sized screen (taps only; the page asked only through the DevTools protocol, without a
// gesture). The browser's Export save downloads a file that the desktop's --import-save takes in
// with the browser's values; a file the desktop's --export-save wrote, picked in the browser's
// file picker after a tap on Import save, becomes the browser's save and plays with its values
// (its gold on the hub, its unlocked stage on the map), and stays after a reload; a damaged file
// and files that are not Riftline saves are refused with the reason on screen, the save as it was.
// Needs the desktop build (RIFTLINE_DESKTOP, set by scripts/web --test when build/riftline is
// there); without it the scenario says so and checks nothing.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const DESKTOP_ENV = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };

// Runs the desktop build; its standard output, or the failure with its standard error.
function desktop(args, input) {
  try {
    return { ok: true, out: execFileSync(process.env.RIFTLINE_DESKTOP, args, { env: DESKTOP_ENV, input, stdio: 'pipe' }).toString() };
  } catch (e) {
    return { ok: false, out: `${e.stdout || ''}${e.stderr || ''}` };
  }
}

// The browser's stored save file (IndexedDB's copy of /save/riftline.save), as a Buffer.
function storedSave(g) {
  return g.quiet(() => new Promise((done) => {
    const req = indexedDB.open('/save');
    req.onerror = () => done(null);
    req.onsuccess = () => {
      const db = req.result;
      const r = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/save/riftline.save');
      r.onsuccess = () => { db.close(); done(r.result ? Array.from(r.result.contents) : null); };
      r.onerror = () => { db.close(); done(null); };
    };
  })).then((bytes) => (bytes ? Buffer.from(bytes) : null));
}

async function saveCarried(args, logs, { fresh, check }) {
  if (!process.env.RIFTLINE_DESKTOP || !fs.existsSync(process.env.RIFTLINE_DESKTOP)) {
    console.log('     (RIFTLINE_DESKTOP unset: no save carried between the browser and the desktop)');
    return;
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'riftline-carry-'));
  const options = { touch: true, viewport: { width: 844, height: 390 }, density: 3 };
  try {
    await fresh(args, logs, 'carry', options, async (g, url) => {
      const int = (key) => g.quiet((key) => Module.ccall('riftline_saved_int', 'number', ['string'], [key]), key);
      const text = (key) => g.call('riftline_saved_text', key);
      const shown = (name) => g.call('riftline_shown_text', name);
      const synced = () => g.waitFor('the save stored', () => g.quiet(() => Module.riftlineSaves > 0 && !Module.riftlineSyncing));
      const said = () => shown('SaveCarryText');
      const saying = (what, words) => g.waitFor(what, async () => (await said()).includes(words), 10000).then(() => true, () => false);

      // A new game by touch: the story skipped, a name, the hub.
      await g.page.goto(url);
      await g.started();
      await g.titleMenu(g.tap);
      await g.tap('NewGame');
      await g.waitScene('Story');
      await g.page.waitForTimeout(800);
      await g.tap('SkipButton');
      await g.waitScene('NameEntry');
      await g.tap('PlayerName');
      await (await g.session()).send('Input.insertText', { text: 'Carry ไทย' });
      await g.page.waitForTimeout(200);
      await g.tap('OkButton');
      await g.waitScene('Hub', 20000);
      await g.page.waitForTimeout(800);

      // ---- the browser's Export save: a download the desktop takes in ----
      await g.tap('OptionsButton');
      await g.page.waitForTimeout(400);
      const downloading = g.page.waitForEvent('download', { timeout: 10000 });
      await g.tap('ExportSaveButton');
      const download = await downloading;
      const exported = path.join(work, download.suggestedFilename());
      await download.saveAs(exported);
      check('carry: Export save downloads a save file', /^riftline-\d{8}-\d{6}\.save$/.test(download.suggestedFilename()),
            download.suggestedFilename());
      check('carry: the board says what was downloaded',
            await saying('the export said', `The save was downloaded as ${download.suggestedFilename()}`), await said());
      await g.shot('exported');
      const onDesktop = path.join(work, 'desktop.save');
      desktop(['--headless', '--save', onDesktop, '--script', '-'], 'pref set-int GetGold 3\n');
      const taken = desktop(['--save', onDesktop, '--import-save', exported]);
      check('carry: the desktop\'s --import-save takes the browser\'s download', taken.ok && taken.out.includes('now holds the values'),
            taken.out.trim());
      const values = desktop(['--headless', '--save', onDesktop, '--script', '-'],
                             'expect-pref Playernames "Carry ไทย"\nexpect-pref GetGold absent\n');
      check('carry: the desktop reads the browser\'s values', values.ok, values.out.trim());
      await g.tap('SaveCarryOk');
      await g.page.waitForTimeout(300);

      // ---- files that are not a readable Riftline save: refused, said, the save as it was ----
      const made = path.join(work, 'made.save');
      desktop(['--headless', '--save', made, '--script', '-'],
              'pref set-int GetGold 4321\npref set-int UnlockedStage 4\npref set-text Playernames "นักรบ Desk"\n');
      const carried = path.join(work, 'carried.save');
      const out = desktop(['--save', made, '--export-save', carried]);
      check('carry: the desktop exports its save', out.ok, out.out.trim());
      const good = fs.readFileSync(carried);
      const damaged = Buffer.from(good);
      damaged.fill(0x5a, 4096 + 8, 8192);
      await synced();
      const before = await storedSave(g);
      const bad = [
        ['notes.txt', Buffer.from('GetGold=99999\n'), 'notes.txt was not imported: it is not a Riftline save (not a database at all)'],
        ['damaged.save', damaged, 'damaged.save was not imported: it is damaged'],
        ['photo.png', Buffer.concat([Buffer.from('\x89PNG\r\n\x1a\n', 'latin1'), Buffer.alloc(4000, 7)]),
         'photo.png was not imported: it is not a Riftline save'],
      ];
      // The game's own ask for the picker comes a frame after the touch began, outside the gesture
      // (a phone's Safari opens no picker then): here the page opens it on the touch's end alone.
      await g.quiet(() => { Module.riftlineGamePick = Module.riftlinePickSave; Module.riftlinePickSave = () => {}; });
      for (const [name, buffer, words] of bad) {
        const choosing = g.page.waitForEvent('filechooser', { timeout: 10000 });
        await g.tap('ImportSaveButton');
        const chooser = await choosing.catch(() => null);
        if (!check(`carry: a tap on Import save opens the file picker (${name})`, !!chooser)) continue;
        await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer });
        check(`carry: ${name} is refused with its reason on screen`, await saying(`${name} refused`, words), await said());
        await g.shot(`refused-${name}`);
        await g.tap('SaveCarryOk');
        await g.page.waitForTimeout(300);
      }
      await g.quiet(() => { Module.riftlinePickSave = Module.riftlineGamePick; });
      check('carry: a refused file leaves the save as it was',
            (await text('Playernames')) === 'Carry ไทย' && (await int('GetGold')) === 0 && (await int('UnlockedStage')) === 0);
      await g.page.waitForTimeout(500);
      const after = await storedSave(g);
      check('carry: a refused file leaves the stored save as it was', !!before && !!after && before.equals(after));

      // ---- the desktop's export, picked in the browser: the browser's save now, and it plays ----
      const choosing = g.page.waitForEvent('filechooser', { timeout: 10000 });
      await g.tap('ImportSaveButton');
      const chooser = await choosing;
      check('carry: the picker waits for a file', await saying('the picker asked', 'Choose the save file to import'), await said());
      await chooser.setFiles(carried);
      check('carry: the desktop\'s export is taken in',
            await saying('the import said', 'carried.save is now the save; the save before is kept as riftline.save.before-import-'),
            await said());
      await g.shot('imported');
      check('carry: the imported values are the save\'s',
            (await int('GetGold')) === 4321 && (await int('UnlockedStage')) === 4 && (await text('Playernames')) === 'นักรบ Desk');
      const kept = await g.quiet(() => FS.readdir('/save').filter((f) => f.startsWith('riftline.save.before-import-')));
      check('carry: the browser\'s save before is kept aside beside it', kept.length === 1, JSON.stringify(kept));
      await g.tap('SaveCarryOk');
      await g.waitFor('the hub built again', async () => (await shown('PlayerNameText')) === 'นักรบ Desk', 10000).catch(() => {});
      check('carry: the hub shows the imported name and gold',
            (await shown('PlayerNameText')) === 'นักรบ Desk' && (await shown('GoldText')) === '4321',
            `"${await shown('PlayerNameText')}", gold "${await shown('GoldText')}"`);
      await g.shot('hub-after-import');
      await g.tap('BattleButton');
      await g.waitScene('StageMap', 20000);
      await g.page.waitForTimeout(800);
      await g.tap('LeftArrow');  // the second page of the map, toward the Void castle: stages 3 and 4
      await g.page.waitForTimeout(1200);
      await g.tap('StageButton4');
      const opened = await g.waitFor('the team page', async () => (await g.scene()) !== 'StageMap', 8000).then(() => true, () => false);
      check('carry: the imported save plays: its fourth stage opens', opened, await g.scene());

      // The import is the browser's stored save: it is there after a reload.
      await synced();
      await g.page.waitForTimeout(500);
      await g.page.reload();
      await g.started();
      check('carry: after a reload the imported save is still the browser\'s',
            (await int('GetGold')) === 4321 && (await text('Playernames')) === 'นักรบ Desk');

      // The title's board does the same, and a mouse's click opens the picker as a touch does.
      await g.titleMenu(g.click);
      await g.click('OptionsButton');
      await g.page.waitForTimeout(300);
      const clicked = g.page.waitForEvent('filechooser', { timeout: 10000 });
      await g.click('ImportSaveButton');
      const picker = await clicked.catch(() => null);
      check('carry: a click on the title\'s Import save opens the file picker', !!picker);
      if (picker) {
        await picker.setFiles({ name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('GetGold=99999\n') });
        check('carry: the title\'s board refuses it with its reason',
              await saying('the title refused', 'notes.txt was not imported: it is not a Riftline save'), await said());
        check('carry: the save is as it was', (await int('GetGold')) === 4321);
      }
    });
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

module.exports = { saveCarried };
