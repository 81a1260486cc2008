// SPDX-License-Identifier: MIT
// Just enough of PNG (a browser's screenshot) and of the 8-bit Windows
// bitmap (the form's picture) to compare them pixel by pixel.
import { inflateSync } from 'node:zlib';

// { width, height, pixel(x, y) -> [r, g, b] } of an 8-bit RGB or RGBA PNG
// without interlacing, as browsers make their screenshots.
export function decodePng(png) {
  if (png.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`a PNG of depth ${depth}, colour type ${colour}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return {
    width,
    height,
    pixel: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)],
  };
}

// The same of an uncompressed 8-bit bitmap with its palette (rows bottom up).
export function decodeBmp(bmp) {
  if (bmp.toString('latin1', 0, 2) !== 'BM') throw new Error('not a bitmap');
  const offset = bmp.readUInt32LE(10);
  const header = bmp.readUInt32LE(14);
  const width = bmp.readInt32LE(18);
  const height = bmp.readInt32LE(22);
  if (bmp.readUInt16LE(28) !== 8 || bmp.readUInt32LE(30) !== 0) throw new Error('not an uncompressed 8-bit bitmap');
  const palette = 14 + header;
  const stride = Math.ceil(width / 4) * 4;
  return {
    width,
    height,
    pixel: (x, y) => {
      const index = bmp[offset + (height - 1 - y) * stride + x];
      const entry = palette + 4 * index;
      return [bmp[entry + 2], bmp[entry + 1], bmp[entry]];
    },
  };
}
