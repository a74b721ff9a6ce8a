// Shift-JIS text as Windows writes it (code page 932), turned into UTF-8 at
// the edge of the layer. Bytes that are not CP932 become '?'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Cp932ToUtf8(std::string_view text);
bool IsCp932LeadByte(unsigned char byte);

}  // namespace platform
