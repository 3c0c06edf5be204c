// The player model display lists word for word: the prologue with and
// without fog, the skin textures and skin pass, each team's textures with its
// bodies and helmets, the special heads, the shared textures, the extra
// routines, the untextured parts and the decal pass, with the render-state
// callbacks and the product's hooks at their places and with the registers
// their hooks read.
#include "figure_console.hpp"

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using namespace figure_test;

constexpr uint32_t no_special = 0xFFFFFFFF;
// Index 1 makes matrices() point into the second half of the pool, 13440 bytes past the first, so
// a pass that ignored the index would show wrong addresses.
constexpr uint32_t buffer = 1;

uint32_t record(uint32_t k) { return 0x802EB2E0 + 0x44 * k; }
uint32_t matrices(uint32_t k) { return 0x802E2920 + 960 * k + 13440 * buffer; }

// Parts of a model record, by word.
enum Part : uint32_t { untextured = 0, helmet = 1, body = 2, skin_first = 3, skin_second = 4, decal = 5 };

// One player as the passes see him. The fields mirror the draw record, so place() can write them
// straight to RAM and Expected can predict the commands from the same values.
struct Figure {
    // The player's index has no useful default. It selects the record and the matrix block, and k
    // / 7 gives the team.
    uint32_t k;
    bool heavy = false;
    uint32_t variant = 0;
    bool highlighted = false;
    bool bank_0 = true;
    uint32_t special = no_special;
    bool bare = false;
    uint32_t face_slot = 0;
    uint32_t body_slot = 0;
    uint32_t extra = 0;
};

// The words of the Part's tables.
const List pipe_sync = {{0xE7000000, 0}};

// Both forms share the first two and the last eight commands. With fog there are six in between,
// one of them the marker left by the fog hook, and without fog there are four: 16 commands against
// 14.
List prologue(bool fog) {
    List list = {{0xE7000000, 0}, {0xD9D0F9FA, 0}};
    if (fog)
        append_to(list, {{0xE3000A01, 0x00100000},
                         {0xE200001C, 0xC8112078},
                         {0xFCFFFFFF, 0xFFFCF838},
                         {0xD9FFFFFF, 0x00010405},
                         {0xE3001A01, 0x00000020},
                         {fog_marker, 0}});
    else
        append_to(
            list,
            {{0xE3000A01, 0x00000000}, {0xE200001C, 0x00552078}, {0xFCFFFFFF, 0xFFFCF87C}, {0xD9FFFFFF, 0x00000401}});
    append_to(list, {{0xE3001201, 0x00002000},
                     {0xE3001402, 0x00000C00},
                     {0xE3000C00, 0x00080000},
                     {0xE3000D01, 0x00000000},
                     {0xE3000F00, 0x00000000},
                     {0xE3001001, 0x00000000},
                     {0xE3001801, 0x000000C0},
                     {0xFA000040, 0xC0C0C0C0}});
    return list;
}

List skin_load() {
    const List bank_0 = {
        {0xDB060034, 0x802DB7E0}, {0xFD500000, 0x0D000000}, {0xF5500000, 0x07094240}, {0xE6000000, 0},
        {0xF3000000, 0x0707F800}, {0xE7000000, 0},          {0xF5400200, 0x00094240}, {0xF2000000, 0x0003C07C},
        {0xFD100000, 0x0D000400}, {0xE8000000, 0},          {0xF5000100, 0x07000000}, {0xE6000000, 0},
        {0xF0000000, 0x0703C000}, {0xE7000000, 0},          {0xFD500000, 0x0D000420}, {0xF5500020, 0x07098140},
        {0xE6000000, 0},          {0xF3000000, 0x070FF800}, {0xE7000000, 0},          {0xF5400220, 0x01198140},
        {0xF2000000, 0x0103C0FC}, {0xFD100000, 0x0D000820}, {0xE8000000, 0},          {0xF5000110, 0x07000000},
        {0xE6000000, 0},          {0xF0000000, 0x0703C000}, {0xE7000000, 0},
    };
    // Bank 1: its segment, load tiles at TMEM 0x60 and 0x80, tiles 2 and 3
    // with palettes 2 and 3.
    List bank_1 = bank_0;
    // Bank 1 repeats bank 0's 27 commands and patches eight of them by index. Inserting or
    // removing a command in bank_0 shifts these indices, so both have to change together.
    bank_1[0].w1 = 0x802DD020;
    bank_1[2].w0 = 0xF5500060;
    bank_1[15].w0 = 0xF5500080;
    // The second word carries the tile in its top byte and the palette in the next four bits, so
    // 0x022 means tile 2 with palette 2. The 0x60 in the first word is the texture memory address
    // used by the load tile above.
    bank_1[6] = {0xF5400260, 0x02294240};
    bank_1[7] = {0xF2000000, 0x0203C07C};
    bank_1[19] = {0xF5400280, 0x03398140};
    bank_1[20] = {0xF2000000, 0x0303C0FC};
    // Each 16-colour palette takes 0x10 words of texture memory from 0x100 on, so palettes 2 and 3
    // go to 0x120 and 0x130, clear of bank 0's two.
    bank_1[10].w0 = 0xF5000120;
    bank_1[23].w0 = 0xF5000130;
    // Palette lookup is switched on once for both banks, before either is loaded. The list comes
    // to 1 + 27 + 27 = 55 commands.
    List list = {{0xE3001001, 0x00008000}};
    append_to(list, bank_0);
    append_to(list, bank_1);
    return list;
}

// The areas of the two teams are 0x60E0 bytes apart and are reached through segment 12, so
// everything after the first command is the same for both. It loads 256 colours and then sets up
// tiles 1 to 4 with palettes 1 to 4.
List team_load(uint32_t team) {
    return {
        {0xDB060030, 0x002BE4B0 + team * 0x60E0},
        {0xE3001001, 0x00008000},
        {0xFD100000, 0x0C004C00},
        {0xE8000000, 0},
        {0xF5000100, 0x07000000},
        {0xE6000000, 0},
        {0xF0000000, 0x073FC000},
        {0xE7000000, 0},
        {0xFD500000, 0x0C003C00},
        {0xF5500000, 0x07014050},
        {0xE6000000, 0},
        {0xF3000000, 0x070FF400},
        {0xE7000000, 0},
        {0xF5400400, 0x01114050},
        {0xF2000000, 0x0107C07C},
        {0xFD500000, 0x0C004000},
        {0xF5500040, 0x07090250},
        {0xE6000000, 0},
        {0xF3000000, 0x0707F400},
        {0xE7000000, 0},
        {0xF5400440, 0x02290250},
        {0xF2000000, 0x0207C03C},
        {0xFD500000, 0x0C004400},
        {0xF5500060, 0x07084230},
        {0xE6000000, 0},
        {0xF3000000, 0x07003800},
        {0xE7000000, 0},
        {0xF5400260, 0x03384230},
        {0xF2000000, 0x0301C004},
        {0xFD500000, 0x0C004800},
        {0xF5500062, 0x07084230},
        {0xE6000000, 0},
        {0xF3000000, 0x07003800},
        {0xE7000000, 0},
        {0xF5400262, 0x04484230},
        {0xF2000000, 0x0401C004},
    };
}

// Palette lookup goes off because these texels are 16-bit colour. One load of 2048 texels fills
// the 4 KB of texture memory, and three tiles divide it: 32 x 32 at 0, then two of 32 x 8 at 0x100
// and 0x140.
const List helmet_load = {
    {0xE3001001, 0x00000000}, {0xFD100000, 0x0C0054E0}, {0xF5100000, 0x07000000}, {0xE6000000, 0},
    {0xF3000000, 0x077FF100}, {0xE7000000, 0},          {0xF5101000, 0x00014050}, {0xF2000000, 0x0007C07C},
    {0xF5101100, 0x0104C050}, {0xF2000000, 0x0107C01C}, {0xF5101140, 0x0204C050}, {0xF2000000, 0x0207C01C},
};

// Segment 14 holds the textures shared by both teams. Palette lookup is switched on again, since
// the helmet and head passes before this leave it off.
const List shared_load = {
    {0xDB060038, 0x802DE860}, {0xE3001001, 0x00008000}, {0xFD500000, 0x0E000420}, {0xF5500000, 0x07014050},
    {0xE6000000, 0},          {0xF3000000, 0x070FF400}, {0xE7000000, 0},          {0xF5400400, 0x01114050},
    {0xF2000000, 0x0107C07C}, {0xFD100000, 0x0E000820}, {0xE8000000, 0},          {0xF5000110, 0x07000000},
    {0xE6000000, 0},          {0xF0000000, 0x0703C000}, {0xE7000000, 0},          {0xFD500000, 0x0E000000},
    {0xF5500040, 0x0700C040}, {0xE6000000, 0},          {0xF3000000, 0x0701F800}, {0xE7000000, 0},
    {0xF5400240, 0x0000C040}, {0xF2000000, 0x0003C01C}, {0xFD100000, 0x0E000400}, {0xE8000000, 0},
    {0xF5000100, 0x07000000}, {0xE6000000, 0},          {0xF0000000, 0x0703C000}, {0xE7000000, 0},
};

// A 64 x 32 image of 16-bit texels, 0x1000 bytes. The command that names the image is missing here
// because the caller adds it first, with a different address for bare and special heads.
const List head_tiles = {{0xF5100000, 0x07094260}, {0xE6000000, 0},          {0xF3000000, 0x077FF080},
                         {0xE7000000, 0},          {0xF5102000, 0x00094260}, {0xF2000000, 0x000FC07C}};

// What the render-state callbacks append, by head variant and highlight.
List combine_a(bool fog) { return {fog ? Words{0xFC177FFF, 0xFFFDF238} : Words{0xFC177E2E, 0xFFFDF2F9}}; }
List combine_b(bool fog) { return {fog ? Words{0xFCFFFFFF, 0xFFFCF238} : Words{0xFCFFFFFF, 0xFFFCF279}}; }
// The first word of 0xD9FFFBFF is an AND mask that clears geometry bit 0x400, back-face culling,
// for variant 2. A highlighted player also gets his own combine word, after the geometry command
// when both apply.
List begin_state(const Figure& p, bool fog) {
    if (p.variant == 2) {
        List list = {{0xD9FFFBFF, 0}};
        if (p.highlighted)
            append_to(list, combine_a(fog));
        return list;
    }
    return p.highlighted ? combine_a(fog) : List{};
}
// This undoes begin_state: culling is set again and the normal combine word returns. Without it
// the changes would carry over to the next player's commands.
List end_state(const Figure& p, bool fog) {
    if (p.variant == 2) {
        List list = {{0xD9FFFFFF, 0x00000400}};
        if (p.highlighted)
            append_to(list, combine_b(fog));
        return list;
    }
    return p.highlighted ? combine_b(fog) : List{};
}

uint32_t list_of(const Figure& p, Part part) { return model_list(p.heavy, p.variant, part); }
// A helmet needs both conditions: no special head and not bare. The head pass draws exactly the
// players for whom this is false, so nobody gets both or neither.
bool wears_helmet(const Figure& p) { return p.special == no_special && !p.bare; }
List tag(const Figure& p) { return {{tag_marker, record(p.k)}, {0, 0}}; }
// Display lists reach their matrices through segment 11, so this has to be sent for each player
// before his lists run.
Words segment(const Figure& p) { return {0xDB06002C, matrices(p.k)}; }

// A model of the whole command list. The pass methods append to list in drawing order and record
// the register values each hook should see. The fog, skin and bank settings must be given before
// the passes are built.
struct Expected {
    bool fog = false;
    std::set<uint32_t> own_skins = {};
    std::map<uint32_t, uint32_t> bare_banks = {};
    List list = {};
    std::vector<RegisterHook> skin_passes = {};
    std::vector<RegisterHook> bare_heads = {};

    // The address at which the next command will land, at 8 bytes a command. After three commands
    // it is list_start + 24.
    uint32_t position() const { return list_start + 8 * static_cast<uint32_t>(list.size()); }
    void add(const List& more) { append_to(list, more); }

    void skin_pass(const Figure& p) {
        add(tag(p));
        add({segment(p)});
        add(begin_state(p, fog));
        // Bank 0's textures sit in tiles 0 and 1 and bank 1's in tiles 2 and 3, so the pair starts
        // at 0 or 2.
        uint32_t tile = p.bank_0 ? 0 : 2;
        // The position must be taken before the product's skin commands are added, because the
        // hook sees the list pointer as it stood on entry.
        skin_passes.push_back({record(p.k), position(), tile, 0});
        // A product skin is stood for by 16 marker commands. It moves drawing to tiles 4 and 5,
        // which leaves both of the game's banks in place for the next player.
        if (own_skins.contains(record(p.k))) {
            for (uint32_t i = 0; i < 16; ++i)
                add({{skin_marker, i}});
            tile = 4;
        }
        // The tile number goes into bits 8 to 10 of the texture command: tile 2 gives 0xD7000202.
        add({{0xD7000002 | tile << 8, 0x08001000}, {0xDE000000, list_of(p, skin_first)}});
        // The second skin part uses the next tile of the pair and is left out for a player without
        // a helmet.
        if (wears_helmet(p))
            add({{0xD7000002 | (tile + 1) << 8, 0x10002000}, {0xDE000000, list_of(p, skin_second)}});
        add(end_state(p, fog));
    }
    void body_pass(const Figure& p) {
        add(tag(p));
        // Body textures are 0x400 bytes apart in segment 12, so slot 3 is at 0x0C000C00. The 4-bit
        // image is loaded as 8-bit at half the width: the load ends at 0x50 and the drawing tile
        // at 0xA0, which are 20 and 40 in quarter texels.
        add({{mixed_body_marker, record(p.k)},
             {0xFD480013, 0x0C000000 + p.body_slot * 0x400},
             {0xF5480664, 0x07000000},
             {0xE6000000, 0},
             {0xF4000000, 0x070500A0},
             {0xE7000000, 0},
             {0xF5400664, 0x00000000},
             {0xF2000000, 0x000A00A0},
             segment(p)});
        add(begin_state(p, fog));
        add({{0xDE000000, list_of(p, body)}});
        add(end_state(p, fog));
    }
    void helmet_pass(const Figure& p) {
        add(tag(p));
        // The hook's marker stands ahead of the matrix segment, so whatever the hook appends comes
        // before this player's drawing state.
        add({{mixed_helmet_marker, record(p.k)}, segment(p)});
        add(begin_state(p, fog));
        add({{0xDE000000, list_of(p, helmet)}});
        add(end_state(p, fog));
    }
    void head_pass(uint8_t* rdram, const Figure& p) {
        add(tag(p));
        // The head's matrix is loaded explicitly from slot 14 of his block, 14 * 64 = 0x380.
        // Palette lookup is off, as head images are 16-bit colour.
        add({segment(p),
             {0xDA380003, matrices(p.k) + 0x380},
             {0xE3001001, 0},
             {0xE3001201, 0x00002000},
             {0xD7000002, 0x20001000}});
        add(begin_state(p, fog));
        if (p.bare) {
            const uint32_t bank = p.bank_0 ? 0x802DB7E0 : 0x802DD020;
            // The hook is expected to see the game's own bank address in its register even when it
            // is about to replace it. The replacement shows up in the segment command below.
            bare_heads.push_back({record(p.k), 0, 0, bank});
            const auto replaced = bare_banks.find(record(p.k));
            add({{0xDB060034, replaced == bare_banks.end() ? bank : replaced->second}, {0xFD100000, 0x0D000840}});
            add(head_tiles);
            // The list address is read from RAM, so the expectation follows whatever the table
            // holds.
            add({{0xDE000000, dideve::memory::word(rdram, 0x8029DF60)}});
        } else {
            // Face images are 0x1000 bytes apart: slot 2 is at 0x802ED6A0. The display list is
            // then picked by the special head's number, which is separate from the face slot.
            add({{0xFD100000, 0x802EB6A0 + p.face_slot * 0x1000}});
            add(head_tiles);
            add({{0xDE000000, dideve::memory::word(rdram, 0x8029DF28 + 4 * p.special)}});
        }
        add(end_state(p, fog));
    }
    void extra_pass(const Figure& p) {
        add(tag(p));
        add({segment(p)});
        add(begin_state(p, fog));
        // The routine is expected for each drawn player, also with argument 0, so a player without
        // an extra still yields his tag, segment and marker.
        add({{extra_marker, p.extra}});
        add(end_state(p, fog));
    }
    void untextured_pass(const Figure& p) {
        add(tag(p));
        add({segment(p)});
        add(begin_state(p, fog));
        add({{0xDE000000, list_of(p, untextured)}});
        add(end_state(p, fog));
    }
    // Sent once before the loop, not for each player. The last command switches texturing off, and
    // the fog setting changes the combine word and the geometry bits.
    void untextured_state() {
        add({{0xE7000000, 0},
             {0xFCFFFFFF, fog ? 0xFFFE7838 : 0xFFFE793C},
             {0xD9FFFFFF, fog ? 0x00210405u : 0x00200405u},
             {0xD7000000, 0x10001000}});
    }

    // Every pass of the Part, for these drawn players (ascending).
    void passes(uint8_t* rdram, const std::vector<Figure>& drawn) {
        add(prologue(fog));
        // Both skin banks are loaded together, so the skin pass can switch between players by tile
        // number without loading again.
        add(skin_load());
        for (const Figure& p : drawn)
            skin_pass(p);
        // Players 0 to 6 are team 0 and 7 to 13 team 1. The loads are outside the player loops, so
        // a team without drawn players still emits them.
        for (uint32_t team = 0; team < 2; ++team) {
            add(team_load(team));
            for (const Figure& p : drawn)
                if (p.k / 7 == team)
                    body_pass(p);
            // The helmet load overwrites the body textures in texture memory, so all of a team's
            // bodies have to come before it.
            add(helmet_load);
            for (const Figure& p : drawn)
                if (p.k / 7 == team && wears_helmet(p))
                    helmet_pass(p);
        }
        for (const Figure& p : drawn)
            if (!wears_helmet(p))
                head_pass(rdram, p);
        // Head images also fill texture memory, so the shared textures can be loaded only after
        // the last head.
        add(shared_load);
        for (const Figure& p : drawn)
            extra_pass(p);
        untextured_state();
        for (const Figure& p : drawn)
            untextured_pass(p);
        add({{tags_end_marker, 0}, {0, 0}});
    }
};

class PlayerPasses : public testing::Test {
protected:
    // These are the globals the passes read, set by hand. A count of 9 covers indices 0 to 8,
    // enough for the highest player in crowd().
    void SetUp() override {
        f.word(0x802A9B70) = buffer;
        f.word(0x8002B678) = 0; // the live double-buffer index differs: the pool's owner keeps the copy
        f.word(0x80283BE4) = 9;
        f.word(0x8029DF60) = 0x06AA0000;
        // Each entry gets a different list address, so a wrong special-head index shows in the
        // comparison.
        for (uint32_t i = 0; i < 17; ++i)
            f.word(0x8029DF28 + 4 * i) = 0x06BB0000 + i;
    }

    // The record is written directly, without running the player callback, so a failure here
    // points to the passes and not to the code that fills the records. The word at + 0x28 marks
    // him as drawn.
    void place(const Figure& p) {
        const uint32_t r = record(p.k);
        f.word(r + 0x00) = p.heavy ? 1 : 0;
        f.word(r + 0x04) = p.variant;
        f.word(r + 0x08) = p.extra;
        f.word(r + 0x0C) = p.bank_0 ? 1 : 0;
        f.word(r + 0x28) = 1;
        f.word(r + 0x2C) = p.highlighted ? 1 : 0;
        f.word(r + 0x34) = p.special;
        f.word(r + 0x38) = p.body_slot;
        f.word(r + 0x3C) = p.bare ? 1 : 0;
        f.word(r + 0x40) = p.face_slot;
    }

    std::vector<Figure> crowd() {
        // Together the four reach each branch: player 0 is plain, 2 is bare with bank 1 and
        // variant 2, 5 is highlighted with a helmet, and 8 is heavy, on the other team and has a
        // special head. They must be in ascending order, as the passes go by index.
        return {
            {.k = 0, .variant = 0, .body_slot = 3, .extra = 0},
            {.k = 2, .variant = 2, .highlighted = true, .bank_0 = false, .bare = true, .body_slot = 14, .extra = 1},
            {.k = 5, .variant = 1, .highlighted = true, .body_slot = 1, .extra = 2},
            {.k = 8, .heavy = true, .variant = 1, .special = 5, .face_slot = 2, .body_slot = 7, .extra = 2},
        };
    }

    // Players must be placed before the call, as the passes take everything from the records.
    void run_passes(const std::vector<Figure>& drawn) {
        for (const Figure& p : drawn)
            place(p);
        f.call(func_8027139C);
    }

    FigureConsole f;
};

TEST_F(PlayerPasses, EveryPassWordForWordWithoutFog) {
    const std::vector<Figure> drawn = crowd();
    run_passes(drawn);
    Expected expected;
    expected.passes(f.rdram(), drawn);
    EXPECT_EQ(appended(f.rdram()), expected.list);
    EXPECT_EQ(figures().skin_passes, expected.skin_passes);
    EXPECT_EQ(figures().bare_heads, expected.bare_heads);
    EXPECT_TRUE(figures().fog_pointers.empty());
    // The passes also leave the chosen model's address in the record at + 0x10, which depends on
    // weight and variant.
    for (const Figure& p : drawn)
        EXPECT_EQ(f.word(record(p.k) + 0x10), model_record(p.heavy, p.variant));
}

TEST_F(PlayerPasses, FogChangesThePrologueTheCombineWordsAndTheUntexturedState) {
    f.word(0x80282EA4) = 1;
    const std::vector<Figure> drawn = crowd();
    run_passes(drawn);
    Expected expected{.fog = true};
    expected.passes(f.rdram(), drawn);
    EXPECT_EQ(appended(f.rdram()), expected.list);
    // The fog hook must run exactly once and be given the address of the list pointer, so that it
    // can append at the right place.
    EXPECT_EQ(figures().fog_pointers, std::vector<uint32_t>{list_pointer_word});
}

TEST_F(PlayerPasses, ProductSkinsAndBareHeadBanksReplaceTheGamesInTheirRegisters) {
    // Players 0 and 8 take a product skin and player 2 a replaced bare-head bank, while 5 keeps
    // the game's own. Each kind stands next to an unchanged one, so a setting leaking to the next
    // player would show.
    figures().own_skins = {record(0), record(8)};
    figures().bare_head_banks[record(2)] = 0x8040D000;
    const std::vector<Figure> drawn = crowd();
    run_passes(drawn);
    Expected expected{.own_skins = figures().own_skins, .bare_banks = figures().bare_head_banks};
    expected.passes(f.rdram(), drawn);
    EXPECT_EQ(appended(f.rdram()), expected.list);
    // The tile recorded for a product skin is still the game's, 0 for bank 0, as the hook runs
    // before the switch to tile 4.
    EXPECT_EQ(figures().skin_passes, expected.skin_passes);
    EXPECT_EQ(figures().bare_heads, expected.bare_heads);
}

TEST_F(PlayerPasses, WithoutSpecialOrBareHeadsTheHeadPassEmitsNothing) {
    // Index 7 is the first of the second team, which also tests the boundary in k / 7.
    const std::vector<Figure> drawn = {{.k = 1, .body_slot = 2}, {.k = 7, .heavy = true, .variant = 2}};
    run_passes(drawn);
    const List list = appended(f.rdram());
    // In the expected lists this matrix command comes from the head pass alone, so its absence
    // shows that no head was drawn.
    for (const Words& command : list)
        EXPECT_NE(command.w0, 0xDA380003u);
    Expected expected;
    expected.passes(f.rdram(), drawn);
    EXPECT_EQ(list, expected.list);
    EXPECT_TRUE(figures().bare_heads.empty());
}

TEST_F(PlayerPasses, TeamPassesCoverBothTeamsWhateverTheCount) {
    // With a count of zero the player loops do nothing, but the loads for both teams, the shared
    // textures and the closing tag must still come out.
    f.word(0x80283BE4) = 0;
    run_passes({});
    Expected expected;
    expected.passes(f.rdram(), {});
    EXPECT_EQ(appended(f.rdram()), expected.list);
}

TEST_F(PlayerPasses, DecalPassDrawsPlayersWithAHelmetAndADecal) {
    const std::vector<Figure> drawn = crowd();
    // The model passes run first and fill the model addresses in the records. Their commands are
    // dropped by the restart of the list below.
    run_passes(drawn);
    // Player 5's model has no decal.
    f.word(model_record(false, 1) + 0x14) = 0;
    start_list(f.rdram());
    f.call(func_80273084);

    List expected = {{0xE7000000, 0},          {0xD9D0F9FA, 0},          {0xE200001C, 0x00504A50},
                     {0xFCFFFFFF, 0xFFFCF279}, {0xD9FFFFFF, 0x00000401}, {0xDB060038, 0x802DE860}};
    // Both teams' textures are loaded even though team 1 has nobody to draw. The segment address
    // keeps its top bit here, unlike in team_load, and a word-for-word comparison has to reflect
    // that.
    for (uint32_t team = 0; team < 2; ++team) {
        append_to(expected, {{0xDB060030, 0x802BE4B0 + team * 0x60E0},
                             {0xE3001001, 0x00008000},
                             {0xFD100000, 0x0C0054A0},
                             {0xE8000000, 0},
                             {0xF5000100, 0x07000000},
                             {0xE6000000, 0},
                             {0xF0000000, 0x0703C000},
                             {0xE7000000, 0},
                             {0xFD500000, 0x0C004CA0},
                             {0xF5500000, 0x07014050},
                             {0xE6000000, 0},
                             {0xF3000000, 0x070FF400},
                             {0xE7000000, 0},
                             {0xF5400400, 0x00014050},
                             {0xF2000000, 0x0007C07C},
                             {0xE3001201, 0x00002000}});
        // Player 0 is the one left: 2 is bare, 5 has lost his decal and 8 has a special head. No
        // begin or end state surrounds the decal list.
        if (team == 0) {
            const Figure& p = drawn[0];
            append_to(expected, tag(p));
            append_to(expected, {segment(p), {0xDE000000, list_of(p, decal)}});
        }
    }
    append_to(expected, {{tags_end_marker, 0}, {0, 0}});
    EXPECT_EQ(appended(f.rdram()), expected);

    f.word(0x80282EA4) = 1;
    start_list(f.rdram());
    f.call(func_80273084);
    const List fog = appended(f.rdram());
    // The size check guards the iterator range below, which would otherwise run past the end of a
    // short list.
    ASSERT_GE(fog.size(), 6u);
    // The range covers entries 2 to 4, the render, combine and geometry words. These are the three
    // compared with fog on, and the two commands before them are not looked at again.
    EXPECT_EQ(List(fog.begin() + 2, fog.begin() + 5),
              (List{{0xE200001C, 0xC8113078}, {0xFCFFFFFF, 0xFFFCF238}, {0xD9FFFFFF, 0x00010405}}));
    EXPECT_TRUE(figures().fog_pointers.empty()) << "the decal pass appends no fog parameters";
}

} // namespace
