// A real browser for the web build's tests and benchmark: the built site
// served on the loopback address, Debian's chromium started headless with
// software WebGL 2, and its DevTools protocol spoken over a pipe (no
// debugging port is opened).
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

/** Serves the files of `root` on 127.0.0.1 at a free port. */
export async function serve(root) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(root, path === '/' ? 'index.html' : path);
    if (!file.startsWith(root) || !existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(readFileSync(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

/** The chromium on PATH, or null. */
export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim() || null;
    } catch { /* not this one */ }
  }
  return null;
}

/** Starts headless chromium with a fresh profile; `extraFlags` add to the fixed set. */
export async function launch(width, height, extraFlags = []) {
  const profile = mkdtempSync(join(tmpdir(), 'glidefall-chromium-'));
  const flags = [
    '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--disable-default-apps', '--mute-audio', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    '--remote-debugging-pipe', ...extraFlags,
  ];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const child = spawn(findChromium(), [...flags, 'about:blank'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    detached: true,  // its own process group, so its helper processes end with it
  });
  let log = '';
  const exited = new Promise((ok) => child.on('exit', ok));
  child.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
  const cdp = new Cdp(child.stdio[3], child.stdio[4]);
  const browser = {
    cdp,
    log: () => log,
    async close() {
      try { await Promise.race([cdp.send('Browser.close'), sleep(3000)]); } catch { /* already gone */ }
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* the group has ended */ }
      await exited;
      try {
        rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      } catch (e) {
        console.log(`note: could not remove the browser profile ${profile}: ${e.message}`);
      }
    },
  };
  child.on('exit', () => cdp.fail(new Error('chromium ended:\n' + log)));
  return browser;
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

/** The DevTools protocol over chromium's pipe: NUL-separated JSON messages. */
class Cdp {
  constructor(toBrowser, fromBrowser) {
    this.out = toBrowser;
    this.next = 1;
    this.waiting = new Map();
    let buffer = '';
    fromBrowser.on('data', (chunk) => {
      buffer += chunk.toString();
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (msg.method && this.onEvent) this.onEvent(msg);
        const w = msg.id && this.waiting.get(msg.id);
        if (!w) continue;
        this.waiting.delete(msg.id);
        if (msg.error) w.reject(new Error(`${w.method}: ${msg.error.message}`));
        else w.resolve(msg.result);
      }
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.out.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }
  fail(error) {
    for (const w of this.waiting.values()) w.reject(error);
    this.waiting.clear();
  }
}

/** A page of the browser at width x height as a phone: touch events, no mouse. */
export async function openPage(browser, width, height, beforeLoadScript = '') {
  const { cdp } = browser;
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (m, p) => cdp.send(m, p, sessionId);
  // The page's console and uncaught errors, kept for a failing test's report.
  const consoleLines = [];
  const previous = cdp.onEvent;
  cdp.onEvent = (msg) => {
    if (previous) previous(msg);
    if (msg.sessionId !== sessionId) return;
    if (msg.method === 'Runtime.consoleAPICalled')
      consoleLines.push(msg.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
    else if (msg.method === 'Runtime.exceptionThrown')
      consoleLines.push('uncaught: ' + (msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text));
    if (consoleLines.length > 200) consoleLines.shift();
  };
  await send('Page.enable');
  await send('Runtime.enable');
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true });
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  if (beforeLoadScript) await send('Page.addScriptToEvaluateOnNewDocument', { source: beforeLoadScript });
  const page = {
    send,
    consoleLines,
    async eval(expression) {
      const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (r.exceptionDetails) throw new Error(`page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
      return r.result.value;
    },
    async waitFor(expression, ms, what) {
      const until = Date.now() + ms;
      for (;;) {
        const v = await page.eval(expression).catch(() => undefined);
        if (v) return v;
        if (Date.now() > until) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
        await sleep(100);
      }
    },
    touch: (type, x, y) => send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] }),
    async tap(x, y) {
      await page.touch('touchStart', x, y);
      await sleep(80);
      await page.touch('touchEnd', x, y);
    },
    async screenshot() {
      const { data } = await send('Page.captureScreenshot', { format: 'png' });
      return Buffer.from(data, 'base64');
    },
  };
  return page;
}

/** The share of pixels (every second column) in rows y0..y1 (fractions of
 *  the height) whose colour differs clearly between two screenshots. */
export function changedShare(pngA, pngB, y0, y1) {
  const a = decodePng(pngA), b = decodePng(pngB);
  let n = 0, changed = 0;
  for (let y = Math.floor(y0 * a.height); y < Math.floor(y1 * a.height); ++y) {
    for (let x = 0; x < a.width; x += 2, ++n) {
      const i = (y * a.width + x) * 4;
      const d = Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) + Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
      if (d > 48) ++changed;
    }
  }
  return n ? changed / n : 0;
}

/**
 * Taps at (x, y) until a run starts, as a player does when a tap is not
 * taken (the first level's menu comes in only after the power-bar
 * demonstration; a fresh load ignores taps for a moment). The run has started
 * when the middle of the picture moves: the camera follows the character down
 * the launch path, while in the menu only the power bar and the captions
 * below it stir. Returns when the tap that started it came (Date.now()) and
 * how many taps it took; throws after `tries` taps.
 */
export async function tapUntilRunStarts(page, x, y, tries = 15) {
  const kMoving = 0.05;  // the menu's middle changes by under 0.01, a started run's by over 0.1
  const began = Date.now();
  let moved = 0;
  for (let i = 0; i < tries; ++i) {
    if (i) await sleep(500);
    const tappedAt = Date.now();
    await page.tap(x, y);
    await sleep(250);
    const a = await page.screenshot();
    await sleep(250);
    moved = changedShare(a, await page.screenshot(), 0.25, 0.55);
    if (moved > kMoving) return { at: tappedAt, taps: i + 1 };
  }
  throw new Error(`no run started after ${tries} taps over ${Math.round((Date.now() - began) / 1000)} s ` +
    `(the middle of the picture stayed still: ${(moved * 100).toFixed(1)} % changed after the last tap)`);
}

/** Decodes an 8-bit RGB or RGBA, non-interlaced PNG (what chromium writes) to RGBA rows. */
export function decodePng(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unsupported PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}
