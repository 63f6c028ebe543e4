// The web build in a real browser, played as on a phone: at 540 x 960 a tap
// starts the run, a held finger glides, the wallet is saved to the browser's
// storage and is still there after the page is reloaded; with no storage the
// game still plays, from memory, with a note on the page.
//   node WebGameTest.mjs SITE_DIR OUT_DIR
// Exits 77 (skipped) with a message when there is no web build or no chromium.
import { existsSync, mkdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve, launch, openPage, findChromium, decodePng, sleep, tapUntilRunStarts } from '../../../tools/web/browser.mjs';

const [siteArg, outArg] = process.argv.slice(2);
const site = resolve(siteArg || 'build-web');
const out = resolve(outArg || join(site, 'browser-test'));
const W = 540, H = 960;
const kFolder = '/glidefall';
const kWallet = 'DiamantCount';

if (!existsSync(join(site, 'index.html')) || !existsSync(join(site, 'glidefall.wasm'))) {
  console.log(`SKIPPED: no web build in ${site} (tools/web.sh makes it)`);
  process.exit(77);
}
if (!findChromium()) {
  console.log('SKIPPED: no chromium on PATH (tools/web.sh installs it)');
  process.exit(77);
}
mkdirSync(out, { recursive: true });

let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) ++failures;
};

// The game has started when its main loop runs: the page's status is cleared
// and the canvas has the page's size.
const running = `typeof Module !== 'undefined' && Module.calledRun && Module.glidefallStorage !== undefined
  && document.getElementById('status').style.display === 'none'`;

// The saved wallet as the browser holds it: the store's files read out of the
// page's file system and queried with SQLite.
async function savedWallet(page) {
  const files = await page.eval(`(() => {
    const out = {};
    for (const name of Module.FS.readdir('${kFolder}')) {
      if (!name.startsWith('progress.db')) continue;
      const bytes = Module.FS.readFile('${kFolder}/' + name);
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      out[name] = btoa(s);
    }
    return out;
  })()`);
  if (!files['progress.db']) return null;
  const dir = mkdtempSync(join(tmpdir(), 'glidefall-saved-'));
  try {
    for (const [name, b64] of Object.entries(files)) writeFileSync(join(dir, name), Buffer.from(b64, 'base64'));
    const value = execFileSync('python3', ['-c',
      'import sqlite3, sys\n' +
      'row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM progress WHERE key = ?", (sys.argv[2],)).fetchone()\n' +
      'print(row[0] if row else "")', join(dir, 'progress.db'), kWallet]).toString().trim();
    return value === '' ? null : Number(value);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Colour variety of a screenshot, and its mean colour in a band of rows.
function look(png) {
  const { width, height, rgba } = decodePng(png);
  const colours = new Set();
  for (let i = 0; i < rgba.length; i += 4 * 7) colours.add((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | rgba[i + 2] >> 3);
  const band = (y0, y1) => {
    const sum = [0, 0, 0];
    let n = 0;
    for (let y = Math.floor(y0 * height); y < Math.floor(y1 * height); ++y)
      for (let x = 0; x < width; x += 3, ++n) for (let k = 0; k < 3; ++k) sum[k] += rgba[(y * width + x) * 4 + k];
    return sum.map((v) => v / n);
  };
  return { width, height, colours: colours.size, top: band(0, 0.08) };
}

// Tap until the run starts (as a player would), say after how many taps.
async function startRun(page) {
  const started = await tapUntilRunStarts(page, W / 2, H * 0.6);
  check(true, `a tap starts the run (${started.taps === 1 ? 'the first' : `tap ${started.taps}`})`);
  return started.at;
}

// Tap to start, hold to glide for a while, let go; returns a screenshot in flight.
async function playRun(page, shotName) {
  const started = await startRun(page);
  await sleep(Math.max(0, started + 2500 - Date.now()));  // down the launch path and off
  await page.touch('touchStart', W / 2, H * 0.6);
  await sleep(2500);
  const shot = await page.screenshot();
  writeFileSync(join(out, shotName), shot);
  await page.touch('touchEnd', W / 2, H * 0.6);
  return shot;
}

// The run's money reaches the store when the run ends.
async function waitForWallet(page, above) {
  let wallet = null;
  for (let i = 0; i < 60 && !(wallet > above); ++i) {
    await sleep(250);
    wallet = await savedWallet(page);
  }
  return wallet;
}

// Claim on the end panel (the left button of the two), then the next level's menu.
async function waitForMenu(page) {
  await sleep(1500);
  await page.tap(W * 0.28, H * 0.77);
  await sleep(2500);
}

const noteText = (page) => page.eval(`(() => { const n = document.getElementById('note');
  return n.style.display === 'block' ? n.textContent : ''; })()`);

const server = await serve(site);
const browser = await launch(W, H);
const pages = [];
try {
  // ---- A run by touch, saved, and kept over a reload.
  const page = await openPage(browser, W, H);
  pages.push(page);
  await page.send('Page.navigate', { url: server.url });
  await page.waitFor(running, 60000, 'the game to start');
  check(await page.eval(`Module.glidefallStorage`) === 'saved', 'progress is kept in the browser\'s storage');
  check(await page.eval(`Module.canvas.width === ${W} && Module.canvas.height === ${H}`), `canvas is ${W} x ${H}`);
  await sleep(1500);
  const menu = await page.screenshot();
  writeFileSync(join(out, 'menu.png'), menu);

  const before = (await savedWallet(page)) ?? 0;
  const flight = await playRun(page, 'flight.png');
  const f = look(flight);
  check(f.width === W && f.height === H, `screenshot is ${W} x ${H} (got ${f.width} x ${f.height})`);
  check(f.colours > 150, `the flight is drawn, not a blank canvas (${f.colours} colours)`);
  check(f.top[2] > f.top[0], `sky at the top of the picture (mean ${f.top.map(Math.round).join(', ')})`);
  check(!menu.equals(flight), 'the picture changed between the menu and the flight');

  let wallet = await waitForWallet(page, before);
  writeFileSync(join(out, 'after-run.png'), await page.screenshot());
  check(wallet > before, `the run's money is saved (wallet ${before} -> ${wallet})`);
  const syncs = await page.eval(`Module.glidefallSaves || 0`);
  check(syncs > 0, `saved to IndexedDB after commits (${syncs} copies)`);

  // Storage that refuses a copy (full): a note, play goes on, and the next
  // copy that succeeds carries everything.
  await page.eval(`Module.realSyncfs = Module.FS.syncfs;
    Module.FS.syncfs = (populate, done) => done(new Error('QuotaExceededError'));`);
  await waitForMenu(page);
  await playRun(page, 'storage-full.png');
  const refused = await waitForWallet(page, wallet);
  const fullNote = await noteText(page);
  check(refused > wallet && /could not be saved just now/.test(fullNote), `a refused copy shows a note ("${fullNote}")`);
  await page.eval(`Module.FS.syncfs = Module.realSyncfs;`);
  await waitForMenu(page);  // the claim and the next level write again
  const cleared = await page.waitFor(`document.getElementById('note').style.display === 'none'`, 10000, 'the note to go')
    .catch(() => false);
  check(cleared, 'the next copy that succeeds takes the note away');
  wallet = await savedWallet(page);

  await sleep(1000);  // the last copy to IndexedDB completes
  await page.send('Page.reload', { ignoreCache: true });
  await sleep(500);
  await page.waitFor(running, 60000, 'the game to start again after the reload');
  const reloaded = await savedWallet(page);
  check(reloaded === wallet && reloaded >= refused,
    `the wallet survives a reload of the page, the money of the run whose copy was refused too (${reloaded})`);
  await sleep(1500);
  writeFileSync(join(out, 'after-reload.png'), await page.screenshot());

  // ---- No storage at all (as in some private modes): play from memory, with a note.
  const bare = await openPage(browser, W, H, 'Object.defineProperty(window, "indexedDB", { value: undefined });');
  await bare.send('Page.navigate', { url: server.url });
  await bare.waitFor(running, 60000, 'the game to start without storage');
  check(await bare.eval(`Module.glidefallStorage`) === 'memory', 'without storage the game plays from memory');
  const note = await noteText(bare);
  check(/playing from memory/.test(note), `a note on the page says so ("${note}")`);
  const bareStarted = await startRun(bare);
  await sleep(Math.max(0, bareStarted + 2000 - Date.now()));
  const bareShot = await bare.screenshot();
  writeFileSync(join(out, 'no-storage.png'), bareShot);
  check(look(bareShot).colours > 150, 'and the game is drawn');
  check(!(await bare.eval(`!!Module.aborted || ABORT`).catch(() => false)), 'and it has not stopped');
} catch (e) {
  console.log(`FAIL ${e.message}`);
  ++failures;
} finally {
  if (failures) for (const p of pages) console.log(`--- the page's last lines:\n${p.consoleLines.slice(-25).join('\n')}`);
  await browser.close();
  server.close();
}
console.log(`screenshots in ${out}`);
console.log(failures ? `web game: ${failures} checks failed` : 'web game: all checks passed');
process.exit(failures ? 1 : 0);
