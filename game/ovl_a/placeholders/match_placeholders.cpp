// Inert stand-ins for the match overlay's routines that its play process
// and its line-up call, until their code lands: the routines return at once
// and process entries end at once.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_80306878(uint8_t*, dideve_context*) {}
void ovl_a_func_803071A4(uint8_t*, dideve_context*) {}
void ovl_a_func_8030C214(uint8_t*, dideve_context*) {}
void ovl_a_func_8030E3BC(uint8_t*, dideve_context*) {}
void ovl_a_func_80326A30(uint8_t*, dideve_context*) {}
void ovl_a_func_8032A770(uint8_t*, dideve_context*) {}
void ovl_a_func_8032AA60(uint8_t*, dideve_context*) {}
}
