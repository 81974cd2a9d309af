// Plays the web build in headless Chromium (Debian's chromium, software WebGL) on a phone-sized
// touch screen: the page loads with a true progress bar from a compressing server, draws, a
// dragged finger steers the worker, a second finger taps a button while the thumb holds, the tap
// saves past a malformed record in the browser's storage, the save is there again after a reload,
// the page pauses when it comes back from hidden, reloads offline through its service worker,
// shows each bad address option and starts with its default; on the map a dragged finger keeps
// the planet's surface under it and a pinch does not spin it; and it fills a landscape tablet.
// Prints the download sizes, time to the first frame and frame rate; exits non-zero on the first
// failed check.
//
//   node web/test/browser-test.mjs --site build-web/site [--scene "Laboratory 1" --mover Worker]
//        [--tap-scene EngineDemo --button Button --record EngineDemoTaps --caption Caption]
//        [--pictures docs]
//
// The scenes and their names are parameters: a scene with a joystick-steered figure (the lab), and
// a scene with a button whose tap saves a preference, with a label that shows it, and a
// joystick-steered "Walker" (the engine demo, until the game's own screens have such a button).
// --pictures DIR writes web-phone.png, web-tablet.png, web-pause.png and web-bad-query.png there.
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';

import {kFirstLoad} from '../build-site.mjs';
import {startServer} from '../serve.mjs';
import {browserArgs, downloadSize, mb, probe, waitForFrames} from './driver.mjs';

const options = {
  site: null,
  scene: 'Laboratory 1',
  mover: 'Worker',
  'tap-scene': 'EngineDemo',
  button: 'Button',
  record: 'EngineDemoTaps',
  caption: 'Caption',
  pictures: null,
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


// The options the address may carry with a value the game can't take, and what the game then runs.
const kBadQueries = [
  {query: 'seed=abc', key: 'seed'},
  {query: 'seed=-1', key: 'seed'},
  {query: 'frames=-5', key: 'frames'},
  {query: 'frames=1e9', key: 'frames'},
  {query: 'scene=Nowhere', key: 'scene', startup: true},
  {query: 'scene=%20', key: 'scene', startup: true},
  {query: 'strikes=3', key: 'strikes'},  // the bot's goal, without the bot
];

// A page in its own browser context, with its log, errors and a CDP session for raw touches.
async function openPage(browser, viewport, ratio) {
  const context = await browser.newContext({viewport, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
  const page = await context.newPage();
  const log = [], errors = [], encodings = {};
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('response', (response) => {
    const name = new URL(response.url()).pathname.slice(1);
    encodings[name] = response.headers()['content-encoding'] || 'none';
  });
  const touch = await context.newCDPSession(page);
  // Touch points by the protocol's rules: touchStart and touchMove list every finger down,
  // touchEnd lists the fingers that lift (the others stay down).
  const fingers = (type, points) => touch.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  return {context, page, log, errors, encodings, fingers};
}

const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', {value: h, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

async function picture(page, name) {
  if (!options.pictures) return;
  const file = path.join(options.pictures, name);
  await page.screenshot({path: file});
  console.log('wrote ' + file);
}

async function playOnAPhone(browser, base) {
  const {context, page, log, errors, encodings, fingers} =
      await openPage(browser, {width: options.width, height: options.height}, options.ratio);
  const url = `${base}/index.html?scene=${encodeURIComponent(options.scene)}&seed=1`;
  const holdFrames = async (frames) => waitForFrames(page, (await probe(page, 'frames')).frames + frames);

  // First frames, through a server that compresses: the bar counts the files' own bytes.
  await page.goto(url);
  await waitForFrames(page, 30);
  const firstFrame = log.map((line) => /first frame drawn (\d+) ms/.exec(line)).find(Boolean);
  check(firstFrame, 'the game logs its first frame');
  console.log(`figure: first frame ${firstFrame[1]} ms after the page opened`);
  const firstPaint = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return paint ? paint.startTime : null;
  });
  // The splash is the page's own first paint: it waits for none of the big files (its time in
  // milliseconds is a figure, since a loaded test machine paints late).
  const wasmArrived = await page.evaluate(() => {
    const entry = performance.getEntriesByType('resource').find((e) => e.name.includes('missile-base.wasm'));
    return entry ? entry.responseEnd : null;
  });
  console.log(`figure: the splash shows ${firstPaint && firstPaint.toFixed(0)} ms after the page opened`);
  check(firstPaint !== null && wasmArrived !== null && firstPaint < wasmArrived,
        `the splash shows before the game's files arrive (${firstPaint && firstPaint.toFixed(0)} ms, the wasm at ${wasmArrived && wasmArrived.toFixed(0)} ms)`);
  check(encodings['missile-base.wasm'] === 'br' && encodings['missile-base.data'] === 'br',
        'the server sent the brotli copies');
  const opened = await probe(page, 'frames');
  check(opened.scene === options.scene, `the query string opened the scene "${options.scene}"`);
  check(await page.evaluate(() => document.getElementById('loading').classList.contains('done')),
        'the loading screen is gone once the game draws');
  const bar = await page.evaluate(() => [document.getElementById('loading').getAttribute('aria-valuenow'),
                                         document.getElementById('status').textContent]);
  const counted = /([\d.]+) \/ ([\d.]+) MB/.exec(bar[1]);
  check(bar[0] === '100' && counted && counted[1] === counted[2] && Number(counted[2]) > 2,
        `the loading bar ends full at the files' whole size ("${bar[1]}")`);
  const canvasBox = await page.locator('#canvas').boundingBox();
  const canvasAt = async () => page.evaluate(() => ({
    pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    ratio: JSON.parse(Module.ccall('mb_probe', 'string', ['string'], ['world'])).ratio,
  }));
  // The device's pixel ratio, or (a machine too slow for so many pixels) no less than 1.5 of it.
  const drawnAt = await canvasAt();
  const pixels = drawnAt.pixels;
  check(drawnAt.ratio <= options.ratio && drawnAt.ratio >= Math.min(options.ratio, 1.5) - 1e-6 &&
        pixels[0] === Math.round(canvasBox.width * drawnAt.ratio) && pixels[1] === Math.round(canvasBox.height * drawnAt.ratio),
        `the canvas draws at ${drawnAt.ratio.toFixed(2)} pixels per CSS pixel (${pixels[0]}x${pixels[1]}, the device's ratio ${options.ratio})`);
  check(canvasBox.width === options.width && canvasBox.height === options.height, 'the canvas fills the phone\'s screen');
  const colours = distinctColours(await page.locator('#canvas').screenshot());
  check(colours > 50, `the canvas is not blank (${colours} colours)`);
  await picture(page, 'web-phone.png');

  // A finger dragged up the screen steers the worker.
  const thumb = {x: canvasBox.x + canvasBox.width * 0.5, y: canvasBox.y + canvasBox.height * 0.7, id: 1};
  const pushThumbUp = async () => {
    await fingers('touchStart', [thumb]);
    for (let step = 1; step <= 10; step++) {
      await fingers('touchMove', [{...thumb, y: thumb.y - step * 8}]);
      await page.waitForTimeout(16);
    }
    return {...thumb, y: thumb.y - 80};
  };
  const before = await probe(page, 'position ' + options.mover);
  check(before, `the scene has "${options.mover}"`);
  const up = await pushThumbUp();
  await holdFrames(40);
  await fingers('touchEnd', [up]);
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
  // Too slow for every pixel, the world is drawn smaller; the canvas (and so the text) keeps the ratio.
  const world = await probe(page, 'world');
  console.log(`figure: the world drawn at ${world.width}x${world.height} (scale ${world.scale.toFixed(2)})`);
  check(world.width <= pixels[0] && (world.scale < 1 || fps >= 30),
        `below 30 frames a second the world is drawn at a smaller scale (${world.scale.toFixed(2)})`);

  // The WebGL context is lost and comes back: the game plays on where it was, drawn again.
  const money = await probe(page, 'text Soft');
  check(money && money.text, `the lab shows its money ("${money && money.text}")`);
  const standing = await probe(page, 'position ' + options.mover);
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await holdFrames(10);
  check(await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').isContextLost()),
        'the context is lost and the game runs on');
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !document.getElementById('canvas').getContext('webgl2').isContextLost());
  await holdFrames(10);
  check(log.some((line) => line.includes('the WebGL context is back')), 'the game draws again once the context is back');
  const redrawn = distinctColours(await page.locator('#canvas').screenshot());
  check(redrawn > 50, `after the restore the canvas is drawn (${redrawn} colours)`);
  const moneyAfter = await probe(page, 'text Soft');
  check(moneyAfter && moneyAfter.text === money.text, `the money is unchanged ("${moneyAfter && moneyAfter.text}")`);
  const upAgain = await pushThumbUp();
  await holdFrames(30);
  await fingers('touchEnd', [upAgain]);
  const walkedOn = await probe(page, 'position ' + options.mover);
  const further = Math.hypot(walkedOn.x - standing.x, walkedOn.z - standing.z);
  check(further > 0.5, `after the restore the worker walks on (${further.toFixed(2)} units)`);

  // The scene with the button, after a malformed record was put into the browser's storage.
  const tapUrl = `${base}/index.html?scene=${encodeURIComponent(options['tap-scene'])}&seed=1`;
  await page.goto(tapUrl);
  await waitForFrames(page, 10);
  await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/profile');
    open.onsuccess = () => {
      const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
      transaction.objectStore('FILE_DATA').put({timestamp: 1234, mode: 33188, contents: new Uint8Array(4)},
                                               '/profile/from-another-version');
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    };
    open.onerror = () => reject(open.error);
  }));
  await page.reload();
  await waitForFrames(page, 10);
  check(await page.evaluate(() => Module.recordsSetAside) >= 1, 'the malformed record was set aside');

  // While a thumb holds the joystick, a second finger taps the button and lifts alone.
  const rect = await probe(page, 'rect ' + options.button);
  check(rect, `"${options['tap-scene']}" has the button "${options.button}"`);
  const button = {x: canvasBox.x + rect.x + rect.w / 2, y: canvasBox.y + rect.y + rect.h / 2, id: 2};
  const persisted = await page.evaluate(() => Module.profilePersistedCount);
  const held = await pushThumbUp();
  await fingers('touchStart', [held, button]);
  await holdFrames(2);
  await fingers('touchEnd', [button]);
  await holdFrames(2);
  // The thumb, still down, jumps back below where it first pressed: the walker turns round (away
  // from the demo's edge it may have reached). A thumb that had been lifted would press anew there
  // and, pressed where it stands, steer nowhere.
  const walkerBefore = await probe(page, 'position Walker');
  const back = {...thumb, y: thumb.y + 80};
  await fingers('touchMove', [back]);
  await holdFrames(20);
  const walkerAfter = await probe(page, 'position Walker');
  const walked = walkerBefore && walkerAfter && Math.hypot(walkerAfter.x - walkerBefore.x, walkerAfter.z - walkerBefore.z);
  check(walked > 0.2, `the thumb still steers after the second finger lifted (${walked && walked.toFixed(2)} units)`);
  await fingers('touchEnd', [back]);
  await page.waitForFunction((n) => Module.profilePersistedCount > n, persisted, {timeout: 30000});
  const first = await probe(page, 'pref ' + options.record);
  check(first && first.value, `a second finger's tap saved "${options.record}" past the bad record (${first && first.value})`);

  // A quick tap alone (press and release may reach the game within one frame).
  const persistedAgain = await page.evaluate(() => Module.profilePersistedCount);
  await page.touchscreen.tap(button.x, button.y);
  await page.waitForFunction((n) => Module.profilePersistedCount > n, persistedAgain, {timeout: 30000});
  const saved = await probe(page, 'pref ' + options.record);
  check(saved && saved.value !== first.value, `a quick tap saved "${options.record}" again (${saved && saved.value})`);
  check(await page.evaluate(() => Module.storagePersistAsked) === 1, 'the page asked once for storage the browser keeps');

  // Hiding the page (another tab, the phone locked) saves and keeps the profile; coming back, the
  // game waits on the pause screen with its time stopped until a tap.
  const beforeHide = await page.evaluate(() => Module.profilePersistedCount);
  await setHidden(page, true);
  const keptOnHide = await page.waitForFunction((n) => Module.profilePersistedCount > n, beforeHide, {timeout: 30000})
                         .then(() => true, () => false);
  check(keptOnHide, 'hiding the page keeps the profile in the browser');
  await setHidden(page, false);
  check(await page.locator('#pause').isVisible(), 'coming back, the page shows the pause screen');
  const pausedAt = (await probe(page, 'frames')).frames;
  await page.waitForTimeout(300);
  check((await probe(page, 'frames')).frames === pausedAt, 'no game frame runs while paused');
  await picture(page, 'web-pause.png');
  await page.touchscreen.tap(options.width / 2, options.height / 2);
  await waitForFrames(page, pausedAt + 5);
  check(!(await page.locator('#pause').isVisible()), 'a tap takes the pause screen away and the game goes on');

  // A reload finds the save again.
  await page.reload();
  await waitForFrames(page, 5);
  const reloaded = await probe(page, 'pref ' + options.record);
  check(reloaded && reloaded.value === saved.value, `after a reload "${options.record}" is still ${saved.value}`);
  if (options.caption) {
    const caption = await probe(page, 'text ' + options.caption);
    check(caption && caption.text.includes(saved.value), `the scene shows it again ("${caption && caption.text}")`);
  }

  // Offline, a reload starts from the service worker's copies.
  check(await page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)),
        'a service worker keeps the page');
  await context.setOffline(true);
  await page.reload();
  await waitForFrames(page, 5);
  const offline = await probe(page, 'pref ' + options.record);
  check(offline && offline.value === saved.value, 'offline, a reload plays again with the save');
  await context.setOffline(false);

  // Each option the game can't take: a message on the page, and the game starts with its default.
  for (const bad of kBadQueries) {
    const scene = bad.key === 'scene' ? '' : `scene=${encodeURIComponent(options['tap-scene'])}&`;
    await page.goto(`${base}/index.html?${scene}${bad.query}`);
    await waitForFrames(page, 40);
    const notice = await page.locator('#notice').textContent();
    const running = await probe(page, 'frames');
    check(await page.locator('#notice').isVisible() && notice.includes(bad.key) && notice.includes('default'),
          `?${bad.query} shows "${notice.replace(/\s+/g, ' ').trim().slice(0, 160)}"`);
    check(running && running.scene !== 'Nowhere' && running.scene.trim() !== '' &&
          (bad.startup || running.scene === options['tap-scene']), `?${bad.query} plays "${running && running.scene}"`);
    if (bad.query === 'seed=abc') await picture(page, 'web-bad-query.png');
  }

  // A render scale asked for is the world's share alone: the canvas keeps the device's ratio.
  await page.goto(tapUrl + '&render-scale=0.5');
  await waitForFrames(page, 40);
  const fixed = await canvasAt();
  const fixedWorld = await probe(page, 'world');
  check(fixed.ratio === options.ratio && fixedWorld.scale === 0.5 &&
        fixed.pixels[0] === Math.round(canvasBox.width * options.ratio),
        `?render-scale=0.5 draws the world at half the canvas, the canvas at the device's ratio (${fixed.pixels[0]}x${fixed.pixels[1]})`);

  // A run with a number of frames ends as on the desktop: it saves and logs its last line.
  const lastLine = `ran 20 frames in scene '${options['tap-scene']}'`;
  await page.goto(tapUrl + '&frames=20');
  await page.waitForFunction(() => Module.profilePersistedCount > 0, null, {timeout: 60000});
  const ended = await page.waitForFunction(() => {
    const end = JSON.parse(Module.ccall('mb_probe', 'string', ['string'], ['frames']));
    return end === null;  // the run has let go of the game
  }, null, {timeout: 60000}).then(() => true, () => false);
  check(ended && log.some((line) => line.includes(lastLine)), `a run of 20 frames ends with "${lastLine}"`);
  check(errors.length === 0, 'the page raised no errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  await context.close();
}

// The map: the planet's surface under a finger stays under it as it drags, and two fingers
// spreading apart never spin the planet.
async function turnThePlanet(browser, base) {
  const {context, page, errors, fingers} = await openPage(browser, {width: options.width, height: options.height}, options.ratio);
  await page.goto(`${base}/index.html?scene=World&seed=1`);
  // The planet turns once the rocket's base is shown and the aim is up (a few seconds of play).
  await page.waitForFunction(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return false;
    const answer = JSON.parse(Module.ccall('mb_probe', 'string', ['string'], ['frames']));
    return answer && answer.scene === 'World' && answer.time > 6;
  }, null, {timeout: 120000});
  const under = (point) => probe(page, `planet ${point.x} ${point.y}`);
  const degreesApart = (a, b) => (Math.acos(Math.min(1, a.x * b.x + a.y * b.y + a.z * b.z)) * 180) / Math.PI;
  const middle = {x: options.width / 2, y: options.height / 2};

  const from = {x: middle.x - 40, y: middle.y + 30, id: 1};
  const to = {x: middle.x + 30, y: middle.y - 20, id: 1};
  const grabbed = await under(from);
  const before = await under(middle);
  check(grabbed && before, 'the planet is under the middle of the phone');
  await fingers('touchStart', [from]);
  for (let step = 1; step <= 8; step++) {
    await fingers('touchMove', [{...from, x: from.x + ((to.x - from.x) * step) / 8, y: from.y + ((to.y - from.y) * step) / 8}]);
    await page.waitForTimeout(30);
  }
  await fingers('touchEnd', [to]);
  await waitForFrames(page, (await probe(page, 'frames')).frames + 3);
  const turned = degreesApart(before, await under(middle));
  const left = degreesApart(grabbed, await under(to));
  check(turned > 5 && left < 0.5,
        `a dragged finger turns the planet ${turned.toFixed(1)} degrees and the point it pressed stays under it ` +
        `(${left.toFixed(2)} degrees off)`);

  const facing = await under(middle);
  const pinch = (spread) => [{x: middle.x - 40 - spread, y: middle.y - 20 - spread, id: 1},
                             {x: middle.x + 40 + spread, y: middle.y + 20 + spread, id: 2}];
  await fingers('touchStart', pinch(0));
  for (let step = 1; step <= 8; step++) {
    await fingers('touchMove', pinch(step * 8));
    await page.waitForTimeout(30);
  }
  await fingers('touchEnd', pinch(64));
  await waitForFrames(page, (await probe(page, 'frames')).frames + 3);
  const spun = degreesApart(facing, await under(middle));
  check(spun < 0.05, `two fingers spreading apart leave the planet where it was (${spun.toFixed(3)} degrees)`);
  check(errors.length === 0, 'the map\'s page raised no errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  await context.close();
}

// A tablet on its side: the game fills the screen, and a finger on what used to be a bar beside
// a phone-shaped column steers. A phone on its side asks to be turned.
async function playOnALandscapeTablet(browser, base) {
  const width = 1024, height = 768;
  const {context, page, errors, fingers} = await openPage(browser, {width, height}, 1);
  await page.goto(`${base}/index.html?scene=${encodeURIComponent(options.scene)}&seed=1`);
  await waitForFrames(page, 20);
  const box = await page.locator('#canvas').boundingBox();
  check(box.width === width && box.height === height, `the canvas fills the landscape tablet (${box.width}x${box.height})`);
  check(!(await page.locator('#rotate').isVisible()), 'a tablet is not asked to turn');
  await picture(page, 'web-tablet.png');
  const before = await probe(page, 'position ' + options.mover);
  const side = {x: 80, y: height * 0.7, id: 1};  // left of where a 432 px column began
  await fingers('touchStart', [side]);
  for (let step = 1; step <= 10; step++) {
    await fingers('touchMove', [{...side, y: side.y - step * 8}]);
    await page.waitForTimeout(16);
  }
  await waitForFrames(page, (await probe(page, 'frames')).frames + 40);
  await fingers('touchEnd', [{...side, y: side.y - 80}]);
  const after = await probe(page, 'position ' + options.mover);
  const moved = Math.hypot(after.x - before.x, after.z - before.z);
  check(moved > 0.5, `a finger on the former side bar steers "${options.mover}" (${moved.toFixed(2)} units)`);
  check(errors.length === 0, 'the tablet\'s page raised no errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  await context.close();

  const phone = await openPage(browser, {width: 844, height: 390}, 3);
  await phone.page.goto(`${base}/index.html?scene=${encodeURIComponent(options['tap-scene'])}`);
  check(await phone.page.locator('#rotate').isVisible(), 'a phone on its side is asked to turn upright');
  await phone.context.close();
}

async function main() {
  const site = path.resolve(options.site);
  for (const file of [...kFirstLoad, 'sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png']) {
    check(fs.existsSync(path.join(site, file)), 'the site has ' + file);
  }
  const size = downloadSize(site);
  console.log(`figure: first load ${mb(size.br)} brotli, ${mb(size.gz)} gzip (${mb(size.raw)} raw)`);
  check(size.gz <= options.budgetBytes, `the first load fits in ${options.budgetBytes / 1048576} MB compressed`);
  if (options.pictures) fs.mkdirSync(options.pictures, {recursive: true});

  const server = await startServer({site, port: 0});
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({executablePath: options.browser, args: browserArgs()});
  try {
    await playOnAPhone(browser, base);
    await turnThePlanet(browser, base);
    await playOnALandscapeTablet(browser, base);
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
