// Inert stand-ins for the record rankings' comparators until the name
// records land: every record ranks equal, so a sort keeps the table's order.
#include <main_segment/flow_screens.hpp>

#include <divederirid/context.hpp>

extern "C" {
void func_80269EE8(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
void func_8026A158(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
void func_8026A25C(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
void func_80269FD8(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
}
