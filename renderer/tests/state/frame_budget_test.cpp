// A display list may loop for ever. The frame it fills ends once it holds
// more than any frame the game makes, as its own full sync would end it:
// the walk stops there, the frame is handed over, the DP interrupt is
// raised and one message says why. Frame after frame, memory stays flat.
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>
#include <lantern/gbi/lantern_gbi_s2dex.hpp>

#include <gtest/gtest.h>

#include <malloc.h>

#include <string>

using namespace Lantern;
using lantern_test::MicrocodeHarness;

namespace {

constexpr uint32_t listAddress = 0x1000;
constexpr uint32_t recordAddress = 0x2000;
constexpr uint32_t imageAddress = 0x10000;
constexpr uint32_t dpInterruptBit = 0x20;
const std::string message =
    "[lantern] A frame's display lists run past what one frame may hold; the frame is ended there.\n";

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        count++;
    }
    return count;
}

// Runs the list as one graphics task after another: each must end its own
// frame at the bound.
void runTasksEndingFrames(MicrocodeHarness& h, uint32_t tasks) {
    for (uint32_t task = 0; task < tasks; task++) {
        const uint64_t frames = h.state.workloadId;
        h.miInterrupts = 0;
        h.run(listAddress);
        ASSERT_EQ(h.state.workloadId, frames + 1) << "task " << task;
        EXPECT_NE(h.miInterrupts & dpInterruptBit, 0u) << "task " << task;
        EXPECT_TRUE(h.state.returnAddressStack.empty()) << "task " << task;
    }
}

} // namespace

TEST(FrameBudget, ABackgroundCopiedOverAndOverEndsItsFrameAtTheRecordBound) {
    // A 2D background of 240 rows copied one row per load, then a branch
    // back to it: every pass records 240 loads and rectangles.
    MicrocodeHarness h{&GBI_S2DEX2::setup};
    h.rdp().setColorImage(0, 2, 320, 0x100000);
    h.writeHalf(recordAddress + 2, 320 << 2);  // image width
    h.writeHalf(recordAddress + 6, 320 << 2);  // frame width
    h.writeHalf(recordAddress + 10, 240 << 2); // image height
    h.writeHalf(recordAddress + 14, 240 << 2); // frame height
    h.writeWord(recordAddress + 16, imageAddress);
    h.writeByte(recordAddress + 23, 2);      // 16-bit texels
    h.writeHalf(recordAddress + 30, 1 << 2); // rows per load
    h.writeCommands(listAddress, {{0x0A000000u, recordAddress}, {0xDE010000u, listAddress}});

    testing::internal::CaptureStderr();
    runTasksEndingFrames(h, 1);
    const Workload& first = h.workloadQueue.workloads[h.state.lastWorkloadCursor];
    EXPECT_GE(first.recordedBytes(), State::maxFrameRecordBytes);
    // Past the bound a background records no further row.
    EXPECT_LT(first.recordedBytes(), State::maxFrameRecordBytes + 64 * 1024);
    EXPECT_GT(first.drawData.loadOperations.size(), 240u);

    // Once every workload of the ring has held such a frame, more frames
    // take no more memory.
    runTasksEndingFrames(h, uint32_t(h.workloadQueue.workloads.size()) - 1);
    const size_t allocated = mallinfo2().uordblks;
    runTasksEndingFrames(h, 2);
    EXPECT_LT(mallinfo2().uordblks, allocated + 1024 * 1024);
    EXPECT_EQ(occurrences(testing::internal::GetCapturedStderr(), message), 1u);
}

TEST(FrameBudget, AListThatBranchesToItselfEndsItsFrameAtTheCommandBound) {
    // Nothing is recorded: the count of commands ends the frame.
    MicrocodeHarness h{&GBI_F3DEX2::setup};
    h.writeCommands(listAddress, {{0xDE010000u, listAddress}});
    testing::internal::CaptureStderr();
    runTasksEndingFrames(h, 2);
    EXPECT_EQ(occurrences(testing::internal::GetCapturedStderr(), message), 1u);
}
