// Inert stand-ins for the boot segment's image file loaders and its bare
// 4-bit paste until their own code lands: nothing is loaded or pasted, and
// every destination keeps what it holds.
#include <boot/neighbours.hpp>

extern "C" {
void func_80014898(uint8_t*, dideve_context*) {}
void func_80014AB4(uint8_t*, dideve_context*) {}
void func_80014B54(uint8_t*, dideve_context*) {}
void func_80012794(uint8_t*, dideve_context*) {}
}
