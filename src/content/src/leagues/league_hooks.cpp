// A league pak's files, mode menu and announcer banks.
#include "ascii_case.hpp"
#include "user_files.hpp"

#include <content/active_pack.hpp>
#include <content/franchises.hpp>
#include <content/game_files.hpp>
#include <content/league_hooks.hpp>
#include <quarn/notices.hpp>

#include <dideve/overlays.hpp>

#include <main_segment/names.hpp>

#include <cstdio>

namespace quarn {

namespace {

using dideve::memory::byte;
using dideve::memory::word;

using main_segment::game_mode;
// The direction the menu's cursor last moved.
using main_segment::mode_direction;
// The compass of the menu is a ring of four, so a move up is a step of 3, the same as one back
// modulo 4.
constexpr uint32_t moved_up = 1;
constexpr uint32_t arcade = 0;
constexpr uint32_t tournament = 1;
constexpr uint32_t season = 2;
constexpr uint32_t play_editor = 3;
constexpr uint32_t entries = 4;
constexpr uint32_t grey = 0xFF2A2A2A;
// The menu's entry objects in its stack frame, Arcade's first.
constexpr uint32_t frame_entries = 0x30;
using main_segment::text_recolour_routine;
// Two fields in the game's memory, each eight bytes long; a name that fills all eight has no zero
// after it.
constexpr uint32_t bank_names[2] = {main_segment::team_bank_a, main_segment::team_bank_b};
constexpr std::size_t bank_name_size = 8;

// Keeps the notice about the league's modes to one showing per run, however often the menu opens.
bool told = false;

// The pointer leads into the pack that active_pack keeps for the whole run, so it stays valid
// after the return; null means no pack or one without a league.
const pack::League* active_league() {
    const ActivePack& active = active_pack();
    return active.pack && active.pack->league ? &*active.pack->league : nullptr;
}

// Arcade falls to the default and is open in any league. open_entry and the fallbacks to arcade in
// quarn_league_menu rely on that.
bool greyed(const pack::League& league, uint32_t mode) {
    switch (mode) {
    case tournament:
        return !league.tournament;
    case season:
        return true;
    case play_editor:
        return !league.play_editor;
    default:
        return false;
    }
}

// Calls the game's own recolour routine, with the entry object in r4 and the colour in r5. The
// stack pointer must still be that of the menu's frame: season's object is read at sp + 0x30 + 4 *
// 2 = sp + 0x38. The whole context is put back at the end, so the hooked code finds its registers
// as it left them.
void grey_off_modes(uint8_t* rdram, dideve_context* ctx, const pack::League& league) {
    const dideve_context kept = *ctx;
    const uint32_t sp = static_cast<uint32_t>(kept.r29);
    for (const uint32_t mode : {tournament, season, play_editor}) {
        if (!greyed(league, mode))
            continue;
        ctx->r4 = dideve::sign_extend(word(rdram, sp + frame_entries + 4 * mode));
        ctx->r5 = dideve::sign_extend(grey);
        get_function(static_cast<int32_t>(text_recolour_routine))(rdram, ctx);
    }
    *ctx = kept;
}

std::string offered(const pack::League& league) {
    if (league.tournament && league.play_editor)
        return "Arcade, Tournament and Play Editor";
    if (league.tournament)
        return "Arcade and Tournament";
    if (league.play_editor)
        return "Arcade and Play Editor";
    return "Arcade";
}

// The next entry the cursor may rest on, in the direction it moved.
uint32_t open_entry(const pack::League& league, uint32_t mode, uint32_t step) {
    // With only arcade open, a step of 1 from tournament goes 1, 2, 3, 0, and a step of 3 from
    // play editor goes 3, 2, 1, 0. Both end within the four tests.
    for (int tested = 0; tested < static_cast<int>(entries) && greyed(league, mode); ++tested)
        mode = (mode + step) % entries;
    return mode;
}

std::string read_bank(uint8_t* rdram, uint32_t field) {
    std::string name;
    for (std::size_t i = 0; i < bank_name_size; ++i) {
        const char c = static_cast<char>(byte(rdram, field + static_cast<uint32_t>(i)));
        if (c == 0)
            break;
        name.push_back(c);
    }
    return lower_case(name);
}

// Expects a name already in lower case and cut to eight characters, as read_bank returns it; the
// nickname is cut the same way, so "Thunderbolts" answers to "thunderb". Without a matching team
// whose announcer is "base", the replacement stays "zznone".
std::string bank_for(const pack::League& league, const std::string& name) {
    std::string replacement = "zznone";
    for (const pack::LeagueTeam& team : league.teams) {
        if (lower_case(team.nickname.substr(0, bank_name_size)) != name || team.announcer != "base")
            continue;
        const Franchise* base = franchise(team.base);
        if (base != nullptr && !base->nicknames.empty())
            replacement = base->nicknames.front();
    }
    return lower_case(replacement.substr(0, bank_name_size));
}

} // namespace

void league_register_files() {
    const std::filesystem::path folder = active_pack_dir();
    std::error_code error;
    // The error_code form returns false for a missing folder instead of throwing, so a league pak
    // without added files simply adds none.
    if (!league_active() || folder.empty() || !std::filesystem::is_directory(folder / "files" / "added", error))
        return;
    std::size_t added = 0;
    for (const std::filesystem::path& file : sorted_files(folder / "files" / "added")) {
        const std::string extension = file.extension().string();
        if (extension != ".wms" && extension != ".WMS")
            continue;
        const std::string name = lower_case(file.filename().string());
        const UserFile read = read_user_file(file);
        // The size is tested before the first two bytes are read, so an empty or very short file
        // is never indexed.
        const bool image = read.refusal == UserFileRefusal::none && read.bytes.size() >= 32 && read.bytes[0] == 'w' &&
                           read.bytes[1] == 'n';
        // The order matters: a file that isn't an image claims no room, and one without room isn't
        // registered.
        if (image && take_image_room(read.bytes.size()) && fs_register_file(name, read.bytes)) {
            ++added;
            continue;
        }
        post_notice("League pak file \"" + name + "\" wasn't added (a .wms of at most 14 characters).");
    }
    if (added > 0)
        std::fprintf(stderr, "[pack] %zu league file(s) added\n", added);
}

} // namespace quarn

// The kind tells which moment of the menu is running: 0 corrects the mode, greys the closed
// entries and tells the player, 1 follows a cursor move, 2 greys again, and 3 checks the mode that
// was picked. Without an active league the game's menu is left as it is.
extern "C" void quarn_league_menu(uint8_t* rdram, dideve_context* ctx, uint32_t kind) {
    using namespace quarn;
    const pack::League* league = active_league();
    if (league == nullptr)
        return;
    const uint32_t mode = word(rdram, game_mode);
    switch (kind) {
    case 0:
        if (greyed(*league, mode))
            word(rdram, game_mode) = arcade;
        grey_off_modes(rdram, ctx, *league);
        if (!told) {
            told = true;
            post_notice(active_pack().pack->title + " plays " + offered(*league) +
                        ". Season is off for league paks; pick another roster in Settings \u2192 Season \u2192 "
                        "Rosters to play one.");
        }
        break;
    case 1:
        word(rdram, game_mode) = open_entry(*league, mode, word(rdram, mode_direction) == moved_up ? 3 : 1);
        break;
    case 2:
        grey_off_modes(rdram, ctx, *league);
        break;
    case 3:
        // r16 is cleared along with the stored mode, 0 being arcade's value. This case keeps the
        // change in the context, unlike the greying.
        if (greyed(*league, mode)) {
            word(rdram, game_mode) = arcade;
            ctx->r16 = 0;
        }
        break;
    default:
        break;
    }
}

// Replaces both names in place. The result overwrites the name that was looked up, so the fields
// must hold fresh names before another call.
extern "C" void quarn_league_bank(uint8_t* rdram) {
    using namespace quarn;
    const pack::League* league = active_league();
    if (league == nullptr)
        return;
    for (const uint32_t field : bank_names) {
        const std::string replacement = bank_for(*league, read_bank(rdram, field));
        // Writes the full eight bytes, with zeros after a short name, so that no end of a longer
        // old name is left behind.
        for (std::size_t i = 0; i < bank_name_size; ++i)
            byte(rdram, field + static_cast<uint32_t>(i)) =
                static_cast<uint8_t>(i < replacement.size() ? replacement[i] : 0);
    }
}
