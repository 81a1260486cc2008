// SPDX-License-Identifier: MIT
// The page's pictures as PNG: the form's 8-bit bitmaps (the desktops'
// resources) with the same palette and pixels, a tenth of the bytes, which
// a host that compresses nothing sends as they are.
//   node bmp-to-png.mjs IN.bmp OUT.png
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: bmp-to-png.mjs IN.bmp OUT.png');
  process.exit(2);
}
const bmp = readFileSync(input);
if (bmp.toString('latin1', 0, 2) !== 'BM' || bmp.readUInt16LE(28) !== 8 || bmp.readUInt32LE(30) !== 0) {
  console.error(`bmp-to-png: ${input}: not an uncompressed 8-bit bitmap`);
  process.exit(1);
}
const offset = bmp.readUInt32LE(10);
const header = bmp.readUInt32LE(14);
const width = bmp.readInt32LE(18);
const height = bmp.readInt32LE(22);  // rows bottom up
const colours = bmp.readUInt32LE(46) || 256;
const stride = Math.ceil(width / 4) * 4;

const palette = Buffer.alloc(3 * colours);
for (let i = 0; i < colours; ++i) {
  const entry = 14 + header + 4 * i;
  palette[3 * i] = bmp[entry + 2];
  palette[3 * i + 1] = bmp[entry + 1];
  palette[3 * i + 2] = bmp[entry];
}
// Each row as it is (filter 0, what suits a palette best), top down.
const rows = Buffer.alloc((width + 1) * height);
for (let y = 0; y < height; ++y) {
  bmp.copy(rows, y * (width + 1) + 1, offset + (height - 1 - y) * stride, offset + (height - 1 - y) * stride + width);
}

const kCrc = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  let crc = 0xffffffff;
  for (const byte of Buffer.concat([head.subarray(4), body])) crc = kCrc[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE((crc ^ 0xffffffff) >>> 0, 0);
  return Buffer.concat([head, body, tail]);
}
const ihdr = Buffer.alloc(13);
ihdr.writeUInt32BE(width, 0);
ihdr.writeUInt32BE(height, 4);
ihdr.set([8, 3, 0, 0, 0], 8);  // 8 bits an index into the palette
writeFileSync(
  output,
  Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('PLTE', palette),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]),
);
