/*
 * Calls the hooks that write matrix group commands for the camera, the world and the players, and
 * compares the words they append with groups built here from the expected epoch. The epoch goes up
 * by one at each camera cut and is part of every id, so a cut changes all ids at once. The
 * fixture's CameraTags carries the epoch, the last camera and the load count from call to call,
 * which makes the order of the steps matter. Written words are found by how far the list's head
 * pointer has moved.
 */
#include "view_hook_stand_ins.hpp"

#include <presentation/interpolation_tags.hpp>

#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" void quarn_gfx_frame_begin();
extern "C" void quarn_camera_tag(uint8_t* rdram, uint32_t head_word, uint32_t camera);

namespace {

using quarn::gfx_ext::CameraTags;
using quarn::gfx_ext::TagSwitches;

constexpr uint32_t head_word = dideve::memory::console_base + 0x10000;
constexpr uint32_t list = dideve::memory::console_base + 0x300000;
constexpr uint32_t camera = dideve::memory::console_base + 0x20000;
using boot::camera_function;
using boot::scene_list_head;
using main_segment::draw_records;
using main_segment::match_clip;
using main_segment::player_count;

constexpr uint32_t camera_flags = 0x00000AAA;
constexpr uint32_t body_flags = 0x02031554;

// The epoch's low 12 bits sit above a 4-bit load number, which counts from 0 and stops at 15.
// Epoch 2 with load 3 gives 0xB1000022; epoch 1 with load 18 gives 0xB100001F. The load must be at
// least 1, since 0 would wrap around and set all bits.
uint32_t camera_id(int32_t epoch, uint32_t load) {
    return 0xB1000000 | (static_cast<uint32_t>(epoch) & 0xFFF) << 4 | (std::min(load, 16U) - 1);
}
// The slot takes the low 4 bits, so it must be below 16: epoch 2 with slot 2 gives 0xB2000022.
uint32_t player_id(int32_t epoch, uint32_t slot) {
    return 0xB2000000 | (static_cast<uint32_t>(epoch) & 0xFFFF) << 4 | slot;
}
uint32_t world_id(int32_t epoch) { return 0xB3000000 | (static_cast<uint32_t>(epoch) & 0xFFFFFF); }

std::vector<uint32_t> group(uint32_t id, uint32_t flags) { return {0x6400000C, id, flags, 0}; }

// The camera's group comes first and the world's follows, in the order the hook writes them.
std::vector<uint32_t> camera_and_world(int32_t epoch, uint32_t load) {
    std::vector<uint32_t> words = group(camera_id(epoch, load), camera_flags);
    const std::vector<uint32_t> world = group(world_id(epoch), body_flags);
    words.insert(words.end(), world.begin(), world.end());
    return words;
}

class Tags : public ::testing::Test {
protected:
    velmor_test::ConsoleRam ram;
    CameraTags tags;

    // Both head pointers start at the same list; a test rewinds the one whose output it reads.
    void SetUp() override {
        ram.write_word(head_word, list);
        ram.write_word(scene_list_head, list);
        ram.write_word(camera_function, match_clip);
    }

    // The eye is three floats at the start of the camera, the point looked at three more from byte
    // 12.
    void place_camera(std::array<float, 3> eye, std::array<float, 3> look_at) {
        for (int i = 0; i < 3; ++i) {
            dideve::memory::single(ram.rdram(), camera + 4 * static_cast<uint32_t>(i)) = eye[static_cast<size_t>(i)];
            dideve::memory::single(ram.rdram(), camera + 12 + 4 * static_cast<uint32_t>(i)) =
                look_at[static_cast<size_t>(i)];
        }
    }

    // A new frame whose one camera load looks from the eye along a
    // 100-unit view vector turned by the angle.
    std::vector<uint32_t> frame_with_camera(std::array<float, 3> eye, double degrees,
                                            const TagSwitches& switches = {}) {
        const double radians = degrees * std::acos(-1.0) / 180;
        place_camera(eye, {eye[0] + static_cast<float>(100 * std::cos(radians)), eye[1],
                           eye[2] + static_cast<float>(100 * std::sin(radians))});
        // A load count of 0 marks the start of a frame; only the first load of a frame is tested
        // for a cut.
        tags.camera_calls = 0;
        return load_camera(switches);
    }

    // Rewinds the head, so the result holds this call's words alone. The load count is kept, which
    // makes a repeated call a later load of the same frame.
    std::vector<uint32_t> load_camera(const TagSwitches& switches = {}) {
        ram.write_word(head_word, list);
        quarn::gfx_ext::camera_tag(ram.rdram(), head_word, camera, tags, switches);
        return written(head_word);
    }

    std::vector<uint32_t> written(uint32_t head) const {
        return ram.read_words(list, (ram.read_word(head) - list) / 4);
    }
};

TEST_F(Tags, CameraCutsGiveNewGroupIds) {
    struct Step {
        const char* name;
        std::array<float, 3> eye;
        double degrees;
        uint32_t routine;
        int32_t epoch;
    };
    // Each step is measured against the one before it. Going from x = 40 to x = 100 is 60 units
    // and a cut, while the 40 units before were not; going from 10 to 35 degrees is a turn of 25
    // and a cut. In the last step the camera stands still and the changed routine alone makes the
    // cut.
    const Step steps[] = {
        {"first camera of the run", {0, 50, 0}, 0, match_clip, 1},
        {"still", {0, 50, 0}, 0, match_clip, 1},
        {"moved 40 units", {40, 50, 0}, 0, match_clip, 1},
        {"moved 60 units", {100, 50, 0}, 0, match_clip, 2},
        {"turned by 10 degrees", {100, 50, 0}, 10, match_clip, 2},
        {"turned by 25 more degrees", {100, 50, 0}, 35, match_clip, 3},
        {"another camera routine", {100, 50, 0}, 35, match_clip + 0x50, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ram.write_word(camera_function, step.routine);
        EXPECT_EQ(frame_with_camera(step.eye, step.degrees), camera_and_world(step.epoch, 1));
    }
}

TEST_F(Tags, LaterCameraLoadsOfAFrameCountOnWithoutACutTest) {
    frame_with_camera({0, 0, 0}, 0);
    // This jump of 500 units would be a cut in a frame's first load; as the second load it leaves
    // the epoch at 1.
    place_camera({500, 0, 0}, {0, 0, 0});
    EXPECT_EQ(load_camera(), camera_and_world(1, 2));
    for (int load = 3; load <= 17; ++load)
        load_camera();
    EXPECT_EQ(load_camera(), camera_and_world(1, 18)) << "the load number stops at 16";
    // Only the number inside the id is capped; the count itself goes on.
    EXPECT_EQ(tags.camera_calls, 18);
}

TEST_F(Tags, WithTagsOffNothingIsWrittenNorCutButTheRoutesHearTheLoadCount) {
    const TagSwitches off{.tags_on = false};
    EXPECT_TRUE(frame_with_camera({0, 0, 0}, 0, off).empty());
    EXPECT_EQ(tags.epoch, 0);

    // The program's own hook passes the loads earlier in its frame on.
    routes_camera_calls.clear();
    // Sets the program's own load count back, so the first call below reports 0 earlier loads.
    quarn_gfx_frame_begin();
    quarn_camera_tag(ram.rdram(), head_word, camera);
    quarn_camera_tag(ram.rdram(), head_word, camera);
    ASSERT_EQ(routes_camera_calls.size(), 2U);
    EXPECT_EQ(routes_camera_calls[0].earlier_loads, 0);
    EXPECT_EQ(routes_camera_calls[1].earlier_loads, 1);
    EXPECT_EQ(routes_camera_calls[1].head_word, head_word);
    EXPECT_EQ(routes_camera_calls[1].camera, camera);
}

TEST_F(Tags, PlayersOnTheirSlotStartsBelowTheCountAreTagged) {
    frame_with_camera({0, 0, 0}, 0);
    // Moving 900 units forces a second cut, so the player ids below must carry epoch 2.
    frame_with_camera({0, 0, 900}, 0);
    ASSERT_EQ(tags.epoch, 2);
    ram.write_word(player_count, 3);
    struct Case {
        const char* name;
        uint32_t address;
        std::vector<uint32_t> expected;
    };
    // Slots are 68 bytes apart, and a count of 3 allows slots 0 to 2. An address that is not
    // exactly on a slot start writes nothing.
    const Case cases[] = {
        {"first slot", draw_records, group(player_id(2, 0), body_flags)},
        {"third slot", draw_records + 2 * 68, group(player_id(2, 2), body_flags)},
        {"between two slot starts", draw_records + 68 + 4, {}},
        {"slot at the player count", draw_records + 3 * 68, {}},
        {"before the table", draw_records - 68, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ram.write_word(scene_list_head, list);
        quarn::gfx_ext::player_tag(ram.rdram(), c.address, tags, TagSwitches{});
        EXPECT_EQ(written(scene_list_head), c.expected);
    }

    // Slot 16 is below this count, but its number would not fit into the id's 4 bits.
    ram.write_word(player_count, 20);
    ram.write_word(scene_list_head, list);
    quarn::gfx_ext::player_tag(ram.rdram(), draw_records + 16 * 68, tags, TagSwitches{});
    EXPECT_TRUE(written(scene_list_head).empty()) << "past the sixteen slots";

    // After the players the world's group is set again, so that what is drawn next does not stay
    // under the last player's id.
    quarn::gfx_ext::player_tags_end(ram.rdram(), tags, TagSwitches{});
    EXPECT_EQ(written(scene_list_head), group(world_id(2), body_flags));
    ram.write_word(scene_list_head, list);
    quarn::gfx_ext::player_tags_end(ram.rdram(), tags, TagSwitches{.tags_on = false});
    EXPECT_TRUE(written(scene_list_head).empty());
}

} // namespace
