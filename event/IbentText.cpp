#include "event/IbentText.h"

#include <cstdio>
#include <cstring>

#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The reader of both file forms. The files were written on a system whose
// text mode turned CR LF into LF and ended at Ctrl-Z, so both are honoured
// here. A line longer than the limit is cut at a character boundary and the
// rest of it skipped, so one long line costs only its own tail. An "@" counts
// as a section mark only where a character begins, since it is also a
// Shift-JIS trail byte.
void ReadTalkText(const char* path, IbentTextData& text, bool sectioned, int wanted) {
    text.pageCount = 0;
    text.page = 0;
    FILE* file = std::fopen(ResolveGamePath(path).c_str(), "rb");
    if (file == nullptr) return;

    int section = -1;
    int lineIndex = 0;   // lines stored so far
    int column = 0;
    bool trailNext = false;  // the next byte completes a double-byte character
    bool skipLine = false;   // drop the rest of this line
    bool lastWasLead = false;
    int c = std::fgetc(file);
    while (c != EOF && c != 0x1A && lineIndex < IbentTextLines) {
        int next = std::fgetc(file);
        if (c == '\r' && next == '\n') {
            c = next;
            next = std::fgetc(file);
        }
        const bool storing = !sectioned || section == wanted;
        char* line = text.line[lineIndex];
        if (c == '\n') {
            if (skipLine && sectioned && section != wanted) {
                ++section;  // the end of an "@" line begins the next section
            } else if (storing) {
                line[column] = '\0';
                if (std::strcmp(line, "/") == 0) std::strcpy(line, " ");
                ++lineIndex;
                if (lineIndex % 3 == 0) ++text.pageCount;
            }
            column = 0;
            trailNext = false;
            lastWasLead = false;
            skipLine = false;
        } else if (skipLine) {
            // the rest of a cut or section line
        } else if (sectioned && c == '@' && !trailNext) {
            if (section == wanted) break;
            skipLine = true;
        } else if (!storing) {
            trailNext = !trailNext && IsLeadByte(static_cast<unsigned char>(c));
        } else if (c == '\t' && column == 0) {
            // leading tabs indent the source, not the page
        } else if (column >= IbentTextLineLimit) {
            if (lastWasLead) --column;  // never keep half a character
            line[column] = '\0';
            skipLine = true;
        } else {
            const bool lead = !trailNext && IsLeadByte(static_cast<unsigned char>(c));
            line[column++] = static_cast<char>(c);
            lastWasLead = lead;
            trailNext = lead;
        }
        c = next;
    }
    std::fclose(file);
}

}  // namespace

void LoadIbentText(const char* path, IbentTextData& text) { ReadTalkText(path, text, false, 0); }

void LoadIbentTextSection(const char* path, IbentTextData& text, int n) {
    ReadTalkText(path, text, true, n);
}

void DrawTalkWindow(const IbentTextData* text, bool prompt) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    DrawBox(60, 365, 580, 465, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    for (int i = 0; i < 3; ++i) {
        const char* line = "";
        if (text != nullptr && text->pageCount > 0) {
            const int index = text->page * 3 + i;
            if (index >= 0 && index < IbentTextLines) line = text->line[index];
        }
        // Drawn as it stands: a "%" in a talk line is text, not a format.
        DrawFormatStringToHandle(80, 375 + 20 * i, ColorWhite, FontHandle[0], "%s", line);
    }
    if (prompt) DrawFormatStringToHandle(500, 435, ColorWhite, FontHandle[0], "%s", "\x81\xA5");
}
