// Reads the barcodes in binary PGM (P5) images with zxing-wasm, whose reader
// .wasm is loaded from node_modules (never from the network). Usage:
//   node zxing_wasm_read.mjs FORMAT[,FORMAT...]|any IMAGE.pgm...
//   node zxing_wasm_read.mjs --serve
// One line per symbol found: the image's index among the images (from 0),
// format, error correction level, version, symbology identifier, content
// bytes in hex, each separated by a tab. --serve answers requests on standard
// input, one a line ("FORMATS<tab>IMAGE.pgm<tab>..."), each with its result
// lines and "done", until the input ends.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { prepareZXingModule, readBarcodes } = await import(require.resolve("zxing-wasm/reader"));
const wasm = readFileSync(require.resolve("zxing-wasm/reader/zxing_reader.wasm"));
prepareZXingModule({ overrides: { wasmBinary: wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength) } });

function readPgm(path) {
  const file = readFileSync(path);
  // Header: "P5", width, height, maxval, each followed by whitespace.
  const fields = [];
  let at = 0;
  while (fields.length < 4 && at < file.length) {
    while (at < file.length && /\s/.test(String.fromCharCode(file[at]))) at++;
    const start = at;
    while (at < file.length && !/\s/.test(String.fromCharCode(file[at]))) at++;
    fields.push(file.toString("latin1", start, at));
  }
  at++;
  const width = Number(fields[1]), height = Number(fields[2]);
  if (fields[0] !== "P5" || !(width > 0) || !(height > 0) || at + width * height > file.length)
    throw new Error("not a binary PGM: " + path);
  const grey = file.subarray(at, at + width * height);
  const rgba = new Uint8ClampedArray(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = grey[i];
    rgba[4 * i + 3] = 255;
  }
  return { width, height, data: rgba, colorSpace: "srgb" };
}

async function read(formatList, images, write) {
  const formats = formatList && formatList !== "any" ? formatList.split(",") : [];
  for (let index = 0; index < images.length; index++) {
    const results = await readBarcodes(readPgm(images[index]), { formats, tryHarder: true, maxNumberOfSymbols: 16 });
    for (const r of results) {
      if (!r.isValid) continue;
      const hex = Buffer.from(r.bytes).toString("hex").toUpperCase();
      write([index, r.format, r.ecLevel, r.version, r.symbologyIdentifier, hex].join("\t") + "\n");
    }
  }
}

if (process.argv[2] === "--serve") {
  const { createInterface } = await import("node:readline");
  for await (const line of createInterface({ input: process.stdin })) {
    const [formatList, ...images] = line.split("\t");
    let out = "";
    try {
      await read(formatList, images, (text) => { out += text; });
    } catch (e) {
      out += "error\t" + String(e.message).replace(/[\t\n]/g, " ") + "\n";
    }
    process.stdout.write(out + "done\n");
  }
} else {
  await read(process.argv[2], process.argv.slice(3), (text) => process.stdout.write(text));
}
