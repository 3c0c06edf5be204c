/*
 * Checks how modules hand their state to a save and get it back on a load. Static initialisers
 * register the test modules before any test runs; a test then collects blocks with
 * save_module_blocks, changes the live state and passes the blocks to load_module_blocks. The
 * registered modules and the variables they write to last for the whole run, and a load of all
 * blocks reaches every test's modules, so a test must set or clear what it checks first.
 */
#include <saves/state_modules.hpp>

#include <dideve/rsp.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using quarn::ModuleBlock;
using quarn::StateBytes;

// Keeps the blocks in the order they were saved, which the test of two modules under one name
// depends on.
std::vector<ModuleBlock> blocks_named(const std::string& name) {
    std::vector<ModuleBlock> found;
    for (ModuleBlock& block : quarn::save_module_blocks()) {
        if (block.name == name)
            found.push_back(std::move(block));
    }
    return found;
}

// Holds 4 + 3 bytes, but its alignment pads it to 8 where int32_t is aligned to 4. The saved block
// is sizeof(Record) long, padding included.
struct Record {
    int32_t score;
    uint8_t flags[3];
};

// Modules register from static initialisers, as components do, and what they
// save lives as long as the registry: every later save state reads it.
Record record;
const bool record_registered = quarn::savestate_register_pod("test_record", &record);

std::vector<StateBytes> loaded_by_first, loaded_by_second;
// The lambda is called on the spot, so both registrations run in this order during static
// initialisation. Their payloads differ in length and value, so a block shows which module saved
// it.
const bool twice_registered = [] {
    quarn::savestate_register(
        "test_twice", [] { return StateBytes{1}; }, [](const StateBytes& bytes) { loaded_by_first.push_back(bytes); },
        {});
    quarn::savestate_register(
        "test_twice",
        [] {
            return StateBytes{2, 2};
        },
        [](const StateBytes& bytes) { loaded_by_second.push_back(bytes); }, {});
    return true;
}();

const bool order_registered = [] {
    quarn::savestate_register(
        "test_order_a", [] { return StateBytes{}; }, [](const StateBytes&) {}, {});
    quarn::savestate_register(
        "test_order_b", [] { return StateBytes{}; }, [](const StateBytes&) {}, {});
    return true;
}();

TEST(StateModules, PlainRecordSavesItsBytesAndLoadsOnlyABlockOfItsSize) {
    EXPECT_TRUE(record_registered);
    record = {7, {1, 2, 3}};
    const std::vector<ModuleBlock> saved = blocks_named("test_record");
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved[0].data.size(), sizeof(Record));

    // Zeroed first, so that a load that took the wrong block would show: its 0xFF bytes would turn
    // the score into -1.
    record = {};
    quarn::load_module_blocks({{"test_record", StateBytes(sizeof(Record) + 1, 0xFF)}});
    EXPECT_EQ(record.score, 0) << "a block of another size belongs to another layout";
    quarn::load_module_blocks(saved);
    EXPECT_EQ(record.score, 7);
    EXPECT_EQ(record.flags[2], 3);
}

TEST(StateModules, TwoModulesUnderOneNameSaveTheirOwnBlocksAndEachLoadsBoth) {
    EXPECT_TRUE(twice_registered);
    // Other tests load whole sets of blocks, which also reach these two modules, so earlier
    // deliveries have to go before counting.
    loaded_by_first.clear();
    loaded_by_second.clear();
    const std::vector<ModuleBlock> saved = blocks_named("test_twice");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].data, StateBytes{1});
    EXPECT_EQ(saved[1].data, (StateBytes{2, 2}));

    // Blocks are matched to modules by name alone. Two blocks and two modules of one name make
    // four deliveries, and each module has to pick out its own data.
    quarn::load_module_blocks(saved);
    const std::vector<StateBytes> in_block_order{{1}, {2, 2}};
    EXPECT_EQ(loaded_by_first, in_block_order);
    EXPECT_EQ(loaded_by_second, in_block_order);
}

TEST(StateModules, RegistrationKeepsOrder) {
    EXPECT_TRUE(order_registered);
    const auto& modules = quarn::state_modules();
    auto a = std::find_if(modules.begin(), modules.end(), [](auto& m) { return m.name == "test_order_a"; });
    auto b = std::find_if(modules.begin(), modules.end(), [](auto& m) { return m.name == "test_order_b"; });
    ASSERT_NE(b, modules.end());
    // The two were registered back to back, so they must be direct neighbours in the list, not
    // merely in the right order.
    EXPECT_EQ(a + 1, b);
}

// The signal processor's data memory outlives a task, so a task may read
// what the one before it left there: a load brings back the saved bytes,
// or the first audio task after it mixes from another run's leftovers.
TEST(StateModules, TheSignalProcessorsDataMemoryTravelsWithAState) {
    // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so shifted or partly
    // restored memory shows. Byte 36 is 253; byte 37 is 260, cut to 4.
    for (uint32_t i = 0; i < dideve::rsp::dmem_size; ++i)
        dideve::rsp::dmem[i] = static_cast<uint8_t>(i * 7 + 1);
    const StateBytes saved_memory(dideve::rsp::dmem, dideve::rsp::dmem + dideve::rsp::dmem_size);
    const std::vector<ModuleBlock> saved = quarn::save_module_blocks();
    // Overwrites everything, so that a load that leaves this memory alone cannot pass.
    std::fill_n(dideve::rsp::dmem, dideve::rsp::dmem_size, uint8_t{0xAA});
    quarn::load_module_blocks(saved);
    EXPECT_EQ(StateBytes(dideve::rsp::dmem, dideve::rsp::dmem + dideve::rsp::dmem_size), saved_memory);
}

} // namespace
