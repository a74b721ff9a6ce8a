// One fuzz input is a talk-text file, read whole and by sections. Every line
// of a page must be a terminated string within its limit, and every page must draw.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "FuzzFolder.h"
#include "event/IbentText.h"

namespace {

constexpr const char* TalkFile = "datas/ibentdata/StageTextIbentData1.csv";

// What an earlier text may have left in the buffer.
void Soil(IbentTextData& text) {
    text.pageCount = text.page = -1;
    for (auto& line : text.line) std::memset(line, 0x7F, sizeof line);
}

void CheckAndDraw(IbentTextData& text) {
    if (text.pageCount < 0 || text.pageCount > IbentTextLines / 3) FuzzFault("more pages than lines");
    for (int i = 0; i < text.pageCount * 3; ++i) {
        const char* line = text.line[i];
        const void* end = std::memchr(line, '\0', IbentTextLineBytes);
        if (end == nullptr || static_cast<const char*>(end) - line > IbentTextLineLimit)
            FuzzFault("a line runs past its limit");
    }
    for (text.page = 0; text.page < text.pageCount; ++text.page) DrawTalkWindow(&text, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static IbentTextData text;
    const FuzzFolder folder;
    folder.Write(TalkFile, data, size);
    Soil(text);
    LoadIbentText(TalkFile, text);
    CheckAndDraw(text);
    for (int section : {0, 1, 2, static_cast<int>(size % 16)}) {
        Soil(text);
        LoadIbentTextSection(TalkFile, text, section);
        CheckAndDraw(text);
    }
    return 0;
}
