// The checkpoint's words on the game's own screens: the question at the
// pause menu's quit and the resume line on the versus screen. Both call
// game code that can wait (the question waits for the player, the printer
// for memory), so they record their calls like game code does and keep what
// they restore in a frame on the console stack: a state saved meanwhile
// resumes inside them.
#include "checkpoint_file.hpp"
#include "checkpoint_state.hpp"

#include <ui/checkpoint.hpp>

#include <dideve/overlays.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <resumable/resumable.hpp>

#include <cstdio>

namespace {

using namespace quarn::checkpoint;
using dideve::sign_extend;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

// The game's yes/no screen and the text it shows at the pause menu's quit.
using main_segment::question_box_routine;
// The question box's line, which it shares with every question.
using main_segment::shared_line;
constexpr uint32_t question_size = 24;
// 0x1B "%dj" and 0x1B "%dc" place and colour the text; the printer fills in
// the numbers.
constexpr char save_question[question_size] = "\x1B%dj\x1B%dcSAVE THIS GAME?";
constexpr uint32_t question_kind = 4;
constexpr uint32_t question_x = 0x43C00000; // 384.0
constexpr uint32_t question_y = 0x432C0000; // 172.0
constexpr uint32_t answer_yes = 1;

// The text printer's place call and its print call, and where the resume
// line is written: above the 4 MB the game uses.
using main_segment::resume_line_text;
using main_segment::text_place_routine;
using main_segment::text_print_routine;
constexpr std::size_t resume_line_size = 64;
constexpr uint32_t line_x = 256;
constexpr uint32_t line_y = 120;
constexpr uint32_t line_y_mode_two = 96;
constexpr uint32_t line_scale = 0x3FC00000; // 1.5
constexpr uint32_t line_justify = 10;
constexpr uint32_t line_colour = static_cast<uint32_t>(-256);

// The question's frame: the callee's argument area, its fifth argument at
// 16, then the game's text that the question replaces.
constexpr uint32_t question_frame = 48;
constexpr uint32_t fifth_argument = 16;
constexpr uint32_t kept_text = 24;
// The line's frame: the callee's argument area, then v0 and a0-a3.
constexpr uint32_t line_frame = 56;
constexpr uint32_t kept_registers = 16;

void put64(uint8_t* rdram, uint32_t address, uint64_t value) {
    word(rdram, address) = static_cast<uint32_t>(value >> 32);
    word(rdram, address + 4) = static_cast<uint32_t>(value);
}

uint64_t get64(uint8_t* rdram, uint32_t address) {
    return static_cast<uint64_t>(word(rdram, address)) << 32 | word(rdram, address + 4);
}

uint32_t low(uint64_t value) { return static_cast<uint32_t>(value); }

void copy_console(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i)
        byte(rdram, to + i) = byte(rdram, from + i);
}

// v0 and a0-a3, which the versus screen still holds when it calls the line.
constexpr uint64_t dideve_context::*line_registers[] = {&dideve_context::r2, &dideve_context::r4, &dideve_context::r5,
                                                        &dideve_context::r6, &dideve_context::r7};

bool question_due(uint8_t* rdram) {
    in_progress = false;
    if (!setting_on() || word(rdram, game_phase) != playing_phase)
        return false;
    std::lock_guard lock(file_mutex());
    std::error_code ignored;
    const std::filesystem::path path = file_path();
    return !path.empty() && std::filesystem::exists(path, ignored);
}

// The resume line when a kept checkpoint of this match waits, else empty.
std::string resume_text(uint8_t* rdram) {
    if (!setting_on())
        return {};
    std::lock_guard lock(file_mutex());
    const std::optional<Checkpoint> stored = read_valid();
    if (!stored || stored->kept == 0 || !stored->same_match(rdram))
        return {};
    char text[resume_line_size];
    std::snprintf(text, sizeof text, "\x1B%%dj\x1B%%dcRESUMING  %d-%d  %s", stored->total(0), stored->total(1),
                  short_period_name(stored->period()).c_str());
    return text;
}

} // namespace

extern "C" void quarn_checkpoint_pause_quit(uint8_t* rdram, dideve_context* ctx) {
    // Product hooks that call game code have an address of their own outside
    // console memory, so that their call sites are told apart from the game's.
    QUARN_RESUMABLE(quarn_checkpoint_pause_quit, 0xC4EC0000) {
        if (!question_due(rdram))
            return;
        {
            const uint32_t frame = low(ctx->r29) - question_frame;
            ctx->r29 = sign_extend(frame);
            copy_console(rdram, frame + kept_text, shared_line, question_size);
            for (uint32_t i = 0; i < question_size; ++i)
                byte(rdram, shared_line + i) = static_cast<uint8_t>(save_question[i]);
            single(rdram, frame + fifth_argument) = 1.0f;
            ctx->r4 = question_kind;
            ctx->r5 = ctx->r30;
            ctx->r6 = question_x;
            ctx->r7 = question_y;
        }
        QUARN_CALL_INDIRECT(question, question_box_routine);
        const uint32_t frame = low(ctx->r29);
        copy_console(rdram, shared_line, frame + kept_text, question_size);
        ctx->r29 = sign_extend(frame + question_frame);
        std::lock_guard lock(file_mutex());
        if (low(ctx->r2) != answer_yes) {
            discard();
            return;
        }
        keep();
        std::printf("[checkpoint] saved at quit\n");
    }
}

extern "C" void quarn_checkpoint_vs(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(quarn_checkpoint_vs, 0xC4EC0100) {
        {
            const std::string text = resume_text(rdram);
            if (text.empty())
                return;
            for (std::size_t i = 0; i <= text.size(); ++i)
                byte(rdram, resume_line_text + static_cast<uint32_t>(i)) = static_cast<uint8_t>(text.c_str()[i]);
            const uint32_t frame = low(ctx->r29) - line_frame;
            ctx->r29 = sign_extend(frame);
            for (uint32_t i = 0; i < 5; ++i)
                put64(rdram, frame + kept_registers + 8 * i, ctx->*line_registers[i]);
            ctx->r4 = line_x;
            ctx->r5 = word(rdram, game_mode) == 2 ? line_y_mode_two : line_y;
            ctx->r6 = line_scale;
            get_function(static_cast<int32_t>(text_place_routine))(rdram, ctx);
            ctx->r4 = sign_extend(resume_line_text);
            ctx->r5 = line_justify;
            ctx->r6 = sign_extend(line_colour);
        }
        QUARN_CALL_INDIRECT(line, text_print_routine);
        const uint32_t frame = low(ctx->r29);
        for (uint32_t i = 0; i < 5; ++i)
            ctx->*line_registers[i] = get64(rdram, frame + kept_registers + 8 * i);
        ctx->r29 = sign_extend(frame + line_frame);
    }
}
