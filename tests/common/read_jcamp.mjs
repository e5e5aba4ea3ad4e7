// Reads a JCAMP-DX file with cheminfo's jcampconverter (the reader most web
// and lab tools use) and prints what it found, one line per spectrum:
// "spectrum <n>" then "x y" lines. Exit 77 when the reader is not installed.
//   node read_jcamp.mjs <folder holding node_modules/jcampconverter> <file>
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const entry = path.join(process.argv[2], 'node_modules', 'jcampconverter', 'dist', 'jcampconverter.js');
if (!fs.existsSync(entry)) process.exit(77);
const { convert } = await import(pathToFileURL(entry).href);
const result = convert(fs.readFileSync(process.argv[3], 'utf8'));
const lines = [];
for (const entry of result.flatten) {
  for (const s of entry.spectra) {
    lines.push(`spectrum ${s.data.x.length}`);
    for (let i = 0; i < s.data.x.length; i++) lines.push(`${s.data.x[i]} ${s.data.y[i]}`);
  }
}
process.stdout.write(lines.join('\n') + '\n');
