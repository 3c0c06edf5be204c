// The tournament statistics between games: five pages, each ranking the
// entrants by one per-game value; confirm turns the page, back leaves.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

// Must match the entries of the page_builders table, since the page number indexes it and wraps by
// this count: after page 4, (4 + 1) % 5 is 0.
constexpr uint32_t pages = 5;
// These three arrays share an index: 0 is confirm, 1 is back. Reordering one means reordering the
// others and the test that chooses the image's side.
constexpr uint32_t legend_captions[2] = {0x802F4BB4, 0x802F4BC0};
constexpr uint32_t legend_images[2] = {0x0A000444, 0x0A000445};
constexpr int32_t legend_xs[2] = {158, 354};
constexpr float legend_z = 99.0f;
constexpr uint32_t backdrop_image = 0x0A0003B1;
constexpr uint32_t banner_image = 0x0A0003B5;

// Frame: the calls' argument slots, then the port, the page, the done
// flag, the held directions (read and kept), the legend and its caption's
// drawable, and whether the page turns.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_page = frame_port + 4;
constexpr uint32_t frame_done = frame_port + 8;
constexpr uint32_t frame_held = frame_port + 12;
constexpr uint32_t frame_legend = frame_port + 16;
constexpr uint32_t frame_caption = frame_port + 20;
constexpr uint32_t frame_turn = frame_port + 24;
constexpr uint32_t frame_size = frame_port + 32;

// Reads the console address of the current page's builder, 4 bytes an entry: page 3 is at
// page_builders + 12. It follows frame_page, so the page has to be advanced before the call.
uint32_t builder(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, page_builders + 4 * frame_word(rdram, ctx, frame_page));
}

} // namespace

// a0 = the controller port.
extern "C" void ovl_c_func_802F2FB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F2FB0, 0x802F2FB0) {
        {
            const uint32_t port = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_page) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
        }
        main_segment::set_sprite_arguments(rdram, ctx, backdrop_image, 0.0f, 384.0f, 100.0f, screen::screen_images);
        QUARN_CALL(backdrop, func_8027785C);
        main_segment::set_sprite_arguments(rdram, ctx, banner_image, 256.0f, 366.0f, 99.0f, screen::screen_images);
        QUARN_CALL(banner, func_8027785C);
        call_with(rdram, ctx, func_802796A4, screen::small_font);
        call_with(rdram, ctx, func_80279748, screen::titles);
        for (frame_word(rdram, ctx, frame_legend) = 0; frame_word(rdram, ctx, frame_legend) < 2;
             ++frame_word(rdram, ctx, frame_legend)) {
            main_segment::set_text_place(rdram, ctx, legend_xs[frame_word(rdram, ctx, frame_legend)], 30, legend_z);
            set_arguments(ctx, statistics_text_format, screen::centred, screen::white,
                          legend_captions[frame_word(rdram, ctx, frame_legend)]);
            QUARN_CALL(caption, func_8027A374);
            // Taken from r2 at once, since the sprite call below returns its own result there and
            // place_beside needs both.
            frame_word(rdram, ctx, frame_caption) = call_with(rdram, ctx, func_8027A960, low(ctx->r2));
            main_segment::set_sprite_arguments(rdram, ctx, legend_images[frame_word(rdram, ctx, frame_legend)], 0.0f,
                                               30.0f, legend_z, screen::screen_images);
            QUARN_CALL(legend_image, func_8027785C);
            // The confirm image goes right of its caption, the back image
            // left of its.
            place_beside(rdram, low(ctx->r2), frame_word(rdram, ctx, frame_caption),
                         frame_word(rdram, ctx, frame_legend) == 0);
        }
        main_segment::set_text_place(rdram, ctx, 256, 336, 98.0f);
        set_arguments(ctx, statistics_screen_subtitle_format, screen::centred, screen::white,
                      frame_word(rdram, ctx, frame_port) + 1);
        // The subtitle has to be made before the first page: the page body switches to its own
        // font and text group, and a subtitle made after it would be removed at the next page
        // turn.
        QUARN_CALL(subtitle, func_8027A374);
        QUARN_CALL_INDIRECT(first_page, builder(rdram, ctx));
        call_with(rdram, ctx, func_802741B0, 1);

        while (frame_word(rdram, ctx, frame_done) == 0) {
            frame_word(rdram, ctx, frame_held) = held_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));
            {
                // The new-press field itself, not its change: holding
                // confirm turns a page on every frame it reads 1.
                const uint32_t buttons = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
                // Compared for equality, not tested as a mask: confirm and back newly pressed
                // together match neither, so the page stays and the screen goes on.
                if (buttons == screen::back)
                    frame_word(rdram, ctx, frame_done) = 1;
                // Kept in the frame because buttons goes out of scope before the builder's call,
                // which has to come after the page number has moved.
                frame_word(rdram, ctx, frame_turn) = buttons == screen::confirm ? 1 : 0;
                if (buttons == screen::confirm)
                    frame_word(rdram, ctx, frame_page) = (frame_word(rdram, ctx, frame_page) + 1) % pages;
            }
            if (frame_word(rdram, ctx, frame_turn) != 0) {
                // The page shown before needs no clearing here; the page body removes it once its
                // own copy is sorted.
                QUARN_CALL_INDIRECT(next_page, builder(rdram, ctx));
            }
            // Sleeps one tick on each pass, including the one that set the done flag, so the loop
            // does not spin without giving up the processor.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        call_with(rdram, ctx, func_802741B0, 0);
        // A page is otherwise removed only when the next one is built, so the last page's images
        // and texts are removed here along with the screen's own.
        set_arguments(ctx, screen::statistics_page_images, screen::every);
        QUARN_CALL(page_images_gone, func_80278088);
        set_arguments(ctx, screen::screen_images, screen::every);
        QUARN_CALL(images_gone, func_80278088);
        set_arguments(ctx, screen::statistics_page_texts, screen::every);
        QUARN_CALL(page_texts_gone, func_8027A010);
        set_arguments(ctx, screen::titles, screen::every);
        QUARN_CALL(texts_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
