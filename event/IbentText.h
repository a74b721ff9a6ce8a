// Talk texts: the pages of an event's text window and of the examine signs.
#pragma once

constexpr int IbentTextLines = 150;     // three lines a page, so 50 pages
constexpr int IbentTextLineBytes = 256;
constexpr int IbentTextLineLimit = 254;  // bytes a line may hold before it is cut

struct IbentTextData {
    int pageCount = 0;  // complete pages read
    char line[IbentTextLines][IbentTextLineBytes] = {};  // NUL-terminated Shift-JIS
    int page = 0;       // the page shown
};

// Reads a whole talk-text file. A missing file leaves no page.
void LoadIbentText(const char* path, IbentTextData& text);
// Reads section n of a file whose sections begin at "@" lines.
void LoadIbentTextSection(const char* path, IbentTextData& text, int n);

// The event's (or the sign's) window: box, the three lines of the page, and
// the page prompt when asked for.
void DrawTalkWindow(const IbentTextData* text, bool prompt);
