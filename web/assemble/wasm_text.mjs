// The drill's WebAssembly as text for the page, a character for each byte: the byte b is the
// character b + 1, one more past the carriage return (13) and again past '<' (60), so that no
// byte becomes a character that the HTML parser drops or changes (NUL, a carriage return) or
// reads as the start of a tag. In the page's UTF-8 a character under 128 takes one byte and the
// rest two, which gzip packs better than base64's six bits to a character.
// web/browser/unpack.cpp turns the text back into the bytes.

export function wasmText(bytes) {
  const characters = [];
  for (const byte of bytes) {
    let character = byte + 1;
    if (character >= 13) {
      character += 1;
    }
    if (character >= 60) {
      character += 1;
    }
    characters.push(String.fromCharCode(character));
  }
  return characters.join('');
}
