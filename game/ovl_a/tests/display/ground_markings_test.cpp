// What lies flat on the field, drawn into a display list on crafted console
// RAM: the two lines at their yards with their pulse through the colour
// cycle, the slots' markers and stick arrows, the ball's landing spot and
// shadow; and, run as a process, the highlight of the receiver a human
// passer would throw to.
#include "figure_console.hpp"
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using figure_test::List;
using figure_test::Words;

// Words of the overlay's data that the drawing reads or writes, planted by address. The two colour
// words are results: the pulse test reads back from them the colour chosen in each frame.
constexpr uint32_t scrimmage_mark = 0x802EA4A0;
constexpr uint32_t first_down_mark = 0x802EA4A4;
constexpr uint32_t scrimmage_pulse = 0x8036682C;
constexpr uint32_t first_down_pulse = 0x80367D88;
constexpr uint32_t scrimmage_colour = 0x8036856C;
constexpr uint32_t first_down_colour = 0x80364B20;
constexpr uint32_t snap_side = 0x802EA480;
constexpr uint32_t fog = 0x80282EA4;
constexpr uint32_t cycle = 0x80336A68;
constexpr uint32_t yaw = 0x803668A4;
constexpr uint32_t stick_angles = 0x80283C6C;
constexpr uint32_t no_target = 0x80282EC4;

// First words of the display list commands that the tests pick out. The second word is a matrix's
// address after `call`, a display list's address after `branch`, and a colour with its alpha in
// the low byte after `primitive`.
constexpr uint32_t call = 0xDA380003;
constexpr uint32_t branch = 0xDE000000;
constexpr uint32_t primitive = 0xFA000000;

// Cycle entry i holds 0x00A0B000 + i (its top byte is made opaque).
uint32_t cycle_entry(uint32_t i) { return 0x00A0B000 + i; }
// Slot s's marker list of variant v (plain, fogged, carrier, carrier fogged).
uint32_t marker_list(uint32_t slot, uint32_t variant) { return 0x06000000 | slot << 8 | variant; }

// Plants a quiet field, on which nothing is drawn until a test changes something: no lines, no
// humans, no controlled players and a carried ball before the snap. The tests below set only the
// words they are about and rely on this for the rest.
void plant_markings(uint8_t* rdram) {
    figure_test::plant_sine_table(rdram);
    // The flat matrix: unturned.
    for (uint32_t k = 0; k < 12; ++k)
        single(rdram, 0x803369F4 + 4 * k) = (k == 0 || k == 5 || k == 10) ? 1.0f : 0.0f;
    for (uint32_t i = 0; i < 36; ++i)
        word(rdram, cycle + 4 * i) = cycle_entry(i);
    // Four words for each slot, 16 bytes: slot 1's list for a carrier in fog is at 16 + 12 = 28
    // bytes and holds 0x06000103.
    for (uint32_t slot = 0; slot < 4; ++slot)
        for (uint32_t variant = 0; variant < 4; ++variant)
            word(rdram, 0x80336A24 + 16 * slot + 4 * variant) = marker_list(slot, variant);
    word(rdram, 0x803369F0) = 1;
    dideve::memory::write_double_word(rdram, 0x80339C78, std::bit_cast<uint64_t>(0.5));
    // Stick code c turns by 10c angle units, of which 1024 make a full turn. Code 3, used for the
    // arrows below, gives 30.
    for (uint32_t code = 0; code < 49; ++code)
        word(rdram, stick_angles + 4 * code) = 10 * code;
    // A mark of -1 means that the line is not drawn. Zero would not do, being a yard like the
    // others.
    word(rdram, scrimmage_mark) = 0xFFFFFFFF;
    word(rdram, first_down_mark) = 0xFFFFFFFF;
    word(rdram, scrimmage_pulse) = 0;
    word(rdram, first_down_pulse) = 0;
    word(rdram, fog) = 0;
    word(rdram, main_segment::frame_buffer_index) = 0;
    word(rdram, human_slots) = 0;
    for (uint32_t slot = 0; slot < 4; ++slot)
        word(rdram, controlled_player + 4 * slot) = 0xFFFFFFFF;
    // With a carrier set and no ball flags the ball has neither landing spot nor shadow, which
    // keeps its matrices out of the lists that the line and marker tests compare.
    word(rdram, ball_carrier) = 3;
    word(rdram, ball_flags) = 0;
    word(rdram, offense_team) = 0;
    word(rdram, play_state) = phase_set_up;
    single(rdram, yaw) = 0.0f;
}

// An element of a fixed-point matrix: its integer half among the first 16
// halfwords, its fraction among the last, of the value times 65535.
float fixed_element(uint8_t* rdram, uint32_t matrix, uint32_t row, uint32_t column) {
    const uint32_t k = 4 * row + column;
    // The halves are joined as unsigned bits and made signed only as a whole, so negative values
    // come out right. -195 is stored as -195 x 65535, that is 0xFF3D in the integer half and
    // 0x00C3 in the fraction. Element (3, 0) is k = 12, with its halves at bytes 24 and 56.
    const uint32_t value = static_cast<uint32_t>(half(rdram, matrix + 2 * k)) << 16 | half(rdram, matrix + 32 + 2 * k);
    return static_cast<float>(static_cast<int32_t>(value)) / 65535.0f;
}

class GroundMarkings : public match_test::OverlayTest {
protected:
    GroundMarkings() { plant_markings(rdram()); }

    // Starts a fresh list, runs the drawing routine once on a console thread and returns the
    // commands it appended. Each call is one frame, so it also moves a running pulse on by one
    // step.
    List draw() {
        figure_test::start_list(rdram());
        console.call_on_console_thread(ovl_a_func_8032AC30, {0});
        return figure_test::appended(rdram());
    }
    // The matrices loaded and the lists called, in order.
    static std::vector<uint32_t> of(const List& list, uint32_t command) {
        std::vector<uint32_t> found;
        // The whole first word has to match, so a command of the same kind with other parameter
        // bits is passed over.
        for (const Words& words : list)
            if (words.w0 == command)
                found.push_back(words.w1);
        return found;
    }
    void place(uint32_t index, float x, float z) {
        single(rdram(), player_at(index) + player::pos_x) = x;
        single(rdram(), player_at(index) + player::pos_z) = z;
    }
};

// With side 1 at the snap, a mark of 20 lies at 80 yards of side 0:
// 80 x 7.8 - 390 = 234.
TEST_F(GroundMarkings, EachLineLiesAtItsYardInItsOwnColour) {
    struct Case {
        const char* name;
        uint32_t side;
        int32_t scrimmage;
        int32_t first_down;
        std::vector<uint32_t> matrices;
        std::vector<float> xs;
        std::vector<uint32_t> colours;
    };
    // For side 0 the mark is the yard itself: 25 x 7.8 - 390 = -195 and 35 x 7.8 - 390 = -117. For
    // side 1 it is counted from the other end, so 30 becomes 70 and 70 x 7.8 - 390 = 156. The
    // matrices and colours are listed with the line of scrimmage first, the order in which they
    // are drawn.
    const Case cases[] = {
        {"both for side 0", 0, 25, 35, {0x802E95E8, 0x802E9E70}, {-195.0f, -117.0f}, {0xFFFFA800, 0xFFFF1200}},
        {"side 1's line of scrimmage", 1, 20, -1, {0x802E95E8}, {234.0f}, {0xFFFFA800}},
        {"side 1's line to gain", 1, -1, 30, {0x802E9E70}, {156.0f}, {0xFFFF1200}},
        {"neither", 0, -1, -1, {}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram(), snap_side) = test.side;
        word(rdram(), scrimmage_mark) = static_cast<uint32_t>(test.scrimmage);
        word(rdram(), first_down_mark) = static_cast<uint32_t>(test.first_down);
        const List list = draw();
        EXPECT_EQ(of(list, call), test.matrices);
        // The command has the alpha in its low byte, the expected colours have an opaque top byte.
        // The shift turns 0xFFA800A0 into 0xFFFFA800, and the alpha is checked apart below.
        std::vector<uint32_t> colours;
        for (uint32_t colour : of(list, primitive))
            colours.push_back(0xFF000000 | colour >> 8);
        EXPECT_EQ(colours, test.colours);
        for (uint32_t colour : of(list, primitive))
            EXPECT_EQ(colour & 0xFF, 160u) << "the lines' alpha";
        for (size_t k = 0; k < test.matrices.size(); ++k) {
            // Row 3 holds the translation: column 0 is the place along the field, column 2 the
            // place across it, which stays at the middle.
            EXPECT_NEAR(fixed_element(rdram(), test.matrices[k], 3, 0), test.xs[k], 1e-3);
            EXPECT_EQ(fixed_element(rdram(), test.matrices[k], 3, 2), 0.0f);
        }
    }
    // The second frame buffer's slots.
    word(rdram(), scrimmage_mark) = 10;
    // Each line has one 64-byte matrix for each frame buffer, so buffer 1 uses the next one. The
    // last case left the line to gain at -1, hence the single matrix.
    word(rdram(), main_segment::frame_buffer_index) = 1;
    EXPECT_EQ(of(draw(), call), (std::vector<uint32_t>{0x802E95E8 + 64}));
}

// A pulse of 64 shows the cycle's entries 64 mod 36 down to 1, then the
// line's own colour for good.
TEST_F(GroundMarkings, APulseRunsDownTheColourCycleOnceAFrame) {
    word(rdram(), scrimmage_mark) = 30;
    word(rdram(), first_down_mark) = 40;
    word(rdram(), scrimmage_pulse) = 64;
    word(rdram(), first_down_pulse) = 3;
    // 64 frames of the longer pulse and two more, to see that the line's own colour stays once the
    // pulse has run out. The shorter pulse ends after three frames, which shows that the two count
    // apart.
    for (uint32_t frame = 0; frame < 66; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<uint32_t> colours = of(draw(), primitive);
        // Both lines have to be there before colours[0] and colours[1] are read.
        ASSERT_EQ(colours.size(), 2u);
        const uint32_t p = 64 - frame;
        // The entry is 35 - p mod 36, so the cycle is walked upward as the pulse falls. Frame 0
        // has p = 64 and shows entry 35 - 28 = 7, frame 28 has p = 36 and shows entry 35, frame 29
        // starts again at entry 0, and frame 63 ends with p = 1 at entry 34. The unsigned p wraps
        // in frame 65, where this branch is no longer taken.
        const uint32_t scrimmage = frame < 64 ? 0xFF000000 | cycle_entry(35 - p % 36) : 0xFFFFA800;
        const uint32_t first_down = frame < 3 ? 0xFF000000 | cycle_entry(35 - (3 - frame) % 36) : 0xFFFF1200;
        EXPECT_EQ(word(rdram(), scrimmage_colour), scrimmage);
        EXPECT_EQ(word(rdram(), first_down_colour), first_down);
        // Entry 7 is stored as 0xFFA0B007 and drawn as 0xA0B007A0: the opaque byte falls away and
        // the alpha of 160 comes in at the low end.
        EXPECT_EQ(colours[0], (scrimmage & 0xFFFFFF) << 8 | 160);
        EXPECT_EQ(colours[1], (first_down & 0xFFFFFF) << 8 | 160);
    }
    // The count stops at zero; wrapping below it would start a new, nearly endless pulse.
    EXPECT_EQ(word(rdram(), scrimmage_pulse), 0u);
}

// Slot 1's player 2 at (40, -12), of side 0 (the offence); a player of
// the defence is index 9.
TEST_F(GroundMarkings, ASlotsMarkerAndArrowShowByItsPlayerAndThePlay) {
    struct Case {
        const char* name;
        uint32_t index;
        uint32_t phase;
        uint32_t humans;
        uint32_t flags;
        uint32_t acting;
        uint32_t stick;
        uint32_t fog_on;
        int32_t holder;
        std::vector<uint32_t> lists;
    };
    const uint32_t arrow = 0x802A3C00;
    const uint32_t fogged_arrow = 0x802A3C18;
    // The marker needs the slot's bit in the human mask (0x2 for slot 1) and flag 0x2 on the
    // player. The arrow needs the marker, a stick code other than the centred 24 and no action
    // playing, and for the offence also the live play. The defence has its arrow before the snap
    // too. Fog and carrying the ball choose the variant, and both together give variant 3.
    const Case cases[] = {
        {"the offence before the snap", 2, phase_set_up, 0x2, 0x2, 0, 3, 0, 3, {marker_list(1, 0)}},
        {"the offence in the live play", 2, phase_live, 0x2, 0x2, 0, 3, 0, 3, {marker_list(1, 0), arrow}},
        {"the defence before the snap", 9, phase_set_up, 0x2, 0x2, 0, 3, 0, 3, {marker_list(1, 0), arrow}},
        {"the carrier in fog", 2, phase_live, 0x2, 0x2, 0, 3, 1, 2, {marker_list(1, 3), fogged_arrow}},
        {"a centred stick", 9, phase_live, 0x2, 0x2, 0, 24, 0, 3, {marker_list(1, 0)}},
        {"an action playing", 9, phase_live, 0x2, 0x2, 0x2, 3, 0, 3, {marker_list(1, 0)}},
        {"no marker flag", 9, phase_live, 0x2, 0x0, 0, 3, 0, 3, {}},
        {"no human on the slot", 9, phase_live, 0x1, 0x2, 0, 3, 0, 3, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const uint32_t record = player_at(test.index);
        place(test.index, 40.0f, -12.0f);
        // Players 0 to 6 are side 0, the offence here, and the others side 1, so index 9 is a
        // defender.
        word(rdram(), record + player::team) = test.index < 7 ? 0 : 1;
        word(rdram(), record + player::draw_flags) = test.flags;
        word(rdram(), record + player::anim_flags) = test.acting;
        word(rdram(), record + player::stick_zone) = test.stick;
        // Slot 1's word. The other slots still have no player, so everything in the list belongs
        // to this one.
        word(rdram(), controlled_player + 4) = test.index;
        word(rdram(), human_slots) = test.humans;
        word(rdram(), play_state) = test.phase;
        word(rdram(), fog) = test.fog_on;
        word(rdram(), ball_carrier) = static_cast<uint32_t>(test.holder);
        // One radian, so that the arrow's turn has a part from the camera as well as from the
        // stick.
        single(rdram(), yaw) = 1.0f;
        const List list = draw();
        EXPECT_EQ(of(list, branch), test.lists);
        const std::vector<uint32_t> matrices = of(list, call);
        // Without a marker no matrix may be loaded either, and there is nothing further to
        // measure.
        if (test.lists.empty()) {
            EXPECT_TRUE(matrices.empty());
            continue;
        }
        ASSERT_EQ(matrices.size(), test.lists.size());
        // The markers' matrices lie 64 bytes apart by slot, and this is slot 1's in frame buffer
        // 0.
        EXPECT_EQ(matrices[0], 0x802E1750u + 64);
        EXPECT_NEAR(fixed_element(rdram(), matrices[0], 3, 0), 40.0f, 1e-3);
        EXPECT_NEAR(fixed_element(rdram(), matrices[0], 3, 2), -12.0f, 1e-3);
        // One radian is 1024 / 2π = 162.97 units, cut to 162, and stick code 3 adds 30, so the
        // arrow is turned by 192 units, or 67.5 degrees. The mask keeps a sum beyond a full turn
        // inside the sine table's 1024 steps.
        if (matrices.size() == 2) {
            // The camera's turn in angle units, and the stick code's own.
            const uint32_t angle = (static_cast<uint32_t>(static_cast<int32_t>(1.0f * 162.97466f)) + 30) & 0x3FF;
            EXPECT_EQ(matrices[1], 0x802E9EF0u + 64);
            // A quarter turn, 256 units, ahead in the sine table is the cosine, so this element is
            // the cosine of the turn and the next one checked is its sine.
            EXPECT_NEAR(fixed_element(rdram(), matrices[1], 0, 0), figure_test::table_sine(rdram(), angle + 256), 1e-3);
            EXPECT_NEAR(fixed_element(rdram(), matrices[1], 2, 0), figure_test::table_sine(rdram(), angle), 1e-3);
            EXPECT_NEAR(fixed_element(rdram(), matrices[1], 3, 0), 40.0f, 1e-3);
        }
        // Takes the marker flag off again, since the next case may use another player and would
        // leave this one with it.
        word(rdram(), record + player::draw_flags) = 0;
    }
}

// The ball at (60, 3, 8) coming down at (90, -20), a radius of 4 (a shadow
// twice the unit's size), turned a quarter.
TEST_F(GroundMarkings, TheBallsLandingSpotAndShadowShowWhileItIsLoose) {
    // The ball's place and its landing place differ in both coordinates, so a matrix built from
    // the wrong pair would fail the checks below.
    single(rdram(), ball + ball_field::pos_x) = 60.0f;
    single(rdram(), ball + ball_field::pos_z) = 8.0f;
    single(rdram(), ball + ball_field::land_x) = 90.0f;
    single(rdram(), ball + ball_field::land_z) = -20.0f;
    single(rdram(), ball + ball_field::radius) = 4.0f;
    word(rdram(), ball + ball_field::spin) = 256;
    struct Case {
        const char* name;
        int32_t holder;
        uint32_t kind;
        uint32_t flags;
        uint32_t phase;
        uint32_t fog_on;
        std::vector<uint32_t> lists;
    };
    const uint32_t landing = 0x802A3AA0;
    const uint32_t shadow = 0x802A3CA0;
    // The landing spot needs a pass, no carrier and the live play. The shadow needs less: it stays
    // after the play is over, and flag 0x800 brings it out even while a carrier is still set. A
    // place kick has no shadow until that flag is set and shows no landing spot in the air.
    const Case cases[] = {
        {"a pass in the live play", -1, ball_pass, 0, phase_live, 0, {landing, shadow}},
        {"in fog", -1, ball_pass, 0, phase_live, 1, {0x802A3AF0, 0x802A3D20}},
        {"after the play", -1, ball_pass, 0, phase_over, 0, {shadow}},
        {"out of the hand, the carrier still set", 4, ball_pass, 0x800, phase_live, 0, {shadow}},
        {"carried", 4, ball_pass, 0, phase_live, 0, {}},
        {"on the place kick's tee", -1, ball_place_kick, 0, phase_live, 0, {}},
        {"the place kick in the air", -1, ball_place_kick, 0x800, phase_live, 0, {shadow}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram(), ball_carrier) = static_cast<uint32_t>(test.holder);
        word(rdram(), ball_mode) = test.kind;
        word(rdram(), ball_flags) = test.flags;
        word(rdram(), play_state) = test.phase;
        word(rdram(), fog) = test.fog_on;
        const List list = draw();
        EXPECT_EQ(of(list, branch), test.lists);
        const std::vector<uint32_t> matrices = of(list, call);
        // One matrix goes with each list, the landing spot's before the shadow's, which is why the
        // shadow's is taken from the back.
        ASSERT_EQ(matrices.size(), test.lists.size());
        if (test.lists.size() == 2) {
            EXPECT_EQ(matrices[0], 0x802E0448u);
            EXPECT_NEAR(fixed_element(rdram(), matrices[0], 3, 0), 90.0f, 1e-3);
            EXPECT_NEAR(fixed_element(rdram(), matrices[0], 3, 2), -20.0f, 1e-3);
        }
        if (!test.lists.empty()) {
            const uint32_t matrix = matrices.back();
            EXPECT_EQ(matrix, 0x802E9388u);
            // A quarter turn about y scaled by 2: (0, 0, 2) across the
            // first row, seen transposed.
            EXPECT_NEAR(fixed_element(rdram(), matrix, 0, 0), 0.0f, 1e-3);
            // The spin of 256 units has sine 1 and cosine 0, so the turned elements hold the whole
            // scale of 2 and the diagonal one above is 0.
            EXPECT_NEAR(fixed_element(rdram(), matrix, 2, 0), 2.0f, 1e-3);
            EXPECT_NEAR(fixed_element(rdram(), matrix, 1, 1), 2.0f, 1e-3);
            EXPECT_NEAR(fixed_element(rdram(), matrix, 3, 0), 60.0f, 1e-3);
            // The shadow takes the ball's place along and across the field but lies at height 0.
            EXPECT_NEAR(fixed_element(rdram(), matrix, 3, 1), 0.0f, 1e-3);
            EXPECT_NEAR(fixed_element(rdram(), matrix, 3, 2), 8.0f, 1e-3);
        }
    }
}

// The passer, index 3, is the snap taker on controller 0; index 5 is the
// one receiver running a pass route, whom the choice always gives.
TEST_F(GroundMarkings, TheProcessLightsTheReceiverOfAHumanPasserInTheLivePlay) {
    struct Case {
        const char* name;
        int32_t controller;
        uint32_t no_target_bits;
        uint32_t role;
        uint32_t phase;
        uint32_t passer_flags;
        bool lit;
    };
    // The light needs a passer with a controller, in mode 5, in the live play and without flag
    // 0x80000. The no-target word has one bit for each controller: 0x1 puts the light out for
    // controller 0, while 0x2 belongs to another and changes nothing here.
    const Case cases[] = {
        {"a human snap taker", 0, 0, 5, phase_live, 0, true},
        {"a computer passer", -1, 0, 5, phase_live, 0, false},
        {"a slot without highlight", 0, 0x1, 5, phase_live, 0, false},
        {"another slot without highlight", 0, 0x2, 5, phase_live, 0, true},
        {"not the snap taker", 0, 0, 6, phase_live, 0, false},
        {"before the snap", 0, 0, 5, phase_set_up, 0, false},
        {"no target search", 0, 0, 5, phase_live, 0x80000, false},
    };
    // Clears all fourteen players first, so that no other player is on a route or steered, and no
    // highlight is left over from before.
    for (uint32_t index = 0; index < 14; ++index) {
        word(rdram(), player_at(index) + player::mode) = 0;
        word(rdram(), player_at(index) + player::controller) = 0xFFFFFFFF;
        word(rdram(), player_at(index) + player::draw_flags) = 0;
    }
    // Mode 7 puts player 5 on a pass route. With a single candidate the outcome does not depend on
    // how receivers are ranked.
    word(rdram(), player_at(5) + player::mode) = 7;
    word(rdram(), ball_carrier) = 3;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const uint32_t passer = player_at(3);
        word(rdram(), passer + player::controller) = static_cast<uint32_t>(test.controller);
        word(rdram(), passer + player::mode) = test.role;
        word(rdram(), passer + player::draw_flags) = test.passer_flags;
        word(rdram(), no_target) = test.no_target_bits;
        // Gathers flag 0x400 of the receiver once in each of the four ticks. The first two show
        // whether the process lights him, the last two that it takes the light away itself, so
        // each case also leaves him unlit for the next.
        std::vector<bool> lit;
        // The highlight goes in the tick after the play is dead.
        run(
            0x8032AA60, 0xF81, 4,
            [&](uint32_t tick) { word(rdram(), play_state) = tick <= 2 ? test.phase : phase_over; },
            [&](uint32_t) { lit.push_back((word(rdram(), player_at(5) + player::draw_flags) & 0x400) != 0); });
        EXPECT_EQ(lit, (std::vector<bool>{test.lit, test.lit, false, false}));
    }
}

constexpr uint32_t no_block = 0x806EB000;

// The passer and his one receiver as above; the play goes live at the
// tenth pass.
void plant_passing_play(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // Leaves the play before the snap with player 3 holding the ball, so the process starts out
    // with nothing to light.
    plant_markings(rdram);
    for (uint32_t index = 0; index < 14; ++index) {
        word(rdram, player_at(index) + player::mode) = 0;
        word(rdram, player_at(index) + player::controller) = 0xFFFFFFFF;
        word(rdram, player_at(index) + player::draw_flags) = 0;
    }
    word(rdram, player_at(5) + player::mode) = 7;
    word(rdram, player_at(3) + player::mode) = 5;
    word(rdram, player_at(3) + player::controller) = 0;
    word(rdram, no_target) = 0;
    word(rdram, no_block) = 0;
}

void go_live(uint8_t* rdram, uint32_t pass) {
    // Written in one pass only; from then on the live phase has to last in console RAM by itself.
    if (pass == 10)
        word(rdram, play_state) = phase_live;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(GroundMarkingsResume, TheHighlightProcessResumesBetweenItsTicks) {
    const main_test::Scenario scenario{
        plant_passing_play, {{0x8032AA60, no_block}}, no_input, go_live, {player_at(5) + player::draw_flags, 0x400}};
    // The state is taken at pass 6 and put back at pass 8, both before the play goes live at pass
    // 10. The highlight that the scenario expects on player 5 can therefore come only from a
    // process that went on working after it was restored.
    main_test::expect_resumed_run(scenario, 6, 8, 20, {ovl_a::section()});
}

} // namespace
