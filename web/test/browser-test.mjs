// Plays the web build in headless Chromium (Debian's chromium, software WebGL) on a phone-sized
// touch screen: the page draws, a dragged finger steers the worker, a tapped button saves, and the
// save is there again after a reload. Prints the download size, time to the first frame and frame
// rate; exits non-zero on the first failed check.
//
//   node web/test/browser-test.mjs --site build-web/site [--scene "Laboratory 1" --mover Worker]
//        [--tap-scene EngineDemo --button Button --record EngineDemoTaps --caption Caption]
//        [--screenshot docs/web.png]
//
// The scenes and their names are parameters: a scene with a joystick-steered figure (the lab), and
// a scene with a button whose tap saves a preference, with a label that shows it (the engine demo,
// until the game's own screens have such a button).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import process from 'node:process';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';

const options = {
  site: null,
  scene: 'Laboratory 1',
  mover: 'Worker',
  'tap-scene': 'EngineDemo',
  button: 'Button',
  record: 'EngineDemoTaps',
  caption: 'Caption',
  screenshot: null,
  browser: '/usr/bin/chromium',
  width: 390,
  height: 844,
  ratio: 2,
  budgetBytes: 3 * 1024 * 1024,
};
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || i + 1 >= process.argv.length) throw new Error('unknown or incomplete option ' + process.argv[i]);
  options[key] = typeof options[key] === 'number' ? Number(process.argv[i + 1]) : process.argv[i + 1];
}
if (!options.site) throw new Error('--site DIR is needed (the folder `make web` fills)');

let checks = 0;
function check(condition, what) {
  if (!condition) throw new Error('FAILED: ' + what);
  checks++;
  console.log('ok: ' + what);
}

// The page's files as a static server gives them.
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                             'Content-Length': body.length, 'Cache-Control': 'no-store'});
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The first load: every file the page fetches, compressed as a server would send it.
function downloadSize(root) {
  let raw = 0, compressed = 0;
  for (const name of fs.readdirSync(root)) {
    const body = fs.readFileSync(path.join(root, name));
    raw += body.length;
    compressed += zlib.gzipSync(body, {level: 9}).length;
  }
  return {raw, compressed};
}

// Distinct colours of a PNG screenshot (8-bit RGB or RGBA, not interlaced: what Chromium writes).
function distinctColours(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const chunk = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      channels = {2: 3, 6: 4}[chunk[9]];
      if (chunk[8] !== 8 || !channels || chunk[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(chunk);
    }
    at += 12 + length;
  }
  const pixels = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  const up = (y, x) => (y > 0 ? rows[(y - 1) * stride + x] : 0);
  for (let y = 0; y < height; y++) {
    const filter = pixels[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const raw = pixels[y * (stride + 1) + 1 + x];
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = up(y, x);
      const c = x >= channels ? up(y, x - channels) : 0;
      let value = raw;
      if (filter === 1) value = raw + a;
      else if (filter === 2) value = raw + b;
      else if (filter === 3) value = raw + ((a + b) >> 1);
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value = raw + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
      }
      rows[y * stride + x] = value & 255;
    }
  }
  const colours = new Set();
  for (let i = 0; i < rows.length; i += channels) colours.add((rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]);
  return colours.size;
}

const probe = (page, query) =>
  page.evaluate((q) => JSON.parse(Module.ccall('mb_probe', 'string', ['string'], [q])), query);
const waitForFrames = (page, frames) =>
  page.waitForFunction((n) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return false;
    const answer = JSON.parse(Module.ccall('mb_probe', 'string', ['string'], ['frames']));
    return answer && answer.frames >= n;
  }, frames, {timeout: 60000});

async function main() {
  const site = path.resolve(options.site);
  for (const file of ['index.html', 'missile-base.js', 'missile-base.wasm', 'missile-base.data']) {
    check(fs.existsSync(path.join(site, file)), 'the site has ' + file);
  }
  const size = downloadSize(site);
  console.log(`figure: first load ${(size.compressed / 1048576).toFixed(2)} MB compressed (${(size.raw / 1048576).toFixed(2)} MB raw)`);
  check(size.compressed <= options.budgetBytes, `the first load fits in ${options.budgetBytes / 1048576} MB compressed`);

  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}`;
  const args = ['--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({executablePath: options.browser, args});
  try {
    const context = await browser.newContext({
      viewport: {width: options.width, height: options.height}, deviceScaleFactor: options.ratio,
      isMobile: true, hasTouch: true});
    const page = await context.newPage();
    const log = [];
    const errors = [];
    page.on('console', (message) => log.push(message.text()));
    page.on('pageerror', (error) => errors.push(String(error)));
    const url = `${base}/index.html?scene=${encodeURIComponent(options.scene)}&seed=1`;

    // First frames.
    await page.goto(url);
    await waitForFrames(page, 30);
    const firstFrame = log.map((line) => /first frame drawn (\d+) ms/.exec(line)).find(Boolean);
    check(firstFrame, 'the game logs its first frame');
    console.log(`figure: first frame ${firstFrame[1]} ms after the page opened`);
    const opened = await probe(page, 'frames');
    check(opened.scene === options.scene, `the query string opened the scene "${options.scene}"`);
    check(await page.evaluate(() => document.getElementById('loading').classList.contains('done')),
          'the loading screen is gone once the game draws');
    check(await page.evaluate(() => document.getElementById('loading').getAttribute('aria-valuenow')) === '100',
          'the loading bar filled as the files arrived');
    const canvasBox = await page.locator('#canvas').boundingBox();
    const pixels = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(pixels[0] === Math.round(canvasBox.width * options.ratio) && pixels[1] === Math.round(canvasBox.height * options.ratio),
          `the canvas draws at the device's pixel ratio (${pixels[0]}x${pixels[1]})`);
    check(canvasBox.height > canvasBox.width, 'the canvas stands in portrait');
    const colours = distinctColours(await page.locator('#canvas').screenshot());
    check(colours > 50, `the canvas is not blank (${colours} colours)`);

    const touch = await context.newCDPSession(page);
    const fingers = (type, points) => touch.send('Input.dispatchTouchEvent', {type, touchPoints: points});
    const thumb = {x: canvasBox.x + canvasBox.width * 0.5, y: canvasBox.y + canvasBox.height * 0.7, id: 1};
    const pushThumbUp = async () => {
      await fingers('touchStart', [thumb]);
      for (let step = 1; step <= 10; step++) {
        await fingers('touchMove', [{...thumb, y: thumb.y - step * 8}]);
        await page.waitForTimeout(16);
      }
      return {...thumb, y: thumb.y - 80};
    };
    // Held for a number of frames, not of milliseconds: a slow machine walks as far.
    const holdFrames = async (frames) => waitForFrames(page, (await probe(page, 'frames')).frames + frames);

    if (options.screenshot) {
      await page.screenshot({path: options.screenshot});
      console.log('wrote ' + options.screenshot);
    }

    // A finger dragged up the screen steers the worker.
    const before = await probe(page, 'position ' + options.mover);
    check(before, `the scene has "${options.mover}"`);
    await pushThumbUp();
    await holdFrames(40);
    await fingers('touchEnd', []);
    const after = await probe(page, 'position ' + options.mover);
    const moved = Math.hypot(after.x - before.x, after.z - before.z);
    check(moved > 0.5, `the dragged finger moved "${options.mover}" (${moved.toFixed(2)} units)`);

    // Frame rate, on the running page.
    const start = await probe(page, 'frames');
    const startTime = Date.now();
    await page.waitForTimeout(2000);
    const end = await probe(page, 'frames');
    const fps = ((end.frames - start.frames) * 1000) / (Date.now() - startTime);
    console.log(`figure: ${fps.toFixed(1)} frames a second at ${pixels[0]}x${pixels[1]} in "${options.scene}" (software WebGL)`);
    check(fps > 2, 'the game keeps drawing');

    // The scene with the button: while a thumb holds the joystick, a second finger taps the button.
    // The tap saves, and the save reaches the browser's storage.
    const tapUrl = `${base}/index.html?scene=${encodeURIComponent(options['tap-scene'])}&seed=1`;
    await page.goto(tapUrl);
    await waitForFrames(page, 10);
    const rect = await probe(page, 'rect ' + options.button);
    check(rect, `"${options['tap-scene']}" has the button "${options.button}"`);
    const button = {x: canvasBox.x + rect.x + rect.w / 2, y: canvasBox.y + rect.y + rect.h / 2};
    const persisted = await page.evaluate(() => Module.profilePersistedCount);
    const held = await pushThumbUp();
    await fingers('touchStart', [held, {x: button.x, y: button.y, id: 2}]);
    await page.waitForTimeout(50);
    await fingers('touchEnd', [held]);
    await holdFrames(5);
    await fingers('touchEnd', []);
    await page.waitForFunction((n) => Module.profilePersistedCount > n, persisted, {timeout: 30000});
    const first = await probe(page, 'pref ' + options.record);
    check(first && first.value, `a second finger's tap saved "${options.record}" (${first && first.value})`);

    // A quick tap alone (press and release may reach the game within one frame).
    const persistedAgain = await page.evaluate(() => Module.profilePersistedCount);
    await page.touchscreen.tap(button.x, button.y);
    await page.waitForFunction((n) => Module.profilePersistedCount > n, persistedAgain, {timeout: 30000});
    const saved = await probe(page, 'pref ' + options.record);
    check(saved && saved.value !== first.value, `a quick tap saved "${options.record}" again (${saved && saved.value})`);

    // Hiding the page (another tab, the phone locked) saves and keeps the profile.
    const beforeHide = await page.evaluate(() => Module.profilePersistedCount);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const keptOnHide = await page.waitForFunction((n) => Module.profilePersistedCount > n, beforeHide, {timeout: 30000})
                           .then(() => true, () => false);
    check(keptOnHide, 'hiding the page keeps the profile in the browser');
    await setHidden(false);

    // A reload finds the save again.
    await page.reload();
    await waitForFrames(page, 5);
    const reloaded = await probe(page, 'pref ' + options.record);
    check(reloaded && reloaded.value === saved.value, `after a reload "${options.record}" is still ${saved.value}`);
    if (options.caption) {
      const caption = await probe(page, 'text ' + options.caption);
      check(caption && caption.text.includes(saved.value), `the scene shows it again ("${caption && caption.text}")`);
    }

    // A run with a number of frames ends as on the desktop: it saves and logs its last line.
    const lastLine = `ran 20 frames in scene '${options['tap-scene']}'`;
    await page.goto(tapUrl + '&frames=20');
    await page.waitForFunction(() => Module.profilePersistedCount > 0, null, {timeout: 60000});
    const ended = await page.waitForFunction((line) => {
      const end = JSON.parse(Module.ccall('mb_probe', 'string', ['string'], ['frames']));
      return end === null;  // the run has let go of the game
    }, null, {timeout: 60000}).then(() => true, () => false);
    check(ended && log.some((line) => line.includes(lastLine)), `a run of 20 frames ends with "${lastLine}"`);
    check(errors.length === 0, 'the page raised no errors' + (errors.length ? ': ' + errors.join('; ') : ''));
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${checks} passed, 0 failed`);
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
