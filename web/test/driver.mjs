// What the browser test and the web benchmark share: the browser's switches, the first load's
// size, and the page's probe into the running game.
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';

import {kFirstLoad} from '../build-site.mjs';

export const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';

// The first load: every file a first start fetches, as the site keeps it and compressed.
export function downloadSize(root) {
  const size = {raw: 0, br: 0, gz: 0};
  for (const name of kFirstLoad) {
    size.raw += fs.statSync(path.join(root, name)).size;
    size.br += fs.statSync(path.join(root, name + '.br')).size;
    size.gz += fs.statSync(path.join(root, name + '.gz')).size;
  }
  return size;
}

// Headless Debian Chromium with software WebGL (SwiftShader).
export function browserArgs() {
  const args = ['--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export const probe = (page, query) =>
  page.evaluate((q) => JSON.parse(Module.ccall('mb_probe', 'string', ['string'], [q])), query);
export const waitForFrames = (page, frames) =>
  page.waitForFunction((n) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return false;
    const answer = JSON.parse(Module.ccall('mb_probe', 'string', ['string'], ['frames']));
    return answer && answer.frames >= n;
  }, frames, {timeout: 60000});

