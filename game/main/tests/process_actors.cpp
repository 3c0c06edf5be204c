/*
 * Runs test processes whose turns are scripted by host callbacks: create_actor hands the game
 * actor's console address and a tag, and actor's loop looks that tag up in the shared table.
 * prepare_actors must come first, or the entry address passed is still 0.
 */
#include "process_actors.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <string>

namespace main_test {

using dideve::memory::word;

std::map<char, Behaviour>& behaviours() {
    static std::map<char, Behaviour> table;
    return table;
}

ActorAddresses& actor_addresses() {
    static ActorAddresses addresses;
    return addresses;
}

void actor(uint8_t* rdram, dideve_context* ctx) {
    // Read before the loop because r4 is overwritten with the sleep ticks at every turn.
    const auto tag = static_cast<char>(word(rdram, static_cast<uint32_t>(ctx->r4)));
    for (;;) {
        note(std::string(1, tag));
        const uint32_t record = word(rdram, main_segment::process_current);
        const auto found = behaviours().find(tag);
        const uint32_t ticks = found == behaviours().end() ? 1 : found->second(rdram, ctx, record);
        ctx->r4 = ticks;
        process_sleep(rdram, ctx);
    }
}

// The reason arrives in r5: process_kill called with {record, 7} notes "killed 7".
void note_kill(uint8_t*, dideve_context* ctx) { note("killed " + std::to_string(static_cast<uint32_t>(ctx->r5))); }

uint32_t create_actor(uint8_t* rdram, dideve_context* ctx, dideve_func_t* form, char tag, uint32_t id, uint32_t name) {
    return call_game(rdram, ctx, form, {name, id, actor_addresses().actor, static_cast<uint32_t>(tag)}, {0, 0, 0});
}

uint32_t create_actor(Scheduler& scheduler, dideve_func_t* form, char tag, uint32_t id, uint32_t name) {
    return scheduler.call(form, {name, id, actor_addresses().actor, static_cast<uint32_t>(tag)}, {0, 0, 0});
}

void prepare_actors(MainConsole& console) {
    // The static table outlives each test, and a leftover behaviour could refer to a finished
    // test's locals.
    behaviours().clear();
    actor_addresses() = {console.address_of(actor), console.address_of(note_kill)};
    console.ram().write_string(actor_name, "ACTOR");
    console.ram().write_string(long_actor_name, "LONGNAME");
    console.ram().write_string(main_segment::default_process_name, "deflt-xyz");
}

} // namespace main_test
