/*
 * Writes display lists into the harness's console memory, walks them with the interpreter and
 * compares the order in which commands ran. A small microcode table stands in for a real one: its
 * handlers log w1 in the shared marks vector and steer the walk by changing the command pointer
 * they are given. The fixture clears marks and installs the table before each test, and run starts
 * a walk. The last test leaves that table aside and lets the interpreter detect a microcode from
 * hashed memory, through entries that SyntheticMicrocode adds to the global segment tables.
 */
#include "renderer_harness.hpp"

#include <lantern/gbi/lantern_gbi_database.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

// Commands of a small test microcode. The walk is steered only through the
// command pointer, as the real decoders do it.
constexpr uint8_t opMark = 0x01; // records w1
constexpr uint8_t opCall = 0xDE; // w0 bit 16 set: branch without return
constexpr uint8_t opEnd = 0xDF;
constexpr uint8_t opUnknown = 0x55; // no handler

// Global because the handlers are plain functions with no object to write to. A test that walks
// twice must clear it or expect both walks in it.
std::vector<uint32_t> marks;

void mark(State*, DisplayList** dl) { marks.push_back((*dl)->w1); }

// A refused push returns with the pointer unchanged, so the walk goes on after the call. The
// target is set one command early because the walk steps forward after a handler returns.
void call(State* state, DisplayList** dl) {
    const bool branch = (*dl)->p0(16, 1);
    // The order of the test matters: a branch never reaches the push, so the end of its target
    // returns to the caller's caller or stops the walk.
    if (!branch && !state->pushReturnAddress(*dl)) {
        return;
    }
    *dl = reinterpret_cast<DisplayList*>(state->fromRDRAM(state->rsp->fromSegmentedMasked((*dl)->w1))) - 1;
}

// With nothing left to pop, this ends the walk; otherwise the walk resumes after the matching
// call.
void end(State* state, DisplayList** dl) { *dl = state->popReturnAddress(); }

// An extended command: records its w1 and ends the list when w1 is 0xE0D.
void extended(State*, DisplayList** dl) {
    // The 0xE000 bits tell these records from those of mark: w1 of 1 is logged as 0xE001, and
    // 0xE0D as 0xEE0D.
    marks.push_back(0xE000 | (*dl)->w1);
    if ((*dl)->w1 == 0xE0D) {
        *dl = nullptr;
    }
}

// The opcode fills the top byte of w0, so low must stay below bit 24. A low of 1 << 16 turns a
// call into a branch.
DisplayList cmd(uint8_t opcode, uint32_t w1, uint32_t low = 0) { return {uint32_t(opcode) << 24 | low, w1}; }

class InterpreterTest : public ::testing::Test {
protected:
    void SetUp() override {
        marks.clear();
        table.functions[opMark] = &mark;
        table.functions[opCall] = &call;
        table.functions[opEnd] = &end;
        h.interpreter.currentGBI = &table;
    }

    // The console address and the host pointer must name the same command.
    void run(uint32_t address) { h.interpreter.processDisplayLists(address, h.at(address)); }

    RendererHarness h;
    GBI table;
};

} // namespace

// The list marks 1, calls 0x2000 for 10, returns for 2 and branches to 0x3000 for 3 and 4. The end
// there finds an empty stack, so 99 is not reached, and the command without a handler is stepped
// over.
TEST_F(InterpreterTest, CallsReturnBranchesDoNotAndEndStopsTheWalk) {
    h.writeCommands(
        0x1000, {cmd(opMark, 1), cmd(opCall, 0x2000), cmd(opMark, 2), cmd(opCall, 0x3000, 1 << 16), cmd(opMark, 99)});
    h.writeCommands(0x2000, {cmd(opMark, 10), cmd(opEnd, 0)});
    h.writeCommands(0x3000, {cmd(opMark, 3), cmd(opUnknown, 55), cmd(opMark, 4), cmd(opEnd, 0)});
    run(0x1000);
    EXPECT_EQ(marks, (std::vector<uint32_t>{1, 10, 2, 3, 4}));
    EXPECT_TRUE(h.state.returnAddressStack.empty());
    EXPECT_EQ(h.state.displayListAddress, 0x1000u);
    // Calls and branches belong to the list that was started, so the counter rises by one for the
    // whole walk.
    EXPECT_EQ(h.state.displayListCounter, 1u);
}

// Segment 6 starts at 0x4000, so 0x06000100 resolves to 0x4000 + 0x100 = 0x4100.
TEST_F(InterpreterTest, SegmentedTargetsResolveThroughTheRSP) {
    h.rsp().setSegment(6, 0x4000);
    h.writeCommands(0x1000, {cmd(opCall, 0x06000100), cmd(opMark, 2), cmd(opEnd, 0)});
    h.writeCommands(0x4100, {cmd(opMark, 1), cmd(opEnd, 0)});
    run(0x1000);
    EXPECT_EQ(marks, (std::vector<uint32_t>{1, 2}));
}

TEST_F(InterpreterTest, EndFirstRunsOneCommand) {
    h.writeCommands(0x1000, {cmd(opEnd, 0), cmd(opMark, 5)});
    run(0x1000);
    EXPECT_TRUE(marks.empty());
}

TEST_F(InterpreterTest, ExtendedOpcodeTakesPrecedenceAndSteers) {
    // The opcode gets an ordinary handler as well, so the log shows which of the two ran.
    table.functions[0xC0] = &mark;
    h.interpreter.extendedFunction = &extended;
    h.writeCommands(0x1000, {cmd(0xC0, 1), cmd(opEnd, 0)});
    run(0x1000);
    EXPECT_EQ(marks, (std::vector<uint32_t>{1})); // opcode 0 means no extended set

    marks.clear();
    h.state.enableExtendedGBI(0xC0);
    // This list has no end command; the extended handler stops it by setting the pointer to null,
    // which leaves mark 3 unreached.
    h.writeCommands(0x1000, {cmd(0xC0, 1), cmd(opMark, 2), cmd(0xC0, 0xE0D), cmd(opMark, 3)});
    run(0x1000);
    EXPECT_EQ(marks, (std::vector<uint32_t>{0xE001, 2, 0xEE0D}));
    h.state.disableExtendedGBI();
    EXPECT_EQ(h.interpreter.extendedOpcode, 0);
}

TEST_F(InterpreterTest, AWalkNeverLeavesConsoleMemory) {
    // Sixteen bytes hold exactly two commands, so a list without an end runs off the top of memory
    // after them.
    const uint32_t last = RendererHarness::ramSize - 16;
    h.writeCommands(last, {cmd(opMark, 1), cmd(opMark, 2)});
    // A jump far beyond console memory, with a segment base that wraps.
    h.writeCommands(0x1000, {cmd(opCall, 0x00F00000, 1 << 16)});
    testing::internal::CaptureStderr();
    run(last);
    run(0x1000);
    run(last);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(marks, (std::vector<uint32_t>{1, 2, 1, 2}));
    // All three walks leave memory, but the message is expected once.
    const std::string message = "[lantern] A display list runs outside console memory; it is ended there.\n";
    EXPECT_EQ(output, message);
}

TEST_F(InterpreterTest, CallsNestOnlyAsDeepAsTheReturnStack) {
    // A list that calls itself before it ends: the return stack fills, the
    // refused call falls through to the end, and every return unwinds.
    h.writeCommands(0x1000, {cmd(opMark, 1), cmd(opCall, 0x1000), cmd(opEnd, 0)});
    testing::internal::CaptureStderr();
    run(0x1000);
    const std::string output = testing::internal::GetCapturedStderr();
    // Every accepted call enters the list once more and the first entry adds one: a depth of 3
    // would give 4 marks.
    EXPECT_EQ(marks.size(), State::maxReturnDepth + 1);
    EXPECT_TRUE(h.state.returnAddressStack.empty());
    EXPECT_EQ(output, "[lantern] A display list calls deeper than the return stack allows; the call is skipped.\n");
}

TEST_F(InterpreterTest, NoMicrocodeInterpretsNothing) {
    h.interpreter.currentGBI = nullptr;
    h.writeCommands(0x1000, {cmd(opMark, 1), cmd(opEnd, 0)});
    testing::internal::CaptureStderr();
    run(0x1000);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(marks.empty());
    EXPECT_NE(output.find("without a recognised microcode"), std::string::npos);
}

namespace {

// The reset hooks are plain function pointers, so the counts are global and the test zeroes them
// itself.
int taskResets = 0;
int loadResets = 0;
void countTaskReset(State*) { taskResets++; }
void countLoadReset(State*) { loadResets++; }

// Adds a synthetic microcode to the built-in segment tables for one test.
class SyntheticMicrocode {
public:
    // Fills 64 bytes of text and data with two different patterns before hashing them, as the
    // hashes must match what lies in memory at detection.
    SyntheticMicrocode(RendererHarness& h, uint32_t text, uint32_t data) {
        for (uint32_t i = 0; i < 64; i++) {
            h.writeByte(text + i, uint8_t(i * 7 + 1));
            h.writeByte(data + i, uint8_t(i * 5 + 3));
        }
        // The tables keep a pointer to this object's info, so the object must stay in place until
        // its destructor removes the entries.
        textSegments.push_back({64, XXH3_64bits(h.ram.rdram() + text, 64), {&info}});
        dataSegments.push_back({64, XXH3_64bits(h.ram.rdram() + data, 64), {&info}});
        // Appending breaks the order of the tables, so both are sorted again.
        std::stable_sort(textSegments.begin(), textSegments.end());
        std::stable_sort(dataSegments.begin(), dataSegments.end());
    }

    // Finds the entries by the address of info, which leaves the built-in ones alone. Without
    // this, later tests would meet dangling pointers.
    ~SyntheticMicrocode() {
        const auto isOurs = [this](const GBISegment& segment) { return segment.gbis.front() == &info; };
        std::erase_if(textSegments, isOurs);
        std::erase_if(dataSegments, isOurs);
    }

    GBIInfo info = {"Synthetic F3DEX2", GBIUCode::F3DEX2, {0, 1, 0, 0}, false};
};

} // namespace

TEST_F(InterpreterTest, MicrocodeIsDetectedOncePerAddressPair) {
    SyntheticMicrocode microcode(h, 0x10000, 0x20000);
    taskResets = loadResets = 0;
    h.interpreter.currentGBI = nullptr;
    // The high bits of the text address and the low bits of the data address are dropped before
    // they are remembered, as the checks below show.
    h.interpreter.loadUCodeGBI(0x10000 | 0xFC000000, 0x20003, true);
    ASSERT_NE(h.interpreter.currentGBI, nullptr);
    EXPECT_EQ(h.interpreter.currentGBI->ucode, GBIUCode::F3DEX2);
    EXPECT_TRUE(h.rsp().NoN);
    EXPECT_EQ(h.interpreter.lastTextAddress, 0x10000u);
    EXPECT_EQ(h.interpreter.lastDataAddress, 0x20000u);

    // With other bytes at the same addresses nothing is detected again; the
    // reset hooks run on every load.
    h.interpreter.currentGBI->resetFromTask = &countTaskReset;
    h.interpreter.currentGBI->resetFromLoad = &countLoadReset;
    // A changed byte gives another hash, so a second detection would not find this entry; the kept
    // microcode and the silent log show that none took place.
    h.writeByte(0x10000, 0xEE);
    testing::internal::CaptureStderr();
    h.interpreter.loadUCodeGBI(0x10000, 0x20000, true);
    h.interpreter.loadUCodeGBI(0x10000, 0x20000, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(h.interpreter.currentGBI->ucode, GBIUCode::F3DEX2);
    EXPECT_EQ(taskResets, 1);
    EXPECT_EQ(loadResets, 1);
    // Clears the hooks so that the counting functions do not stay attached to this microcode.
    h.interpreter.currentGBI->resetFromTask = nullptr;
    h.interpreter.currentGBI->resetFromLoad = nullptr;
}
