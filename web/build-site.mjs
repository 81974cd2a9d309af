// Finishes the web site after the game is linked: writes each big file's size and version into the
// page and the service worker, the manifest and its icons, and brotli and gzip copies of the files
// worth compressing (web/serve.mjs sends them to browsers that take them).
//
//   node web/build-site.mjs SITE_DIR PAGE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import zlib from 'node:zlib';

import {drawIcon} from './icon.mjs';

// The files the page loads itself, counting their bytes.
export const kGameFiles = ['missile-base.js', 'missile-base.wasm', 'missile-base.data'];
// Everything a first start fetches, and so what is worth a compressed copy.
export const kFirstLoad = ['index.html', ...kGameFiles];
const kCompressed = [...kFirstLoad, 'sw.js', 'manifest.webmanifest'];

function versionOf(bytes) { return crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12); }

function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(Buffer.from(bytes))) return;
  fs.writeFileSync(file, bytes);
}

function main() {
  const [site, page] = process.argv.slice(2);
  if (!site || !page) throw new Error('usage: node web/build-site.mjs SITE_DIR PAGE_DIR');
  const files = {};
  for (const name of kGameFiles) {
    const bytes = fs.readFileSync(path.join(site, name));
    files[name] = {bytes: bytes.length, version: versionOf(bytes)};
  }
  const marker = /\/\*SITE_FILES\*\/[\s\S]*?\/\*SITE_FILES\*\//;
  const html = fs.readFileSync(path.join(page, 'index.html'), 'utf8');
  if (!marker.test(html)) throw new Error('index.html has no /*SITE_FILES*/ block');
  writeIfChanged(path.join(site, 'index.html'), html.replace(marker, () => JSON.stringify(files)));

  for (const size of [192, 512]) writeIfChanged(path.join(site, `icon-${size}.png`), drawIcon(size));
  fs.copyFileSync(path.join(page, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));

  const shell = ['index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
  const kept = [...shell, ...kGameFiles.map((name) => `${name}?v=${files[name].version}`)];
  const version = versionOf(Buffer.from(kept.join('\n') + fs.readFileSync(path.join(site, 'index.html'))));
  const worker = fs.readFileSync(path.join(page, 'sw.js'), 'utf8')
                     .replace('__SITE_VERSION__', version)
                     .replace('__SITE_FILE_LIST__', JSON.stringify(kept));
  writeIfChanged(path.join(site, 'sw.js'), worker);

  for (const name of kCompressed) {
    const file = path.join(site, name);
    const bytes = fs.readFileSync(file);
    const stamp = `${file}.br`;
    // Unchanged since the last copies: nothing to do (brotli at its best takes seconds).
    if (fs.existsSync(stamp) && fs.statSync(stamp).mtimeMs >= fs.statSync(file).mtimeMs) continue;
    fs.writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, {level: 9}));
    fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(bytes, {
      params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));
  }
  let raw = 0, br = 0, gz = 0;
  for (const name of kFirstLoad) {
    raw += fs.statSync(path.join(site, name)).size;
    br += fs.statSync(path.join(site, name + '.br')).size;
    gz += fs.statSync(path.join(site, name + '.gz')).size;
  }
  const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
  console.log(`web site ${site}: first load ${mb(raw)} raw, ${mb(br)} brotli, ${mb(gz)} gzip`);
}

if (import.meta.url === `file://${process.argv[1]}`) main();
