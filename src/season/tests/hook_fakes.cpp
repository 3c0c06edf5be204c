/*
 * Answers the season hooks' outside calls from one shared HookWorld: a test sets its fields, runs
 * a hook, then reads back what the fakes recorded there. The game routines take their arguments
 * from the context's r4 and r5 and leave results in r2. The world lives for the whole process, so
 * without reset_world one test's answers and records would reach the next.
 */
#include "hook_fakes.hpp"

#include <boot/console_libraries.hpp>
#include <content/active_pack.hpp>
#include <content/neighbours.hpp>
#include <content/services.hpp>
#include <content/team_live.hpp>
#include <main_segment/functions.hpp>
#include <season/adv_mode.hpp>
#include <season/season32.hpp>

namespace season_test {

HookWorld& world() {
    static HookWorld instance;
    return instance;
}

// The flags live outside HookWorld, so a fresh world alone would leave them set.
void reset_world() {
    world() = HookWorld{};
    quarn_adv = 0;
    quarn_s32 = 0;
}

} // namespace season_test

using season_test::world;

extern "C" {
int32_t quarn_adv = 0;

// Two entries a call: call k's pair sits at 2k and 2k + 1.
void func_8027B400(uint8_t*, dideve_context* ctx) {
    world().checksum_calls.push_back(static_cast<uint32_t>(ctx->r4));
    world().checksum_calls.push_back(static_cast<uint32_t>(ctx->r5));
    ctx->r2 = world().checksum;
}

void srand_dideve(uint8_t*, dideve_context* ctx) { world().srand_seeds.push_back(static_cast<uint32_t>(ctx->r4)); }

// Each call uses up one queued answer, and an empty queue gives 0. The limit is recorded but not
// applied: a queued 9 comes back as 9 even for a limit of 5.
void rand_mod(uint8_t*, dideve_context* ctx) {
    world().rand_limits.push_back(static_cast<uint32_t>(ctx->r4));
    uint32_t answer = 0;
    if (!world().rand_answers.empty()) {
        answer = world().rand_answers.front();
        world().rand_answers.pop_front();
    }
    ctx->r2 = answer;
}
}

namespace {

void record_notice(const std::string& text) { world().notices.push_back(text); }

} // namespace

namespace quarn {

bool advanced_mode() { return world().advanced; }
bool league_active() { return world().league; }
// The pointer leads into the world itself, so it must not be kept across reset_world.
const SeasonData* pack_season() { return world().season ? &*world().season : nullptr; }

ContentServices content_services() {
    ContentServices services;
    services.post_notice = record_notice;
    return services;
}

namespace teamdata::live {
uint32_t cpu_skill(uint8_t*, int slot) { return world().skills[static_cast<size_t>(slot)]; }
} // namespace teamdata::live

} // namespace quarn
