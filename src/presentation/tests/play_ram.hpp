// A called play in crafted console RAM, as the painted routes read it.
#pragma once

#include "play_records.hpp"

#include <presentation/play_art.hpp>

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <bit>
#include <vector>

namespace presentation_test {

// A side-0 play in console RAM: seven players whose real positions follow
// their formation spots with the field's z running against the formation's
// y, receivers ordered left to right 6, 4, 5.
struct PlayRam : velmor_test::ConsoleRam {
    static constexpr uint32_t play = dideve::memory::console_base + 0x250000;
    static constexpr uint32_t formation = dideve::memory::console_base + 0x251000;
    static constexpr uint32_t routes = dideve::memory::console_base + 0x252000;

    PlayRam() {
        write_word(main_segment::side_play, play);
        write_word(play, formation);
        write_word(play + 4, 0x40);
        const float spots[7][2] = {{-20, 0}, {-10, 2}, {0, 0}, {10, 2}, {-7.8f, 15.6f}, {20, 8}, {7.8f, -15.6f}};
        const float keys[7] = {0, 0, 0, 0, 2, 3, 1};
        for (uint32_t i = 0; i < 7; ++i) {
            put_float(formation + 20 * i, spots[i][0]);
            put_float(formation + 20 * i + 4, spots[i][1]);
            const uint32_t record = playart::player_record(0, static_cast<int>(i));
            put_float(record, 50 + spots[i][0]);
            put_float(record + 8, 20 - spots[i][1]);
            put_float(record + 0x750, keys[i]);
        }
        write_words(routes, std::vector<uint32_t>{2, 64, 4, 10, 8});
        write_words(routes + 0x100, std::vector<uint32_t>{4, 10, 8});
        write_word(play + 8 + 4 * 6, routes);
        write_word(play + 8 + 4 * 4, routes + 0x100);
        write_word(play + 8 + 4 * 5, 0x00000004); // unreadable
    }
    void put_float(uint32_t address, float value) { write_word(address, std::bit_cast<uint32_t>(value)); }

    playart::Reader reader() {
        return [this](uint32_t address, int32_t& value) {
            if ((address & 0xFF800003u) != 0x80000000u)
                return false;
            value = static_cast<int32_t>(read_word(address));
            return true;
        };
    }
};

} // namespace presentation_test
