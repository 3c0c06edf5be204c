// The match view handed to the frame builder: the fixed view behind the end
// zone before the match camera runs, the match camera's own view after, and
// every word of the request written either way.
#include "main_console.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

namespace {

using namespace ovl_a;
using dideve::memory::word;

// Hands ovl_a_func_80318CB0 the address of a 12-word request and reads the words back as a View.
// The camera_ready word picks the source: at 0 a fixed view that depends on the side with the
// ball, at 1 the nine floats of the match camera's record. The clip distances and the scale come
// out the same either way.
constexpr uint32_t request = 0x806E0000;
constexpr uint32_t camera_record = 0x803668B0;
constexpr uint32_t garbage = 0xDEADBEEF;

struct View {
    std::array<float, 9> vectors;
    int32_t near_clip;
    int32_t far_clip;
    float scale;
};

class CameraCallback : public testing::Test {
protected:
    // Fills the request with garbage first, so a word the callback leaves unwritten shows up as a
    // wrong value instead of passing on the answer of an earlier call.
    View ask() {
        for (uint32_t k = 0; k < 12; ++k)
            word(rdram, request + 4 * k) = garbage;
        m.call_on_console_thread(ovl_a_func_80318CB0, {request});
        View view{};
        for (uint32_t k = 0; k < 9; ++k)
            view.vectors[k] = std::bit_cast<float>(word(rdram, request + 4 * k));
        view.near_clip = static_cast<int32_t>(word(rdram, request + 36));
        view.far_clip = static_cast<int32_t>(word(rdram, request + 40));
        view.scale = std::bit_cast<float>(word(rdram, request + 44));
        return view;
    }

    main_test::MainConsole m;
    uint8_t* rdram = m.rdram();
};

TEST_F(CameraCallback, BeforeTheMatchCameraRunsTheViewLooksFromTheGoalLineTowardTheOffencesHalf) {
    struct Case {
        uint32_t offence;
        float target_x;
    };
    // The eye stays at x = 390 for both sides; the target's x changes sign.
    for (const Case& test : {Case{0, -156.0f}, Case{1, 156.0f}}) {
        SCOPED_TRACE(test.offence);
        word(rdram, camera_ready) = 0;
        word(rdram, offense_team) = test.offence;
        const View view = ask();
        const std::array<float, 9> expected{390.0f, 25.0f, -35.0f, test.target_x, 10.0f, 0.0f, 0.0f, 1.0f, 0.0f};
        EXPECT_EQ(view.vectors, expected);
        EXPECT_EQ(view.near_clip, 10);
        EXPECT_EQ(view.far_clip, 3000);
        EXPECT_EQ(view.scale, 1.0f);
    }
}

TEST_F(CameraCallback, TheMatchCameraGivesItsEyeTargetAndAnUpDirectionThatIsNotNormalised) {
    const std::array<float, 9> record{-12.5f, 40.0f, 7.25f, 100.0f, 3.0f, -20.0f, 100.0f, 13.0f, -20.0f};
    for (uint32_t k = 0; k < 9; ++k)
        word(rdram, camera_record + 4 * k) = std::bit_cast<uint32_t>(record[k]);
    word(rdram, camera_ready) = 1;
    // With side 1 the fixed view would look at x = 156, so a target of 100 shows that the record
    // was used.
    word(rdram, offense_team) = 1;
    const View view = ask();
    // The record holds an up point, the request a direction: (100, 13, -20) - (100, 3, -20) = (0,
    // 10, 0), kept at length 10.
    const std::array<float, 9> expected{-12.5f, 40.0f, 7.25f, 100.0f, 3.0f, -20.0f, 0.0f, 10.0f, 0.0f};
    EXPECT_EQ(view.vectors, expected);
    EXPECT_EQ(view.near_clip, 10);
    EXPECT_EQ(view.far_clip, 3000);
    EXPECT_EQ(view.scale, 1.0f);
}

} // namespace
