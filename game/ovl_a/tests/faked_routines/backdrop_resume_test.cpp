// Save states inside the backdrop's loads: the match's set-up, each stadium
// overlay's loader, the sky set's and the field team's images, frozen in
// one of their file reads and resumed, end as the run never interrupted.
#include "backdrop_console.hpp"
#include "load_resumes.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace backdrop_test;
using resume_test::FreezePoint;

constexpr uint32_t caller_sp = boot_test::test_stack_top - 0x40;

// Every image file from 0x0A000001 to 0x0A000800 says which it is.
Loads every_image() {
    Loads loads;
    for (uint32_t id = 0x0A000001; id <= 0x0A000800; ++id)
        loads.push_back({id, 0});
    return loads;
}

class BackdropResume : public BackdropTest {
protected:
    void SetUp() override {
        image_files({every_image()});
        resume_test::frozen() = {};
        resume_test::wait_in_file_reads();
        word(ovl_a::game_phase) = 0;
        word(ovl_a::fog_option) = 0;
        word(ovl_a::weather_kind) = 0;
        word(0x80338A28) = 2; // scale matrices
    }

    void expect_resumes(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<FreezePoint> points) {
        resume_test::expect_resumes(console.console(), caller_sp, function, arguments, points);
    }
};

// The set-up draws for fog, copies the overlay in and waits in the
// stadium's fifty loads and then in the sky's sixteen.
TEST_F(BackdropResume, TheSetUpResumesInTheStadiumsAndTheSkysLoads) {
    word(ovl_a::stadium_id) = 7;
    word(ovl_a::sky_set) = 4;
    expect_resumes(ovl_a_func_8032395C, {}, {{1}, {26}, {50}, {51}, {66}});
}

TEST_F(BackdropResume, EachStadiumLoaderResumesInItsLoads) {
    struct Case {
        dideve_func_t* loader;
        int32_t stadium;
        int32_t weather;
        std::vector<FreezePoint> points;
    };
    const Case cases[] = {
        {ovl_stadium1_func_80377D20, 5, 0, {{1}, {20}, {27}}}, {ovl_stadium2_func_80377D20, 1, 0, {{7}, {9}, {16}}},
        {ovl_stadium2_func_80377D20, 0, 2, {{1}, {11}}},       {ovl_stadium3_func_80377D20, 7, 0, {{18}, {50}}},
        {ovl_stadium4_func_80377D20, 8, 0, {{1}, {2}, {34}}},  {ovl_stadium5_func_80377D20, 9, 0, {{8}, {32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stadium);
        word(ovl_a::stadium_id) = static_cast<uint32_t>(c.stadium);
        word(ovl_a::weather_kind) = static_cast<uint32_t>(c.weather);
        expect_resumes(c.loader, {}, c.points);
    }
}

TEST_F(BackdropResume, SkyAndTeamImagesResumeInTheirLoads) {
    for (int32_t sky : {3, 5}) {
        SCOPED_TRACE(sky);
        word(ovl_a::sky_set) = static_cast<uint32_t>(sky);
        expect_resumes(ovl_a_func_8032357C, {}, {{1}, {9}, {16}});
    }
    for (uint32_t table : {0x80721A80u, 0x80721B00u, 0x80721B80u})
        word(table + 4 * 6) = 0x0A000100 + table % 0x100;
    expect_resumes(ovl_a_func_803234E0, {6}, {{1}, {3}, {4}});
}

} // namespace
