// Plays the browser build in headless chromium with real touch events: the menu,
// the consent panel, THE HOUSE and EASY, the house, one finger on the movement stick while
// another swipes the look pad; then a reload keeps the stored answer.
//   node browser_test.mjs --site build/web/site --out build/web
// Exit 0 when every check passes; the screenshots go to --out.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = path.resolve(option('--site', '../../build/web/site'));
const out = path.resolve(option('--out', '../../build/web'));
const chromium = option('--chromium', process.env.HM_CHROMIUM || '/usr/bin/chromium');
const timeoutMs = 120000;

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's files only, never anything outside the site folder.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  let p = new URL(req.url, 'http://localhost').pathname;
  if (p === '/') p = '/index.html';
  const file = path.join(site, path.normalize(decodeURIComponent(p)));
  if (!file.startsWith(site + path.sep)) { res.writeHead(403); res.end(); return; }
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(data);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hollowmay-chromium-'));
const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');  // chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags, userDataDir: profile });

let code = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await page.createCDPSession();

  const status = () => page.evaluate(() => Module.hmStatus());
  const waitFor = async (what, test) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const s = await status().catch(() => null);
      if (s && test(s)) return s;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what} (last status ${JSON.stringify(s)})`);
      await sleep(100);
    }
  };
  const pointOf = async (word) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const p = await page.evaluate((w) => Module.hmTouchPoint(w), word);
      if (p) return p;
      if (Date.now() > until) throw new Error(`'${word}' never came on the screen`);
      await sleep(100);
    }
  };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const tap = async (word) => {
    const p = await pointOf(word);
    await touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
    await sleep(50);
    await touch('touchEnd', []);
    await sleep(250);
  };
  const load = async () => {
    const t0 = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.hmFirstFrameMs !== undefined, { timeout: timeoutMs });
    return { wall: Date.now() - t0, firstFrame: await page.evaluate(() => Module.hmFirstFrameMs) };
  };
  // Frame time in the page: shown frames over half a second of the page's own clock.
  const frameMs = () => page.evaluate(async () => {
    const f0 = Module.hmStatus().frames, t0 = performance.now();
    await new Promise((r) => setTimeout(r, 3000));
    return (performance.now() - t0) / Math.max(1, Module.hmStatus().frames - f0);
  });

  const framesPass = async (n) => {
    const f0 = (await status()).frames;
    await waitFor(`${n} frames`, (s) => s.frames >= f0 + n);
  };

  const first = await load();
  console.log(`first menu frame ${first.firstFrame.toFixed(0)} ms after the page started (${first.wall} ms with loading)`);
  await waitFor('the menu', (s) => s.scene === 'Menu' && s.frames > 10);
  check(await page.evaluate(() => !!document.querySelector('canvas').getContext), 'the page has its canvas');

  const soundBefore = await page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
  await tap('ACCEPT');
  const soundAfter = await page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
  console.log(`sound before the first tap: ${soundBefore.join(',') || 'none'}, after: ${soundAfter.join(',') || 'none'}`);
  check(soundAfter.length > 0 && soundAfter.every((s) => s === 'running'), 'the first tap starts the sound');
  await pointOf('PLAY');
  await sleep(500);
  await page.screenshot({ path: path.join(out, 'web_menu.png') });
  await tap('PLAY');
  await tap('HouseButton');
  await tap('EASY');
  await waitFor('the house', (s) => s.scene === 'Scene1' && s.player);
  // The house opens with its intro flight: any touch while SKIP shows hands over the
  // controls at once (software rendering shows few frames a second, so watching the
  // flight could take minutes). Touch the middle of the screen until the stick is there.
  const middle = await page.evaluate(() => ({ x: window.innerWidth / 2, y: window.innerHeight / 2 }));
  for (const until = Date.now() + timeoutMs; !(await page.evaluate(() => Module.hmTouchPoint('HUD/MoveStick')));) {
    if (Date.now() > until) throw new Error("the intro never handed over the controls");
    await touch('touchStart', [{ x: middle.x, y: middle.y, id: 1 }]);
    await framesPass(1);
    await touch('touchEnd', []);
    await framesPass(1);
  }
  const stick = await pointOf('HUD/MoveStick');
  await framesPass(8);  // the fade-in
  const before = await status();

  // One finger pushes the stick forward while another swipes right on the look pad.
  // Each step waits for game frames: software rendering shows only a few a second.
  const look = await pointOf('HUD/LookStick');
  await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
  await framesPass(1);
  await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }, { x: look.x, y: look.y, id: 2 }]);
  await framesPass(1);
  for (let i = 1; i <= 12; ++i) {
    await touch('touchMove', [
      { x: stick.x, y: stick.y - Math.min(i, 6) * 10, id: 1 },
      { x: look.x + i * 12, y: look.y, id: 2 },
    ]);
    await framesPass(2);
  }
  await touch('touchEnd', []);
  await framesPass(2);
  const after = await status();
  const moved = Math.hypot(after.player.x - before.player.x, after.player.z - before.player.z);
  const turned = Math.abs(((after.player.yaw - before.player.yaw + 540) % 360) - 180);
  console.log(`the player moved ${moved.toFixed(2)} m and turned ${turned.toFixed(1)} degrees`);
  check(moved > 0.3, 'the movement stick walks the player');
  check(turned > 5, 'the look pad turns the player');
  check(after.frames > before.frames, 'frames go on in the house');
  const houseMs = await frameMs();
  console.log(`house frame time ${houseMs.toFixed(2)} ms in headless chromium`);
  await page.screenshot({ path: path.join(out, 'web_house.png') });

  // The consent answer is in IndexedDB: after a reload the panel stays away.
  check((await page.evaluate(() => Module.hmPreference('GDPRoption'))) === 1, 'the answer is stored');
  await sleep(500);  // the store's sync finishes
  await load();
  await waitFor('the menu after the reload', (s) => s.scene === 'Menu' && s.frames > 10);
  check((await page.evaluate(() => Module.hmPreference('GDPRoption'))) === 1, 'the stored answer survives a reload');
  await pointOf('PLAY');
  check((await page.evaluate(() => Module.hmTouchPoint('ACCEPT'))) === null, 'the consent panel does not come back');

  // The page in the background pauses the game.
  const hiddenFrames = await page.evaluate(async () => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    const f0 = Module.hmStatus().frames;
    await new Promise((r) => setTimeout(r, 500));
    const s = Module.hmStatus();
    return { hidden: s.hidden, shown: s.frames - f0 };
  });
  check(hiddenFrames.hidden && hiddenFrames.shown === 0, 'a hidden page shows no frames');

  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  code = failures.length ? 1 : 0;
} catch (e) {
  console.log(`FAIL ${e.message}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(code === 0 ? 'browser test passed' : `browser test failed (${failures.length} checks)`);
process.exit(code);
