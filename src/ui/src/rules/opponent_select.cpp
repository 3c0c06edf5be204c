/*
 * Lets the humans choose the CPU's team in an arcade match where they all play on one side. The
 * game is held until that team is known: once the humans' team is in, quarn_opp_wake gives the
 * chooser a side and a port, and the picker's hooks then suggest a team, show a label and pass it
 * the human's port. The team found is kept in g until quarn_opp_restore writes it back to the game
 * and clears the record. Each picker hook first checks that the picker it runs in is the chooser's
 * side.
 */
#include "rules_live.hpp"

#include <ui/checkpoint.hpp>

#include <dideve/overlays.hpp>
#include <main_segment/names.hpp>
#include <main_segment/opponent_hooks.hpp>
#include <ovl_b/selection_names.hpp>
#include <saves/state_modules.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using dideve::sign_extend;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

using main_segment::game_mode;
constexpr uint32_t arcade = 0;
using main_segment::game_phase;
constexpr uint32_t phase_off = 7;
using main_segment::four_player_mode;
using main_segment::human_slots;
using main_segment::play_select_active;
using main_segment::select_ports;
// The two sides' teams: team_id, then side B's.
using main_segment::team_id;
// Read as a signed number this is -1, which is what the tests on team_of look for.
constexpr uint32_t no_team = 0xFFFFFFFF;
constexpr uint32_t team_count = 32;

// The player records of each side; a record in use has a non-zero first
// byte and a team mask at 20.
// Side 0's are the records the game's pickers call the right side's.
constexpr std::array<std::array<uint32_t, 2>, 2> records{{{ovl_b::right_side_records[0], ovl_b::right_side_records[1]},
                                                          {ovl_b::left_side_records[0], ovl_b::left_side_records[1]}}};
constexpr uint32_t record_mask = 20;
// The game's nine groups of opponents, five teams a row, and its last four.
using main_segment::team_groups;
constexpr uint32_t row_count = 9;
constexpr uint32_t row_size = 5;
using ovl_b::fallback_teams;

// The label: its text above the game's 4 MB, the printer's settings kept
// around it (the font, owner and glyph step words, then the text state), and
// the owner id its text is deleted by.
using main_segment::chooser_label_text;
// Eight bytes of control codes, fifteen characters of text and the closing zero fill the 24
// exactly. The two %d match the justify and colour values that show_label passes after the text.
constexpr char choose_label[24] = "\x1B%dj\x1B%dc"
                                  "CHOOSE OPPONENT";
using main_segment::font_value;
// Three 4-byte words, starting at font_value.
constexpr uint32_t printer_settings_size = 12;
using main_segment::text_state_size;
using main_segment::text_x;
constexpr uint32_t label_owner = 0x666;
constexpr uint32_t label_font = 20;
constexpr uint32_t label_y = 346;
constexpr uint32_t label_scale = 0x3F800000; // 1.0
constexpr uint32_t label_justify = 10;
// As 32 bits this is 0xFFFFFF00.
constexpr uint32_t label_colour = static_cast<uint32_t>(-256);

// The game's calls the chooser makes, and the lock a picker's figure draw
// holds.
using main_segment::team_uniform_routine;
using main_segment::text_delete_routine;
using main_segment::text_font_routine;
using main_segment::text_owner_routine;
using main_segment::text_place_routine;
using main_segment::text_print_routine;
using ovl_b::figure_draw_lock;
using ovl_b::picker_panel_routine;

// The chooser's record; save states carry it as these bytes.
struct State {
    // Set by quarn_opp_wake and cleared with the whole record. While it is 0, drives is false and
    // the picker's hooks change nothing.
    uint8_t woken = 0;
    uint8_t padding_a[3] = {};
    // The CPU's side, or -1 for none. quarn_opp_preview can set it without waking the chooser, so
    // a side alone does not mean that the chooser is running.
    int32_t side = -1;
    int32_t port = 0;
    // The team quarn_opp_restore will write, or -1 while neither the hold nor the preview has
    // found one.
    int32_t chosen = -1;
    int32_t uniform_calls = 0;
    // The suggestion the list moves to, which is not yet a choice.
    int32_t picked = -1;
    uint8_t label_shown = 0;
    uint8_t padding_b[3] = {};
};
// Four bytes for woken and its padding, five 4-byte numbers and four bytes for label_shown and its
// padding: 4 + 20 + 4 = 28. The padding is spelled out so that every saved byte has a set value.
static_assert(sizeof(State) == 28);

State g;
// The variable exists so that the registration runs during static initialisation. The address of g
// is handed over, so resets assign to g in place.
const bool registered = quarn::savestate_register_pod("opponent_select", &g);

bool environment_set(const char* name) { return std::getenv(name) != nullptr; }

bool log_holds() {
    static const bool on = environment_set("QUARN_OPP_LOG");
    return on;
}
bool no_uniform() {
    static const bool on = environment_set("QUARN_OPP_NO_UNIFORM");
    return on;
}
// QUARN_OPP_START as a team, or -1 when unset or not one of the game's
// teams: a number outside them would reach the game's team tables.
int start_team() {
    const char* text = std::getenv("QUARN_OPP_START");
    if (text == nullptr || *text == '\0')
        return -1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text has to be a number in range: "7" gives 7, while "7x" and "32" give -1.
    return *end == '\0' && value >= 0 && value < static_cast<long>(team_count) ? static_cast<int>(value) : -1;
}

int32_t team_of(uint8_t* rdram, int side) { return static_cast<int32_t>(word(rdram, team_id + 4 * side)); }

// 1 or 2 for humans on side 0 or 1 only, else 0.
int humans_side_bits(uint8_t* rdram) {
    // Bits 0 and 1 are side 0's ports, bits 2 and 3 side 1's: 0x1 gives 1, 0xC gives 2, and 0x5,
    // with humans on both sides, gives 0.
    const uint32_t ports = word(rdram, human_slots);
    const bool left = (ports & 0x3) != 0;
    const bool right = (ports & 0xC) != 0;
    return left != right ? (left ? 1 : 2) : 0;
}

// Also answers 0 when the humans are not on one side only, so callers check eligible first.
int cpu_side(uint8_t* rdram) { return humans_side_bits(rdram) == 1 ? 1 : 0; }

bool eligible(uint8_t* rdram) {
    return quarn::rules::live::choose_opponent() && word(rdram, game_mode) == arcade &&
           word(rdram, game_phase) != phase_off && word(rdram, four_player_mode) != 0 && humans_side_bits(rdram) != 0;
}

// Side 0 has ports 0 and 1, side 1 has ports 2 and 3, and the lower one wins when both are set:
// for side 1 a mask of 0x8 gives 3 and 0xC gives 2. With neither set the result is 0.
int controlling_port(uint8_t* rdram, int humans) {
    const uint32_t mask = word(rdram, select_ports);
    const int first = humans == 0 ? 0 : 2;
    if (mask & (1u << first))
        return first;
    if (mask & (1u << (first + 1)))
        return first + 1;
    return 0;
}

// A team for the CPU's side `side`: a random one for players not signed in,
// else the first group of opponents with a team their records leave open.
int game_pick(uint8_t* rdram, int side) {
    if (start_team() >= 0)
        return start_team();
    const int humans = 1 - side;
    uint32_t mask = 0;
    bool signed_in = false;
    for (const uint32_t record : records[static_cast<size_t>(humans)]) {
        if (byte(rdram, record) == 0)
            continue;
        signed_in = true;
        // The masks of both records are joined, so a team set in either one is closed: 0x1 and 0x4
        // together close teams 0 and 2.
        mask |= word(rdram, record + record_mask);
    }
    if (!signed_in) {
        const int own = team_of(rdram, humans);
        const int random = std::rand() % static_cast<int>(team_count);
        // A draw of the humans' own team moves on to the next, and 31 wraps round to 0.
        return random == own ? (own + 1) % static_cast<int>(team_count) : random;
    }
    for (uint32_t row = 0; row < row_count; ++row) {
        std::vector<int> open;
        for (uint32_t i = 0; i < row_size; ++i) {
            // The table is flat: row 2, place 3 is word 13. A negative entry ends a short row.
            const int32_t team = static_cast<int32_t>(word(rdram, team_groups + 4 * (row * row_size + i)));
            if (team < 0)
                break;
            // The range test comes first because shifting a 32-bit mask by 32 or more is
            // undefined.
            if (team >= 32 || ((mask >> team) & 1) == 0)
                open.push_back(team);
        }
        if (!open.empty())
            return open[static_cast<size_t>(std::rand()) % open.size()];
    }
    // Reached when no group has an open team.
    return static_cast<int>(word(rdram, fallback_teams + 4 * static_cast<uint32_t>(std::rand() % 4)));
}

// The kept checkpoint's opponent, else the suggestion.
int opponent_for(uint8_t* rdram, int side) {
    // The checkpoint is looked up by the humans' side and team, and a negative answer means there
    // is none to use.
    const int kept = quarn::checkpoint_opponent(rdram, 1 - side, word(rdram, team_id + 4 * (1 - side)));
    return kept >= 0 ? kept : game_pick(rdram, side);
}

void call_game(uint8_t* rdram, dideve_context* ctx, uint32_t address) {
    get_function(static_cast<int32_t>(address))(rdram, ctx);
}

void keep_bytes(uint8_t* rdram, uint32_t address, uint32_t size, std::vector<uint8_t>& kept) {
    kept.resize(size);
    for (uint32_t i = 0; i < size; ++i)
        kept[i] = byte(rdram, address + i);
}

void put_bytes(uint8_t* rdram, uint32_t address, const std::vector<uint8_t>& kept) {
    for (uint32_t i = 0; i < kept.size(); ++i)
        byte(rdram, address + i) = kept[i];
}

// v0 and a0-a3, as the calling process had them.
struct KeptRegisters {
    explicit KeptRegisters(dideve_context* ctx) : ctx_(ctx), values{ctx->r2, ctx->r4, ctx->r5, ctx->r6, ctx->r7} {}
    // Runs at the end of the enclosing block, so the registers are put back on every way out. The
    // indexes follow the order in the constructor.
    ~KeptRegisters() {
        ctx_->r2 = values[0];
        ctx_->r4 = values[1];
        ctx_->r5 = values[2];
        ctx_->r6 = values[3];
        ctx_->r7 = values[4];
    }
    // A copy would write the registers back a second time, at the end of its own life.
    KeptRegisters(const KeptRegisters&) = delete;
    KeptRegisters& operator=(const KeptRegisters&) = delete;

private:
    dideve_context* ctx_;
    std::array<uint64_t, 5> values;
};

void show_label(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t i = 0; i < sizeof choose_label; ++i)
        byte(rdram, chooser_label_text + i) = static_cast<uint8_t>(choose_label[i]);
    std::vector<uint8_t> settings;
    std::vector<uint8_t> state;
    // The calls below change the font, owner and text position the game is using for its own text,
    // so these are saved first and put back after the print.
    keep_bytes(rdram, font_value, printer_settings_size, settings);
    keep_bytes(rdram, text_x, text_state_size, state);
    {
        const KeptRegisters kept(ctx);
        ctx->r4 = label_font;
        call_game(rdram, ctx, text_font_routine);
        // The label has its own owner id so that quarn_opp_label_off can delete it by that id.
        ctx->r4 = label_owner;
        call_game(rdram, ctx, text_owner_routine);
        ctx->r4 = g.side == 1 ? 435 : 77;
        ctx->r5 = label_y;
        ctx->r6 = label_scale;
        call_game(rdram, ctx, text_place_routine);
        // Registers are 64 bits wide and hold 32-bit addresses sign-extended, as MIPS expects; the
        // negative colour gets the same treatment.
        ctx->r4 = sign_extend(chooser_label_text);
        ctx->r5 = label_justify;
        ctx->r6 = sign_extend(label_colour);
        call_game(rdram, ctx, text_print_routine);
    }
    put_bytes(rdram, font_value, settings);
    put_bytes(rdram, text_x, state);
}

// The list moves to the suggested team: the side's team model and the
// picker's row are drawn for it.
void move_list(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    // r22 keeps the new team after the return, which is what moves the picker's list; a0 to a2 are
    // borrowed for the calls and put back.
    ctx->r22 = static_cast<uint64_t>(g.picked);
    const uint64_t a0 = ctx->r4;
    const uint64_t a1 = ctx->r5;
    const uint64_t a2 = ctx->r6;
    ctx->r4 = side;
    ctx->r5 = static_cast<uint64_t>(g.picked);
    ctx->r6 = 0;
    // Held only around the uniform call and released before the panel is drawn.
    word(rdram, figure_draw_lock) = 1;
    call_game(rdram, ctx, team_uniform_routine);
    word(rdram, figure_draw_lock) = 0;
    ctx->r4 = static_cast<uint64_t>(g.picked);
    ctx->r5 = side;
    ctx->r6 = 1;
    call_game(rdram, ctx, picker_panel_routine);
    ctx->r4 = a0;
    ctx->r5 = a1;
    ctx->r6 = a2;
}

bool drives(uint32_t side) { return g.woken != 0 && static_cast<int32_t>(side) == g.side; }

// The picker's process keeps its side in r21.
uint32_t picker_side(const dideve_context* ctx) { return static_cast<uint32_t>(ctx->r21); }

// Teams outside the game's 32 are replaced by one that is not the other
// side's.
void fix_team(uint8_t* rdram, int side) {
    // A reference into game memory, so the assignment at the end changes the game's own word. An
    // unset side holds no_team, which is out of range and so gets a random team too.
    uint32_t& team = word(rdram, team_id + 4 * static_cast<uint32_t>(side));
    if (team < team_count)
        return;
    const uint32_t other = word(rdram, team_id + 4 * static_cast<uint32_t>(1 - side));
    const uint32_t random = static_cast<uint32_t>(std::rand()) % team_count;
    team = random == other ? (other + 1) % team_count : random;
}

} // namespace

extern "C" void quarn_opp_reset(uint8_t* rdram) {
    g = State{};
    word(rdram, team_id) = no_team;
    word(rdram, team_id + 4) = no_team;
}

// Returns 1 while an eligible match still waits for the CPU's team, and 0 once it is known or the
// chooser does not apply.
extern "C" int32_t quarn_opp_hold(uint8_t* rdram) {
    static uint32_t calls = 0;
    if (log_holds() && calls++ % 30 == 0)
        std::printf("[opp] hold mode=%d phase=%d 4p=%d humans=%x mask=%x chosen=%d,%d busy=%x woken=%d setting=%d\n",
                    static_cast<int>(word(rdram, game_mode)), static_cast<int>(word(rdram, game_phase)),
                    static_cast<int>(word(rdram, four_player_mode)), word(rdram, human_slots),
                    word(rdram, select_ports), team_of(rdram, 0), team_of(rdram, 1), half(rdram, play_select_active),
                    g.woken, quarn::rules::live::choose_opponent() ? 1 : 0);
    if (!eligible(rdram))
        return 0;
    // Before the chooser has woken, a team already in the CPU's word does not end the hold.
    if (g.woken == 0)
        return 1;
    const int32_t team = team_of(rdram, cpu_side(rdram));
    if (team == -1)
        return 1;
    g.chosen = team;
    return 0;
}

extern "C" int32_t quarn_opp_wake(uint8_t* rdram, uint32_t side) {
    // Once awake, the answer depends on the side alone, so repeated calls neither start again nor
    // change the port.
    if (g.woken != 0)
        return static_cast<int32_t>(side) == g.side ? 1 : 0;
    if (!eligible(rdram) || static_cast<int>(side) != cpu_side(rdram))
        return 0;
    const int humans = 1 - static_cast<int>(side);
    // The humans' own team has to be chosen first, and the game's play_select_active has to be
    // zero.
    if (team_of(rdram, humans) == -1 || half(rdram, play_select_active) != 0)
        return 0;
    g.woken = 1;
    g.side = static_cast<int32_t>(side);
    g.port = controlling_port(rdram, humans);
    return 1;
}

extern "C" void quarn_opp_setup(uint8_t* rdram, uint32_t side, uint64_t* port, uint64_t*) {
    if (!drives(side))
        return;
    *port = static_cast<uint64_t>(g.port ^ 2);
    // The port handed out above is the matching one on the other side: 0 becomes 2 and 3 becomes
    // 1. quarn_opp_input later supplies the human's real port.
    g.picked = opponent_for(rdram, static_cast<int>(side));
}

extern "C" void quarn_opp_uniform(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = picker_side(ctx);
    // label_shown limits the drawing to once, although this hook runs repeatedly.
    if (drives(side) && g.label_shown == 0 && !environment_set("QUARN_OPP_NO_LABEL")) {
        show_label(rdram, ctx);
        g.label_shown = 1;
    }
    if (no_uniform() || !drives(side) || g.picked < 1)
        return;
    // Only the third call moves the list; earlier and later ones return here. A suggestion of team
    // 0 or none has already returned above, without being counted.
    if (++g.uniform_calls != 3)
        return;
    move_list(rdram, ctx, side);
}

extern "C" void quarn_opp_input(dideve_context* ctx) {
    if (drives(picker_side(ctx)))
        ctx->r4 = static_cast<uint64_t>(g.port);
}

extern "C" void quarn_opp_label_off(uint8_t* rdram, dideve_context* ctx) {
    if (g.label_shown == 0 || static_cast<int32_t>(picker_side(ctx)) != g.side)
        return;
    // v0 is saved with the arguments because the delete call may overwrite it.
    const uint64_t a0 = ctx->r4;
    const uint64_t a1 = ctx->r5;
    const uint64_t v0 = ctx->r2;
    ctx->r4 = label_owner;
    ctx->r5 = sign_extend(0xFFFFFFFF);
    call_game(rdram, ctx, text_delete_routine);
    ctx->r4 = a0;
    ctx->r5 = a1;
    ctx->r2 = v0;
    g.label_shown = 0;
}

extern "C" int32_t quarn_opp_panel_off(uint32_t port) {
    if (g.woken == 0)
        return 0;
    // True for the ports on the chooser's side: with side 1 these are ports 2 and 3, with side 0
    // ports 0 and 1.
    return ((port > 1) != (g.side != 1)) ? 1 : 0;
}

extern "C" void quarn_opp_restore(uint8_t* rdram) {
    int side = g.side;
    // Covers a match where the chooser never woke, so that a kept checkpoint's opponent can still
    // be written.
    if (side < 0 && eligible(rdram))
        side = cpu_side(rdram);
    if (side >= 0) {
        // A team already chosen or previewed comes before the checkpoint's.
        if (g.chosen >= 0) {
            word(rdram, team_id + 4 * static_cast<uint32_t>(side)) = static_cast<uint32_t>(g.chosen);
        } else {
            const int kept = quarn::checkpoint_opponent(rdram, 1 - side, word(rdram, team_id + 4 * (1 - side)));
            if (kept >= 0)
                word(rdram, team_id + 4 * static_cast<uint32_t>(side)) = static_cast<uint32_t>(kept);
        }
        g = State{};
    }
    // Side 0 is settled first, so side 1's replacement is compared with a real team. If side 0
    // becomes 5 and the draw for side 1 is also 5, side 1 gets 6.
    fix_team(rdram, 0);
    fix_team(rdram, 1);
}

extern "C" int32_t quarn_opp_choosing_side() { return g.woken != 0 ? g.side : -1; }
extern "C" int32_t quarn_opp_choosing_port() { return g.woken != 0 ? g.port : -1; }

extern "C" int32_t quarn_opp_preview(uint8_t* rdram) {
    if (!eligible(rdram))
        return -1;
    const int side = cpu_side(rdram);
    if (team_of(rdram, side) >= 0)
        return team_of(rdram, side);
    // An earlier preview is given again, since a new random pick could show a different team on
    // each call.
    if (g.side == side && g.chosen >= 0)
        return g.chosen;
    g.side = side;
    // Keeping the pick in chosen makes quarn_opp_restore write the same team that was previewed,
    // unless the hold records another first.
    g.chosen = opponent_for(rdram, side);
    return g.chosen;
}
