#include <gtest/gtest.h>

#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/FramePacing.h"

namespace {

class FramePacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        headless::SetClock(5000);
        FrameInCycle = 0;
        CycleStartTime = 0;
        LastFrameTime = 0;
    }

    // Runs one frame that takes busy milliseconds of work and answers how
    // long WaitFrame slept.
    int Frame(int busy) {
        headless::AdvanceClock(busy);
        const int before = GetNowCount();
        WaitFrame();
        return GetNowCount() - before;
    }
};

TEST_F(FramePacingTest, FramesEndOnTheirSlots) {
    EXPECT_EQ(Frame(3), 0);  // the first frame never waits
    const int start = LastFrameTime;
    EXPECT_EQ(CycleStartTime, start);
    for (int n = 1; n < 62; ++n) {
        Frame(2);
        ASSERT_EQ(LastFrameTime - start, n * 1000 / 62) << "frame " << n;
    }
    EXPECT_EQ(FrameInCycle, 0);
    Frame(2);
    EXPECT_EQ(LastFrameTime - start, 1000);
    EXPECT_EQ(CycleStartTime, start + 1000);
    EXPECT_EQ(FrameInCycle, 1);
}

TEST_F(FramePacingTest, LateFrameIsNotMadeUpOrSkipped) {
    Frame(0);
    const int start = LastFrameTime;
    EXPECT_EQ(Frame(100), 0);  // frame 1, due at 16 ms, ends at 100
    EXPECT_EQ(LastFrameTime - start, 100);
    // Frames 2 to 6 are due before 100 ms: no sleep until the schedule is ahead again.
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(Frame(0), 0) << n;
    EXPECT_EQ(Frame(0), 112 - 100);  // frame 7, due at 112 ms
}

TEST_F(FramePacingTest, OverlongCycleStartsTheNextFromItsOwnEnd) {
    Frame(0);
    const int start = LastFrameTime;
    for (int n = 1; n < 62; ++n) Frame(0);
    Frame(1500);  // frame 0 of the next cycle ends 1500 ms late
    EXPECT_EQ(CycleStartTime - start, 983 + 1500);
    EXPECT_EQ(Frame(0), 16);
}

}  // namespace
