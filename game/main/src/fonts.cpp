// Fonts: registered from font descriptors of the game's data, looked up by a
// numeric id. A font holds its glyph sheet locked in the image cache.
#include "console_lists.hpp"
#include "text_fonts.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t register_frame_size = 0x30;
// Frame slots for the values that must outlast the calls to the heap and the image cache.
constexpr uint32_t register_descriptor = 0x20;
constexpr uint32_t register_id = 0x24;
constexpr uint32_t register_record = 0x28;

constexpr uint32_t walk_frame_size = 0x20;
constexpr uint32_t walk_s0 = 0x10;
constexpr uint32_t walk_s1 = 0x14;

// Both descriptor and id must match, so the same descriptor under another id gets a record of its
// own. Returns 0 at the end of the list.
uint32_t find_registered(uint8_t* rdram, uint32_t descriptor, uint32_t id) {
    for (uint32_t at = word(rdram, font_list); at != 0; at = word(rdram, at + font::next)) {
        if (word(rdram, at + font::descriptor) == descriptor && word(rdram, at + font::id) == id)
            return at;
    }
    return 0;
}

} // namespace

// a0 descriptor, a1 font id; v0 the record (the one already registered with
// both), 0 when the heap is exhausted. A descriptor without its magic word
// stops the game.
extern "C" void func_80279100(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80279100, 0x80279100) {
        {
            // This block runs before the frame is opened, so its early return has no frame to
            // close. A repeated registration returns the first record and allocates nothing.
            const uint32_t registered = find_registered(rdram, low(ctx->r4), low(ctx->r5));
            if (registered != 0) {
                set_result(ctx, registered);
                return;
            }
            if (word(rdram, low(ctx->r4) + font_descriptor::magic) != font_descriptor::magic_value)
                do_break(0x80279100);
        }
        open_frame(ctx, register_frame_size);
        // Saved now because the argument registers are loaded anew for malloc_dideve.
        frame_word(rdram, ctx, register_descriptor) = low(ctx->r4);
        frame_word(rdram, ctx, register_id) = low(ctx->r5);
        set_arguments(ctx, font::size);
        QUARN_CALL(record, malloc_dideve);
        // Nothing has been linked or loaded yet, so closing the frame is the only thing to undo.
        if (low(ctx->r2) == 0) {
            close_frame(ctx, register_frame_size);
            set_result(ctx, 0);
            return;
        }
        frame_word(rdram, ctx, register_record) = low(ctx->r2);
        // Image id, then key 0, flags 0 and a last 0 that lets func_80275BCC hand out a copy
        // already loaded. The four words on the stack are the loader's options.
        set_arguments(ctx, word(rdram, frame_word(rdram, ctx, register_descriptor) + font_descriptor::sheet_image), 0,
                      0, 0);
        outgoing_argument(rdram, ctx, fifth_argument) = 1;
        outgoing_argument(rdram, ctx, sixth_argument) = 1;
        outgoing_argument(rdram, ctx, seventh_argument) = 0;
        outgoing_argument(rdram, ctx, eighth_argument) = 0;
        QUARN_CALL(sheet, func_80275BCC);
        const uint32_t record = frame_word(rdram, ctx, register_record);
        const uint32_t sheet = low(ctx->r2);
        word(rdram, record + font::sheet) = sheet;
        set_arguments(ctx, sheet);
        func_8027635C(rdram, ctx);
        word(rdram, record + font::descriptor) = frame_word(rdram, ctx, register_descriptor);
        word(rdram, record + font::id) = frame_word(rdram, ctx, register_id);
        word(rdram, record + font::image_count) = 1;
        // The record joins the list only when its fields are filled, so a walk of font_list does
        // not meet one without descriptor and id. Being at the front, it is the first that
        // find_registered looks at.
        list_push_front(rdram, font_list, record);
        close_frame(ctx, register_frame_size);
        set_result(ctx, record);
    }
}

// a0 font record; one not in the list is ignored.
extern "C" void func_8027920C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027920C, 0x8027920C) {
        {
            const uint32_t record = low(ctx->r4);
            // Tested before a field of the record is read, so a record that has already left the
            // list is not released again.
            if (!list_contains(rdram, font_list, record))
                return;
            list_unlink(rdram, font_list, record);
            // The sheet is put in a0 once for two calls; the second relies on a0 still holding it
            // when the first returns.
            set_arguments(ctx, word(rdram, record + font::sheet));
            func_8027641C(rdram, ctx);
            func_80275F34(rdram, ctx);
            // The record is freed last, since its sheet and its link had to be read from it
            // before.
            set_arguments(ctx, record);
        }
        QUARN_CALL(free_record, func_80002AB0);
    }
}

// Passes on the result of find_font for the id in a0; func_8027951C takes a 0 from it as no font.
extern "C" void func_80279428(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, find_font(rdram, low(ctx->r4))); }

// The line height is not in the record but in the descriptor it points to. An id without a font
// gives 0xFFFFFFFF, which is -1 as a signed word.
extern "C" void func_8027951C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = find_font(rdram, low(ctx->r4));
    set_result(ctx, record != 0 ? word(rdram, word(rdram, record + font::descriptor) + font_descriptor::line_height)
                                : 0xFFFFFFFF);
}

// Every font record goes back to the heap; their sheets stay in the cache.
extern "C" void func_8027955C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027955C, 0x8027955C) {
        open_frame(ctx, walk_frame_size);
        // s0 and s1 belong to the caller, so they are kept in the frame for the length of the walk
        // and put back at the end.
        frame_word(rdram, ctx, walk_s0) = low((ctx->r16));
        frame_word(rdram, ctx, walk_s1) = low((ctx->r17));
        // Registers have 64 bits and hold words sign-extended: an address 0x80100000 is kept as
        // 0xFFFFFFFF80100000.
        ctx->r16 = sign_extend(word(rdram, font_list));
        while (s0(ctx) != 0) {
            // The link is read before the record is freed, as its memory may no longer be read
            // afterwards.
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + font::next));
            set_arguments(ctx, s0(ctx));
            QUARN_CALL(free_record, func_80002AB0);
            ctx->r16 = ctx->r17;
        }
        // Without this the head would still point to a freed record and the next lookup would walk
        // into it.
        word(rdram, font_list) = 0;
        ctx->r16 = sign_extend(frame_word(rdram, ctx, walk_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, walk_s1));
        close_frame(ctx, walk_frame_size);
    }
}
