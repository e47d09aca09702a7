// Turns the drill's WebAssembly, as it stands in the page, back into its bytes. The page carries
// each byte as one character (web/assemble/wasm_text.mjs): a byte b is the character b + 1, and
// one more past the carriage return (13) and again past '<' (60), which the HTML parser would
// change or take for a tag; so the characters run from 1 to 258. start.js hands this module the
// text as UTF-8, which the browser encodes natively, one byte for a character under 128 and two
// above. A loop over the text in JavaScript costs the page's start a few times what this does.
//
// A module of its own, compiled without any library: small enough that every browser compiles
// it at once. It has no memory of its own but works in the drill's, where start.js writes the
// text, and keeps nothing but that text, written over with the bytes.

extern "C" int unpack(unsigned char* text, int length) {
    int size = 0;
    for (int i = 0; i < length; ++i) {
        int character = text[i];
        if (character >= 0xC0) {
            character = ((character & 0x1F) << 6) | (text[++i] & 0x3F);
        }
        text[size++] =
            static_cast<unsigned char>(character - 1 - (character > 13) - (character > 60));
    }
    return size;
}
