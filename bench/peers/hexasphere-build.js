// Times the peer's sphere build at the given division counts and prints one JSON object:
// {"13": {"tiles": 1692, "medianMs": ..., "runs": ...}, ...}
// Usage: node hexasphere-build.js 13 32 64
'use strict';
const Hexasphere = require('hexasphere.js');

const divisions = process.argv.slice(2).map(Number).filter((n) => n > 0);
const result = {};
for (const n of divisions) {
  const runs = n >= 64 ? 3 : n >= 32 ? 5 : 11;
  new Hexasphere(1000, n, 1);  // warm-up
  const times = [];
  let tiles = 0;
  for (let r = 0; r < runs; ++r) {
    const start = process.hrtime.bigint();
    const sphere = new Hexasphere(1000, n, 1);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    tiles = sphere.tiles.length;
  }
  times.sort((a, b) => a - b);
  result[n] = { tiles, medianMs: times[Math.floor(times.length / 2)], runs };
}
process.stdout.write(JSON.stringify(result) + '\n');
