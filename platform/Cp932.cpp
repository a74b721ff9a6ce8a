#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

namespace {

bool IsCp932TrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

}  // namespace

std::string Cp932ToUtf8(std::string_view text) {
    // "SHIFT_JIS" would reject the wave dash and the NEC extensions.
    static iconv_t codec = iconv_open("UTF-8", "CP932");
    std::string out;
    bool plain = true;
    for (unsigned char c : text) plain = plain && c < 0x80;
    if (plain || codec == reinterpret_cast<iconv_t>(-1)) {
        for (unsigned char c : text) out += c < 0x80 ? char(c) : '?';
        return out;
    }
    iconv(codec, nullptr, nullptr, nullptr, nullptr);
    out.resize(text.size() * 3 + 4);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(codec, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) break;  // cannot happen: three bytes out for each byte in
        // A code with no character becomes one '?', as on Windows, so that a
        // trail byte that looks like a lead byte does not swallow what
        // follows; a stray or cut-off byte becomes '?' on its own.
        *dst++ = '?';
        --outLeft;
        std::size_t skip = inLeft >= 2 && IsCp932LeadByte(static_cast<unsigned char>(in[0])) &&
                                   IsCp932TrailByte(static_cast<unsigned char>(in[1]))
                               ? 2
                               : 1;
        in += skip;
        inLeft -= skip;
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace platform
