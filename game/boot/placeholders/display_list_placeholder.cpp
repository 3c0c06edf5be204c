// Inert stand-ins for the boot segment's display-list appends and matrix
// conversion until their own code lands: the pointer word's address is the
// boot segment's, and nothing is appended or converted.
#include <boot/names.hpp>
#include <boot/neighbours.hpp>

namespace {

constexpr uint32_t display_list_pointer_word = 0x8005EA78;

} // namespace

extern "C" {
void func_8000F120(uint8_t*, dideve_context* ctx) { ctx->r2 = dideve::sign_extend(display_list_pointer_word); }
void func_8000F760(uint8_t*, dideve_context*) {}
void func_8000F79C(uint8_t*, dideve_context*) {}
void func_80010278(uint8_t*, dideve_context*) {}
void func_800100C0(uint8_t*, dideve_context*) {}
}
