// Serves the web site `make web` builds, sending the brotli or gzip copy of a file to a browser that
// takes it. Listens on this machine only unless asked for the local network.
//
//   node web/serve.mjs [--site build-web/site] [--port 8000] [--lan]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// Preferred first.
const kEncodings = [{name: 'br', suffix: '.br'}, {name: 'gzip', suffix: '.gz'}];

function accepts(header, encoding) {
  return (header || '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    return name.trim() === encoding && (!q || Number(q[1]) > 0);
  });
}

// Answers one request from the site folder: 404 outside it or for what isn't a file.
export function handle(root, request, response) {
  const url = new URL(request.url, 'http://localhost');
  let name;
  try {
    name = decodeURIComponent(url.pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding'};
  // A versioned address never changes its bytes; the page and the service worker are asked for again.
  headers['Cache-Control'] = url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache';
  let body = file;
  for (const encoding of kEncodings) {
    if (accepts(request.headers['accept-encoding'], encoding.name) && fs.existsSync(file + encoding.suffix)) {
      body = file + encoding.suffix;
      headers['Content-Encoding'] = encoding.name;
      break;
    }
  }
  headers['Content-Length'] = fs.statSync(body).size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else fs.createReadStream(body).pipe(response);
}

// Starts serving; resolves with the listening server (port 0: any free port).
export function startServer({site, host = '127.0.0.1', port = 8000}) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => handle(root, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

async function main() {
  const options = {site: 'build-web/site', port: 8000, lan: false};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--lan') options.lan = true;
    else if (args[i] === '--site' && i + 1 < args.length) options.site = args[++i];
    else if (args[i] === '--port' && i + 1 < args.length && /^\d+$/.test(args[i + 1])) options.port = Number(args[++i]);
    else throw new Error(`unknown or incomplete option ${args[i]} (use --site DIR, --port N, --lan)`);
  }
  const host = options.lan ? '0.0.0.0' : '127.0.0.1';
  const server = await startServer({site: options.site, host, port: options.port});
  const port = server.address().port;
  console.log(`serving ${options.site} on http://127.0.0.1:${port}/`);
  if (options.lan) {
    for (const address of Object.values(os.networkInterfaces()).flat()) {
      if (address && address.family === 'IPv4' && !address.internal) console.log(`  on the local network: http://${address.address}:${port}/`);
    }
    console.log('  (browsers run the service worker, for offline play, only on https or this machine\'s own address)');
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main().catch((error) => {
    console.error(error.message || error);
    process.exit(1);
  });
}
