// One game per profile in the browser: every tab of the site shares its stored profile, so a second
// tab opened while the game runs in a first one must say so and not start (the last writer would
// win). Exits non-zero when it does not.
//
//   node web/test/second-tab-test.mjs --site build-web/site
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import process from 'node:process';
import {chromium} from 'playwright-core';

const siteAt = process.argv.indexOf('--site');
if (siteAt < 0 || siteAt + 1 >= process.argv.length) throw new Error('--site DIR is needed (the folder `make web` fills)');
const root = path.resolve(process.argv[siteAt + 1]);
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = path.join(root, name === '/' ? 'index.html' : name);
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
  response.end(fs.readFileSync(file));
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const url = 'http://127.0.0.1:' + server.address().port + '/';

const args = ['--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args});
let failed = false;
try {
  const context = await browser.newContext({viewport: {width: 390, height: 844}});
  const first = await context.newPage();
  await first.goto(url);
  // The first tab's game runs: its loading screen is gone or its status no longer says it loads.
  await first.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, null, {timeout: 60000});
  const second = await context.newPage();
  await second.goto(url);
  const text = 'The game is already open in another tab of this browser: close that tab first.';
  await second.waitForFunction((expected) => document.getElementById('status').textContent === expected, text,
                               {timeout: 60000});
  const started = await second.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true);
  if (started) throw new Error('FAILED: the second tab started the game');
  console.log('ok: a second tab says the game is open in another one and does not start it');
  await first.close();
} catch (error) {
  console.error(error.message);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
