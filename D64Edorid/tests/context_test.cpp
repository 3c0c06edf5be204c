// Filling a translator context, and which function a direct call reaches.
#include <D64Edorid/context.hpp>

#include <gtest/gtest.h>

namespace {

using D64Edorid::Context;
using D64Edorid::JalResolutionResult;

TEST(Context, DependenciesAreNamedOnce) {
    Context context;
    EXPECT_TRUE(context.add_dependency("*"));
    EXPECT_TRUE(context.add_dependency("other_mod"));
    EXPECT_FALSE(context.add_dependency("*"));
    EXPECT_EQ(context.dependencies, (std::vector<std::string>{"*", "other_mod"}));
    EXPECT_EQ(context.dependencies_by_name.at("other_mod"), 1u);
    EXPECT_EQ(context.dependency_events_by_name.size(), 2u);
    EXPECT_EQ(context.dependency_imports_by_name.size(), 2u);
}

TEST(Context, DependencyEventsAreKeptPerDependency) {
    Context context;
    context.add_dependency("a");
    context.add_dependency("b");
    std::size_t index = 99;
    EXPECT_FALSE(context.add_dependency_event("on_start", 2, index));
    EXPECT_EQ(index, 99u);
    EXPECT_TRUE(context.dependency_events.empty());

    EXPECT_TRUE(context.add_dependency_event("on_start", 1, index));
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(context.add_dependency_event("on_frame", 1, index));
    EXPECT_EQ(index, 1u);
    // The same name again for the same dependency: the first index, nothing added.
    EXPECT_TRUE(context.add_dependency_event("on_start", 1, index));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(context.dependency_events.size(), 2u);
    // Another dependency's event of that name is its own.
    EXPECT_TRUE(context.add_dependency_event("on_start", 0, index));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(context.dependency_events[2].dependency_index, 0u);
    EXPECT_EQ(context.dependency_events[2].event_name, "on_start");
}

TEST(Context, ImportsOfOneNameAreAllKeptAndTheNameFindsTheLast) {
    Context context;
    context.add_dependency("lib");
    context.add_import_symbol("helper", 0);
    context.add_import_symbol("helper", 0);
    ASSERT_EQ(context.import_symbols.size(), 2u);
    EXPECT_EQ(context.dependency_imports_by_name[0].at("helper"), 1u);
    EXPECT_EQ(context.import_symbols[1].name, "helper");
    EXPECT_EQ(context.import_symbols[1].section_index, D64Edorid::SectionImport);
    EXPECT_EQ(context.import_symbols[1].section_offset, 0u);
    EXPECT_TRUE(context.import_symbols[1].is_function);
    EXPECT_EQ(context.import_symbols[1].dependency_index, 0u);
}

TEST(Context, ProvidedEventsAreFoundByName) {
    Context context;
    context.add_event_symbol("first");
    context.add_event_symbol("second");
    const auto& reference = context.reference_symbols_by_name.at("second");
    EXPECT_EQ(reference.section_index, D64Edorid::SectionEvent);
    EXPECT_EQ(reference.symbol_index, 1u);
    EXPECT_EQ(context.event_symbols[1].name, "second");
    EXPECT_EQ(context.event_symbols[1].section_index, 0xFFFC);
    EXPECT_TRUE(context.event_symbols[1].is_function);

    EXPECT_TRUE(context.add_callback(1, 4));
    EXPECT_EQ(context.callbacks[0].dependency_event_index, 1u);
    EXPECT_EQ(context.callbacks[0].function_index, 4u);
}

TEST(Context, DefaultsAndMoving) {
    Context context;
    EXPECT_TRUE(context.skip_reference_symbol_validation);
    EXPECT_FALSE(context.treat_reference_sections_as_relocatable);
    EXPECT_FALSE(context.lookup_all_calls);
    EXPECT_FALSE(context.trace_mode);
    EXPECT_EQ(context.functions_by_vram.max_load_factor(), 1.0f);

    context.add_dependency("lib");
    context.functions.push_back({});
    context.rom = {1, 2, 3};
    Context moved;
    moved = std::move(context);
    EXPECT_EQ(moved.dependencies.size(), 1u);
    EXPECT_EQ(moved.functions.size(), 1u);
    EXPECT_EQ(moved.rom.size(), 3u);
    EXPECT_TRUE(context.dependencies.empty());
    EXPECT_TRUE(context.functions.empty());
    EXPECT_TRUE(context.rom.empty());
    EXPECT_TRUE(context.dependencies_by_name.empty());
}

// Two sections: 0 (relocatable, 0x80400000-0x80400100) holds the caller;
// 1 and 2 are overlays at 0x80500000, 3 a relocatable section there too.
class JalResolution : public ::testing::Test {
protected:
    void SetUp() override {
        add_section(0x80400000, true);
        add_section(0x80500000, false);
        add_section(0x80500000, false);
        add_section(0x80500000, true);
    }
    void add_section(uint32_t ram_addr, bool relocatable) {
        D64Edorid::Section section;
        section.ram_addr = ram_addr;
        section.size = 0x100;
        section.relocatable = relocatable;
        context.sections.push_back(section);
    }
    std::size_t add_function(uint32_t vram, uint16_t section, std::size_t words = 2) {
        D64Edorid::Function function;
        function.vram = vram;
        function.section_index = section;
        function.words.resize(words);
        context.functions.push_back(function);
        context.functions_by_vram[vram].push_back(context.functions.size() - 1);
        return context.functions.size() - 1;
    }
    JalResolutionResult resolve(uint32_t target, std::size_t& index, uint16_t from = 0) {
        return D64Edorid::resolve_jal(context, from, target, index);
    }

    Context context;
};

TEST_F(JalResolution, InsideTheCurrentSection) {
    std::size_t index = 99;
    // No function there: a new static function.
    EXPECT_EQ(resolve(0x80400040, index), JalResolutionResult::CreateStatic);
    // Functions of other sections at the same address do not count there.
    add_function(0x80400040, 1);
    EXPECT_EQ(resolve(0x80400040, index), JalResolutionResult::CreateStatic);
    const std::size_t own = add_function(0x80400040, 0);
    EXPECT_EQ(resolve(0x80400040, index), JalResolutionResult::Match);
    EXPECT_EQ(index, own);
}

TEST_F(JalResolution, OutsideTheCurrentSection) {
    std::size_t index = 99;
    EXPECT_EQ(resolve(0x80500010, index), JalResolutionResult::NoMatch);

    // A function of a relocatable section is no candidate.
    add_function(0x80500010, 3);
    EXPECT_EQ(resolve(0x80500010, index), JalResolutionResult::NoMatch);

    const std::size_t first = add_function(0x80500010, 1);
    EXPECT_EQ(resolve(0x80500010, index), JalResolutionResult::Match);
    EXPECT_EQ(index, first);

    // Overlays at one address: the call cannot tell them apart.
    add_function(0x80500010, 2);
    EXPECT_EQ(resolve(0x80500010, index), JalResolutionResult::Ambiguous);

    // From inside one of them, its own function is the exact match.
    EXPECT_EQ(resolve(0x80500010, index, 1), JalResolutionResult::Match);
    EXPECT_EQ(index, first);
}

TEST_F(JalResolution, FunctionsWithoutWords) {
    std::size_t index = 99;
    add_function(0x80500020, 1, 0);
    EXPECT_EQ(resolve(0x80500020, index), JalResolutionResult::NoMatch);

    D64Edorid::Section high;
    high.ram_addr = 0x8F000000;
    high.size = 0x100;
    context.sections.push_back(high);
    const std::size_t empty_high = add_function(0x8F000020, 4, 0);
    EXPECT_EQ(resolve(0x8F000020, index), JalResolutionResult::Match);
    EXPECT_EQ(index, empty_high);
}

TEST_F(JalResolution, LookupOfAllCalls) {
    std::size_t index = 99;
    add_function(0x80400040, 0);
    context.lookup_all_calls = true;
    EXPECT_EQ(resolve(0x80400040, index), JalResolutionResult::Ambiguous);
    EXPECT_EQ(resolve(0x80500000, index), JalResolutionResult::Ambiguous);
    EXPECT_EQ(index, 99u);
}

} // namespace
