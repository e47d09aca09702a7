/*
 * Converts between Text, with one char32_t per character, and UTF-8 bytes. utf8 writes each
 * character in one to four bytes, depending on the size of its code point. fromUtf8 decodes one
 * sequence at a time and puts U+FFFD for any lead byte whose sequence is unacceptable.
 */
#include "text.h"

namespace exercise {

std::string utf8(const Text& text) {
    std::string bytes;
    for (const char32_t c : text) {
        // Code points below 0x80, 0x800 and 0x10000 take one, two and three bytes; the rest take
        // four, with the lead byte carrying the top bits.
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

Text fromUtf8(std::string_view bytes) {
    constexpr char32_t replacement = U'\uFFFD';
    Text text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The high bits of the lead byte give the length; a stray continuation byte or a lead from
        // 0xF8 up gives 0.
        const int length = lead < 0x80         ? 1
                           : lead >> 5 == 0x6  ? 2
                           : lead >> 4 == 0xE  ? 3
                           : lead >> 3 == 0x1E ? 4
                                               : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) {
            text += replacement;
            ++i;
            continue;
        }
        // The lead keeps 7 − length payload bits: for example, 0x7F >> 2 = 0x1F keeps five bits
        // for a two-byte sequence.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // The shortest form only, and no surrogates or code points past Unicode's last.
        constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= least[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        text += valid ? c : replacement;
        // A bad sequence consumes only its lead byte, so each byte after it is tried again as a
        // lead.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return text;
}

} // namespace exercise
