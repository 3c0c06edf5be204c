// The widescreen factor from the window and the aspect choice, and the
// game's culling and player drawing widened by it.
#include <presentation/widescreen.hpp>

#include <lantern/frames/lantern_second_screen.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>
#include <presentation/ds_mode.hpp>
#include <quarn/content_services.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

using divederirid::renderer::AspectRatio;

using main_segment::player_record_size;
using main_segment::player_records;

// Reads the whole configuration back first and changes one member, so that the other graphics
// settings keep their values when it is stored again.
void set_aspect(AspectRatio aspect) {
    divederirid::renderer::GraphicsConfig config = divederirid::renderer::get_graphics_config();
    config.ar_option = aspect;
    divederirid::renderer::set_graphics_config(config);
}

// A window of the size, and the UI tick's widescreen step over it.
float factor_for_window(int width, int height) {
    // The window is hidden and lives only for this one update. It is destroyed before wide_now is
    // read, so the factor returned is the one the update stored, not one worked out from a live
    // window.
    SDL_Window* window = SDL_CreateWindow("widescreen", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    quarn::widescreen_update(window);
    SDL_DestroyWindow(window);
    return quarn::widescreen::wide_now();
}

// The aspect choice, the tall view and the stored factor are global and outlive a test, so the
// fixture checks them before each test and puts them back after it.
class Widescreen : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    void SetUp() override { ASSERT_EQ(quarn_tall_aspect_on.load(), 0.0f) << "a test left the tall view on"; }
    void TearDown() override {
        // The choice goes back before the updates below, because they work from it. With the
        // game's own aspect the last window, 640 by 480, leaves a factor of 1.
        set_aspect(AspectRatio::Original);
        quarn_tall_aspect_on = 0.0f;
        quarn::widescreen_update(nullptr);
        factor_for_window(640, 480);
    }
};

// Each case is checked twice: through the plain calculation with the numbers passed in, then
// through the configuration and a real window, which must agree.
TEST_F(Widescreen, TheFactorFollowsTheWindowAndTheAspectChoice) {
    struct Case {
        const char* name;
        AspectRatio aspect;
        int width;
        int height;
        float factor;
    };
    // The factor is the picture's shape over 4:3, that is 0.75 * width / height, held between 1
    // and 4. 1800 by 300 would give 4.5 and is cut to 4; 600 by 900 would give 0.5 and is raised
    // to 1. The fixed picture ignores its window: 700 by 700 still gives 1.333.
    const Case cases[] = {
        {"the game's own 4:3 in a wide window", AspectRatio::Original, 1280, 720, 1.0f},
        {"expanded to 16:9", AspectRatio::Expand, 1280, 720, 0.75f * 16 / 9},
        {"expanded to 32:9", AspectRatio::Expand, 3200, 900, 0.75f * 32 / 9},
        {"expanded to 6:1, capped", AspectRatio::Expand, 1800, 300, 4.0f},
        {"expanded to 4:3", AspectRatio::Expand, 800, 600, 1.0f},
        {"expanded to a tall window", AspectRatio::Expand, 600, 900, 1.0f},
        {"a fixed 16:9 picture in a square window", AspectRatio::Manual, 700, 700, 0.75f * 16 / 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(quarn::widescreen::factor(c.aspect, c.width, c.height), c.factor);
        set_aspect(c.aspect);
        EXPECT_FLOAT_EQ(factor_for_window(c.width, c.height), c.factor);
        // The forced clear goes with the choice, not with the factor: it is on for the expanded
        // 800 by 600 window too, where the factor is 1.
        EXPECT_EQ(quarn_force_color_clear(), c.aspect == AspectRatio::Expand ? 1 : 0);
    }
    set_aspect(AspectRatio::Expand);
    quarn_tall_aspect_on = 1.0f;
    EXPECT_EQ(factor_for_window(1280, 720), 1.0f) << "the tall view shows the game's own picture";
    quarn_tall_aspect_on = 0.0f;
    // Alone on a 16:9 second window, the picture takes that window's shape.
    quarn_ds_second_ratio = 16.0f / 9.0f;
    // The 800 by 600 window alone gives 1, so the 1.333 in mode 3 can only come from the second
    // window's ratio. Mode 2 ignores that ratio.
    const struct {
        int32_t mode;
        float factor;
    } screens[] = {{3, 0.75f * 16 / 9}, {2, 1.0f}};
    for (const auto& screen : screens) {
        quarn_ds_mode = screen.mode;
        EXPECT_FLOAT_EQ(factor_for_window(800, 600), screen.factor) << "mode " << screen.mode;
    }
    // TearDown does not touch these two, so they are put back here.
    quarn_ds_mode = 0;
    quarn_ds_second_ratio = 0;
}

// The horizontal distance is signed, negative to the left. game_shows is the verdict of the game's
// 4:3 test, while hidden makes the frame run the hook for a player the game rejects on other
// grounds.
struct CullCase {
    const char* name;
    float depth;
    float horizontal;
    bool hidden;
    bool game_shows;
    uint32_t flags_drawn; // what the player drawing tests
};

// One frame of the game's culling process for record k: the hooks around
// the game's own test, which sets or clears the on-screen bit by the 4:3
// limit.
uint32_t cull_and_draw(velmor_test::ConsoleRam& ram, int k, const CullCase& c) {
    const uint32_t record = player_records + player_record_size * static_cast<uint32_t>(k);
    dideve_context ctx{};
    // The hooks take their input from the registers, and a 32-bit console address sits
    // sign-extended in a 64-bit one.
    ctx.r19 = dideve::sign_extend(record);
    ctx.r16 = dideve::sign_extend(record + 0x758);
    ctx.f2.fl = 50;   // the 4:3 limit at this depth
    ctx.f6.fl = 0.5f; // the vertical slope
    ctx.f8.fl = c.depth;
    ctx.f10.fl = 0;
    ctx.f18.fl = c.horizontal;
    quarn_ws_cull_test(ram.rdram(), &ctx);
    // Bit 2 is the on-screen bit. 0x10 is there to show that other bits pass through unchanged.
    const uint32_t flags = c.game_shows ? 0x10 | 2 : 0x10;
    ram.write_word(record + 0x1A4, flags);
    if (c.hidden)
        quarn_ws_cull_hidden(&ctx);
    quarn_ws_cull_done(ram.rdram(), &ctx);
    return quarn_ws_draw_flags(ram.rdram(), record, ram.read_word(record + 0x1A4));
}

TEST_F(Widescreen, PlayersInsideTheWidenedViewAreDrawnWhileTheGamesFlagsStay) {
    velmor_test::ConsoleRam ram;
    set_aspect(AspectRatio::Expand);
    ASSERT_FLOAT_EQ(factor_for_window(1280, 720), 4.0f / 3);
    // Starts with no player marked; the marks made from here on last until the next call.
    quarn_ws_cull_begin();
    // A 16:9 window widens the limit of 50 to 66.7.
    const CullCase cases[] = {
        {"just inside the widened edge", 100, 60, false, false, 0x12},
        {"on the left edge", 100, -66, false, false, 0x12},
        {"beyond the widened edge", 100, 67, false, false, 0x10},
        {"hidden by the game for another reason", 100, 60, true, false, 0x10},
        {"nearer than depth 28", 27.9f, 10, false, false, 0x10},
        {"on the game's own screen", 100, 10, false, true, 0x12},
    };
    int k = 0;
    // Each case takes the next record, so a mark left by one cannot decide another.
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cull_and_draw(ram, k, c), c.flags_drawn);
        EXPECT_EQ(ram.read_word(player_records + player_record_size * static_cast<uint32_t>(k) + 0x1A4),
                  c.game_shows ? 0x12u : 0x10u)
            << "the game's own flags";
        ++k;
    }
    // Record 0 was marked by the first case, so an address rounded down to its record would
    // wrongly return 0x12.
    EXPECT_EQ(quarn_ws_draw_flags(ram.rdram(), player_records + 4, 0x10), 0x10u) << "not a player record";
    EXPECT_EQ(quarn_ws_draw_flags(ram.rdram(), player_records + player_record_size * 20, 0x10), 0x10u)
        << "not yet seen";
    quarn_ws_cull_begin();
    EXPECT_EQ(quarn_ws_draw_flags(ram.rdram(), player_records, 0x10), 0x10u) << "a new culling process";

    // The new choice takes effect only with the window update after it. The limit is then 50
    // again, and a distance of 60 lies outside.
    set_aspect(AspectRatio::Original);
    factor_for_window(1280, 720);
    EXPECT_EQ(cull_and_draw(ram, 0, cases[0]), 0x10u) << "4:3 draws as the game does";
}

} // namespace
