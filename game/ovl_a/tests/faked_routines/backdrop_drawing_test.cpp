// The backdrop drawn into the frame's display list on crafted console RAM:
// its two draw records, the fog commands, the sky's lists by sky set,
// weather and fog, the stadium's by stadium, and the field with its end
// models seen through or hidden by the camera's place.
#include "backdrop_console.hpp"

#include <ovl_a/backdrop_names.hpp>
#include <ovl_a/camera_names.hpp>

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace backdrop_test;
using figure_test::List;
using figure_test::Words;
using ovl_a::fog_option;
using ovl_a::sky_set;
using ovl_a::stadium_id;
using ovl_a::weather_kind;

// The black code wins over the grey one, and either replaces the colour the weather would give.
// Neither brings fog by itself: with fog_option at 0 no fog command is sent.
constexpr uint32_t fog_black_code = 0x80282ED0;
constexpr uint32_t fog_grey_code = 0x80282E9C;
constexpr uint32_t camera_eye_x = 0x803668B0;
constexpr uint32_t camera_kickoff_view = 0x80366894;
constexpr uint32_t regular_kickoff = 0x1000;
constexpr uint32_t shared_transform_x = 0x8033559C + 0xC;

// The command loads a modelview matrix in place of the current one, without a push. Matrices stand
// in pairs, 0x40 bytes each, and the frame buffer index picks one: pair 0x8033AA80 with parity 1
// gives 0x8033AAC0.
Words load_matrix(uint32_t pair, uint32_t parity) { return {0xDA380003, pair + 0x40 * parity}; }
// Calls a list that comes back to the caller at its end, so several calls in a row all run.
Words call(uint32_t list) { return {0xDE000000, list}; }
List calls(std::initializer_list<uint32_t> lists) {
    List list;
    for (uint32_t l : lists)
        list.push_back(call(l));
    return list;
}
// Flattens the parts into one list in the order given. An empty part adds nothing, which lets
// expected lists name the fog commands at fog level 0 too.
List joined(std::initializer_list<List> parts) {
    List list;
    for (const List& part : parts)
        figure_test::append_to(list, part);
    return list;
}

class BackdropDrawing : public BackdropTest {
protected:
    // Fog, weather, codes, camera and frame buffer index all start at zero, so a test sets just
    // the words it varies and nothing depends on what RAM held before.
    void SetUp() override {
        for (uint32_t w : {sky_set, stadium_id, weather_kind, fog_option, fog_black_code, fog_grey_code,
                           camera_kickoff_view, ovl_a::play_flags, main_segment::frame_buffer_index})
            word(w) = 0;
        dideve::memory::single(rdram(), camera_eye_x) = 0.0f;
        word(boot::selected_microcode) = 1; // the end models' microcode is in use already
    }

    // Runs one draw callback on a list started afresh and returns the commands it appended. None
    // of the expected lists depends on the argument 0x1234.
    List draw(dideve_func_t* callback) {
        figure_test::start_list(rdram());
        console.call_on_console_thread(callback, {0x1234});
        return figure_test::appended(rdram());
    }

    // Runs the fog routine alone, handing it the address of the word that holds the list pointer.
    // Other tests use the result as the fog part of their expected lists, so call it after setting
    // fog, codes and weather, and before draw(), which starts the list again.
    List fog() {
        figure_test::start_list(rdram());
        console.call(ovl_a_func_8032409C, {figure_test::list_pointer_word});
        return figure_test::appended(rdram());
    }
};

TEST_F(BackdropDrawing, TwoDrawRecordsPutSkyAndStadiumBeforeTheFieldAndClearOnlyForStadium3) {
    for (int32_t stadium : {3, 0}) {
        SCOPED_TRACE(stadium);
        // Empties the record list first; otherwise the second pass could walk into records left by
        // the first.
        word(main_segment::draw_hooks) = 0;
        word(stadium_id) = static_cast<uint32_t>(stadium);
        console.call_on_console_thread(ovl_a_func_80323A44);
        // Stadium 3 runs first and leaves the flag at 1, so the pass for stadium 0 also shows that
        // the routine writes it back to 0.
        EXPECT_EQ(word(boot::color_clear_enabled), stadium == 3 ? 1u : 0u);
        struct Expected {
            uint32_t key;
            uint32_t callback;
            uint32_t label;
        };
        // In the order the list is walked, lower key first. The two callbacks are the routines the
        // tests below draw with: 0x80323ABC for the sky and stadium, 0x80323DC0 for the field and
        // its end models.
        const Expected expected[] = {{0x10000, 0x80323ABC, 0x80338A00}, {0x60000, 0x80323DC0, 0x80338A08}};
        uint32_t node = word(main_segment::draw_hooks);
        for (const Expected& e : expected) {
            // Ends the test on a short list, before a null node is used as an address.
            ASSERT_NE(node, 0u);
            namespace hook = main_segment::draw_hook;
            EXPECT_EQ(word(node + hook::key), e.key);
            EXPECT_EQ(word(node + hook::function), e.callback);
            EXPECT_EQ(word(node + hook::argument), 0u);
            EXPECT_EQ(dideve::memory::half(rdram(), node + hook::tag), 0x100);
            EXPECT_EQ(dideve::memory::half(rdram(), node + hook::flags), 0);
            // The name lies in the record itself, so it is compared byte by byte with the label in
            // the overlay's data, over the whole name field.
            for (uint32_t i = 0; i < hook::name_size; ++i)
                EXPECT_EQ(dideve::memory::byte(rdram(), node + hook::name + i),
                          dideve::memory::byte(rdram(), e.label + i));
            node = word(node + hook::next);
        }
    }
}

TEST_F(BackdropDrawing, FogCommandsFollowTheLevelTheCodesAndTheWeather) {
    struct Case {
        const char* name;
        uint32_t level;
        uint32_t black;
        uint32_t grey;
        uint32_t weather;
        List commands;
    };
    // The level alone sets the first command, the fog's multiplier and offset: 0x0500 and 0xFC00
    // at level 1. The second is the fog colour as RGBA, chosen by black code, then grey code, then
    // weather. The first row sets both codes and weather 2 to show that level 0 still sends
    // nothing.
    const Case cases[] = {
        {"no fog", 0, 1, 1, 2, {}},
        {"fog", 1, 0, 0, 0, {{0xDB080000, 0x0500FC00}, {0xF8000000, 0xA0A0A0FF}}},
        {"thick fog", 2, 0, 0, 0, {{0xDB080000, 0x06AAFABC}, {0xF8000000, 0xA0A0A0FF}}},
        {"weather 1", 1, 0, 0, 1, {{0xDB080000, 0x0500FC00}, {0xF8000000, 0x707080FF}}},
        {"weather 2", 2, 0, 0, 2, {{0xDB080000, 0x06AAFABC}, {0xF8000000, 0xC0C0C8FF}}},
        {"grey code over weather", 1, 0, 1, 2, {{0xDB080000, 0x0500FC00}, {0xF8000000, 0x808080FF}}},
        {"black code over grey", 1, 1, 1, 1, {{0xDB080000, 0x0500FC00}, {0xF8000000, 0x000000FF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        word(fog_option) = c.level;
        word(fog_black_code) = c.black;
        word(fog_grey_code) = c.grey;
        word(weather_kind) = c.weather;
        EXPECT_EQ(fog(), c.commands);
    }
}

TEST_F(BackdropDrawing, TheSkyListsFollowSkySetWeatherAndFog) {
    struct Case {
        int32_t sky;
        uint32_t weather;
        uint32_t level;
        List lists;
    };
    // Several sky sets share these three triples; sets 1, 3, 4 and 5 also have lists of their own.
    const List foggy = calls({0x802A05F0, 0x802A0BB8, 0x802A0F08});
    const List weather_1 = calls({0x802A0618, 0x802A0BF8, 0x802A0F50});
    const List plain = calls({0x802A05C0, 0x802A0B90, 0x802A0EE0});
    // Where both apply, weather 1 comes before fog for sets 0, 2, 4 and 9, while set 5 takes the
    // foggy lists. Set 2 adds a fourth list, 0x802A20F0 in fog and 0x802A20D0 without; set 4 adds
    // 0x802A20F0 in weather 1 but not for fog alone.
    const Case cases[] = {
        {3, 1, 1, calls({0x802A0640, 0x802A0BD8, 0x802A0F28})},
        {1, 1, 0, calls({0x802A0668, 0x802A0B90, 0x802A0EE0})}, // no weather list for set 1
        {1, 0, 2, foggy},
        {2, 1, 1, joined({weather_1, calls({0x802A20F0})})},
        {2, 0, 1, joined({foggy, calls({0x802A20F0})})},
        {2, 2, 0, joined({plain, calls({0x802A20D0})})},
        {4, 1, 0, joined({weather_1, calls({0x802A20F0})})},
        {4, 0, 1, foggy},
        {4, 0, 0, calls({0x802A06C8, 0x802A0B90, 0x802A0EE0})},
        {5, 1, 1, foggy},
        {5, 1, 0, calls({0x802A0698, 0x802A0B90, 0x802A0EE0})},
        {0, 1, 0, weather_1},
        {0, 0, 1, foggy},
        {0, 2, 0, plain},
        {9, 1, 1, weather_1},
    };
    word(stadium_id) = 3; // the stadium's part adds no lists
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sky " << c.sky << ", weather " << c.weather << ", fog " << c.level);
        word(sky_set) = static_cast<uint32_t>(c.sky);
        word(weather_kind) = c.weather;
        word(fog_option) = c.level;
        const List fog_commands = fog();
        // Points segment 11 at the scale matrix for frame buffer index 0, by physical address:
        // 0x80377A90 becomes 0x00377A90.
        const Words scale_segment{0xDB06002C, 0x00377A90};
        // The second run of fog commands belongs to the stadium's part, which the sky callback
        // ends with and which sends its segment and fog even for stadium 3.
        EXPECT_EQ(draw(ovl_a_func_80323ABC),
                  joined({{load_matrix(0x8033AA00, 0)}, fog_commands, c.lists, {scale_segment}, fog_commands}));
    }
}

TEST_F(BackdropDrawing, TheStadiumsListsFollowTheStadiumAndTheFog) {
    struct Case {
        int32_t stadium;
        List clear;
        List fogged;
    };
    // Stadiums 0, 2 and 10 draw the same lists. Stadiums 7 and 8 have one list instead of two, and
    // stadium 3 has none, foggy or clear.
    const Case cases[] = {
        {0, calls({0x80377F70, 0x80379540}), calls({0x80377FA8, 0x80379570})},
        {2, calls({0x80377F70, 0x80379540}), calls({0x80377FA8, 0x80379570})},
        {10, calls({0x80377F70, 0x80379540}), calls({0x80377FA8, 0x80379570})},
        {3, {}, {}},
        {5, calls({0x80378040, 0x80379040}), calls({0x80378078, 0x80379070})},
        {7, calls({0x80378130}), calls({0x80378168})},
        {8, calls({0x80377FF0}), calls({0x80378028})},
        {9, calls({0x80377FC0, 0x80379630}), calls({0x80377FF8, 0x80379660})},
    };
    // Index 1 moves the scale matrix on by 0x40, from 0x00377A90 to the 0x00377AD0 expected below.
    word(main_segment::frame_buffer_index) = 1;
    for (const Case& c : cases) {
        for (uint32_t level : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << "stadium " << c.stadium << ", fog " << level);
            word(stadium_id) = static_cast<uint32_t>(c.stadium);
            word(fog_option) = level;
            const List fog_commands = fog();
            // Segment 12 is set for the stadium's images, so stadium 3, which draws none, leaves
            // the command out.
            const List images = c.stadium == 3 ? List{} : List{{0xDB060030, 0x0033BA80}};
            EXPECT_EQ(draw(ovl_a_func_803242A0),
                      joined({{{0xDB06002C, 0x00377AD0}}, fog_commands, images, level == 0 ? c.clear : c.fogged}));
        }
    }
}

TEST_F(BackdropDrawing, TheEndModelsFadeOrHideWhenTheCameraIsBeyondThem) {
    struct Case {
        const char* name;
        float eye_x;
        uint32_t kickoff_view;
        uint32_t flags;
        uint32_t left_alpha;
        uint32_t right_alpha;
    };
    // An end is beyond only past 461 in its direction, the limit itself not counted. The model
    // there drops to alpha 150, or to 0 in the kickoff view unless the regular kickoff flag is
    // set: eye -500 with view 1 gives 0, and with flag 0x1000 it gives 150. The other end stays at
    // 255.
    const Case cases[] = {
        {"midfield", 0.0f, 1, 0, 255, 255},
        {"exactly -461 is not beyond", -461.0f, 1, 0, 255, 255},
        {"beyond the left end", -461.5f, 0, 0, 150, 255},
        {"beyond the left end in the kickoff view", -500.0f, 1, 0, 0, 255},
        {"a regular kickoff keeps it seen through", -500.0f, 1, regular_kickoff, 150, 255},
        {"exactly 461 is not beyond", 461.0f, 1, 0, 255, 255},
        {"beyond the right end", 470.0f, 0, regular_kickoff, 255, 150},
        {"beyond the right end in the kickoff view", 470.0f, 1, 0, 255, 0},
    };
    word(main_segment::frame_buffer_index) = 1;
    // Any value but zero will do: the check after drawing then shows that the callback itself put
    // x back to 0.
    dideve::memory::single(rdram(), shared_transform_x) = 12.0f;
    for (const Case& c : cases) {
        for (uint32_t level : {0u, 2u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", fog " << level);
            dideve::memory::single(rdram(), camera_eye_x) = c.eye_x;
            word(camera_kickoff_view) = c.kickoff_view;
            word(ovl_a::play_flags) = c.flags;
            word(fog_option) = level;
            const List fog_commands = fog();
            // Fog swaps the field's lists, the end models' lists and the second word of the
            // combine mode; the alphas and matrices do not change with it.
            const List field = level == 0 ? calls({0x802A1508, 0x802A1DF8}) : calls({0x802A1540, 0x802A1E20});
            const Words combine = level == 0 ? Words{0xFCFFFFFF, 0xFFFE773B} : Words{0xFCFFFFFF, 0xFFFE7638};
            // Each of the three models loads its own matrix and sends the fog commands again. The
            // pipe sync comes once, before the first primitive colour, whose low byte carries the
            // alpha.
            const List expected = joined({
                {load_matrix(0x8033AA80, 1)},
                fog_commands,
                field,
                {{0xE7000000, 0}, load_matrix(0x8033AB00, 1), {0xFA000000, c.left_alpha}},
                fog_commands,
                {combine, call(level == 0 ? 0x802A2840 : 0x802A2870)},
                {load_matrix(0x8033AB80, 1), {0xFA000000, c.right_alpha}},
                fog_commands,
                {combine, call(level == 0 ? 0x802A29C8 : 0x802A29D0)},
            });
            EXPECT_EQ(draw(ovl_a_func_80323DC0), expected);
            EXPECT_EQ(dideve::memory::single(rdram(), shared_transform_x), 0.0f) << "centred again";
        }
    }
}

} // namespace
