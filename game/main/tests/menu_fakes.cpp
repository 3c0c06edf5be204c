/*
 * Keeps the menus' faked calls and the tests' hooks in one static record.
 */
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
    // Rebuilt in place, so references from menu() stay valid.
    instance.~MenuFakes();
    new (&instance) MenuFakes();
}

std::vector<std::string> calls_starting(const std::string& prefix) {
    std::vector<std::string> found;
    // A search from position 0 matches only at the front.
    for (const std::string& call : menu().calls)
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

} // namespace menu_test

using menu_test::menu;

extern "C" {
void quarn_league_menu(uint8_t* rdram, dideve_context* ctx, uint32_t kind) {
    // Noted first, so calls the hook notes come after it.
    menu().calls.push_back("league " + std::to_string(kind));
    if (menu().league)
        menu().league(rdram, ctx, kind);
}
}
