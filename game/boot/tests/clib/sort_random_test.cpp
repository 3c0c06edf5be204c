// The C library's generator and its Shell sort: the generator's sequence,
// the sort's gaps and the order it leaves equal elements in, and a resume
// from a save state taken inside the comparison.
#include "boot_test_console.hpp"
#include "library_data.hpp"

#include <boot/console_libraries.hpp>
#include <boot/console_library_names.hpp>

#include <resumable/site_stack.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::library_call;
using dideve::memory::word;

// The tests place key and tag pairs in console RAM, run the library sort with compare_keys as its
// comparison and read the resulting order back from the tags. The comparison logs the address
// pairs it receives in one static record, and that log shows the gaps and passes. It can also stop
// the sort at a chosen call by throwing, after keeping RAM, registers and call-site stack so the
// sort can be entered again from them. The record and the call-site stack outlive a test, so the
// fixture resets both before each one.
constexpr uint32_t array = 0x80400000;
constexpr uint32_t element_size = 8; // key, tag

// Thrown where a save state leaves the thread: only console RAM, the
// registers and the call-site stack are kept.
struct Abandoned {};

// ram, ctx and stack are filled together when call number freeze_at is reached and form one save
// state, so a resume has to restore all three.
struct Comparisons {
    std::vector<std::pair<uint32_t, uint32_t>> calls; // element addresses
    size_t freeze_at = 0;                             // call number to freeze in, 0 for none
    std::vector<uint8_t> ram;
    dideve_context ctx{};
    SiteStack stack{};
};

// The sort hands its comparison only RAM and registers, so the log and the freeze request have to
// live somewhere both the test and the comparison can reach.
Comparisons& comparisons() {
    static Comparisons state;
    return state;
}

// The game's comparison: by the signed key word.
void compare_keys(uint8_t* rdram, dideve_context* ctx) {
    Comparisons& state = comparisons();
    // Logging comes before the freeze check, so a frozen call is already counted when it throws
    // and is counted again when the resumed sort repeats it. It also makes the size at least 1
    // here, which is why freeze_at 0 never matches.
    state.calls.emplace_back(static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5));
    if (state.calls.size() == state.freeze_at) {
        state.ram.assign(rdram, rdram + velmor_test::ConsoleRam::default_size);
        state.ctx = *ctx;
        state.stack = *ss_current_stack();
        throw Abandoned{};
    }
    // A resumed thread carries on here, where it was frozen.
    ss_current_stack()->resuming = 0;
    // The casts make the order signed: key -3 is stored as 0xFFFFFFFD and still sorts before 0.
    const auto a = static_cast<int32_t>(word(rdram, static_cast<uint32_t>(ctx->r4)));
    const auto b = static_cast<int32_t>(word(rdram, static_cast<uint32_t>(ctx->r5)));
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(a > b ? 1 : a < b ? -1 : 0));
}

class SortRandom : public testing::Test {
protected:
    void SetUp() override {
        comparisons() = {};
        *ss_current_stack() = {};
    }
    void TearDown() override { *ss_current_stack() = {}; }

    uint8_t* rdram() { return console.rdram(); }

    // Element i lies at array + 8·i, so element 2 starts at 0x80400010. The tag fills a whole word
    // after the key.
    void write_elements(const std::vector<std::pair<int32_t, char>>& elements) {
        for (size_t i = 0; i < elements.size(); ++i) {
            word(rdram(), array + element_size * static_cast<uint32_t>(i)) = static_cast<uint32_t>(elements[i].first);
            word(rdram(), array + element_size * static_cast<uint32_t>(i) + 4) =
                static_cast<uint32_t>(elements[i].second);
        }
    }
    // Equal keys can be told apart only by their tags, so the order is returned as one letter per
    // element.
    std::string tags(size_t count) {
        std::string order;
        for (size_t i = 0; i < count; ++i)
            order += static_cast<char>(word(rdram(), array + element_size * static_cast<uint32_t>(i) + 4));
        return order;
    }
    // The arguments are base, count, element size and the comparison's console address. That
    // address can be looked up because the console was built with compare_keys in its list.
    dideve_context sort_context(size_t count) {
        return library_call(rdram(),
                            {array, static_cast<uint32_t>(count), element_size, console.address_of(compare_keys)});
    }
    void sort(size_t count) {
        dideve_context ctx = sort_context(count);
        func_800269B0(rdram(), &ctx);
        // The sort must give its stack frame back, whatever the number of passes.
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), boot_test::test_stack_top);
    }
    uint32_t element(uint32_t index) { return array + element_size * index; }

    BootConsole console{{compare_keys}};
};

// state = state·1103515245 + 12345, the result bits 16-30 of state + 1.
TEST_F(SortRandom, GeneratorSequence) {
    // From seed 0 the first step gives 0·1103515245 + 12345 = 12345, and 12346 >> 16 is 0.
    dideve_context ctx = library_call(rdram(), {0});
    srand_dideve(rdram(), &ctx);
    rand_dideve(rdram(), &ctx);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 0u);
    uint32_t state = 12345;
    EXPECT_EQ(word(rdram(), boot::rand_state), state);
    for (int i = 0; i < 5; ++i) {
        state = state * 1103515245u + 12345u;
        rand_dideve(rdram(), &ctx);
        EXPECT_EQ(word(rdram(), boot::rand_state), state);
        // Adding 1 before the shift matters only when the low 16 bits are all ones: a state of
        // 0x0000FFFF gives 1, not 0.
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), ((state + 1) >> 16) & 0x7FFF);
    }
    ctx = library_call(rdram(), {0xFFFFFFFF});
    srand_dideve(rdram(), &ctx);
    rand_dideve(rdram(), &ctx);
    // 0xFFFFFFFF·1103515245 + 12345 = 12345 − 1103515245 modulo 2^32.
    EXPECT_EQ(word(rdram(), boot::rand_state), 12345u - 1103515245u);
}

TEST_F(SortRandom, OneElementMakesNoCallAndTwoMakeOne) {
    write_elements({{5, 'a'}, {3, 'b'}});
    sort(1);
    EXPECT_TRUE(comparisons().calls.empty());
    sort(2);
    // The log was not cleared after the sort of one element, so this also relies on that sort
    // having made no call.
    EXPECT_EQ(comparisons().calls, (std::vector<std::pair<uint32_t, uint32_t>>{{element(0), element(1)}}));
    EXPECT_EQ(tags(2), "ba");
    write_elements({{4, 'a'}, {4, 'b'}});
    sort(2);
    EXPECT_EQ(tags(2), "ab");
}

// Worked through by hand: gap 3 (the largest 2^k − 1 below 5), then 1.
TEST_F(SortRandom, GapsAndTheOrderOfEqualElements) {
    write_elements({{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}});
    sort(5);
    EXPECT_EQ(tags(5), "edbca");
    // Gap 3 exchanges a with d, then b with e, giving d e c a b. Gap 1 exchanges d with e, leaves
    // d, c and c, a alone, exchanges a with b, then walks back: c with b is exchanged, and d with
    // b is equal and ends the walk. That leaves e d b c a, with both pairs of equal keys reversed
    // from the input.
    EXPECT_EQ(comparisons().calls, (std::vector<std::pair<uint32_t, uint32_t>>{{element(0), element(3)},
                                                                               {element(1), element(4)},
                                                                               {element(0), element(1)},
                                                                               {element(1), element(2)},
                                                                               {element(2), element(3)},
                                                                               {element(3), element(4)},
                                                                               {element(2), element(3)},
                                                                               {element(1), element(2)}}));
    comparisons() = {};
    write_elements({{1, 'a'}, {0, 'b'}, {1, 'c'}, {0, 'd'}});
    sort(4);
    // Four elements still start with gap 3. Exchanging a and d gives d b c a, which the gap 1 pass
    // leaves alone.
    EXPECT_EQ(comparisons().calls.front(), std::make_pair(element(0), element(3)));
    EXPECT_EQ(tags(4), "dbca");
}

// A save state inside the comparison: the sort's entry goes straight to its
// recorded site, calls the comparison again and goes on with the passes from
// its frame, ending as a run that was never interrupted.
TEST_F(SortRandom, ResumesInsideTheComparison) {
    const std::vector<std::pair<int32_t, char>> input = {{2, 'a'}, {1, 'b'}, {2, 'c'},  {1, 'd'},
                                                         {0, 'e'}, {9, 'f'}, {-3, 'g'}, {1, 'h'}};
    write_elements(input);
    sort(input.size());
    const std::string uninterrupted = tags(input.size());
    const size_t calls = comparisons().calls.size();

    // With eight elements the gaps are 7, 3 and 1. Gap 7 needs a single call, so the three freeze
    // points fall in a different pass each: call 1 in gap 7, call 5 in gap 3 and the last call in
    // gap 1.
    for (size_t freeze_at : {size_t{1}, size_t{5}, calls}) {
        SCOPED_TRACE(freeze_at);
        comparisons() = {};
        comparisons().freeze_at = freeze_at;
        write_elements(input);
        dideve_context ctx = sort_context(input.size());
        EXPECT_THROW(func_800269B0(rdram(), &ctx), Abandoned);

        Comparisons& frozen = comparisons();
        std::memcpy(rdram(), frozen.ram.data(), frozen.ram.size());
        dideve_context resumed = frozen.ctx;
        dideve::set_fr_clear_position(resumed);
        SiteStack& stack = *ss_current_stack();
        stack = frozen.stack;
        // The replay starts at the outermost recorded site. With resuming set, the sort goes to
        // that site instead of starting its passes again.
        stack.cursor = 0;
        stack.resuming = 1;
        frozen.freeze_at = 0;
        func_800269B0(rdram(), &resumed);
        EXPECT_EQ(tags(input.size()), uninterrupted);
        // The log keeps the calls made before the freeze, and the frozen call appears twice, hence
        // one more than the uninterrupted run.
        EXPECT_EQ(frozen.calls.size(), calls + 1);
        EXPECT_EQ(static_cast<uint32_t>(resumed.r29), boot_test::test_stack_top);
        EXPECT_EQ(stack.depth, 0u);
    }
}

TEST_F(SortRandom, ResumeAtAnotherFunctionsSiteFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The stack is made up by hand: one entry naming site 1, which the sort does not have. The
    // lambda runs in the death test's child process, so the parent's call-site stack is not
    // changed by it.
    auto resume_at_site_1 = [&] {
        SiteStack& stack = *ss_current_stack();
        stack = {};
        stack.depth = 1;
        stack.resuming = 1;
        stack.entries[0] = SiteEntry{1, 0};
        dideve_context ctx = sort_context(4);
        func_800269B0(rdram(), &ctx);
    };
    EXPECT_DEATH(resume_at_site_1(), "resume failed: function 800269B0 has no call site 1");
}

} // namespace
