// Times the peer's sphere build for one division count, in this process of its own, and prints
// one JSON object: {"divisions": 64, "tiles": 40962, "medianMs": ..., "runs": ...}
// Usage: node hexasphere-build.js DIVISIONS [RUNS]
'use strict';
const Hexasphere = require('hexasphere.js');

const n = Number(process.argv[2]);
if (!(n > 0)) {
  process.stderr.write('usage: node hexasphere-build.js DIVISIONS [RUNS]\n');
  process.exit(2);
}
const runs = Number(process.argv[3]) > 0 ? Number(process.argv[3]) : 3;
new Hexasphere(1000, n, 1);  // warm-up: the JIT compiles the build first
const times = [];
let tiles = 0;
for (let r = 0; r < runs; ++r) {
  const start = process.hrtime.bigint();
  const sphere = new Hexasphere(1000, n, 1);
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
  tiles = sphere.tiles.length;
}
times.sort((a, b) => a - b);
process.stdout.write(JSON.stringify({ divisions: n, tiles, medianMs: times[Math.floor(times.length / 2)], runs }) + '\n');
