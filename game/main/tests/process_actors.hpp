// Test processes for the headless runs: an actor notes its tag at every turn
// and then does what its test's behaviour says before it sleeps again.
#pragma once

#include "main_console.hpp"

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <map>

namespace main_test {

inline constexpr uint32_t actor_name = 0x806F0100;      // "ACTOR"
inline constexpr uint32_t long_actor_name = 0x806F0120; // "LONGNAME"

// Called at each turn of the actor with its tag; returns the ticks it
// sleeps next. Without a behaviour an actor sleeps one tick.
using Behaviour = std::function<uint32_t(uint8_t* rdram, dideve_context* ctx, uint32_t record)>;
std::map<char, Behaviour>& behaviours();

// The process entry: argument word 0 is the actor's tag.
void actor(uint8_t* rdram, dideve_context* ctx);
// A kill callback that notes the reason.
void note_kill(uint8_t* rdram, dideve_context* ctx);

// The console addresses of the two test functions, once the console has
// registered them.
struct ActorAddresses {
    uint32_t actor = 0;
    uint32_t note_kill = 0;
};
ActorAddresses& actor_addresses();

// Creates an actor with one of the three creation forms; v0.
uint32_t create_actor(uint8_t* rdram, dideve_context* ctx, dideve_func_t* form, char tag, uint32_t id,
                      uint32_t name = actor_name);
uint32_t create_actor(Scheduler& scheduler, dideve_func_t* form, char tag, uint32_t id, uint32_t name = actor_name);

// Plants the names and the default process name, and clears the
// behaviours; `console` must list actor and note_kill.
void prepare_actors(MainConsole& console);

} // namespace main_test
