// Recording stand-ins of the processes the play process starts and of the
// period-break message it shows, for its own tests, which count them: the
// kick meters of each pre-snap round, the possession box, the instructions
// screen and the ground markings.
// Each notes its start and ends (the first definition, the test's, is the
// one linked).
#include "match_fakes.hpp"

#include <ovl_a/functions.hpp>

namespace {

void note(const char* name) { match_test::fakes().calls.emplace_back(name); }

} // namespace

extern "C" {
void ovl_a_func_80306878(uint8_t*, dideve_context*) { note("presnap moves process"); }
void ovl_a_func_803071A4(uint8_t*, dideve_context*) { note("presnap round process"); }
void ovl_a_func_8030C214(uint8_t*, dideve_context*) { note("field process"); }
void ovl_a_func_8030E3BC(uint8_t*, dideve_context*) { note("play help process"); }
void ovl_a_func_8032A770(uint8_t*, dideve_context*) { note("quarter show"); }
void ovl_a_func_8032AA60(uint8_t*, dideve_context*) { note("pass help process"); }
}
