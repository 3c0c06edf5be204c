// Save states inside the player figures' waits: each blocking function is
// frozen in one of its loads (console RAM, the register file and the
// call-site stack kept, the host stack abandoned), RAM goes back, and the
// outermost function is entered again with the stack replaying. It must end
// as a run that was never interrupted: the same console RAM, the same loads
// and pastes, the stack pointer back where it was.
#include "engine_fakes.hpp"
#include "figure_console.hpp"

#include <main_segment/functions.hpp>

#include <saves/site_stack.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace figure_test;

// Thrown where a save state leaves the thread.
struct Abandoned {};

struct Frozen {
    size_t freeze_at = 0; // wait number to freeze in, 0 for none
    size_t waits = 0;
    std::vector<uint8_t> ram;
    dideve_context ctx{};
    SiteStack stack{};
};

Frozen& frozen() {
    static Frozen state;
    return state;
}

// The wait of a load: a resumed thread carries on here; the chosen wait of
// a first run is frozen.
void wait(uint8_t* rdram, dideve_context* ctx) {
    SiteStack* stack = ss_current_stack();
    if (stack->resuming != 0) {
        stack->resuming = 0;
        return;
    }
    Frozen& state = frozen();
    if (++state.waits != state.freeze_at)
        return;
    state.ram.assign(rdram, rdram + velmor_test::ConsoleRam::default_size);
    state.ctx = *ctx;
    state.stack = *stack;
    throw Abandoned{};
}

// A model's extra routine that waits.
void waiting_extra_routine(uint8_t* rdram, dideve_context* ctx) {
    wait(rdram, ctx);
    model_extra_routine(rdram, ctx);
}

struct Outcome {
    std::vector<uint8_t> ram;
    std::vector<Load> loads;
    std::vector<Paste> pastes;
    std::vector<uint32_t> image_loads;
    uint32_t sp = 0;
    uint32_t v0 = 0;
};

class FigureResume : public testing::Test {
protected:
    void SetUp() override {
        frozen() = {};
        *ss_current_stack() = {};
        figures().on_load = wait;
        engine_test::engine().on_image_load = wait;
    }
    void TearDown() override { *ss_current_stack() = {}; }

    // Runs `function` from the same start once uninterrupted and once frozen
    // in each of `freeze_points` and resumed; every resumed run must end as
    // the uninterrupted one.
    void expect_resumes(dideve_func_t* function, std::vector<uint32_t> arguments,
                        std::vector<size_t> freeze_points, size_t expected_depth = 0) {
        const std::vector<uint8_t> start(f.rdram(), f.rdram() + velmor_test::ConsoleRam::default_size);
        const FigureFakes figures_start = figures();
        const engine_test::EngineFakes engine_start = engine_test::engine();
        const auto restart = [&] {
            std::memcpy(f.rdram(), start.data(), start.size());
            figures() = figures_start;
            engine_test::engine() = engine_start;
            frozen() = {};
        };
        const auto outcome = [&](const dideve_context& ctx) {
            return Outcome{{f.rdram(), f.rdram() + start.size()}, figures().loads, figures().pastes,
                           engine_test::engine().loads, static_cast<uint32_t>(ctx.r29),
                           static_cast<uint32_t>(ctx.r2)};
        };

        restart();
        dideve_context ctx = call_context(arguments);
        function(f.rdram(), &ctx);
        const Outcome reference = outcome(ctx);
        ASSERT_GE(frozen().waits, freeze_points.back()) << "the run waits that often";

        for (size_t point : freeze_points) {
            SCOPED_TRACE(point);
            restart();
            frozen().freeze_at = point;
            dideve_context first = call_context(arguments);
            EXPECT_THROW(function(f.rdram(), &first), Abandoned);
            *ss_current_stack() = {};
            if (expected_depth != 0) {
                EXPECT_EQ(frozen().stack.depth, expected_depth);
            }

            std::memcpy(f.rdram(), frozen().ram.data(), frozen().ram.size());
            dideve_context resumed = frozen().ctx;
            dideve::set_fr_clear_position(resumed);
            SiteStack& stack = *ss_current_stack();
            stack = frozen().stack;
            stack.cursor = 0;
            stack.resuming = 1;
            function(f.rdram(), &resumed);
            EXPECT_EQ(stack.depth, 0u);
            EXPECT_EQ(stack.resuming, 0u);
            const Outcome after = outcome(resumed);
            EXPECT_EQ(after.sp, FigureConsole::caller_sp);
            EXPECT_EQ(after.v0, reference.v0);
            EXPECT_EQ(after.loads, reference.loads);
            EXPECT_EQ(after.pastes, reference.pastes);
            EXPECT_EQ(after.image_loads, reference.image_loads);
            EXPECT_TRUE(after.ram == reference.ram) << "console RAM as after the uninterrupted run";
        }
    }

    dideve_context call_context(const std::vector<uint32_t>& arguments) {
        dideve_context ctx = velmor_test::make_call_context({}, FigureConsole::caller_sp);
        uint64_t* registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
        for (size_t i = 0; i < arguments.size(); ++i)
            *registers[i] = dideve::sign_extend(arguments[i]);
        ctx.r16 = 0x1111;
        ctx.r17 = 0x2222;
        ctx.r18 = 0x3333;
        ctx.r19 = 0x4444;
        return ctx;
    }

    void plant_teams() {
        for (uint32_t table : {0x80720E80u, 0x80721380u})
            for (uint32_t w = 0; w < 10 * 10; ++w)
                f.word(table + 4 * w) = 0x0A000100 + w;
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

TEST_F(FigureResume, FaceLoaderResumesInItsLoads) {
    for (uint32_t face = 0; face < 8; ++face)
        f.word(0x8029DFCC + 4 * face) = 0x0A000500 + face;
    expect_resumes(func_802710F8, {1, 0xFFFFFFFF, 5, 6}, {1, 2, 3}, 1);
}

TEST_F(FigureResume, TeamLoadResumesInItsUniformAndBodyLoadsAndPaintsEveryNumber) {
    plant_teams();
    expect_resumes(func_80256580, {1, 4, 1}, {1, 5, 10, 17, 24}, 1);
}

TEST_F(FigureResume, MatchLoadResumesInsideBothSidesTheBanksAndTheFaces) {
    plant_teams();
    expect_resumes(func_80256850, {2, 0, 5, 1}, {3, 30, 50, 56, 58});
}

TEST_F(FigureResume, FixedLoadsAndShadowFilesResume) {
    for (uint32_t i = 0; i < 4; ++i)
        f.word(0x8028AA70 + 4 * i) = 0x60 + i;
    for (uint32_t i = 0; i < 4; ++i)
        f.word(0x8028AA60 + 4 * i) = 0x802B7780 + 0x400 * i;
    expect_resumes(func_802558F8, {}, {1, 4}, 1);
    expect_resumes(func_80273530, {}, {2, 4}, 1);
    expect_resumes(func_80273730, {}, {1}, 1);
}

TEST_F(FigureResume, ImageSetAndGlyphSpritesResumeInsideTheImageCache) {
    for (uint32_t i = 0; i < 9; ++i) {
        f.word(0x802A3F70 + 4 * i) = 0x0A000001 + i;
        engine_test::engine().image_files[i] = {24, 8, 8, 0, 0};
    }
    expect_resumes(func_802737B0, {}, {1, 5, 9}, 2);

    for (uint32_t r = 0; r < 2; ++r) {
        f.word(0x8028B8F0 + 20 * r) = 0x0A000003 + r;
        f.word(0x8028B8F0 + 20 * r + 0x10) = 0x55;
    }
    expect_resumes(func_80256A00, {}, {1, 2});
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
    expect_resumes(func_80255180, {0x802D1590 + 0xB98 * 2}, {1, 2, 3}, 2);
    expect_resumes(func_80255718, {0x802D1590 + 0xB98 * 1}, {1});
}

} // namespace
