// The game's two audio-interface queries, answered from the shell's audio
// output in place of the console's status and length registers.
#include <presentation/audio_interface.hpp>

#include <quarn/audio_output.hpp>

#include <divederirid/context.hpp>

namespace {

quarn::audio_interface::QueueFill host_queue() {
    return {quarn::audio::pending_frames(), quarn::audio::last_buffer_frames(), quarn::audio::game_rate()};
}

} // namespace

extern "C" void quarn_osAiGetStatus(uint8_t*, dideve_context* ctx) {
    ctx->r2 = dideve::sign_extend(quarn::audio_interface::status(host_queue()));
}

extern "C" void quarn_osAiGetLength(uint8_t*, dideve_context* ctx) {
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(quarn::audio_interface::length(host_queue())));
}
