// The game's heaps on crafted console RAM: first fit with splitting, merging
// on free, guard and link checks and the error reports.
#include "boot_test_console.hpp"
#include "fakes.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t heap_memory = 0x80400000;

// One call of a heap's error routine. The defaulted comparison lets whole lists of reports be
// checked at once, their order and number included.
struct Report {
    uint32_t heap;
    uint32_t kind;
    uint32_t detail;
    bool operator==(const Report&) const = default;
};

// The error routine is a plain function without access to the fixture, so the reports live in one
// static list. It outlasts each test, which is why SetUp clears it.
std::vector<Report>& reports() {
    static std::vector<Report> list;
    return list;
}

// Stands in for a heap's error routine. The console's calling convention passes the first three
// arguments in r4 to r6: heap, kind and detail.
void record_error(uint8_t*, dideve_context* ctx) {
    reports().push_back(
        {static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5), static_cast<uint32_t>(ctx->r6)});
}

// The heap sleeps the current process when nothing fits: the main segment is
// loaded, a process record stands current, and the test's thread, which is
// no console thread, goes on at once when the process manager stops it.
constexpr uint32_t current_process = 0x80500000;

class Heap : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        reports().clear();
        console.load_main_section();
        word(rdram(), main_segment::process_current) = current_process;
    }

    // The sleep count that the process manager stored as a halfword in the current process record.
    uint32_t sleep_ticks() { return half(rdram(), current_process + main_segment::process::sleep); }

    // A heap of `size` bytes whose errors the test records.
    uint32_t make_heap(uint32_t size) {
        const uint32_t heap = console.call(func_80002390, {heap_memory, size, 16, 16});
        // The recording routine must be installed before the first allocation or free, or an early
        // error would go to the routine the heap was created with.
        console.call(func_80002560, {console.address_of(record_error), heap});
        return heap;
    }
    // Returns the address of the user bytes, which start 32 bytes after the block's header, or 0
    // when nothing fits.
    uint32_t alloc(uint32_t size, uint32_t heap) { return console.call(heap_alloc, {size, heap}); }
    void free(uint32_t user, uint32_t heap) { console.call(func_800028F0, {user, heap}); }

    // The free list as (block, size) pairs.
    std::vector<std::pair<uint32_t, uint32_t>> free_list(uint32_t heap) {
        std::vector<std::pair<uint32_t, uint32_t>> list;
        // The heap record holds the head of the free list at +4; each block holds its next link at
        // +8 and its user size at +0x10. A link of 0 ends the walk.
        for (uint32_t block = word(rdram(), heap + 4); block != 0; block = word(rdram(), block + 8))
            list.emplace_back(block, word(rdram(), block + 0x10));
        return list;
    }
    uint8_t* rdram() { return console.rdram(); }

    // The console is given the routine at construction so that address_of can turn it into an
    // address that console code can call.
    BootConsole console{{record_error}};
};

TEST_F(Heap, FreshHeapIsOneGuardedFreeBlock) {
    const uint32_t heap = console.call(heap_init, {heap_memory, 0x1000});
    EXPECT_EQ(heap, heap_memory);
    EXPECT_EQ(word(rdram(), boot::main_heap), heap_memory);
    const uint32_t block = heap_memory + 32;
    // A 32-byte heap record and the block's 32-byte header come off the total, so 0x1000 bytes
    // leave 0xFC0 for the user. The free list starts at the one block and the allocated list is
    // empty.
    EXPECT_EQ(console.ram().read_words(heap_memory, 8),
              (std::vector<uint32_t>{0x1000 - 64, block, 0, 0x80002580, 16, 16, 0, 0}));
    EXPECT_EQ(console.ram().read_words(block, 8),
              (std::vector<uint32_t>{0xABCDEF98, 0, 0, 0x89FEDCBA, 0x1000 - 64, 0, 0, 0xA1B2C3D4}));
}

// A request is rounded up to 16 bytes, and the block is split only if more than 48 bytes remain: a
// 32-byte header plus 16. With 113 bytes free and 64 asked for, 49 remain, and the new free block
// has 49 - 32 = 17. With 112 free, 48 remain and the request gets all 112.
struct SplitCase {
    const char* name;
    uint32_t free_space; // user space of the heap's one block
    uint32_t request;
    uint32_t taken;     // user size of the block handed out
    uint32_t left_free; // user size of the free block left, 0 for none
};

class HeapSplit : public Heap, public testing::WithParamInterface<SplitCase> {};

TEST_P(HeapSplit, TakesFirstFitAndSplitsOnlyWhenMoreThanRemainderAndHeaderIsLeft) {
    const SplitCase& test = GetParam();
    // The extra 64 bytes pay for the heap record and the first block header, leaving exactly
    // free_space for the user.
    const uint32_t heap = make_heap(test.free_space + 64);
    const uint32_t user = alloc(test.request, heap);
    ASSERT_EQ(user, heap_memory + 64);
    EXPECT_EQ(word(rdram(), user - 32 + 0x10), test.taken);
    EXPECT_EQ(word(rdram(), heap + 8), user - 32) << "the allocated list starts with it";
    if (test.left_free == 0) {
        EXPECT_TRUE(free_list(heap).empty());
    } else {
        // The header of the remainder starts right behind the user bytes handed out, with no gap.
        const uint32_t rest = user + test.taken;
        EXPECT_EQ(free_list(heap), (std::vector<std::pair<uint32_t, uint32_t>>{{rest, test.left_free}}));
        EXPECT_EQ(console.ram().read_words(rest, 1)[0], 0xABCDEF98u);
        EXPECT_EQ(word(rdram(), rest + 0x1C), 0xA1B2C3D4u);
    }
    EXPECT_TRUE(reports().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeapSplit,
                         testing::Values(SplitCase{"one_byte_takes_sixteen_and_48_in_all", 0x1000, 1, 16, 0x1000 - 48},
                                         SplitCase{"n_plus_48_is_taken_whole", 64 + 48, 64, 64 + 48, 0},
                                         SplitCase{"n_plus_49_is_split", 64 + 49, 64, 64, 17},
                                         SplitCase{"exact_fit", 64, 64, 64, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Heap, FreeingThreeAdjacentBlocksOneThreeTwoLeavesOneBlock) {
    const uint32_t heap = make_heap(0x400);
    const uint32_t first = alloc(0x40, heap);
    const uint32_t second = alloc(0x40, heap);
    const uint32_t third = alloc(0x40, heap);
    free(first, heap);
    free(third, heap);
    // The first block stands alone because the second is still allocated. The third joins the
    // 0x2A0 bytes behind it: 0x40 + 0x20 + 0x2A0 = 0x300.
    EXPECT_EQ(free_list(heap).size(), 2u) << "the third merged with the rest behind it";
    free(second, heap);
    // The second block joins the free ones on both sides. Both headers between them become user
    // space again, which restores the full 0x3C0 bytes.
    EXPECT_EQ(free_list(heap), (std::vector<std::pair<uint32_t, uint32_t>>{{heap_memory + 32, 0x400 - 64}}));
    EXPECT_EQ(word(rdram(), heap + 8), 0u);
    EXPECT_TRUE(reports().empty());
}

TEST_F(Heap, FreeListStaysInAddressOrder) {
    const uint32_t heap = make_heap(0x400);
    std::vector<uint32_t> blocks;
    for (int i = 0; i < 5; ++i)
        blocks.push_back(alloc(0x20, heap));
    // The higher block is freed first, so a list kept in order of freeing would fail. Blocks 2 and
    // 4 stay allocated and prevent any merging.
    free(blocks[3], heap);
    free(blocks[1], heap);
    const auto list = free_list(heap);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].first, blocks[1] - 32);
    EXPECT_EQ(list[1].first, blocks[3] - 32);
    EXPECT_EQ(alloc(0x20, heap), blocks[1]) << "first fit takes the lowest block";
}

struct MisuseCase {
    const char* name;
    uint32_t pointer_offset; // from the heap record; 0 means a null pointer
    bool free_twice;
    // Only the kind is read from here; the test fills in the heap and the pointer, which are known
    // only once the heap exists.
    Report expected;
};

class HeapMisuse : public Heap, public testing::WithParamInterface<MisuseCase> {};

TEST_P(HeapMisuse, ReportsToTheHeapsErrorRoutineAndChangesNothing) {
    const MisuseCase& test = GetParam();
    const uint32_t heap = make_heap(0x400);
    const uint32_t user = alloc(0x20, heap);
    uint32_t pointer = test.pointer_offset == 0 ? 0 : heap + test.pointer_offset;
    if (test.free_twice) {
        free(user, heap);
        pointer = user;
    }
    // Taken after the first free in the double-free case, so that only the refused call is
    // measured.
    const auto before = console.ram().read_bytes(heap, 0x400);
    free(pointer, heap);
    EXPECT_EQ(reports(), (std::vector<Report>{{heap, test.expected.kind, pointer}}));
    EXPECT_EQ(console.ram().read_bytes(heap, 0x400), before);
}

// A null pointer is reported as kind 2 and an address that is not an allocated block as kind 3.
// Offset 0x100 lies in the free space behind the single allocation, which ends at 0x60.
INSTANTIATE_TEST_SUITE_P(Cases, HeapMisuse,
                         testing::Values(MisuseCase{"null", 0, false, {0, 2, 0}},
                                         MisuseCase{"second_free", 0, true, {0, 3, 0}},
                                         MisuseCase{"beyond_the_heap", 0x1000, false, {0, 3, 0}},
                                         MisuseCase{"inside_but_not_allocated", 0x100, false, {0, 3, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Heap, NothingFitsSleepsTwoFramesOnceThenReportsThePaddedSize) {
    const uint32_t heap = make_heap(0x100);
    // The heap has 0x100 - 64 = 0xC0 user bytes and the request is padded from 0x101 to 0x110, so
    // the second try after the sleep fails as well.
    EXPECT_EQ(alloc(0x101, heap), 0u);
    EXPECT_EQ(sleep_ticks(), 2u);
    EXPECT_EQ(std::ranges::count(fakes().calls, "stop 0"), 1);
    EXPECT_EQ(reports(), (std::vector<Report>{{heap, 0, 0x110}}));
}

TEST_F(Heap, RequestThatFitsAfterAnotherProcessFreesDuringTheSleepSucceeds) {
    const uint32_t heap = make_heap(0x100);
    const uint32_t held = alloc(0x80, heap);
    // Runs in place of the sleep, between the two tries. The lambda refers to locals of this test,
    // so it must not be called after the test ends.
    fakes().on_sleep = [&](uint8_t*) { free(held, heap); };
    // With 0x80 bytes held, only 0x20 are free. Freeing them merges everything back to 0xC0, and
    // the request then starts at the same address as the freed block.
    EXPECT_EQ(alloc(0xA0, heap), held);
    EXPECT_EQ(std::ranges::count(fakes().calls, "stop 0"), 1);
    EXPECT_TRUE(reports().empty());
}

TEST_F(Heap, NullHeapPrintsAndReturnsZero) {
    EXPECT_EQ(alloc(16, 0), 0u);
    ASSERT_EQ(fakes().prints.size(), 1u);
    EXPECT_EQ(fakes().prints[0].format, boot::message_heap_null);
}

// These two entry points take no heap argument and rely on heap_init having recorded the main
// heap.
TEST_F(Heap, MainHeapEntryPointsUseTheMainHeap) {
    const uint32_t heap = console.call(heap_init, {heap_memory, 0x400});
    const uint32_t user = console.call(malloc_dideve, {0x10});
    EXPECT_EQ(user, heap + 64);
    console.call(func_80002AB0, {user});
    EXPECT_EQ(free_list(heap), (std::vector<std::pair<uint32_t, uint32_t>>{{heap + 32, 0x400 - 64}}));
}

struct DamageCase {
    const char* name;
    uint32_t block_index; // of three allocated blocks, oldest first
    uint32_t word_offset; // in the block header
    uint32_t value;
    std::vector<uint32_t> kinds;
};

class HeapCheck : public Heap, public testing::WithParamInterface<DamageCase> {};

TEST_P(HeapCheck, FindsDamagedGuardsAndBrokenLinks) {
    const DamageCase& test = GetParam();
    const uint32_t heap = make_heap(0x400);
    std::vector<uint32_t> blocks;
    // New blocks go to the head of the allocated list, so index 0, the oldest, is the last one in
    // it. Subtracting 32 turns a user address into its header.
    for (int i = 0; i < 3; ++i)
        blocks.push_back(alloc(0x20, heap) - 32);
    console.call(func_80002B1C, {heap});
    ASSERT_TRUE(reports().empty()) << "an intact heap passes";
    // Exactly one header word is damaged after a clean check, so every report collected comes from
    // that change.
    word(rdram(), blocks[test.block_index] + test.word_offset) = test.value;
    console.call(func_80002B1C, {heap});
    std::vector<uint32_t> kinds;
    for (const Report& report : reports())
        kinds.push_back(report.kind);
    EXPECT_EQ(kinds, test.kinds);
}

// A damaged guard gives one report of kind 4, whichever of the three guards it is.
INSTANTIATE_TEST_SUITE_P(Cases, HeapCheck,
                         testing::Values(DamageCase{"front_guard", 1, 0x00, 0, {4}},
                                         DamageCase{"middle_guard", 0, 0x0C, 0, {4}},
                                         DamageCase{"back_guard", 2, 0x1C, 1, {4}},
                                         // The newest block's next is the middle one; a wrong
                                         // previous link there is seen from both of its neighbours.
                                         DamageCase{"previous_link", 1, 0x04, heap_memory + 0x300, {6, 6}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Heap, DefaultErrorRoutinePrintsTheKindsMessageAndIgnoresUnknownKinds) {
    for (uint32_t kind = 1; kind <= 6; ++kind)
        console.call(heap_error, {heap_memory, kind, 0x1234});
    console.call(heap_error, {heap_memory, 7, 0});
    console.call(heap_error, {heap_memory, 0xFFFF, 0});
    // Six messages for eight calls: kinds 7 and 0xFFFF printed nothing. Kinds count from 1 and the
    // message table from 0, hence the kind - 1 below.
    ASSERT_EQ(fakes().prints.size(), 6u);
    for (uint32_t kind = 1; kind <= 6; ++kind) {
        EXPECT_EQ(fakes().prints[kind - 1].format, boot::message_heap_kinds[kind - 1]);
        EXPECT_EQ(fakes().prints[kind - 1].argument, 0x1234u);
    }
}

} // namespace
