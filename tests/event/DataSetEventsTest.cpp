// The events shipped in the data set: every event of the stage tables has a
// script that runs through its three functions without an error, and talk
// pages that are all complete.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "event/IbentScript.h"
#include "event/IbentText.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "support/PlayHarness.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

struct Event {
    int stage, kind, number;
};

// Rows of kind 0 or 1 in every room table of both stages.
std::vector<Event> TableEvents() {
    std::vector<Event> events;
    for (int stage = 1; stage <= 2; ++stage)
        for (int column = 0; column < 5; ++column) {
            char path[64];
            std::snprintf(path, sizeof path, "datas/ibentdata/StageIbentData%d_%d.csv", stage, column);
            for (const std::string& line : SplitLines(ReadAll(path))) {
                int x, y, size, kind, number;
                if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%d", &x, &y, &size, &kind, &number) == 5 && kind < 2)
                    events.push_back({stage, kind, number});
            }
        }
    return events;
}

TEST(DataSetEvents, EveryEventRunsItsScriptCleanlyOverCompletePages) {
    PlayHarness play({.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    const std::vector<Event> events = TableEvents();
    ASSERT_GE(events.size(), 8u);
    for (const Event& e : events) {
        char talk[80];
        std::snprintf(talk, sizeof talk, "datas/ibentdata\\StageIbentTextData%1d_%1d_%02d.csv", e.stage, e.kind,
                      e.number);
        SCOPED_TRACE(talk);
        IbentTextData text;
        LoadIbentText(talk, text);
        ASSERT_GE(text.pageCount, 1);
        const std::vector<std::string> lines = SplitLines(ReadAll(ResolveGamePath(talk)));
        EXPECT_EQ(static_cast<int>(lines.size()), text.pageCount * 3) << "a page short of its three lines";
        for (const std::string& line : lines) EXPECT_LT(line.size(), 255u) << line;

        headless::ClearRecords();
        IbentScript script(e.stage, e.kind, e.number);
        ASSERT_EQ(script.hasScript, 1);
        script.CallIbentStart();
        int frame = -1;
        for (int page = 0; page < text.pageCount; ++page, frame = 0)
            for (int f = 0; f < 80; ++f) script.CallIbent(frame++, page);
        script.CallIbentEnd();
        EXPECT_EQ(script.hasScript, 1);
        EXPECT_TRUE(headless::LogLines().empty()) << headless::LogLines().front();
        // A run-time error inside a function is passed over in play; here it is a fault.
        sq_getlasterror(script.vm);
        const SQChar* error = "";
        sq_getstring(script.vm, -1, &error);
        EXPECT_EQ(sq_gettype(script.vm, -1), OT_NULL) << error;
        script.Close();
    }
}

TEST(DataSetEvents, EverySignSectionHasCompletePages) {
    PlayHarness play({.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    for (int stage = 1; stage <= 2; ++stage) {
        char path[64];
        std::snprintf(path, sizeof path, "datas/ibentdata\\StageTextIbentData%1d.csv", stage);
        SCOPED_TRACE(path);
        std::vector<int> sectionLines;
        for (const std::string& line : SplitLines(ReadAll(ResolveGamePath(path)))) {
            if (line.find('@') != std::string::npos)
                sectionLines.push_back(0);
            else if (!sectionLines.empty())
                ++sectionLines.back();
        }
        ASSERT_FALSE(sectionLines.empty());
        for (int n = 0; n < static_cast<int>(sectionLines.size()); ++n) {
            IbentTextData text;
            LoadIbentTextSection(path, text, n);
            EXPECT_GE(text.pageCount, 1) << "section " << n;
            EXPECT_EQ(text.pageCount * 3, sectionLines[n]) << "section " << n;
        }
    }
}

}  // namespace
