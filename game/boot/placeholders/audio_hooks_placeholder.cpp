// Stand-ins for the product's audio hooks that the game's audio thread and
// synthesizer call, until the product layer provides them: the console OS
// layer's own answers for the audio interface's status and length, and no
// log line for an added player.
#include <divederirid/audio.hpp>
#include <divederirid/context.hpp>

extern "C" {
void quarn_osAiGetStatus(uint8_t* rdram, dideve_context* ctx) { osAiGetStatus_dideve(rdram, ctx); }
void quarn_osAiGetLength(uint8_t* rdram, dideve_context* ctx) { osAiGetLength_dideve(rdram, ctx); }
void quarn_log_add_player(uint8_t*, dideve_context*) {}
}
