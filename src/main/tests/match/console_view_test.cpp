// The process list of a dump read whole or torn: the window tests ask again
// for a dump the game changed its list in while it was written.
#include "console_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace match_test;

// Records of the test's own, in a RAM that holds nothing else.
constexpr uint32_t first_record = dideve::memory::console_base + 0xB3000;
constexpr uint32_t record_stride = 0x200;

uint32_t record(uint32_t index) { return first_record + record_stride * index; }

struct Links {
    uint32_t next;
    uint32_t prev;
};

// The lists as a dump holds them: the two head words and each record's two
// links.
struct ListCase {
    std::string name;
    uint32_t head;
    uint32_t free_head;
    std::vector<std::pair<uint32_t, Links>> links;
    bool whole;
};

TEST(ConsoleView, TheProcessListReadsWholeOnlyAsTheGameKeepsItBetweenEdits) {
    const uint32_t r0 = record(0), r1 = record(1), r2 = record(2), r3 = record(3), r4 = record(4);
    const std::vector<ListCase> cases = {
        {"no process", 0, 0, {}, true},
        {"three processes linked both ways and a free record",
         r0,
         r4,
         {{r0, {r1, 0}}, {r1, {r2, r0}}, {r2, {0, r1}}, {r4, {0, 0}}},
         true},
        // A record taken from the free list and pushed at the head: the head
        // word was written after the record, whose links still held its
        // place among the free records.
        {"a new head still linked among the free records",
         r3,
         r4,
         {{r3, {r4, r2}}, {r4, {0, r3}}, {r0, {r1, 0}}, {r1, {r2, r0}}, {r2, {0, r1}}},
         false},
        // The same with the record taken from the head of the free list,
        // whose links read as a chain of their own.
        {"a new head whose free links read whole", r3, r4, {{r3, {r4, 0}}, {r4, {0, r3}}}, false},
        // A killed record pushed on the free list while the record before it
        // still named it.
        {"a link to a record already among the free ones",
         r0,
         r1,
         {{r0, {r1, 0}}, {r1, {r4, 0}}, {r4, {0, r1}}, {r2, {0, r0}}},
         false},
        {"a chain that comes back on itself", r0, 0, {{r0, {r1, 0}}, {r1, {r0, r0}}}, false},
    };
    std::vector<uint8_t> ram(dideve::memory::console_memory_size);
    for (const ListCase& c : cases) {
        std::fill(ram.begin(), ram.end(), 0);
        dideve::memory::word(ram.data(), main_segment::process_list) = c.head;
        dideve::memory::word(ram.data(), main_segment::process_free_list) = c.free_head;
        for (const auto& [at, links] : c.links) {
            dideve::memory::word(ram.data(), at + main_segment::process::next) = links.next;
            dideve::memory::word(ram.data(), at + main_segment::process::prev) = links.prev;
        }
        EXPECT_EQ(process_list_whole(ram.data()), c.whole) << c.name;
    }
}

} // namespace
