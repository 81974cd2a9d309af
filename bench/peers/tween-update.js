// Times one update of 10,000 running tweens with the peer tweening library, in this process of its
// own, and prints one JSON object: {"tweens": 10000, "medianUs": ..., "frames": ...}
// Each tween moves one plain value from 1 to 2 over a second, back and forth forever, eased in
// and out by a sine: the same work as our own benchmark's tweens.
// Usage: node tween-update.js [TWEENS] [FRAMES]
'use strict';
const TWEEN = require('@tweenjs/tween.js');

const count = Number(process.argv[2]) > 0 ? Number(process.argv[2]) : 10000;
const frames = Number(process.argv[3]) > 0 ? Number(process.argv[3]) : 2000;
const group = new TWEEN.Group();
const values = [];
for (let i = 0; i < count; ++i) {
  const value = { x: 1 };
  values.push(value);
  new TWEEN.Tween(value, group).to({ x: 2 }, 1000).easing(TWEEN.Easing.Sinusoidal.InOut).repeat(Infinity).yoyo(true)
      .start(0);
}
let time = 0;
const step = 1000 / 60;
for (let i = 0; i < 120; ++i) group.update((time += step));  // warm-up: the JIT compiles the update first
const times = [];
for (let f = 0; f < frames; ++f) {
  const start = process.hrtime.bigint();
  group.update((time += step));
  times.push(Number(process.hrtime.bigint() - start) / 1e3);
}
times.sort((a, b) => a - b);
let sum = 0;
for (const v of values) sum += v.x;
process.stdout.write(JSON.stringify({ tweens: count, medianUs: times[Math.floor(times.length / 2)], frames, check: sum }) + '\n');
