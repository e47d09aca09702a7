// The drill's WebAssembly as text for the page, a character for each byte, every character one
// that valid HTML allows in a script element and that no tool between the build and the pupil
// has reason to drop or rewrite: tab, newline, the printable ASCII characters but '<' (which could
// end the element or open a comment), then U+00A0 onwards, letters that normalisation (NFC)
// leaves as they are. No control character, no carriage return (the HTML parser turns it into a
// newline), no form feed (which XML cannot carry). In the page's UTF-8 the first 96 take one byte
// and the rest two.
//
// The module's 96 most frequent bytes get the one-byte characters, the most frequent of them the
// character the rest of the page uses most, so that gzip codes both alike; the other bytes take
// the two-byte characters in byte order. The text opens with the 96 bytes that the one-byte
// characters stand for, in the characters' order, each written as the character of its own value.
// web/browser/unpack.cpp turns the text back into the bytes.

// The allowed characters in order, as code points.
export const characters = [9, 10];
for (let c = 0x20; c < 0x7f; ++c) {
  if (c !== 0x3c) {
    characters.push(c);
  }
}
export const oneByte = characters.length;
for (let c = 0xa0; characters.length < 256; ++c) {
  characters.push(c);
}

// Each of the 256 values, by how often it stands in `values`, the most frequent first; ties in
// order of value, so that a build gives the same text every time.
function byFrequency(values, count = 256) {
  const counts = new Array(count).fill(0);
  for (const value of values) {
    counts[value] += 1;
  }
  return Array.from({ length: count }, (_, value) => value)
    .sort((x, y) => counts[y] - counts[x] || x - y);
}

// The text for `bytes`, to stand in `page` (the page's other text, whose characters it matches).
export function wasmText(bytes, page = '') {
  const frequent = byFrequency(bytes).slice(0, oneByte);
  const used = byFrequency(Buffer.from(page, 'utf8'), 128);
  const places = characters.slice(0, oneByte).map((c, place) => place)
    .sort((x, y) => used.indexOf(characters[x]) - used.indexOf(characters[y]));
  const order = new Array(oneByte);
  places.forEach((place, i) => {
    order[place] = frequent[i];
  });
  for (let byte = 0; byte < 256; ++byte) {
    if (!frequent.includes(byte)) {
      order.push(byte);
    }
  }
  const place = new Array(256);
  order.forEach((byte, i) => {
    place[byte] = i;
  });
  const character = (i) => String.fromCharCode(characters[i]);
  return order.slice(0, oneByte).map(character).join('') +
    Array.from(bytes, (byte) => character(place[byte])).join('');
}
