// The web build's figures on this machine: the first load with brotli and with gzip, and the frame
// rate in the lab and on the map on a phone's screen (390x844 CSS pixels at pixel ratio 3), counted
// from the page's requestAnimationFrame callbacks over 10 s (headless Chromium, software WebGL),
// with the canvas's size and the world's by then (the scales the page picked, or --query's), and,
// for comparison and measured right after each scene, the rates of two bare WebGL canvases: one
// that only clears itself and one that only stretches a picture over itself, at the device's full
// ratio and at the canvas size the page picked: what the browser alone costs at that many pixels.
// Every line ends with the machine's load average when it was measured.
//
//   node web/test/web-bench.mjs --site build-web/site [--seconds 10] [--scenes "Laboratory 1,World"]
//        [--query "render-scale=1"]
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {chromium} from 'playwright-core';

import {startServer} from '../serve.mjs';
import {browserArgs, downloadSize, mb, probe, waitForFrames} from './driver.mjs';

const options = {site: null, seconds: 10, scenes: 'Laboratory 1,World', width: 390, height: 844, ratio: 3,
                 query: '', browser: '/usr/bin/chromium'};
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || i + 1 >= process.argv.length) throw new Error('unknown or incomplete option ' + process.argv[i]);
  options[key] = typeof options[key] === 'number' ? Number(process.argv[i + 1]) : process.argv[i + 1];
}
if (!options.site) throw new Error('--site DIR is needed (the folder `make web` fills)');

async function framesPerSecond(browser, base, scene) {
  const context = await browser.newContext({viewport: {width: options.width, height: options.height},
                                            deviceScaleFactor: options.ratio, isMobile: true, hasTouch: true});
  const page = await context.newPage();
  const extra = options.query ? '&' + options.query : '';
  await page.goto(`${base}/index.html?scene=${encodeURIComponent(scene)}&seed=1${extra}`);
  await waitForFrames(page, 60);  // shaders built, meshes uploaded
  const opened = await probe(page, 'frames');
  const fps = await countFrames(page, options.seconds);
  const pixels = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const world = await probe(page, 'world');
  await context.close();
  return {scene: opened.scene, fps, pixels, world, load: load()};
}

// Frames a second counted by requestAnimationFrame on the page for the given seconds.
const countFrames = (page, seconds) => page.evaluate((s) => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const tick = (now) => {
    if (now - start >= s * 1000) return resolve((frames * 1000) / (now - start));
    frames++;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}), seconds);

const load = () => `load ${os.loadavg()[0].toFixed(2)}`;

// A bare canvas of the given drawing size, filling the screen: each frame either clears it or draws
// one triangle that stretches a picture of a third of its size over it (no clear).
async function bareCanvas(browser, what, size) {
  const context = await browser.newContext({viewport: {width: options.width, height: options.height},
                                            deviceScaleFactor: options.ratio, isMobile: true, hasTouch: true});
  const page = await context.newPage();
  await page.setContent(`<meta name="viewport" content="width=device-width, initial-scale=1"><style>html,body{margin:0;height:100%;overflow:hidden}
    canvas{position:fixed;inset:0;width:100vw;height:100vh;display:block}</style><canvas></canvas>`);
  await page.evaluate(([what, size]) => {
    const canvas = document.querySelector('canvas');
    [canvas.width, canvas.height] = size || [Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)];
    const gl = canvas.getContext('webgl2', {antialias: false, depth: false, stencil: false, alpha: false});
    const shader = (type, text) => {
      const made = gl.createShader(type);
      gl.shaderSource(made, '#version 300 es\nprecision mediump float;\n' + text);
      gl.compileShader(made);
      return made;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER, `out vec2 uv; void main() {
      vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
      uv = corner * 0.5; gl_Position = vec4(corner - 1.0, 0.0, 1.0); }`));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER, `uniform sampler2D picture; in vec2 uv; out vec4 colour;
      void main() { colour = vec4(texture(picture, uv).rgb, 1.0); }`));
    gl.linkProgram(program);
    gl.useProgram(program);
    const w = Math.ceil(canvas.width / 3), h = Math.ceil(canvas.height / 3);
    const texels = new Uint8Array(w * h * 4).map((_, i) => (i * 37) & 255);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    const frame = (now) => {
      if (what === 'clear') {
        gl.clearColor((now % 1000) / 1000, 0.3, 0.5, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
      } else {
        gl.drawArrays(gl.TRIANGLES, 0, 3);
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }, [what, size]);
  await page.waitForTimeout(1000);
  const fps = await countFrames(page, options.seconds);
  const drawn = await page.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height]);
  await context.close();
  return {fps, size: drawn, load: load()};
}

async function main() {
  const site = path.resolve(options.site);
  const size = downloadSize(site);
  console.log(`first load: ${mb(size.br)} brotli, ${mb(size.gz)} gzip, ${mb(size.raw)} raw`);
  console.log(`load average before: ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
  const server = await startServer({site, port: 0});
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({executablePath: options.browser, args: browserArgs()});
  try {
    for (const scene of options.scenes.split(',')) {
      const result = await framesPerSecond(browser, base, scene);
      console.log(`${result.scene}: ${result.fps.toFixed(1)} frames a second (${options.width}x${options.height} at ratio ` +
                  `${options.ratio}, ${options.seconds} s), the canvas at ${result.pixels[0]}x${result.pixels[1]} ` +
                  `(ratio ${result.world.ratio.toFixed(2)}), the world drawn at ${result.world.width}x${result.world.height} ` +
                  `(scale ${result.world.scale.toFixed(2)} of the canvas); ${result.load}`);
      const sizes = [null];
      if (result.world.ratio < options.ratio) sizes.push(result.pixels);
      for (const size of sizes) {
        for (const what of ['clear', 'stretch']) {
          const bare = await bareCanvas(browser, what, size);
          const doing = what === 'clear' ? 'only clears itself' : 'only stretches a picture over itself';
          console.log(`  a bare WebGL canvas that ${doing}: ${bare.fps.toFixed(1)} frames a second at ` +
                      `${bare.size[0]}x${bare.size[1]}; ${bare.load}`);
        }
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`load average after: ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
}

main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
