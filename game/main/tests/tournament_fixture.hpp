// A tournament record planted in crafted RAM: eight named participants and
// a knockout bracket of fifteen nodes, the final first, the first round's
// pairings at nodes 3-6 and the participants on the leaves 7-14.
#pragma once

#include <velmor_test/console_ram.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace tournament_test {

// The layout adds up: 0xC bytes of head, 8 participants of 0x3C up to 0x1EC, then 15 nodes of 5
// bytes up to 0x237, which leaves one byte of the 0x238.
inline constexpr uint32_t record = 0x802B8800;
inline constexpr uint32_t record_size = 0x238;
inline constexpr uint32_t participant_base = 0x802B880C;
inline constexpr uint32_t node_base = 0x802B89EC;
inline constexpr uint32_t state_word = 0x8028BF48;
inline constexpr uint32_t open_matches = 0x802EF6C8;
inline constexpr uint32_t chosen_match = 0x8028BF4C;

inline uint32_t participant(uint32_t index) { return participant_base + 0x3C * index; }
inline uint32_t node_address(uint32_t index) { return node_base + 5 * index; }

// The indices are signed so that -1 can mean none: no occupant yet, no parent above the final, no
// children below a leaf.
struct Node {
    int8_t occupant;
    int8_t parent;
    int8_t first;
    int8_t second;
    uint8_t count;
};

struct Bracket {
    std::string name = "TOURNEY";
    uint8_t series = 0;
    std::array<std::string, 8> names{"ANN", "BOB", "CAL", "DEE", "EVE", "FAY", "GUS", "HAL"};
    std::array<Node, 15> nodes{};

    Bracket() {
        for (int8_t i = 0; i < 15; ++i) {
            const bool leaf = i >= 7;
            // Node 3, for example, has parent (3 - 1) / 2 = 1 and children 7 and 8, the leaves of
            // participants 0 and 1, ANN and BOB.
            nodes[i] = {static_cast<int8_t>(leaf ? i - 7 : -1), static_cast<int8_t>(i == 0 ? -1 : (i - 1) / 2),
                        static_cast<int8_t>(leaf ? -1 : 2 * i + 1), static_cast<int8_t>(leaf ? -1 : 2 * i + 2), 0};
        }
    }

    void write(velmor_test::ConsoleView& ram, uint32_t address) const {
        // Clearing the whole record first removes whatever lay there, including the participant
        // bytes behind the names, which nothing below writes.
        ram.write_bytes(address, std::vector<uint8_t>(record_size, 0));
        write_field(ram, address, name, 8);
        ram.write_byte(address + 8, series);
        for (uint32_t p = 0; p < 8; ++p)
            write_field(ram, address + 0xC + 0x3C * p, names[p], 10);
        for (uint32_t i = 0; i < 15; ++i) {
            const uint32_t at = address + 0x1EC + 5 * i;
            // The fields go out one byte at a time at a stride of 5, so the layout of Node in
            // memory does not matter.
            ram.write_byte(at, static_cast<uint8_t>(nodes[i].occupant));
            ram.write_byte(at + 1, static_cast<uint8_t>(nodes[i].parent));
            ram.write_byte(at + 2, static_cast<uint8_t>(nodes[i].first));
            ram.write_byte(at + 3, static_cast<uint8_t>(nodes[i].second));
            ram.write_byte(at + 4, nodes[i].count);
        }
    }

private:
    // The text's bytes, as many as the field holds, zero-filled behind.
    static void write_field(velmor_test::ConsoleView& ram, uint32_t address, const std::string& text, uint32_t size) {
        // A text that fills its field has no zero behind it: a tournament name of 8 characters
        // takes all 8 bytes.
        for (uint32_t i = 0; i < size; ++i)
            ram.write_byte(address + i, i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    }
};

} // namespace tournament_test
