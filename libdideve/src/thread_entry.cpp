/*
 * Runs the code of each console thread: a zeroed context gets the stack pointer and argument, the
 * game's optional start hook may change it, and the function looked up for the entry address is
 * then called with it.
 */
#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/overlays.hpp>
#include <dideve/thread_entry.hpp>

#include <divederirid/threads.hpp>

void run_thread_function(uint8_t* rdram, int32_t entry, int32_t sp, int32_t arg) {
    std::optional<std::string> game_id;
    {
        std::lock_guard lock(dideve::current_game_mutex);
        game_id = dideve::current_game;
    }
    if (!game_id) {
        return;
    }
    const dideve::GameEntry* game = dideve::find_game(*game_id);
    dideve_context ctx{};
    // Sign extension turns 0x80100000 into 0xFFFFFFFF80100000, the form a 64-bit MIPS register
    // gives a 32-bit value.
    ctx.r29 = dideve::sign_extend(static_cast<uint32_t>(sp));
    ctx.r4 = dideve::sign_extend(static_cast<uint32_t>(arg));
    dideve::set_fr_clear_position(ctx);
    if (game != nullptr && game->on_thread_start != nullptr) {
        game->on_thread_start(rdram, &ctx);
    }
    get_function(entry)(rdram, &ctx);
}

void dideve::install_thread_entry() { divederirid::set_thread_entry(run_thread_function); }
