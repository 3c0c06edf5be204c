// The hook after every ROM transfer of the game: each time the front-end
// overlay arrives, the fresh copy gets the product's teams, built from the
// ROM once per run, with this week's lineup laid on them.
#include "league_ladder.hpp"
#include "picker_neighbours.hpp"
#include "team_build.hpp"

#include <content/active_pack.hpp>
#include <content/mixed_uniforms.hpp>
#include <content/neighbours.hpp>
#include <content/overlay_hooks.hpp>
#include <content/rosters.hpp>
#include <content/team_select_hooks.hpp>
#include <content/team_tables.hpp>
#include <content/uniform_picker.hpp>

#include <main_segment/names.hpp>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

using namespace quarn::teamdata;

// The other front-end overlay's transfer ends here, and the front-end
// overlay's (the one with the teams) there, its image's length past the
// overlay region in RAM.
constexpr uint32_t other_front_end_rom_end = 0xDE350;
constexpr uint32_t front_end_rom_end = 0x129A90;
constexpr uint32_t front_end_ram_end = main_segment::overlay_region + (front_end_rom_end - other_front_end_rom_end);
// The Advanced season's week, as the game holds it.
using main_segment::season_week;
// The built-in roster pack, the only one weekly lineups are laid onto.
constexpr const char* roster_pack = "quarn2026";

// The overlay hook also runs on the ROM export's thread.
std::atomic<bool> teams_built{false};

std::mutex franchise_mutex;
std::vector<std::string> franchise_by_slot;

std::mutex label_mutex;
std::string last_lineup_label;

// The store as the pack left it is what every lineup starts from.
void build_store(uint8_t* rdram) {
    quarn::build_teams(rdram);
    const StoreEdit edit = edit_store();
    edit->packed = edit->teams;
    std::lock_guard lock(franchise_mutex);
    franchise_by_slot = edit->franchise_of_slot();
}

// The teams become the packed ones again, then the lineup's players and,
// when asked, the saved crews go on. Crews are asked for before the store is
// held, so that their own locks are never taken inside the store's.
void lay_players(const quarn::Lineup* lineup, const std::vector<std::string>& franchises, bool with_crews) {
    std::vector<std::map<int, quarn::LineupPlayer>> crews(franchises.size());
    if (with_crews) {
        for (std::size_t i = 0; i < franchises.size(); ++i)
            crews[i] = quarn::crew_players(franchises[i]);
    }
    const StoreEdit edit = edit_store();
    edit->teams = edit->packed;
    for (std::size_t i = 0; i < franchises.size(); ++i) {
        Team* team = edit->find(franchises[i]);
        if (team == nullptr)
            continue;
        if (lineup != nullptr) {
            if (const auto entry = lineup->teams.find(franchises[i]); entry != lineup->teams.end()) {
                for (int slot = 0; slot < quarn::lineup_slots; ++slot) {
                    if (const auto& player = entry->second[static_cast<std::size_t>(slot)])
                        quarn::write_player(*team, slot, *player);
                }
            }
        }
        for (const auto& [slot, player] : crews[i]) {
            if (slot >= 0 && slot < quarn::lineup_slots)
                quarn::write_player(*team, slot, player);
        }
    }
}

void remember_label(const std::string& label) {
    std::lock_guard lock(label_mutex);
    if (label == last_lineup_label)
        return;
    last_lineup_label = label;
    std::fprintf(stderr, "[rosters] lineup: %s\n", label.c_str());
}

// Lineups go only onto the built-in roster pack's teams, once the store
// knows their franchises.
bool lineups_apply() {
    return quarn::active_pack_id() == roster_pack && !quarn::league_active() && !quarn::team_franchises().empty();
}

void lineup_overlay(uint8_t* rdram) {
    if (!lineups_apply())
        return;
    const std::shared_ptr<const quarn::Lineup> lineup = quarn::lineup_now(quarn::game_lineup_week(rdram));
    remember_label(lineup ? lineup->key : "as packed");
    lay_players(lineup.get(), quarn::team_franchises(), true);
    quarn_e32_refresh(rdram);
}

// Every load of the front end gets the teams and tables, the game's own
// and an export's alike; only the game's own, which comes back after a
// match, ends that match's state.
void front_end_loaded(uint8_t* rdram, bool after_a_match) {
    if (!teams_built.exchange(true))
        build_store(rdram);
    quarn_e32_on_ovl_b(rdram);
    if (const quarn::ActivePack& active = quarn::active_pack(); active.pack && active.pack->league)
        quarn::write_ladder(rdram, *active.pack->league);
    lineup_overlay(rdram);
    if (after_a_match) {
        quarn::mixed_on_ovl_b(rdram);
        quarn::probowl_game_over();
    }
    const std::vector<std::string> franchises = quarn::team_franchises();
    if (quarn::advanced_mode())
        quarn::adv_on_ovl_b(rdram, franchises);
    else
        quarn::s32_on_ovl_b(rdram, franchises);
}

} // namespace

std::vector<std::string> quarn::team_franchises() {
    std::lock_guard lock(franchise_mutex);
    return franchise_by_slot;
}

void quarn::lineup_overlay_now(uint8_t* rdram) { lineup_overlay(rdram); }

void quarn::export_rosters(int kind) {
    if (!lineups_apply())
        return;
    if (kind >= 0) {
        const std::shared_ptr<const Lineup> lineup = lineup_for_export(kind == 1);
        lay_players(lineup.get(), team_franchises(), kind == 2);
        return;
    }
    if (uint8_t* rdram = monitor_rdram())
        lineup_overlay(rdram);
}

int quarn::game_lineup_week(uint8_t* rdram) { return advanced_mode() ? dideve::memory::byte(rdram, season_week) : -1; }

// Every other transfer is decided by its end addresses alone, before any
// lock or the store is touched: the hook runs after every DMA the game makes.
extern "C" void quarn_on_dma_done(uint8_t* rdram, uint32_t rom_end, uint32_t ram_end) {
    if (rom_end == other_front_end_rom_end) {
        quarn_e32_on_ovl_a(rdram, rom_end, ram_end);
        return;
    }
    if (rom_end != front_end_rom_end || ram_end != front_end_ram_end)
        return;
    front_end_loaded(rdram, true);
}

void quarn::export_front_end_loaded(uint8_t* image_ram) { front_end_loaded(image_ram, false); }

// The tables are checked where slot 0's first uniform word lies in the
// layout in force: a game that lost them finds them written again.
extern "C" void quarn_e32_team_select(uint8_t* rdram, dideve_context*) {
    using namespace quarn::teamdata::original;
    if (!teams_built.load() || dideve::memory::word(rdram, at(main_segment::rom_home_uniforms)) != 0)
        return;
    std::fprintf(stderr, "[e32] team tables were empty at team select: written again\n");
    std::fflush(stderr);
    quarn_e32_on_ovl_b(rdram);
    lineup_overlay(rdram);
}
