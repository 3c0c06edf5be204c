// The game the code mods of the tests run in: one code section at ROM
// 0x1000, linked at 0x80100000, whose MIPS code (fixtures/test_game.s) lies
// in the test ROM and whose native versions are registered with the
// runtime, as a translated game's are. Console RAM reaches past the mods'
// load address.
#pragma once

#include <dideve/mods/mod_context.hpp>
#include <dideve/mods/mod_hooks.hpp>
#include <dideve/overlays.hpp>
#include <dideve/rom.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/mips_elf.hpp>
#include <velmor_test/registers.hpp>
#include <velmor_test/synthetic_sections.hpp>

#include <initializer_list>
#include <string>

namespace mod_test {

inline constexpr uint32_t game_rom = 0x1000;
inline constexpr uint32_t game_vram = 0x80100000;
inline constexpr uint32_t game_size = 0x100;
inline constexpr uint32_t game_add_offset = 0x00;
inline constexpr uint32_t game_scale_offset = 0x40;
inline constexpr uint32_t game_add_ten_offset = 0x80;
// A function the runtime implements natively: no MIPS code to rebuild.
inline constexpr uint32_t native_only_offset = 0xC0;
inline constexpr uint32_t mod_load_address = 0x81000000;
inline constexpr uint32_t stack_top = 0x80300000;

// The native game functions begin with room for the jump that redirects
// them, so that redirecting one never reaches into the next.
#define MOD_TEST_GAME_FUNCTION(name) __attribute__((noinline, aligned(16))) inline void name

MOD_TEST_GAME_FUNCTION(native_game_add)(uint8_t*, dideve_context* ctx) {
    asm volatile(".skip 16, 0x90");
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(ctx->r4) + static_cast<uint32_t>(ctx->r5));
}

MOD_TEST_GAME_FUNCTION(native_game_scale)(uint8_t*, dideve_context* ctx) {
    asm volatile(".skip 16, 0x90");
    ctx->r2 = dideve::sign_extend(2 * static_cast<uint32_t>(ctx->r4) + static_cast<uint32_t>(ctx->r5));
}

MOD_TEST_GAME_FUNCTION(native_game_add_ten)(uint8_t* rdram, dideve_context* ctx) {
    asm volatile(".skip 16, 0x90");
    ctx->r5 = 10;
    dideve::overlays::get_func_by_section_index_function_offset(0, game_add_offset)(rdram, ctx);
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(ctx->r2) + 1);
}

MOD_TEST_GAME_FUNCTION(native_only)(uint8_t*, dideve_context* ctx) {
    asm volatile(".skip 16, 0x90");
    ctx->r2 = 0;
}

// A runtime export that takes the calling mod's index.
inline void mod_index_export(uint8_t*, dideve_context* ctx, std::size_t mod_index) { ctx->r2 = mod_index; }

class TestGame {
public:
    TestGame() : ram_(32 * 1024 * 1024), rom_(0x2000, 0) {
        const velmor_test::MipsElf elf(std::string(MIPS_FIXTURES) + "/test_game.elf");
        const auto& code = elf.section(".text")->bytes;
        std::copy(code.begin(), code.end(), rom_.begin() + game_rom);
        sections_.add_section(game_rom, game_vram, game_size,
                              {{game_add_offset, native_game_add, 8},
                               {game_scale_offset, native_game_scale, 12},
                               {game_add_ten_offset, native_game_add_ten, 32},
                               {native_only_offset, native_only, 0}});
        sections_.install();
        sections_.load(game_rom, game_vram, game_size);
        dideve::set_rom_contents(std::vector<uint8_t>(rom_));
        dideve::mods::register_hook_exports();
        dideve::overlays::register_ext_base_export("test_mod_index", mod_index_export);
    }

    dideve::GameEntry entry(bool code_compressed = false) const {
        dideve::GameEntry game;
        game.display_name = "Test game";
        game.mod_game_id = "quarn2026";
        game.code_is_compressed = code_compressed;
        return game;
    }

    uint8_t* rdram() { return ram_.rdram(); }
    velmor_test::ConsoleRam& ram() { return ram_; }
    const std::vector<uint8_t>& rom() const { return rom_; }

    // Runs a native function as game code would: arguments in a0-a3, a
    // console stack; the result in v0.
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        dideve_context ctx = velmor_test::make_call_context(arguments, stack_top);
        function(rdram(), &ctx);
        return static_cast<uint32_t>(ctx.r2);
    }
    uint32_t call_game(uint32_t offset, std::initializer_list<uint32_t> arguments) {
        return call(dideve::overlays::get_func_by_section_index_function_offset(0, offset), arguments);
    }
    uint32_t call_at(uint32_t vram, std::initializer_list<uint32_t> arguments) {
        return call(get_function(static_cast<int32_t>(vram)), arguments);
    }

    // Loads the context's enabled mods as the runtime's game start does.
    std::vector<dideve::mods::ModLoadErrorDetails> load_mods(dideve::mods::ModContext& context, uint32_t& ram_used,
                                                             const std::string& game_mode = "",
                                                             bool code_compressed = false) {
        dideve::set_rom_from_mods(true);
        auto errors = context.load_mods(entry(code_compressed), game_mode, rdram(),
                                        static_cast<int32_t>(mod_load_address), ram_used);
        dideve::set_rom_from_mods(false);
        return errors;
    }

private:
    velmor_test::SyntheticSections sections_;
    velmor_test::ConsoleRam ram_;
    std::vector<uint8_t> rom_;
};

} // namespace mod_test
