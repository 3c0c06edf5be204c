// Route primitives packed into the game's display-list words, and the
// game's display-list buffers remembered as graphics tasks start.
#include <presentation/play_art.hpp>

#include <boot/names.hpp>

#include <divederirid/context.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using playart::Prim;

// Four vertices stepping by 1 along x and by -1 along z, so each one packs to different words and
// a wrong order shows up.
Prim quad(float x, uint32_t rgba) {
    Prim p;
    for (int i = 0; i < 4; ++i)
        p.vertices[i] = {x + static_cast<float>(i), 0.8f, -static_cast<float>(i), rgba};
    p.vertex_count = 4;
    p.triangle_count = 2;
    // The two triangles share the edge between vertices 1 and 2, the same order the ribbons use.
    const uint8_t t[2][3] = {{0, 1, 2}, {1, 3, 2}};
    std::memcpy(p.triangles, t, sizeof t);
    return p;
}

// Only the counts are lowered: the fourth vertex and the second triangle stay in the arrays, so a
// list built from this also shows that the counts are obeyed.
Prim triangle(float x, uint32_t rgba) {
    Prim p = quad(x, rgba);
    p.vertex_count = 3;
    p.triangle_count = 1;
    return p;
}

TEST(RouteList, AQuadAndAHeadMakeASelfContainedList) {
    constexpr uint32_t a = dideve::memory::console_base + 0x200000;
    Prim q;
    q.vertices[0] = {8000.3f, 0.8f, -10000, 0x11223344};
    q.vertices[1] = {0.125f, -0.125f, 1.0f, 1};
    q.vertices[2] = {-0.375f, 0, 2.5f, 2};
    q.vertices[3] = {3, 4, 5, 3};
    q.vertex_count = 4;
    q.triangle_count = 2;
    const uint8_t t[2][3] = {{0, 1, 2}, {1, 3, 2}};
    std::memcpy(q.triangles, t, sizeof t);
    const std::vector<uint32_t> words = playart::build_list(a, {q, triangle(0, 5)}, playart::ListOptions{});

    // Branch, matrix (18 words), seven vertices (28 words): commands from
    // A + 184.
    const uint32_t b = a + 4 * (2 + 16 + 28);
    // The matrix keeps whole parts in its first eight words and fractions in the last eight.
    // 0x4000 out of 0x10000 is a quarter, which undoes the factor of 4 in the packed vertices; the
    // lone 1 is the last diagonal element.
    std::vector<uint32_t> expected = {0xDE010000, b,          0, 0,          0, 0, 0,          0, 0,
                                      0x00000001, 0x40000000, 0, 0x00004000, 0, 0, 0x40000000, 0, 0};
    // 4 x: 32001.2 clamps to 32000 (0x7D00), -40000 to -32000 (0x8300);
    // 0.5 and -1.5 round away from zero.
    expected.insert(expected.end(), {0x7D000003, 0x83000000, 0, 0x11223344});
    // Each vertex packs x and y into one word and z into the upper half of the next: 0.125 becomes
    // 0.5 and then 1, -0.125 becomes -1 (0xFFFF), and z 1.0 becomes 4.
    expected.insert(expected.end(), {0x0001FFFF, 0x00040000, 0, 1});
    expected.insert(expected.end(), {0xFFFE0000, 0x000A0000, 0, 2});
    expected.insert(expected.end(), {0x000C0010, 0x00140000, 0, 3});
    // The head starts at x 0 with y 0.8, and 4 * 0.8 = 3.2 rounds to 3; its z values 0, -1 and -2
    // become 0, 0xFFFC and 0xFFF8.
    expected.insert(expected.end(), {0x00000003, 0x00000000, 0, 5});
    expected.insert(expected.end(), {0x00040003, 0xFFFC0000, 0, 5});
    expected.insert(expected.end(), {0x00080003, 0xFFF80000, 0, 5});
    expected.insert(expected.end(),
                    {0xE7000000, 0, 0x6400000C, 0xB4000000, 0x02031555, 0x00000000, 0xDA380002, a + 8, 0xD9000000, 0,
                     0xD9FFFFFF, 0x00200005, 0xD7000000, 0, 0xE3000A01, 0, 0xE200001C, 0x00504A50, 0xFCFFFFFF,
                     0xFFFE793C,
                     // Seven vertices from the first; triangles (0,1,2)
                     // (1,3,2) and the head's (4,5,6), doubled.
                     0x0100700E, a + 72, 0x06000204, 0x00020604, 0x05080A0C, 0, 0xE7000000, 0, 0xD8380002, 64,
                     0x6400000D, 0x00000001, 0xD9000000, 0, 0xD9FFFFFF, 0x00000401, 0xE200001C, 0x0F0A4000});
    EXPECT_EQ(words, expected);

    // With both options off, the two 0x64 pairs disappear and the first 0xE200001C command carries
    // 0x00504240 instead of 0x00504A50.
    playart::ListOptions plain;
    plain.ztest = false;
    plain.tagged = false;
    const std::vector<uint32_t> untagged = playart::build_list(a, {triangle(0, 5)}, plain);
    // Skips the branch, the matrix and three vertices of four words each, so only commands are
    // compared.
    const std::vector<uint32_t> commands(untagged.begin() + 2 + 16 + 12, untagged.end());
    EXPECT_EQ(commands, (std::vector<uint32_t>{
                            0xE7000000, 0,      0xDA380002, a + 8,      0xD9000000, 0,          0xD9FFFFFF, 0x00200005,
                            0xD7000000, 0,      0xE3000A01, 0,          0xE200001C, 0x00504240, 0xFCFFFFFF, 0xFFFE793C,
                            0x01003006, a + 72, 0x05000204, 0,          0xE7000000, 0,          0xD8380002, 64,
                            0xD9000000, 0,      0xD9FFFFFF, 0x00000401, 0xE200001C, 0x0F0A4000}));
    // With no primitives there is no list at all, not even a branch and a matrix.
    EXPECT_TRUE(playart::build_list(a, {}, playart::ListOptions{}).empty());
}

// The commands of a list from its branch target on.
std::vector<uint32_t> commands_of(const std::vector<uint32_t>& words, uint32_t a) {
    // The second word is the branch target as an address; its distance from the list's own
    // address, divided by 4, is the word index, 46 in the test above.
    return {words.begin() + (words[1] - a) / 4, words.end()};
}

// Commands are pairs of words and only the first carries the opcode. Stepping by two keeps an
// operand whose top byte happens to match from being counted.
std::size_t count_opcode(const std::vector<uint32_t>& commands, uint32_t opcode) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < commands.size(); i += 2)
        n += (commands[i] >> 24) == opcode ? 1 : 0;
    return n;
}

TEST(RouteList, PrimitivesAreBatchedThirtyTwoVerticesAtATime) {
    constexpr uint32_t a = dideve::memory::console_base + 0x300000;
    struct Case {
        const char* name;
        std::vector<Prim> prims;
        std::vector<std::pair<uint32_t, uint32_t>> loads; // vertex count, address
        std::size_t pairs;
        std::size_t singles;
    };
    // Ten quads have 40 vertices: eight fill the first load of 32, and the last two load 8 more
    // from 32 * 16 bytes further on. Each quad takes one two-triangle command. Nine triangles have
    // 27 vertices and fit one load, giving four pairs and a single left over.
    const std::vector<Prim> ten_quads(10, quad(1, 7));
    const std::vector<Prim> nine_triangles(9, triangle(1, 7));
    const Case cases[] = {
        {"ten quads", ten_quads, {{32, a + 72}, {8, a + 72 + 32 * 16}}, 8 + 2, 0},
        {"nine triangles", nine_triangles, {{27, a + 72}}, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> commands = commands_of(playart::build_list(a, c.prims, playart::ListOptions{}), a);
        std::vector<std::pair<uint32_t, uint32_t>> loads;
        for (std::size_t i = 0; i < commands.size(); i += 2) {
            // The vertex count sits in bits 12 to 19 of the load command, and its second word is
            // the address.
            if ((commands[i] >> 24) == 0x01)
                loads.emplace_back((commands[i] >> 12) & 0xFF, commands[i + 1]);
        }
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(count_opcode(commands, 0x06), c.pairs);
        EXPECT_EQ(count_opcode(commands, 0x05), c.singles);
    }
}

// The remembered lists are state that outlives a call, so the order of the calls below matters.
// Each call hands back the address it was given.
TEST(RouteList, TheLastFourListsAreRemembered) {
    for (uint32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(quarn_play_art_list(boot::expansion_memory + 0x10000 * i), boot::expansion_memory + 0x10000 * i);
    // A list covers 24000 bytes from its start: offset 23999 still belongs to it, offset 24000
    // falls in the gap before the next one.
    EXPECT_EQ(playart::list_of(0x80410000), 0x80410000u);
    EXPECT_EQ(playart::list_of(0x80410000 + 23999), 0x80410000u);
    EXPECT_EQ(playart::list_of(0x80440000 + 24000), 0u) << "past the last buffer's end";
    EXPECT_EQ(playart::list_of(0x80410000 + 24000), 0u);
    EXPECT_EQ(playart::list_of(0x80000000), 0u);

    quarn_play_art_list(0x80410000); // already known: nothing moves
    // The fifth list pushes out 0x80410000 even though it was named again just before: a repeat
    // does not make a list younger. Had it done so, 0x80420000 would have gone instead.
    quarn_play_art_list(0x80500000);
    EXPECT_EQ(playart::list_of(0x80410000), 0u) << "the oldest dropped";
    EXPECT_EQ(playart::list_of(0x80420010), 0x80420000u);
    EXPECT_EQ(playart::list_of(0x80500100), 0x80500000u);
}

} // namespace
