// The front end's week driver as the season flow's tests see it: its call
// is noted with the season menus' other fakes and the test's own week runs
// in its place. Only the main segment's test program uses it; the others
// play real weeks.
#include "season_pak_fakes.hpp"

#include <dideve/contract.hpp>

#include <string>

using dideve::memory::word;
using season_test::season;

extern "C" void ovl_b_func_802FBBE4(uint8_t* rdram, dideve_context* ctx) {
    season().calls.push_back("week driver " + std::to_string(word(rdram, static_cast<uint32_t>(ctx->r4))));
    if (season().week_driver)
        season().week_driver(rdram, ctx);
}
