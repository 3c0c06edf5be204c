// The game-state lines of a crash report. They are written from inside the
// crash handler, so each line is formatted into a buffer on the stack and
// written with one write(2): nothing here allocates or takes a lock.
#include <presentation/play_log.hpp>

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using main_segment::game_phase;
using main_segment::period_index;
constexpr uint32_t team_slots[2] = {main_segment::team_id, main_segment::team_b};
// The team tables: one 100-byte record a team, its roster pointer 0x58
// bytes into it (the game's team table counts its records from there).
using main_segment::team_record_size;
using main_segment::team_records;
using main_segment::team_table;
constexpr uint32_t last_team = 31;
constexpr uint32_t largest_slot = 63;

template <typename... Values>
void write_line(int fd, const char* format, Values... values) {
    char line[128];
    const int length = std::snprintf(line, sizeof(line), format, values...);
    if (length <= 0) {
        return;
    }
    const size_t size = static_cast<size_t>(length) < sizeof(line) ? static_cast<size_t>(length) : sizeof(line) - 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, line, size);
}

} // namespace

void quarn::play_log::write_crash_details(int fd, uint8_t* rdram) {
    if (rdram == nullptr) {
        static constexpr char none[] = "[crash] no game memory yet\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, none, sizeof(none) - 1);
        return;
    }
    const auto word = [rdram](uint32_t address) { return dideve::memory::word(rdram, address); };
    write_line(fd, "[crash] phase %d quarter %d teams %d %d\n", static_cast<int32_t>(word(game_phase)),
               static_cast<int32_t>(word(period_index)), static_cast<int32_t>(word(team_slots[0])),
               static_cast<int32_t>(word(team_slots[1])));
    for (const uint32_t slot_word : team_slots) {
        // A slot read as unsigned: a negative one is no team and would
        // point the read outside console RAM.
        const uint32_t slot = word(slot_word);
        if (slot <= largest_slot) {
            write_line(fd, "[crash] team %d: roster pointer %08X\n", static_cast<int32_t>(slot),
                       word(team_table + team_record_size * slot));
        }
    }
    write_line(fd, "[crash] team 0: %08X %08X, team 31: %08X\n", word(team_records), word(team_table),
               word(team_table + team_record_size * last_team));
}
