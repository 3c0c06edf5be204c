// The sprite script runner on the real process manager: started as a
// process beside a test screen, it steps every sprite that owns a data
// block once a dispatcher pass, and leaves every other sprite alone.
#include "screen_fixture.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <utility>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::word;
namespace sprite = main_segment::sprite;

constexpr uint32_t runner = 0x8027C5E0;
constexpr uint32_t runner_id = 0x4C5;
constexpr uint32_t blocks = 0x806E9000;
constexpr uint32_t commands = 0x806E9100;

struct ScriptState {
    uint32_t count;
    uint32_t next;
    bool operator==(const ScriptState&) const = default;
};

class SpriteScripts : public ScreenTest {};

TEST_F(SpriteScripts, EachPassCountsDownAndTakesTheNextCommandUntilAZeroEndsTheScript) {
    // The scripted sprite: two frames to go, then a wait of 3, one of 1, the
    // end. Another owns a block without a script; a plain image sprite
    // keeps its image id as its data word.
    const uint32_t scripted = make_sprite(picture(1), 0, 0, 5, 1);
    const uint32_t unscripted = make_sprite(picture(2), 0, 0, 6, 1);
    const uint32_t plain = make_sprite(picture(3), 0, 0, 7, 1);
    const uint32_t block = blocks;
    const uint32_t empty_block = blocks + 0x20;
    for (const auto& [record, data] : {std::pair{scripted, block}, std::pair{unscripted, empty_block}}) {
        word(rdram(), record + sprite::data) = data;
        word(rdram(), record + sprite::flags) |= sprite::owns_data;
    }
    word(rdram(), block) = 2;
    word(rdram(), block + 8) = commands;
    const uint32_t script[] = {3, 1, 0, 9};
    for (uint32_t k = 0; k < 4; ++k)
        word(rdram(), commands + 4 * k) = script[k];
    word(rdram(), empty_block) = 2;
    word(rdram(), empty_block + 8) = 0;
    const uint32_t plain_data = word(rdram(), plain + sprite::data);

    std::vector<ScriptState> seen = {{2, commands}};
    each_tick = [&](uint32_t) {
        const ScriptState now{word(rdram(), block), word(rdram(), block + 8)};
        if (!(seen.back() == now))
            seen.push_back(now);
    };
    run([](uint8_t* memory, dideve_context* ctx) {
        main_test::call_game(memory, ctx, func_802740D4, {test_process_name, runner_id, runner, 0}, {0, 0, 0});
        main_test::call_game(memory, ctx, process_sleep, {20});
    });

    // Down to 0 takes the next word as the wait; the word 0 stops the
    // script where it is, so the 9 after it is never read.
    const std::vector<ScriptState> expected = {{2, commands},     {1, commands},     {3, commands + 4},
                                               {2, commands + 4}, {1, commands + 4}, {1, commands + 8},
                                               {0, commands + 8}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(word(rdram(), empty_block), 0u) << "a block without a script still counts down";
    EXPECT_EQ(word(rdram(), empty_block + 8), 0u);
    EXPECT_EQ(word(rdram(), plain + sprite::data), plain_data);
}

} // namespace
