/*
 * Stands in for the audio library: each function takes its arguments from the context's registers
 * and, where it has an answer, puts it in r2. What was called goes into one shared AudioFakes, as
 * text in `calls` or as records in `effects`, for the test to compare afterwards. The test steers
 * the answers through the same object, so it has to set them before the code under test runs.
 */
#include "audio_fakes.hpp"

#include <boot/audio_names.hpp>
#include <boot/music_player.hpp>

#include <new>

namespace boot_test {

AudioFakes& audio() {
    static AudioFakes instance;
    return instance;
}

// Rebuilds the object in place, so references obtained from audio() earlier stay usable and see
// the fresh state. Handles start at 1 again.
void reset_audio() {
    AudioFakes& instance = audio();
    instance.~AudioFakes();
    new (&instance) AudioFakes();
}

} // namespace boot_test

using boot_test::audio;
using dideve::memory::word;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
// r2 is 64 bits wide and holds 32-bit values sign-extended: 0x80000000 is stored as
// 0xFFFFFFFF80000000.
void result(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }
void note(const std::string& call) { audio().calls.push_back(call); }
std::string hex(uint32_t value) {
    char text[16];
    snprintf(text, sizeof(text), "%X", value);
    return text;
}

} // namespace

extern "C" {
void MusSetMasterVolume(uint8_t*, dideve_context* ctx) {
    note("volume " + std::to_string(arg(ctx->r4)) + " " + hex(arg(ctx->r5)));
}

void MusStartSong(uint8_t*, dideve_context* ctx) {
    note("song " + hex(arg(ctx->r4)));
    result(ctx, audio().next_handle++);
}

// The first four arguments come in r4 to r7, the fifth from the stack at r29 + 0x10. A failing
// start is recorded too, but answers 0 and uses up no handle.
void func_800070F0(uint8_t* rdram, dideve_context* ctx) {
    audio().effects.push_back({audio().selected_bank, arg(ctx->r4), arg(ctx->r5), arg(ctx->r6), arg(ctx->r7),
                               word(rdram, arg(ctx->r29) + 0x10)});
    // A selected bank holds for one start; the next start records bank 0 unless func_80007914 ran
    // again.
    audio().selected_bank = 0;
    result(ctx, audio().effects_start ? audio().next_handle++ : 0);
}

void func_80007208(uint8_t*, dideve_context* ctx) {
    note("stop " + std::to_string(arg(ctx->r4)) + " " + std::to_string(arg(ctx->r5)));
}

// Counts down one poll per call: with busy_polls at 2 the answers are 1, 1, then 0 from there on.
void func_800072D4(uint8_t*, dideve_context* ctx) {
    if (audio().busy_polls == 0) {
        result(ctx, 0);
        return;
    }
    audio().busy_polls -= 1;
    result(ctx, 1);
}

void func_80007354(uint8_t*, dideve_context* ctx) {
    note("stop handle " + std::to_string(arg(ctx->r4)));
    // From here on func_80007408 answers 0 for this handle. Erasing a handle that is not in the
    // set does nothing, and the answer is 1 either way.
    audio().sounding.erase(arg(ctx->r4));
    result(ctx, 1);
}

void func_80007408(uint8_t*, dideve_context* ctx) { result(ctx, audio().sounding.contains(arg(ctx->r4)) ? 1 : 0); }

void func_800076B4(uint8_t*, dideve_context* ctx) {
    note("pointer bank " + hex(arg(ctx->r4)) + " " + hex(arg(ctx->r5)));
}

void MusPtrBankSetCurrent(uint8_t*, dideve_context* ctx) { note("current bank " + hex(arg(ctx->r4))); }

void func_8000787C(uint8_t*, dideve_context* ctx) { note("effect bank " + hex(arg(ctx->r4))); }

void MusFxBankNumberOfEffects(uint8_t* rdram, dideve_context* ctx) { result(ctx, word(rdram, arg(ctx->r4) + 4)); }

void func_80007914(uint8_t*, dideve_context* ctx) { audio().selected_bank = arg(ctx->r4); }

void MusFxBankSetPtrBank(uint8_t* rdram, dideve_context* ctx) {
    note("effects use " + hex(arg(ctx->r5)));
    // Written to console memory as well as noted, so code that reads the bank's word at 0x10 finds
    // the new pointer bank.
    word(rdram, arg(ctx->r4) + 0x10) = arg(ctx->r5);
}

void func_80007A30(uint8_t*, dideve_context* ctx) { note("queue " + std::to_string(arg(ctx->r4))); }

void func_8000AF30(uint8_t* rdram, dideve_context* ctx) {
    note("scheduler " + hex(arg(ctx->r4)));
    word(rdram, boot::audio_scheduler) = arg(ctx->r4);
}

void func_8000903C(uint8_t*, dideve_context*) {}

// Called again after one frame of the player's rate.
void func_80007BAC(uint8_t* rdram, dideve_context* ctx) { result(ctx, word(rdram, boot::music_frame_interval)); }
}
