// The plain tests use the game's site tables but never run the game: its
// calls into the test do nothing here.
#include <threads_game.hpp>

extern "C" void test_pass(uint8_t*, dideve_context*) {}
extern "C" void test_start_thread(uint8_t*, dideve_context*) {}
extern "C" void test_stop_self(uint8_t*, dideve_context*) {}
