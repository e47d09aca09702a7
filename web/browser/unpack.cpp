// Turns the drill's WebAssembly, as it stands in the page, back into its bytes. The page carries
// each byte as one character (web/assemble/wasm_text.mjs) of an ordered set: tab, newline, the
// printable ASCII characters but '<', then U+00A0 onwards. The text opens with the bytes that the
// set's first 96 characters stand for, each written as the character of its own value; the other
// characters stand for the other bytes in byte order. start.js hands this module the text as
// UTF-8, which the browser encodes natively, one byte for a character under 128 and two above. A
// loop over the text in JavaScript costs the page's start a few times what this does.
//
// A module of its own, compiled without any library: small enough that every browser compiles
// it at once. It has no memory of its own but works in the drill's, where start.js writes the
// text at the top: the order of the 256 bytes goes into the 256 bytes below the text, and the
// bytes over the text.

namespace {

constexpr int oneByte = 96;

// A character's place in the set: its code point less the ones skipped below it (11 to 31, '<',
// and 127 to 159).
int place(int character) {
    return character - 9 - 21 * (character > 10) - (character > 60) - 33 * (character > 126);
}

// After the first 96 of `order`, the bytes not among them, in byte order.
void fill(unsigned char* order) {
    int filled = oneByte;
    for (int byte = 0; byte < 256; ++byte) {
        int i = 0;
        while (i < oneByte && order[i] != byte) {
            ++i;
        }
        if (i == oneByte) {
            order[filled++] = static_cast<unsigned char>(byte);
        }
    }
}

} // namespace

// No helper takes the address of a local: the module has no stack of its own, and one would lie
// in the drill's memory.
extern "C" int unpack(unsigned char* text, int length) {
    unsigned char* order = text - 256;
    int size = 0;
    for (int i = 0, n = 0; i < length; ++n) {
        int character = text[i++];
        if (character >= 0xC0) {
            character = ((character & 0x1F) << 6) | (text[i++] & 0x3F);
        }
        const int at = place(character);
        if (n < oneByte) {
            order[n] = static_cast<unsigned char>(at);
        } else {
            if (n == oneByte) {
                fill(order);
            }
            text[size++] = order[at];
        }
    }
    return size;
}
