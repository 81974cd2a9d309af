// The game's icon, drawn in code at any size: a rocket climbing over a hex tile on the night-blue
// of the page, inside the safe circle a home screen may cut the icon to.
import zlib from 'node:zlib';

const kBackground = [29, 43, 58];
// Shapes in a unit square (y down), drawn in order; each says whether it covers a point.
const kShapes = [
  {colour: [52, 73, 94], covers: (x, y) => hexagon(x - 0.5, y - 0.74, 0.2)},
  {colour: [255, 210, 63], covers: (x, y) => ellipse(x - 0.5, y - 0.71, 0.055, 0.12)},        // flame
  {colour: [255, 138, 61], covers: (x, y) => ellipse(x - 0.5, y - 0.69, 0.03, 0.08)},         // its core
  {colour: [226, 82, 91], covers: (x, y) => fin(x, y, 1) || fin(x, y, -1)},                   // fins
  {colour: [240, 244, 248], covers: (x, y) => ellipse(x - 0.5, y - 0.44, 0.085, 0.21)},       // body
  {colour: [226, 82, 91], covers: (x, y) => ellipse(x - 0.5, y - 0.44, 0.085, 0.21) && y < 0.32}, // nose
  {colour: [140, 199, 242], covers: (x, y) => Math.hypot(x - 0.5, y - 0.43) < 0.035},         // window
];

function ellipse(dx, dy, rx, ry) { return (dx / rx) ** 2 + (dy / ry) ** 2 <= 1; }
function hexagon(dx, dy, r) {
  const ax = Math.abs(dx), ay = Math.abs(dy);
  return ay <= r * 0.866 && ax * 0.866 + ay * 0.5 <= r * 0.866;
}
function fin(x, y, side) {
  const dx = (x - 0.5) * side;
  return dx >= 0.04 && dx <= 0.15 && y <= 0.64 && y >= 0.5 + (dx - 0.04) * 0.9;
}

const kCrc = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrc[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// An RGB PNG of size x size pixels, each pixel the average of 4x4 samples (smooth edges).
export function drawIcon(size) {
  const samples = 4;
  const rows = Buffer.alloc((size * 3 + 1) * size);
  for (let py = 0; py < size; py++) {
    rows[py * (size * 3 + 1)] = 0;  // no filter
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; sy++) {
        for (let sx = 0; sx < samples; sx++) {
          const x = (px + (sx + 0.5) / samples) / size, y = (py + (sy + 0.5) / samples) / size;
          let colour = kBackground;
          for (const shape of kShapes) if (shape.covers(x, y)) colour = shape.colour;
          for (let c = 0; c < 3; c++) sum[c] += colour[c];
        }
      }
      for (let c = 0; c < 3; c++) rows[py * (size * 3 + 1) + 1 + px * 3 + c] = Math.round(sum[c] / (samples * samples));
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}
