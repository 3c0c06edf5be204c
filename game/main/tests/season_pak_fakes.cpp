#include "season_pak_fakes.hpp"
#include "screen_hooks.hpp"

#include <main_segment/mode_neighbours.hpp>

#include <dideve/contract.hpp>

#include <new>

namespace season_test {

SeasonFakes& season() {
    static SeasonFakes instance;
    return instance;
}

void reset_season() {
    SeasonFakes& instance = season();
    instance.~SeasonFakes();
    new (&instance) SeasonFakes();
    quarn_adv = 0;
}

} // namespace season_test

using dideve::memory::byte;
using dideve::memory::word;
using season_test::season;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
void result(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

uint32_t next(std::deque<uint32_t>& results) {
    if (results.empty())
        return 0;
    const uint32_t value = results.front();
    results.pop_front();
    return value;
}

struct Section {
    uint32_t offset;
    uint32_t size;
};
constexpr Section options_record{0x00, 20};
constexpr Section rules_halfword{0x14, 2};
constexpr Section tournament_header{0x16, 8};
constexpr Section tournament_slots{0x20, 0x8E0};
constexpr Section season_header{0x2CD0, 8};
constexpr Section season_slots{0xF00, 0x1DD0};

void read_section(uint8_t* rdram, uint32_t address, Section section) {
    for (uint32_t i = 0; i < section.size; ++i)
        byte(rdram, address + i) = season().file[section.offset + i];
}
void write_section(uint8_t* rdram, uint32_t address, Section section) {
    for (uint32_t i = 0; i < section.size; ++i)
        season().file[section.offset + i] = byte(rdram, address + i);
}

// a0 port, a1 header, a2 slots: the whole file is read; nothing is touched
// on an error.
void read_file(uint8_t* rdram, dideve_context* ctx, const char* what, Section header, Section slots) {
    season().calls.push_back(std::string("read ") + what + " " + std::to_string(arg(ctx->r4)));
    const uint32_t error = next(season().read_results);
    if (error == 0) {
        read_section(rdram, arg(ctx->r5), header);
        read_section(rdram, arg(ctx->r6), slots);
    }
    result(ctx, error);
}
void write_file(uint8_t* rdram, dideve_context* ctx, const char* what, Section header, Section slots) {
    season().calls.push_back(std::string("write ") + what + " " + std::to_string(arg(ctx->r4)));
    const uint32_t error = next(season().write_results);
    if (error == 0) {
        write_section(rdram, arg(ctx->r5), header);
        write_section(rdram, arg(ctx->r6), slots);
    }
    result(ctx, error);
}

// a0 port, a1 the section's bytes in console RAM.
void read_part(uint8_t* rdram, dideve_context* ctx, const char* what, Section section) {
    season().calls.push_back(std::string("read ") + what + " " + std::to_string(arg(ctx->r4)));
    const uint32_t error = next(season().read_results);
    if (error == 0)
        read_section(rdram, arg(ctx->r5), section);
    result(ctx, error);
}
void write_part(uint8_t* rdram, dideve_context* ctx, const char* what, Section section) {
    season().calls.push_back(std::string("write ") + what + " " + std::to_string(arg(ctx->r4)));
    const uint32_t error = next(season().write_results);
    if (error == 0)
        write_section(rdram, arg(ctx->r5), section);
    result(ctx, error);
}

void screen(uint8_t* rdram, dideve_context* ctx, const char* name) {
    season().calls.push_back(std::string("screen ") + name + " " + std::to_string(arg(ctx->r4)) + " " +
                             std::to_string(arg(ctx->r5)));
    if (season().during_screen)
        season().during_screen(rdram);
}

} // namespace

extern "C" {
void ovl_b_func_803010C0(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "season a"); }
void ovl_b_func_802FF270(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "division"); }
void ovl_b_func_802FF8F0(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "season b"); }
void ovl_b_func_802F59A0(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "mode"); }
void func_802673BC(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "ports"); }
void func_80266B80(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "controllers"); }
void ovl_b_func_802F8D24(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "rumble notice"); }
void ovl_b_func_802F8594(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "select"); }
void ovl_b_func_802F5580(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "front end"); }
void ovl_b_func_8030223C(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "entry 3"); }
void quarn_tournament_menu(uint8_t*) { season().calls.push_back("tournament hook"); }
void ovl_c_func_802F2A70(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "tournament a"); }
void ovl_c_func_802F2FB0(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "tournament b"); }

void func_80263D74(uint8_t* rdram, dideve_context* ctx) { read_file(rdram, ctx, "season", season_header, season_slots); }
void func_80263E40(uint8_t* rdram, dideve_context* ctx) { write_file(rdram, ctx, "season", season_header, season_slots); }
void func_80263F2C(uint8_t* rdram, dideve_context* ctx) {
    read_file(rdram, ctx, "tournament", tournament_header, tournament_slots);
}
void func_80263FF8(uint8_t* rdram, dideve_context* ctx) {
    write_file(rdram, ctx, "tournament", tournament_header, tournament_slots);
}

void func_802642AC(uint8_t* rdram, dideve_context* ctx) { read_part(rdram, ctx, "options", options_record); }
void func_802641F0(uint8_t* rdram, dideve_context* ctx) { write_part(rdram, ctx, "options", options_record); }
void func_8026417C(uint8_t* rdram, dideve_context* ctx) { read_part(rdram, ctx, "rules", rules_halfword); }
void func_802640E4(uint8_t* rdram, dideve_context* ctx) { write_part(rdram, ctx, "rules", rules_halfword); }

void func_80268F38(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t sp = arg(ctx->r29);
    season().calls.push_back("dialog " + std::to_string(arg(ctx->r4)) + " " + std::to_string(arg(ctx->r5)) + " " +
                             std::to_string(arg(ctx->r6)) + " " + std::to_string(word(rdram, sp + 0x10)) + " " +
                             std::to_string(word(rdram, sp + 0x14)));
    result(ctx, next(season().dialog_answers));
}

void quarn_adv_slots_read(uint8_t*, uint32_t read_result, uint32_t mode, uint32_t) {
    season().calls.push_back("adv slots read " + std::to_string(read_result) + " " + std::to_string(mode));
}
void quarn_adv_before_load(uint8_t*, uint32_t slot, uint32_t) {
    season().calls.push_back("adv before load " + std::to_string(slot));
}
void quarn_adv_before_write(uint8_t*, uint32_t slot, uint32_t) {
    season().calls.push_back("adv before write " + std::to_string(slot));
}
void quarn_adv_after_write(uint8_t*, uint32_t write_result, uint32_t) {
    season().calls.push_back("adv after write " + std::to_string(write_result));
}
}
