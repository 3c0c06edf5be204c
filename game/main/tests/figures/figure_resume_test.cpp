// Save states inside the player figures' waits: each blocking function is
// frozen in one of its waits (a file read of one of its loads, or a model's
// extra routine) with console RAM, the register file and the call-site
// stack kept and the host stack abandoned; RAM goes back, and the outermost
// function is entered again on a new console thread with the stack
// replaying. It must end as a run that was never interrupted: the same
// console RAM, the stack pointer back where it was.
#include "figure_console.hpp"
#include "frozen_wait.hpp"
#include "load_resumes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace figure_test;
using namespace resume_test;

// A model's extra routine that waits.
void waiting_extra_routine(uint8_t* rdram, dideve_context* ctx) {
    frozen_wait(rdram, ctx);
    model_extra_routine(rdram, ctx);
}

// Image ids the match's textures load besides the teams' uniforms.
constexpr uint32_t match_texture_ids[] = {0x0A0001A5, 0x0A00005C, 0x0A000257, 0x0A0001A6,
                                          0x0A00005D, 0x0A000253, 0x0A000230, 0x0A00007F};

class FigureResume : public testing::Test {
protected:
    void SetUp() override {
        frozen() = {};
        wait_in_file_reads();
    }

    // Runs `function` from the same start once uninterrupted and once frozen
    // in each of `freeze_points` and resumed; every resumed run must end as
    // the uninterrupted one.
    void expect_resumes(dideve_func_t* function, std::vector<uint32_t> arguments,
                        std::vector<FreezePoint> freeze_points) {
        resume_test::expect_resumes(f.console().console(), FigureConsole::caller_sp, function, arguments, freeze_points,
                                    [start = figures()] { figures() = start; });
    }

    // Both uniform tables name the images 0x0A000100 on; the faces
    // 0x0A000500 on; every one of them, and the match's own, is a file.
    void plant_teams() {
        std::vector<uint32_t> ids(std::begin(match_texture_ids), std::end(match_texture_ids));
        for (uint32_t table : {0x80720E80u, 0x80721380u})
            for (uint32_t w = 0; w < 10 * 10; ++w)
                f.word(table + 4 * w) = 0x0A000100 + w;
        for (uint32_t w = 0; w < 10 * 10; ++w)
            ids.push_back(0x0A000100 + w);
        for (uint32_t face = 0; face < 8; ++face)
            ids.push_back(0x0A000500 + face);
        f.coded_images(ids);
        for (uint32_t side = 0; side < 2; ++side) {
            f.word(0x802E9460 + 100 * side) = 0x80562000 + 0x400 * side;
            for (uint32_t slot = 0; slot < 15; ++slot)
                f.word(0x80562000 + 0x400 * side + 60 * slot + 0x0C) = slot * 7 + side;
        }
        for (uint32_t i = 0; i < 4; ++i)
            f.word(0x802EA568 + 4 * i) = i == 1 ? 0xFFFFFFFF : i + 2;
        for (uint32_t face = 0; face < 8; ++face)
            f.word(0x8029DFCC + 4 * face) = 0x0A000500 + face;
    }

    FigureConsole f{{waiting_extra_routine}};
};

// A raw load waits four calls deep (the load, its read, the polling read,
// the priority raise), a pixel load five (the whole-file load between).
TEST_F(FigureResume, FaceLoaderResumesInItsLoads) {
    std::vector<uint32_t> faces;
    for (uint32_t face = 0; face < 8; ++face) {
        f.word(0x8029DFCC + 4 * face) = 0x0A000500 + face;
        faces.push_back(0x0A000500 + face);
    }
    f.coded_images(faces);
    expect_resumes(func_802710F8, {1, 0xFFFFFFFF, 5, 6}, {{1, 4}, {2, 4}, {3, 4}});
}

TEST_F(FigureResume, TeamLoadResumesInItsUniformAndBodyLoadsAndPaintsEveryNumber) {
    plant_teams();
    expect_resumes(func_80256580, {1, 4, 1}, {{1, 4}, {5, 5}, {10, 5}, {17, 5}, {24, 5}});
}

TEST_F(FigureResume, MatchLoadResumesInsideBothSidesTheBanksAndTheFaces) {
    plant_teams();
    expect_resumes(func_80256850, {2, 0, 5, 1}, {{3, 5}, {30, 6}, {50, 5}, {56, 5}, {58, 5}});
}

TEST_F(FigureResume, FixedLoadsAndShadowFilesResume) {
    for (uint32_t i = 0; i < 4; ++i)
        f.word(0x8028AA70 + 4 * i) = 0x60 + i;
    for (uint32_t i = 0; i < 4; ++i)
        f.word(0x8028AA60 + 4 * i) = 0x802B7780 + 0x400 * i;
    // Shadow files 0x60-0x63 and file 0x15F by number; the fixed images by id.
    std::map<uint32_t, boot_test::ImageFile> files;
    for (uint32_t number : {0x60u, 0x61u, 0x62u, 0x63u, 0x15Fu})
        files[number] = coded_image(number);
    for (uint32_t id : {0x0A0000D2u, 0x0A0000D4u, 0x0A0000D3u, 0x0A0000ADu})
        files[file_of(id)] = coded_image(id);
    f.image_files(files);
    expect_resumes(func_802558F8, {}, {{1, 4}, {4, 4}});
    expect_resumes(func_80273530, {}, {{2, 4}, {4, 4}});
    expect_resumes(func_80273730, {}, {{1, 4}});
}

TEST_F(FigureResume, ImageSetAndGlyphSpritesResumeInsideTheImageCache) {
    std::map<uint32_t, boot_test::ImageFile> files;
    for (uint32_t i = 0; i < 9; ++i) {
        f.word(0x802A3F70 + 4 * i) = 0x0A000001 + i;
        files[i] = {.format = 24, .width = 8, .height = 8};
    }
    f.image_files(files);
    // The set, the acquire, its load and the whole-file load, the read, the
    // polling read, the raise.
    expect_resumes(func_802737B0, {}, {{1, 6}, {5, 6}, {9, 6}});

    for (uint32_t r = 0; r < 2; ++r) {
        f.word(0x8028B8F0 + 20 * r) = 0x0A000003 + r;
        f.word(0x8028B8F0 + 20 * r + 0x10) = 0x55;
    }
    expect_resumes(func_80256A00, {}, {{1}, {2}});
}

// The draw callbacks reach game code through the render-state callbacks and
// the models' extra routines; a wait there resumes through the callback and
// the passes.
TEST_F(FigureResume, DrawCallbacksResumeThroughThePassesIntoTheExtraRoutine) {
    const uint32_t routine = f.console().address_of(waiting_extra_routine);
    for (uint32_t variant = 0; variant < 3; ++variant)
        for (uint32_t table : {0x8029E130u, 0x8029E13Cu})
            f.word(f.word(table + 4 * variant) + 0x18) = routine;
    f.word(0x80283BE4) = 3;
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t player = 0x802D1590 + 0xB98 * i;
        f.word(player + 0xB14) = i;
        f.word(player + 0x1A4) = 0x2 | (i == 1 ? 0x400 : 0);
        f.word(player + 0xB20) = 0xFFFFFFFF;
        f.word(player + 0xB78) = 0x80562000 + 60 * i;
        f.word(0x80562000 + 60 * i + 0x0C) = 0x10 + i;
        f.word(0x802EB2E0 + 0x44 * i + 0x28) = 1;
        f.word(0x802EB2E0 + 0x44 * i + 0x10) = model_record(false, 0);
    }
    expect_resumes(func_80255180, {0x802D1590 + 0xB98 * 2}, {{1, 2}, {2, 2}, {3, 2}});
    expect_resumes(func_80255718, {0x802D1590 + 0xB98 * 1}, {{1}});
}

} // namespace
