// The cartridge's plain routines translated with the live translator and run
// on crafted console RAM: team select's A-Z steps and the file lookup that
// finds appended entries. (The clash entry is no routine: the game jumps
// into it and it jumps back.)
#include "translated_pieces.hpp"

#include <boot/names.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

namespace {

using export_test::reg;
using export_test::stack_top;
using export_test::TranslatedPieces;

// strcmp over console memory, bytes at their address XOR 3.
void console_strcmp(uint8_t* rdram, dideve_context* ctx) {
    const velmor_test::ConsoleView ram(rdram);
    const std::string a = ram.read_string(static_cast<uint32_t>(ctx->r4));
    const std::string b = ram.read_string(static_cast<uint32_t>(ctx->r5));
    ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(a.compare(b)));
}

// An A-Z order that is no simple shift: position p holds team (5p + 3) mod 32.
struct Order {
    uint8_t team[32];
    uint8_t position[32];
    Order() {
        for (int p = 0; p < 32; ++p) {
            team[p] = static_cast<uint8_t>((5 * p + 3) % 32);
            position[team[p]] = static_cast<uint8_t>(p);
        }
    }
    // The rule: the team's position moved by the step, wrapping; a team
    // number out of range counts as team 0.
    uint8_t step(uint32_t from, int direction) const {
        const int p = position[from < 32 ? from : 0] + direction;
        return team[(p + 32) % 32];
    }
};

class TeamCode : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(piece_.translate());
        for (int i = 0; i < 32; ++i) {
            piece_.ram().write_byte(piece_.address_of("order") + i, order_.team[i]);
            piece_.ram().write_byte(piece_.address_of("inverse") + i, order_.position[i]);
        }
    }
    TranslatedPieces piece_{{"cart32_code"}};
    Order order_;
};

TEST_F(TeamCode, TheGamesStepsBecomeAToZSteps) {
    const struct {
        const char* entry;
        int from_register;
        int direction;
    } entries[] = {{"back_from_fp", 30, -1}, {"back_from_s3", 19, -1}, {"on_from_fp", 30, 1}, {"on_from_s1", 17, 1}};
    for (const auto& e : entries) {
        for (const uint32_t from : {uint32_t{order_.team[0]}, uint32_t{order_.team[31]}, 9u, 40u}) {
            dideve_context ctx = velmor_test::make_context();
            ctx.r23 = reg(0x80200000); // s7: the float the replaced lwc1 reads
            (&ctx.r0)[e.from_register] = from;
            piece_.run(e.entry, ctx);
            EXPECT_EQ(ctx.r19, order_.step(from, e.direction)) << e.entry << " from " << from;
        }
    }
}

TEST_F(TeamCode, APickNextToTheRememberedTeamStepsAToZAndIsRemembered) {
    const uint32_t remembered = piece_.address_of("remembered");
    const struct {
        const char* what;
        uint32_t player;
        uint8_t held;
        uint32_t picked;
        uint32_t stored;
    } cases[] = {
        {"the game's next team", 0, 9, 10, order_.step(9, 1)},
        {"the game's previous team", 1, 9, 8, order_.step(9, -1)},
        {"past the last team", 0, 31, 0, order_.step(31, 1)},
        {"before the first", 1, 0, 31, order_.step(0, -1)},
        {"a jump", 0, 9, 20, 20},
        {"nothing remembered", 0, 0xFF, 0, 0},
    };
    for (const auto& c : cases) {
        piece_.ram().write_byte(remembered + c.player, c.held);
        dideve_context ctx = velmor_test::make_context();
        ctx.r21 = c.player;        // s5
        ctx.r22 = c.picked;        // s6
        ctx.r19 = reg(0x1234);     // s3 survives
        ctx.r31 = reg(0x80123456); // ra survives
        piece_.run("store", ctx);
        EXPECT_EQ(ctx.r22, c.stored) << c.what;
        EXPECT_EQ(ctx.r16, c.stored) << c.what << ": s0 is the low halfword";
        EXPECT_EQ(piece_.ram().read_byte(remembered + c.player), c.stored) << c.what;
        EXPECT_EQ(ctx.r19, 0x1234u) << c.what;
        EXPECT_EQ(ctx.r31, reg(0x80123456)) << c.what;
    }
    dideve_context third = velmor_test::make_context();
    third.r21 = 2;
    third.r22 = reg(-1);
    piece_.run("store", third);
    EXPECT_EQ(third.r16, reg(-1)) << "other players only get the replaced work";
}

TEST(TranslatedLookup, AnAppendedEntryIsFoundByWalkingTheTable) {
    TranslatedPieces piece({"lookup40_code"});
    ASSERT_TRUE(piece.translate());
    piece.at(boot::string_compare_routine, console_strcmp);
    velmor_test::ConsoleRam& ram = piece.ram();
    constexpr uint32_t header = dideve::memory::console_base + 0x100000;
    constexpr uint32_t table = dideve::memory::console_base + 0x100010;
    ram.write_word(boot::fs_header, header);
    ram.write_word(boot::fs_table, table);
    ram.write_word(header + 12, 4);
    const char* names[] = {"alpha.wbk", "gamma.bin", "zeta.ptr", "added.wbk"}; // the last appended
    for (uint32_t i = 0; i < 4; ++i)
        ram.write_string(table + 40 * i, names[i]);
    const struct {
        const char* name;
        uint64_t found;
        uint64_t index;
    } cases[] = {{"added.wbk", 1, 3}, {"gamma.bin", 1, 1}, {"absent.wbk", 0, 77}};
    for (const auto& c : cases) {
        ram.write_string(stack_top + 0x28, c.name);
        dideve_context ctx = velmor_test::make_context();
        ctx.r16 = 77;
        ctx.r2 = 5;
        piece.run("name_lookup", ctx);
        EXPECT_EQ(ctx.r19, c.found) << c.name;
        EXPECT_EQ(ctx.r16, c.index) << c.name;
        EXPECT_EQ(ctx.r2, 0u) << c.name;
        EXPECT_EQ(ctx.r29, reg(stack_top)) << c.name;
    }
    dideve_context found = velmor_test::make_context();
    found.r19 = 1;
    found.r16 = 2;
    piece.run("name_lookup", found);
    EXPECT_EQ(found.r16, 2u) << "a name the game found stays found";
}

} // namespace
