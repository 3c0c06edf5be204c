#include "menu_fakes.hpp"

#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

#include <dideve/contract.hpp>

#include <new>

namespace menu_test {

MenuFakes& menu() {
    static MenuFakes instance;
    return instance;
}

void reset_menu() {
    MenuFakes& instance = menu();
    instance.~MenuFakes();
    new (&instance) MenuFakes();
}

std::vector<std::string> calls_starting(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : menu().calls)
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

} // namespace menu_test

using dideve::memory::word;
using menu_test::menu;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
void result(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

extern "C" {
void func_802649A8(uint8_t*, dideve_context* ctx) {
    const uint32_t port = arg(ctx->r4);
    menu().calls.push_back("rumble " + std::to_string(port));
    result(ctx, menu().rumble_ports.count(port) != 0 ? 0 : 1);
}
void func_802649D4(uint8_t*, dideve_context*) { menu().calls.push_back("reprobe"); }
void ovl_b_func_802FA6C0(uint8_t* rdram, dideve_context* ctx) {
    menu().calls.push_back("overlay process " + std::to_string(word(rdram, arg(ctx->r4))));
    if (menu().overlay_process)
        menu().overlay_process(rdram, ctx);
}
void quarn_league_menu(uint8_t* rdram, dideve_context* ctx, uint32_t kind) {
    menu().calls.push_back("league " + std::to_string(kind));
    if (menu().league)
        menu().league(rdram, ctx, kind);
}
}
