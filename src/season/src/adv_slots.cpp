// The Advanced season in the Controller Pak's Season slots: each slot holds
// only a stub naming the season's file, so the game in every other mode sees
// an empty slot, while Advanced shows, loads and saves the season from its
// file. A Standard season sharing the pak is hidden from the slot list but
// always written back as it was.
#include "adv_save.hpp"

#include <content/overlay_hooks.hpp>
#include <content/services.hpp>
#include <game_code.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <saves/paks.hpp>
#include <season/adv_league_hooks.hpp>
#include <season/adv_season.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quarn {
namespace {

using season_file::record_size;
using season_file::Sidecar;
using Record = std::array<uint8_t, record_size>;

constexpr uint32_t slot_count = 4;
constexpr uint32_t season_file_kind = 3;
constexpr uint8_t empty_mark = 0xFF;
// The closing zero is part of the marker: all eight bytes are written and compared.
constexpr char marker[8] = {'Q', 'N', '2', '6', 'A', 'D', 'V', '\0'};
constexpr uint32_t last_shown_week = 21;

struct StubFields {
    uint64_t id = 0;
    uint32_t generation = 0;
    uint32_t crc = 0;
};

// What the last slot read found, shared by the read, load and write hooks. An accepted stub fills
// sidecar_in and stub_in together, any other season fills hidden, and a slot never has both kinds.
// A refused stub leaves all three empty.
struct Slots {
    std::array<std::optional<Sidecar>, slot_count> sidecar_in;
    std::array<std::optional<StubFields>, slot_count> stub_in;
    std::array<std::optional<Record>, slot_count> hidden;
    // Set when a season file is written and cleared once the pak write's outcome has been handled.
    std::optional<std::filesystem::path> pending;
    // Stays set for the run, so several mismatched slots, or repeated reads, post one notice.
    bool told = false;
};

Slots& slots() {
    static Slots state;
    return state;
}

// With 1908 bytes a record, slot 2 starts 3816 bytes into the buffer.
uint32_t slot_address(uint32_t buffer, uint32_t slot) { return buffer + static_cast<uint32_t>(record_size) * slot; }

Record read_record(uint8_t* rdram, uint32_t address) {
    Record record{};
    for (uint32_t i = 0; i < record_size; ++i)
        record[i] = game_code::byte(rdram, address + i);
    return record;
}

void write_record(uint8_t* rdram, uint32_t address, const Record& record) {
    for (uint32_t i = 0; i < record_size; ++i)
        game_code::byte(rdram, address + i) = record[i];
}

// Lowest byte first, whatever the host's byte order: 0x34 then 0x12 reads as 0x1234.
uint64_t little(uint8_t* rdram, uint32_t address, uint32_t size) {
    uint64_t value = 0;
    for (uint32_t i = 0; i < size; ++i)
        value |= static_cast<uint64_t>(game_code::byte(rdram, address + i)) << (8 * i);
    return value;
}

void put_little(uint8_t* rdram, uint32_t address, uint64_t value, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i)
        game_code::byte(rdram, address + i) = static_cast<uint8_t>(value >> (8 * i));
}

bool has_marker(uint8_t* rdram, uint32_t record) {
    for (uint32_t i = 0; i < sizeof marker; ++i)
        if (game_code::byte(rdram, record + 4 + i) != static_cast<uint8_t>(marker[i]))
            return false;
    return true;
}

void post(const std::string& text) {
    // Without a notice service the text is dropped.
    if (const auto notice = content_services().post_notice)
        notice(text);
}

std::string hex(uint64_t id) { return season_file::id_text(id); }

void write_empty(uint8_t* rdram, uint32_t record) {
    // Clearing comes first, as it would wipe the two marks.
    game_code::clear_bytes(rdram, record, record_size);
    game_code::byte(rdram, record) = empty_mark;
    game_code::byte(rdram, record + 1) = empty_mark;
}

// Everything but the stub's fields is zero, and its first byte marks the
// slot empty for the game in every other mode.
void write_stub(uint8_t* rdram, uint32_t record, const Sidecar& sidecar) {
    // accept_slot reads this layout back: marker at 4, id at 12, generation at 20, crc at 28.
    // Bytes 24 and 25 copy the season record's first two bytes.
    write_empty(rdram, record);
    for (uint32_t i = 0; i < sizeof marker; ++i)
        game_code::byte(rdram, record + 4 + i) = static_cast<uint8_t>(marker[i]);
    put_little(rdram, record + 12, sidecar.id, 8);
    put_little(rdram, record + 20, sidecar.generation, 4);
    game_code::byte(rdram, record + 24) = sidecar.record[0];
    game_code::byte(rdram, record + 25) = sidecar.record[1];
    put_little(rdram, record + 28, sidecar.crc, 4);
}

// Changes only the first bytes of each record, for the slot list. After this the buffer no longer
// matches the pak, so quarn_adv_before_write has to undo it for the slots it isn't saving.
void show_slots(uint8_t* rdram, uint32_t buffer) {
    Slots& state = slots();
    for (uint32_t k = 0; k < slot_count; ++k) {
        const uint32_t record = slot_address(buffer, k);
        if (state.sidecar_in[k]) {
            game_code::byte(rdram, record) = state.sidecar_in[k]->record[0];
            // Only the shown copy is capped, a stored 22 showing as 21; the sidecar's record keeps
            // its value.
            game_code::byte(rdram, record + 1) = std::min<uint8_t>(state.sidecar_in[k]->record[1], last_shown_week);
        } else if (state.hidden[k]) {
            game_code::byte(rdram, record) = empty_mark;
        }
    }
}

// The file must exist and match the stub, then have the current revision, then the current
// schedule. Each refusal returns before the slot's state is set, so the slot goes on looking
// empty.
void accept_slot(uint8_t* rdram, uint32_t k, uint32_t record) {
    Slots& state = slots();
    const StubFields stub{little(rdram, record + 12, 8), static_cast<uint32_t>(little(rdram, record + 20, 4)),
                          static_cast<uint32_t>(little(rdram, record + 28, 4))};
    const std::optional<Sidecar> sidecar = adv_save::read_season(stub.id, stub.generation, stub.crc);
    if (!sidecar) {
        std::fprintf(stderr, "[adv] slot %u: season %s gen %u has no matching file in %s\n", k, hex(stub.id).c_str(),
                     stub.generation, adv_save::season_dir().string().c_str());
        return;
    }
    if (sidecar->revision != season_file::advanced_revision) {
        std::fprintf(stderr, "[adv] slot %u: season %s is from an earlier Advanced version; not loadable\n", k,
                     hex(stub.id).c_str());
        return;
    }
    if (sidecar->fingerprint != adv_schedule_fingerprint()) {
        if (!state.told) {
            state.told = true;
            post("A saved Advanced season was played on a different schedule or league than the current content "
                 "pack has, so it can't be loaded. Its file is kept.");
        }
        std::fprintf(stderr, "[adv] slot %u: season %s was played on another schedule\n", k, hex(stub.id).c_str());
        return;
    }
    state.stub_in[k] = stub;
    state.sidecar_in[k] = sidecar;
    adv_save::referenced().insert({stub.id, stub.generation});
}

// The season's teams moved to the slots the current franchises give their
// codes: the team blocks, the player's team, the 26 team bytes at the end and
// the season-high holders, which name team slots as well.
Record in_current_order(const Sidecar& sidecar) {
    const std::vector<std::string> franchises = team_franchises();
    std::array<uint8_t, 32> map{};
    std::array<bool, 32> taken{};
    bool complete = franchises.size() == 32;
    // A file that names one code twice would move two teams onto one slot
    // and leave another slot's block stale: it is treated as a missing team.
    for (size_t j = 0; complete && j < 32; ++j) {
        const auto found = std::find(franchises.begin(), franchises.end(), sidecar.teams[j]);
        // The end test must come first, since a code that isn't found has no index to look up in
        // taken.
        complete = found != franchises.end() && !taken[static_cast<size_t>(found - franchises.begin())];
        if (complete) {
            map[j] = static_cast<uint8_t>(found - franchises.begin());
            taken[map[j]] = true;
        }
    }
    // The season isn't refused here: its record is loaded in the order it was saved, with a
    // notice.
    if (!complete) {
        post("This season was saved with teams this game data doesn't have; it may not load correctly.");
        return sidecar.record;
    }
    bool identity = true;
    for (size_t j = 0; j < 32; ++j)
        identity = identity && map[j] == j;
    if (identity)
        return sidecar.record;
    constexpr size_t block_size = 28;
    // Slots 0 to 30 lie in a row, slot 2 at 4 + 56 = 60, and slot 31 sits apart at 1796.
    auto block = [](size_t slot) { return slot == 31 ? size_t{1796} : 4 + block_size * slot; };
    Record moved = sidecar.record;
    // Blocks are copied from the untouched sidecar, not within moved: if slots 0 and 1 trade
    // places, the first copy would otherwise destroy the block the second one needs.
    for (size_t j = 0; j < 32; ++j)
        std::memcpy(moved.data() + block(map[j]), sidecar.record.data() + block(j), block_size);
    // If map[5] is 9, a byte of 5 becomes 9; values of 32 and up name no slot and stay. Each
    // offset may be remapped only once, since a second pass would map the new slot again.
    auto remap = [&](size_t offset) {
        if (moved[offset] < 32)
            moved[offset] = map[moved[offset]];
    };
    // These offsets all lie outside the team blocks (4 to 871 and 1796 to 1823), so no statistic
    // is mistaken for a slot number.
    remap(0);
    for (size_t offset = 1880; offset <= 1905; ++offset)
        remap(offset);
    for (size_t offset = 886; offset <= 892; ++offset)
        remap(offset);
    std::fputs("[adv] season remapped to the current team order\n", stderr);
    return moved;
}

// The record a failed save leaves in the slot: what the pak held before.
void restore_slot(uint8_t* rdram, uint32_t slot, uint32_t record) {
    Slots& state = slots();
    if (state.stub_in[slot] && state.sidecar_in[slot])
        write_stub(rdram, record, *state.sidecar_in[slot]);
    else if (state.hidden[slot])
        write_record(rdram, record, *state.hidden[slot]);
    else
        write_empty(rdram, record);
}

} // namespace
} // namespace quarn

using namespace quarn;

// Rebuilds the state of all four slots from the buffer the pak read filled, then alters the buffer
// for display. A failed read or another kind of file leaves the earlier state alone.
extern "C" void quarn_adv_slots_read(uint8_t* rdram, uint32_t status, uint32_t operation, uint32_t buffer) {
    if (status != 0 || operation != season_file_kind)
        return;
    Slots& state = slots();
    for (uint32_t k = 0; k < slot_count; ++k) {
        const uint32_t record = slot_address(buffer, k);
        state.stub_in[k].reset();
        state.sidecar_in[k].reset();
        state.hidden[k].reset();
        if (!has_marker(rdram, record)) {
            // The whole record is copied now because show_slots is about to overwrite its first
            // byte.
            if (game_code::byte(rdram, record) != empty_mark)
                state.hidden[k] = read_record(rdram, record);
            continue;
        }
        accept_slot(rdram, k, record);
    }
    show_slots(rdram, buffer);
}

extern "C" void quarn_adv_before_load(uint8_t* rdram, uint32_t slot, uint32_t record) {
    Slots& state = slots();
    // slot is unsigned, so a negative number arrives as a huge one and is turned away here too.
    if (slot >= slot_count || !state.sidecar_in[slot])
        return;
    const Sidecar& sidecar = *state.sidecar_in[slot];
    // The record comes from the file, as the slot itself holds only a stub. Id and seed are set
    // with it, so the next save continues this season and its weeks draw the same upsets.
    write_record(rdram, record, in_current_order(sidecar));
    adv_save::season_id() = sidecar.id;
    adv_set_season_seed(sidecar.seed);
    std::fprintf(stderr, "[adv] loading season %s gen %u from slot %d\n", hex(sidecar.id).c_str(), sidecar.generation,
                 static_cast<int>(slot));
}

// Turns the buffer into what the pak should hold: the other slots get their real contents back,
// the running season goes to its file, and a stub takes its place in the buffer.
extern "C" void quarn_adv_before_write(uint8_t* rdram, uint32_t slot, uint32_t buffer) {
    if (slot >= slot_count)
        return;
    Slots& state = slots();
    const uint32_t record = slot_address(buffer, slot);
    Sidecar sidecar;
    // Copied out first, because write_stub later overwrites these same bytes.
    const Record running = read_record(rdram, record);
    for (uint32_t s = 0; s < slot_count; ++s) {
        if (s == slot)
            continue;
        const uint32_t other = slot_address(buffer, s);
        // show_slots replaced only the first two bytes of this stub, so putting the marks back
        // makes it whole again.
        if (state.sidecar_in[s]) {
            game_code::byte(rdram, other) = empty_mark;
            game_code::byte(rdram, other + 1) = empty_mark;
        } else if (state.hidden[s]) {
            write_record(rdram, other, *state.hidden[s]);
        }
    }
    // The file comes before the stub, which needs the generation and crc of the written file. If
    // writing fails, the slot gets back what it held instead of a stub that names no file.
    const std::optional<std::filesystem::path> path = adv_save::write_season(sidecar, running);
    if (!path) {
        post("Couldn't save the season file in " + adv_save::season_dir().string() + ". The season wasn't saved.");
        restore_slot(rdram, slot, record);
        state.pending.reset();
        return;
    }
    write_stub(rdram, record, sidecar);
    pak_season_save_begin(static_cast<int>(slot));
    state.pending = *path;
    state.stub_in[slot] = StubFields{sidecar.id, sidecar.generation, sidecar.crc};
    state.hidden[slot].reset();
    state.sidecar_in[slot] = sidecar;
}

extern "C" void quarn_adv_after_write(uint8_t* rdram, uint32_t status, uint32_t buffer) {
    pak_season_save_end();
    Slots& state = slots();
    if (state.pending) {
        const std::string written = state.pending->filename().string();
        // After a failed pak write nothing is pruned, since the pak may still hold a stub naming
        // an older generation.
        if (status != 0) {
            std::fprintf(stderr, "[adv] pak write failed (%d); kept %s\n", static_cast<int>(status), written.c_str());
        } else {
            for (const std::optional<Sidecar>& sidecar : state.sidecar_in) {
                // pending holds only a path, so the season it belongs to is found by comparing
                // file names.
                if (sidecar && adv_save::sidecar_path(sidecar->id, sidecar->generation).filename() == written) {
                    adv_save::prune_season(sidecar->id, sidecar->generation);
                    break;
                }
            }
        }
        state.pending.reset();
    }
    // Needed after success and failure alike, as the buffer now holds the pak's bytes and the list
    // would show every Advanced season as empty.
    show_slots(rdram, buffer);
}
