// Frames per second of the web build in flight, in headless chromium with
// software WebGL 2 (SwiftShader) and no frame-rate cap, at 540 x 960: the
// page is loaded, taps start the run, a held finger glides, and the page's
// animation frames are timed while the character flies.
//   tools/web.sh && node bench/web_flight.mjs [build-web]
// Beside it, the desktop figure at the same size under llvmpipe:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_game --flight --size 540x960
import { resolve } from 'node:path';
import { serve, launch, openPage, sleep, tapUntilRunStarts } from '../tools/web/browser.mjs';

const site = resolve(process.argv[2] || 'build-web');
const W = 540, H = 960;
const server = await serve(site);
const browser = await launch(W, H, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
try {
  const page = await openPage(browser, W, H);
  await page.send('Page.navigate', { url: server.url });
  await page.waitFor(`typeof Module !== 'undefined' && Module.calledRun && Module.glidefallStorage !== undefined`, 60000,
    'the game to start');
  const started = await tapUntilRunStarts(page, W / 2, H * 0.6);
  await sleep(Math.max(0, started.at + 2500 - Date.now()));  // down the launch path and off
  await page.touch('touchStart', W / 2, H * 0.6);
  await sleep(300);
  const r = await page.eval(`new Promise((done) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (t - times[0] < 3000) requestAnimationFrame(step);
      else done(times);
    };
    requestAnimationFrame(step);
  })`);
  await page.touch('touchEnd', W / 2, H * 0.6);
  const gaps = r.slice(1).map((t, i) => t - r[i]);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  console.log(`web game in flight ${W}x${H} (headless chromium, SwiftShader WebGL 2): ${(1000 / mean).toFixed(1)} fps ` +
    `(${mean.toFixed(2)} ms/frame mean, ${Math.max(...gaps).toFixed(2)} ms slowest) over ${gaps.length} frames`);
} finally {
  await browser.close();
  server.close();
}
