// The game-state lines of a crash report. They are written from inside the
// crash handler, so each line is formatted into a buffer on the stack and
// written with one write(2): nothing here allocates or takes a lock.
#include <presentation/play_log.hpp>

#include <divederirid/context.hpp>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr uint32_t game_phase_word = 0x802EA420;
constexpr uint32_t period_word = 0x802EA424;
constexpr uint32_t team_slots[2] = {0x802EA434, 0x802EA438};
// The team tables: one 100-byte record a team, its roster pointer 0x58
// bytes into it.
constexpr uint32_t team_table = 0x80720000;
constexpr uint32_t roster_pointers = 0x80720058;
constexpr uint32_t team_stride = 100;
constexpr uint32_t last_team_record = 0x80720C74;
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
    write_line(fd, "[crash] phase %d quarter %d teams %d %d\n", static_cast<int32_t>(word(game_phase_word)),
               static_cast<int32_t>(word(period_word)), static_cast<int32_t>(word(team_slots[0])),
               static_cast<int32_t>(word(team_slots[1])));
    for (const uint32_t slot_word : team_slots) {
        // A slot read as unsigned: a negative one is no team and would
        // point the read outside console RAM.
        const uint32_t slot = word(slot_word);
        if (slot <= largest_slot) {
            write_line(fd, "[crash] team %d: roster pointer %08X\n", static_cast<int32_t>(slot),
                       word(roster_pointers + team_stride * slot));
        }
    }
    write_line(fd, "[crash] team 0: %08X %08X, team 31: %08X\n", word(team_table), word(roster_pointers),
               word(last_team_record));
}
