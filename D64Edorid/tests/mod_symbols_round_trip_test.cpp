// The symbol-file writer: what it writes reads back the same, from a
// hand-made context and from one built from a linked mod-like image, and
// contexts it cannot write give no file.
#include <velmor_test/elf_context.hpp>

#include <D64Edorid/mod_symbols.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using D64Edorid::Context;
using D64Edorid::ModSymbolsError;

// Has to agree with reference_sections in hand_made_context. The writer turns a reference
// section's index into its vrom and the reader turns the vrom back with this map, so the indices
// match only if both have the same order.
const std::unordered_map<uint32_t, uint16_t> game_sections = {{0x1000, 0}, {0x2000, 1}};

// Puts the last number where the reader will put it: in symbol_index for imports and events, in
// target_section_offset for the rest. The other field keeps its default, which matters because
// expect_same_relocs compares both.
D64Edorid::Reloc reloc(uint32_t address, uint8_t type, uint16_t target_section, uint32_t offset_or_index,
                       bool reference) {
    D64Edorid::Reloc r;
    r.address = address;
    r.type = type;
    r.target_section = target_section;
    r.reference_symbol = reference;
    if (target_section == D64Edorid::SectionImport || target_section == D64Edorid::SectionEvent) {
        r.symbol_index = offset_or_index;
    } else {
        r.target_section_offset = offset_or_index;
    }
    return r;
}

// Adds a function of `words` words to the context and to its section's list. section_functions
// must already have an entry for `section`.
void add_function(Context& context, uint16_t section, uint32_t vram, uint32_t rom, std::size_t words) {
    D64Edorid::Function function;
    function.vram = vram;
    function.rom = rom;
    function.section_index = section;
    function.words.resize(words);
    for (std::size_t i = 0; i < words; i++) {
        // The contents depend on the place in the image, so a function read from a wrong offset
        // gets other words. For rom 0x40 the first factor is 0x40 / 4 + 0 + 1 = 17 and the word
        // 0x11223344.
        function.words[i] = 0x01020304u * static_cast<uint32_t>(rom / 4 + i + 1);
    }
    // The index has to be taken before the function is added, while the size is still the new
    // function's position.
    context.section_functions[section].push_back(context.functions.size());
    context.functions.push_back(std::move(function));
}

// The bytes the functions were taken from.
std::vector<uint8_t> image_of(const Context& context, std::size_t size) {
    // `size` must reach at least to the end of the last function, or the copy runs past the image.
    // Bytes that belong to no function stay zero.
    std::vector<uint8_t> image(size);
    for (const D64Edorid::Function& function : context.functions) {
        std::memcpy(image.data() + function.rom, function.words.data(), function.words.size() * 4);
    }
    return image;
}

// A context with an entry in each block of the file and with flags that do not survive writing.
// The numbers depend on each other: relocations, exports, callbacks and hooks refer to sections,
// functions and events by their position here.
Context hand_made_context() {
    Context context;
    context.reference_sections = {{0x1000, false}, {0x2000, true}};
    D64Edorid::Section code;
    code.rom_addr = 0;
    code.ram_addr = 0x80800000;
    code.size = 0x60;
    code.bss_size = 0x10;
    // An import, an event, a pair into the mod's own section 1 and a reference to game section 1,
    // which is vrom 0x2000. The last flag alone separates the two meanings of section 1.
    code.relocs = {reloc(0x80800004, 4, D64Edorid::SectionImport, 1, true),
                   reloc(0x80800008, 4, D64Edorid::SectionEvent, 0, true), reloc(0x8080000C, 5, 1, 0x8, false),
                   reloc(0x80800010, 6, 1, 0x8, false), reloc(0x80800014, 4, 1, 0x30, true)};
    D64Edorid::Section data;
    data.rom_addr = 0x60;
    data.ram_addr = 0x80900000;
    data.size = 0x20;
    data.fixed_address = true;
    data.globally_loaded = true;
    data.relocs = {reloc(0x80900000, 2, 0, 0x40, false)};
    context.sections = {code, data};
    // Has to come before the functions, since add_function indexes this list by section.
    context.section_functions.resize(2);
    // The first two functions fill the code section: 0x10 words reach 0x40 and 8 more reach 0x60.
    // The third starts 0x10 bytes into the data section and ends at 0x80, the size that the tests
    // give image_of.
    add_function(context, 0, 0x80800000, 0, 0x10);
    add_function(context, 0, 0x80800040, 0x40, 0x8);
    add_function(context, 1, 0x80900010, 0x70, 0x4);

    // Dependencies come first because imports and dependency events name them by index, "*" as 0
    // and "lib" as 1.
    context.add_dependency("*");
    context.add_dependency("lib");
    context.add_import_symbol("game_func", 0);
    context.add_import_symbol("lib_helper", 1);
    std::size_t event_index = 0;
    context.add_dependency_event("on_frame", 1, event_index);
    context.add_dependency_event("on_start", 0, event_index);
    context.replacements = {{0, 0x1000, 0x80100040, 0xFF}, {2, 0x2000, 0x80200000, 0}};
    context.exported_funcs = {1, 2};
    // The exports above are just indices; the names that go into the file are those of the
    // functions themselves. Function 0 is not exported and needs no name.
    context.functions[1].name = "mod_api";
    context.functions[2].name = "mod_data_api";
    // Dependency event 1, on_start, with function 0.
    context.add_callback(1, 0);
    context.add_event_symbol("mod_ready");
    context.add_event_symbol("mod_done");
    context.hooks = {{1, 0x1000, 0x80100200, 0xFE}, {0, 0x2000, 0x80200010, 1}};
    return context;
}

// An ASSERT here ends this helper but not the test that called it.
void expect_same_relocs(const D64Edorid::Section& read, const D64Edorid::Section& written) {
    ASSERT_EQ(read.relocs.size(), written.relocs.size());
    for (std::size_t r = 0; r < read.relocs.size(); r++) {
        SCOPED_TRACE(r);
        EXPECT_EQ(read.relocs[r].address, written.relocs[r].address);
        EXPECT_EQ(read.relocs[r].type, written.relocs[r].type);
        EXPECT_EQ(read.relocs[r].target_section, written.relocs[r].target_section);
        EXPECT_EQ(read.relocs[r].target_section_offset, written.relocs[r].target_section_offset);
        EXPECT_EQ(read.relocs[r].symbol_index, written.relocs[r].symbol_index);
        EXPECT_EQ(read.relocs[r].reference_symbol, written.relocs[r].reference_symbol);
    }
}

// Sections, functions and relocations agree between what was written and
// what was read back.
void expect_same_code(const Context& read, const Context& written) {
    ASSERT_EQ(read.sections.size(), written.sections.size());
    for (std::size_t i = 0; i < read.sections.size(); i++) {
        SCOPED_TRACE("section " + std::to_string(i));
        EXPECT_EQ(read.sections[i].rom_addr, written.sections[i].rom_addr);
        EXPECT_EQ(read.sections[i].ram_addr, written.sections[i].ram_addr);
        EXPECT_EQ(read.sections[i].size, written.sections[i].size);
        EXPECT_EQ(read.sections[i].bss_size, written.sections[i].bss_size);
        EXPECT_EQ(read.sections[i].fixed_address, written.sections[i].fixed_address);
        EXPECT_EQ(read.sections[i].globally_loaded, written.sections[i].globally_loaded);
        expect_same_relocs(read.sections[i], written.sections[i]);
    }
    ASSERT_EQ(read.functions.size(), written.functions.size());
    for (std::size_t i = 0; i < read.functions.size(); i++) {
        SCOPED_TRACE("function " + std::to_string(i));
        EXPECT_EQ(read.functions[i].vram, written.functions[i].vram);
        EXPECT_EQ(read.functions[i].rom, written.functions[i].rom);
        EXPECT_EQ(read.functions[i].section_index, written.functions[i].section_index);
        EXPECT_EQ(read.functions[i].words, written.functions[i].words);
    }
}

TEST(ModSymbolsRoundTrip, AHandMadeContext) {
    const Context written = hand_made_context();
    const std::vector<uint8_t> bytes = D64Edorid::symbols_to_bin_v1(written);
    ASSERT_FALSE(bytes.empty());
    Context read;
    // The symbol file says where the functions lie but does not hold their words, so the reader
    // needs the matching image.
    ASSERT_EQ(D64Edorid::parse_mod_symbols(bytes, image_of(written, 0x80), game_sections, read), ModSymbolsError::Good);

    expect_same_code(read, written);
    EXPECT_EQ(read.dependencies, written.dependencies);
    ASSERT_EQ(read.import_symbols.size(), 2u);
    for (std::size_t i = 0; i < 2; i++) {
        EXPECT_EQ(read.import_symbols[i].name, written.import_symbols[i].name);
        EXPECT_EQ(read.import_symbols[i].dependency_index, written.import_symbols[i].dependency_index);
    }
    ASSERT_EQ(read.dependency_events.size(), 2u);
    for (std::size_t i = 0; i < 2; i++) {
        EXPECT_EQ(read.dependency_events[i].event_name, written.dependency_events[i].event_name);
        EXPECT_EQ(read.dependency_events[i].dependency_index, written.dependency_events[i].dependency_index);
    }
    ASSERT_EQ(read.replacements.size(), 2u);
    EXPECT_EQ(read.replacements[0].func_index, 0u);
    EXPECT_EQ(read.replacements[0].section_vrom, 0x1000u);
    EXPECT_EQ(read.replacements[0].vram, 0x80100040u);
    // The context had 0xFF here. The reader returns flags unchanged, so it is the writer that
    // drops the other bits; likewise the first hook's 0xFE becomes 0.
    EXPECT_EQ(read.replacements[0].flags, 1u); // only the force bit is kept
    EXPECT_EQ(read.replacements[1].flags, 0u);
    EXPECT_EQ(read.exported_funcs, written.exported_funcs);
    EXPECT_EQ(read.functions[1].name, "mod_api");
    EXPECT_EQ(read.functions[2].name, "mod_data_api");
    ASSERT_EQ(read.callbacks.size(), 1u);
    EXPECT_EQ(read.callbacks[0].dependency_event_index, 1u);
    EXPECT_EQ(read.callbacks[0].function_index, 0u);
    ASSERT_EQ(read.event_symbols.size(), 2u);
    EXPECT_EQ(read.event_symbols[1].name, "mod_done");
    ASSERT_EQ(read.hooks.size(), 2u);
    EXPECT_EQ(read.hooks[0].func_index, 1u);
    EXPECT_EQ(read.hooks[0].vram, 0x80100200u);
    EXPECT_EQ(read.hooks[0].flags, 0u); // only the at-return bit is kept
    EXPECT_EQ(read.hooks[1].section_vrom, 0x2000u);
    EXPECT_EQ(read.hooks[1].flags, 1u);
}

TEST(ModSymbolsRoundTrip, ALinkedModImage) {
    const velmor_test::MipsElf elf(MIPS_FIXTURES "/mod_image.elf");
    const velmor_test::GameSection game[] = {{0x1000, 0x80100000, 0x1000}};
    Context written = velmor_test::context_from_elf(elf, game);
    // Four sections: code, read-only data, data and zero-filled data.
    ASSERT_EQ(written.sections.size(), 4u);
    ASSERT_EQ(written.functions.size(), 3u);
    written.add_dependency("*");
    // The export is an index, looked up by name because the order of the functions comes from the
    // linked image.
    written.exported_funcs = {velmor_test::function_named(written, "mod_exported")};
    const std::vector<uint8_t> bytes = D64Edorid::symbols_to_bin_v1(written);
    ASSERT_FALSE(bytes.empty());

    Context read;
    ASSERT_EQ(D64Edorid::parse_mod_symbols(bytes, written.rom, game_sections, read), ModSymbolsError::Good);
    expect_same_code(read, written);
    // The index comes from the written context, which is fine because functions keep their order
    // through the file.
    EXPECT_EQ(read.functions[velmor_test::function_named(written, "mod_exported")].name, "mod_exported");

    // The calls to the game keep their offsets in the game's section.
    const auto& code_relocs = read.sections[0].relocs;
    // reference_symbol has to be part of the condition, since target section 0 without it is the
    // mod's own code section.
    const auto to_game = std::count_if(code_relocs.begin(), code_relocs.end(), [](const D64Edorid::Reloc& r) {
        return r.reference_symbol && r.target_section == 0 && r.type == 4;
    });
    EXPECT_EQ(to_game, 2);
}

TEST(ModSymbolsWriter, ContextsThatCannotBeWritten) {
    // Each of the three attempts starts from a new context with one relocation changed, so the
    // message can come from nothing else. The writer reports the problem on standard output and
    // returns no bytes.
    Context absolute = hand_made_context();
    absolute.sections[1].relocs[0].target_section = D64Edorid::SectionAbsolute;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(D64Edorid::symbols_to_bin_v1(absolute).empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Internal error: reloc 0 in section 1 references an absolute symbol and should have been relocated "
              "already. Please report this issue.\n");

    Context local = hand_made_context();
    // Relocation 2 points into the mod itself, whose sections are 0 and 1, so 2 is the first index
    // that does not exist.
    local.sections[0].relocs[2].target_section = 2;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(D64Edorid::symbols_to_bin_v1(local).empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Internal error: reloc 2 in section 0 references section 2, but only 2 exist. Please report this "
              "issue.\n");

    // A reference target must name one of the reference sections.
    Context reference = hand_made_context();
    reference.sections[0].relocs[4].target_section = 5;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(D64Edorid::symbols_to_bin_v1(reference).empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Internal error: reloc 4 in section 0 references reference section 5, but only 2 exist. Please report "
              "this issue.\n");
}

TEST(ModSymbolsWriter, AContextReadFromAFileListsNoFunctions) {
    const Context written = hand_made_context();
    Context read;
    ASSERT_EQ(D64Edorid::parse_mod_symbols(D64Edorid::symbols_to_bin_v1(written), image_of(written, 0x80),
                                           game_sections, read),
              ModSymbolsError::Good);
    // The relocation to game section 1 needs this list: the writer refuses a reference target with
    // no entry in it.
    read.reference_sections = written.reference_sections;
    // Its exports name functions the rewritten file no longer lists.
    read.exported_funcs.clear();
    for (auto& function : read.functions) {
        function.name.clear();
    }
    // The reader refuses a callback whose function index is not below the number of functions, and
    // the rewritten file will have none.
    read.callbacks.clear();
    const std::vector<uint8_t> rewritten = D64Edorid::symbols_to_bin_v1(read);
    ASSERT_FALSE(rewritten.empty());
    Context again;
    ASSERT_EQ(D64Edorid::parse_mod_symbols(rewritten, image_of(written, 0x80), game_sections, again),
              ModSymbolsError::Good);
    EXPECT_EQ(again.sections.size(), 2u);
    // read.functions was not empty, but its section_functions was, and the functions are lost on
    // the way. Sections and relocations are still written.
    EXPECT_TRUE(again.functions.empty());
    EXPECT_EQ(again.sections[0].relocs.size(), 5u);
}

} // namespace
