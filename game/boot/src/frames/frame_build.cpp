// Building a frame: the fixed skeleton of every display list around the
// game's scene (segment, boot lists, depth and colour clears, render modes,
// sprites, camera, closing commands) and the graphics task that carries it;
// and the microcode switch inside a scene.
#include "frame_layout.hpp"
#include "../scheduler/scheduler_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// gfx_build_frame's frame: the record being built.
constexpr uint32_t build_frame_size = 0x20;
constexpr uint32_t build_record = 0x18;

constexpr uint16_t overflow_colour = 0xF800;

uint32_t record(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, build_record); }

uint32_t physical_address(uint8_t* rdram, dideve_context* ctx, uint32_t address) {
    set_arguments(ctx, address);
    osVirtualToPhysical_dideve(rdram, ctx);
    return low(ctx->r2);
}

void append(uint8_t* rdram, uint32_t w0, uint32_t w1) { frame::append(rdram, display_list_head, w0, w1); }

void fill_screen(uint8_t* rdram, uint32_t value) {
    append(rdram, frame::set_fill_color, value);
    append(rdram, frame::fill_screen, 0);
}

// Depth clear, colour image and the optional colour clear, then the render
// modes of the game's drawing.
void clear_buffers(uint8_t* rdram, dideve_context* ctx, uint32_t built) {
    const uint32_t depth = physical_address(rdram, ctx, depth_buffer);
    append(rdram, frame::set_depth_image, depth);
    append(rdram, frame::pipe_sync, 0);
    append(rdram, frame::set_cycle_type, frame::cycle_fill);
    append(rdram, frame::set_color_image, depth);
    fill_screen(rdram, frame::depth_fill);
    append(rdram, frame::set_color_image, physical_address(rdram, ctx, word(rdram, built + frame::color_buffer)));
    // The extras are asked every frame, whatever the game's own setting.
    const bool forced = quarn_force_color_clear() != 0;
    if (forced || word(rdram, color_clear_enabled) != 0) {
        append(rdram, frame::pipe_sync, 0);
        fill_screen(rdram, frame::color_fill);
    }
    append(rdram, frame::set_pipeline_mode, 0);
    append(rdram, frame::set_cycle_type, frame::cycle_one);
}

void set_task(uint8_t* rdram, uint32_t built, uint32_t offset, uint32_t value) { word(rdram, built + offset) = value; }

void fill_task(uint8_t* rdram, uint32_t built) {
    const uint32_t list = built + frame::display_list;
    set_task(rdram, built, sc::task_next, 0);
    set_task(rdram, built, sc::task_flags, frame::task_flags_value);
    set_task(rdram, built, sc::task_framebuffer, word(rdram, built + frame::color_buffer));
    set_task(rdram, built, sc::task_type, frame::task_type_graphics);
    set_task(rdram, built, frame::task_descriptor_flags, frame::task_microcode_flags);
    set_task(rdram, built, frame::task_boot, boot_microcode);
    set_task(rdram, built, frame::task_boot_size, boot_microcode_size);
    set_task(rdram, built, frame::task_microcode, main_microcode_text);
    set_task(rdram, built, frame::task_microcode_data, main_microcode_data);
    set_task(rdram, built, frame::task_microcode_data_size, microcode_data_size);
    set_task(rdram, built, frame::task_dram_stack, microcode_stack);
    set_task(rdram, built, frame::task_dram_stack_size, microcode_stack_size);
    set_task(rdram, built, sc::task_output_buffer, microcode_output);
    set_task(rdram, built, sc::task_output_size, microcode_output_size_word);
    set_task(rdram, built, frame::task_data, list);
    set_task(rdram, built, frame::task_data_size, (word(rdram, display_list_head) - list) & ~7u);
    set_task(rdram, built, frame::task_yield, microcode_yield);
    set_task(rdram, built, frame::task_yield_size, microcode_yield_size);
    set_task(rdram, built, sc::task_reply_queue, sched_client_queue);
    set_task(rdram, built, sc::task_reply, built + frame::reply);
    set_task(rdram, built, sc::task_rsp_time, 0);
    set_task(rdram, built, sc::task_rsp_time + 4, 0);
}

} // namespace

// → v0 the frame record built, its task ready to submit.
extern "C" void gfx_build_frame(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(gfx_build_frame, 0x8000F218) {
        open_frame(ctx, build_frame_size);
        quarn_gfx_frame_begin();
        quarn_tall_frame_begin(rdram);
        quarn_board_frame(rdram);
        frame_word(rdram, ctx, build_record) = frame::record(word(rdram, frame_record_index));
        word(rdram, display_list_head) = record(rdram, ctx) + frame::display_list;
        set_arguments(ctx, display_list_head);
        func_8000F194(rdram, ctx);
        clear_buffers(rdram, ctx, record(rdram, ctx));
        func_8000F82C(rdram, ctx);
        set_arguments(ctx, display_list_head);
        sprites_draw_bg(rdram, ctx);
        set_arguments(ctx, display_list_head, record(rdram, ctx) + frame::matrices);
        QUARN_CALL(camera, gfx_load_camera);
        word(rdram, building_matrices) = record(rdram, ctx) + frame::matrices;
        word(rdram, scene_list_head) = word(rdram, display_list_head);
        QUARN_CALL_INDIRECT(scene, draw_hooks_routine);
        word(rdram, display_list_head) = word(rdram, scene_list_head);
        set_arguments(ctx, display_list_head);
        sprites_draw_fg(rdram, ctx);
        append(rdram, frame::full_sync, 0);
        append(rdram, frame::end_list, 0);

        // A list that ran into the reply message has overwritten what follows
        // it: the game stops and shows a red band for good.
        if (word(rdram, display_list_head) >= record(rdram, ctx) + frame::reply) {
            for (;;) {
                paint_band(rdram, overflow_colour);
                QUARN_BLOCK(overflow_wait, idle_briefly);
            }
        }
        set_arguments(ctx, record(rdram, ctx) + frame::matrices,
                      word(rdram, display_list_head) - (record(rdram, ctx) + frame::matrices));
        osWritebackDCache_dideve(rdram, ctx);
        fill_task(rdram, record(rdram, ctx));
        set_result(ctx, record(rdram, ctx));
        close_frame(ctx, build_frame_size);
    }
}

// a0 address of a display-list head word: the frame prologue.
extern "C" void func_8000F194(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t head_word = low(ctx->r4);
    frame::append(rdram, head_word, frame::set_segment_0, 0);
    frame::append(rdram, head_word, frame::call_list, first_display_list);
    if (word(rdram, extra_list_requested) != 0) {
        frame::append(rdram, head_word, frame::call_list, extra_display_list);
        word(rdram, extra_list_requested) = 0;
    }
    frame::append(rdram, head_word, frame::call_list, second_display_list);
}

extern "C" void func_8000F82C(uint8_t* rdram, dideve_context*) { word(rdram, selected_microcode) = 1; }

// a0 microcode (1 the main one, 0 the second): loads it inside the scene's
// list, then the prologue and the camera again, dithering off.
extern "C" void func_8000F83C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000F83C, 0x8000F83C) {
        if (low(ctx->r4) == word(rdram, selected_microcode))
            return;
        {
            const bool main = low(ctx->r4) == 1;
            word(rdram, selected_microcode) = low(ctx->r4);
            frame::append(rdram, scene_list_head, frame::pipe_sync, 0);
            frame::append(rdram, scene_list_head, frame::rdp_half_1,
                          frame::physical(main ? main_microcode_data : second_microcode_data));
            frame::append(rdram, scene_list_head, frame::load_microcode,
                          frame::physical(main ? main_microcode_text : second_microcode_text));
        }
        set_arguments(ctx, scene_list_head);
        func_8000F194(rdram, ctx);
        set_arguments(ctx, scene_list_head, word(rdram, building_matrices));
        QUARN_CALL(camera, gfx_load_camera);
        frame::append(rdram, scene_list_head, frame::set_color_dither, frame::color_dither_off);
        frame::append(rdram, scene_list_head, frame::set_alpha_dither, frame::alpha_dither_off);
    }
}
