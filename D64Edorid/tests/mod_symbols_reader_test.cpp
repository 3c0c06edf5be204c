// Reading mod symbol files: a complete file, and every way a file is
// refused, with its result and the exact message it prints.
#include "symbol_file_builder.hpp"

#include <D64Edorid/mod_symbols.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using d64_test::SymbolFile;
using D64Edorid::ModSymbolsError;

// Maps a game section's vrom to its index. A relocation that names a game section is looked up
// here: vrom 0x1000 reads back as target_section 0, while 0xABC has no entry and gets the file
// refused.
const std::unordered_map<uint32_t, uint16_t> game_sections = {{0x1000, 0}, {0x2000, 1}};

// Makes the mod's code image. The default 0x180 bytes are exactly what complete_file describes,
// 0x100 for its first section and 0x80 for its second. Tests that need an image that is too short
// pass their own size.
std::vector<uint8_t> mod_binary(std::size_t size = 0x180) {
    std::vector<uint8_t> binary(size);
    for (std::size_t i = 0; i < size; i++) {
        // The values repeat only after 256 bytes, because 7 and 256 share no factor, so words
        // taken from a nearby wrong offset fail the comparison. The first three bytes are 1, 8 and
        // 15.
        binary[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return binary;
}

// Two sections (the second with fixed address and globally loaded), three
// functions, relocations of every target kind and one entry or two of every
// block after the sections.
SymbolFile complete_file() {
    // The names go in first because the entries further down store where each one lies: element 0
    // is the start in the string data, element 1 the size.
    SymbolFile file;
    const auto star = file.name("*");
    const auto lib = file.name("lib");
    const auto lib_helper = file.name("lib_helper");
    const auto game_func = file.name("game_func");
    const auto on_frame = file.name("on_frame");
    const auto mod_api = file.name("mod_api");
    const auto mod_ready = file.name("mod_ready");

    d64_test::SymbolFileSection code;
    code.rom_addr = 0;
    code.ram_addr = 0x80800000;
    // The section has 0x100 bytes in the image and 0x20 zero-filled bytes after them, so it ends
    // at offset 0x120 in memory. Functions and relocated words have to stay below 0x100, but a
    // relocation's target may reach 0x120.
    code.size = 0x100;
    code.bss_size = 0x20;
    // Offset in the section and size in bytes. Functions are numbered through the sections in
    // order: these are 0 and 1, and the one in the data section is 2. Exports, callbacks,
    // replacements and hooks use these numbers.
    code.functions = {{0, 0x40}, {0x40, 0x20}};
    // Offset in the section, type, target value and target section. The target value is an index
    // for imports and events and an offset otherwise. In the last word 0x80000001 means the mod's
    // own section 1 and 0x1000 is a game vrom. The import and event markers have the top bit set
    // as well, so that bit alone does not mean a local section.
    code.relocs = {{0x08, 4, 1, 0xFFFFFFFE},    // import 1
                   {0x10, 4, 0, 0xFFFFFFFD},    // event 0
                   {0x18, 5, 0x10, 0x80000001}, // section 1 + 0x10
                   {0x1C, 6, 0x10, 0x80000001},
                   {0x20, 0x104, 0x40, 0x1000}}; // game section at vrom 0x1000; type keeps its low byte
    d64_test::SymbolFileSection data;
    // Bit 0 is the fixed address and bit 1 globally loaded. They have to come together:
    // RefusedFiles sets 1 alone and 2 alone, and both are refused.
    data.flags = 3;
    data.rom_addr = 0x100;
    data.ram_addr = 0x80900000;
    data.size = 0x80;
    data.functions = {{0, 0x80}};
    data.relocs = {{0x00, 2, 0x40, 0x80000000}};
    file.sections = {code, data};

    // The order gives the indices that the next two blocks use as their third value: "*" is
    // dependency 0 and "lib" is 1, so lib_helper belongs to "lib" and game_func to "*".
    file.dependencies = {{0, star[0], star[1]}, {0, lib[0], lib[1]}};
    file.imports = {{lib_helper[0], lib_helper[1], 1}, {game_func[0], game_func[1], 0}};
    file.dependency_events = {{on_frame[0], on_frame[1], 1}};
    // Function 0 replaces the game function at 0x80100040 in the section at vrom 0x1000. The
    // reader returns the flags as they stand, 0xFF, without reducing them to the bits in use.
    file.replacements = {{0, 0x1000, 0x80100040, 0xFF}};
    file.exports = {{1, mod_api[0], mod_api[1]}};
    // Dependency event 0 (on_frame) calls function 2, the one in the data section.
    file.callbacks = {{0, 2}};
    file.events = {{mod_ready[0], mod_ready[1]}};
    file.hooks = {{2, 0x2000, 0x80200200, 1}};
    return file;
}

// Reads with the fixed game sections, so that a test varies just the file, the image and the
// context. The default image fits complete_file; a test that moves or grows a section may need a
// larger one.
ModSymbolsError read(const std::vector<uint8_t>& bytes, D64Edorid::Context& context,
                     const std::vector<uint8_t>& binary = mod_binary()) {
    return D64Edorid::parse_mod_symbols(bytes, binary, game_sections, context);
}

// Tells whether a refused read left nothing behind. A list that the reader starts to fill has to
// be added here too, or leftovers in it would go unnoticed. The rom is not looked at.
bool is_empty(const D64Edorid::Context& context) {
    return context.sections.empty() && context.functions.empty() && context.functions_by_vram.empty() &&
           context.dependencies.empty() && context.import_symbols.empty() && context.dependency_events.empty() &&
           context.replacements.empty() && context.exported_funcs.empty() && context.callbacks.empty() &&
           context.event_symbols.empty() && context.hooks.empty() && context.reference_symbols_by_name.empty();
}

TEST(ModSymbolsReader, ReadsACompleteFile) {
    D64Edorid::Context context;
    context.rom = {1, 2, 3}; // replaced by the read
    // The capture ends before the first ASSERT, which can leave the test. Googletest allows one
    // stdout capture at a time, so one left open would break the next test that starts its own.
    testing::internal::CaptureStdout();
    const ModSymbolsError result = read(complete_file().build(), context);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(result, ModSymbolsError::Good);
    EXPECT_TRUE(context.rom.empty());

    ASSERT_EQ(context.sections.size(), 2u);
    const D64Edorid::Section& code = context.sections[0];
    EXPECT_EQ(code.name, "mod_section_0");
    EXPECT_EQ(code.rom_addr, 0u);
    EXPECT_EQ(code.ram_addr, 0x80800000u);
    EXPECT_EQ(code.size, 0x100u);
    EXPECT_EQ(code.bss_size, 0x20u);
    EXPECT_TRUE(code.relocatable);
    EXPECT_FALSE(code.fixed_address);
    EXPECT_FALSE(code.globally_loaded);
    EXPECT_FALSE(code.gp_address.has_value());
    const D64Edorid::Section& data = context.sections[1];
    EXPECT_EQ(data.name, "mod_section_1");
    EXPECT_TRUE(data.relocatable);
    EXPECT_TRUE(data.fixed_address);
    EXPECT_TRUE(data.globally_loaded);

    ASSERT_EQ(context.functions.size(), 3u);
    const std::vector<uint8_t> binary = mod_binary();
    // Each value is the section's start plus the function's offset: the second function is at
    // 0x80800000 + 0x40 in memory and at 0 + 0x40 in the image, the third at 0x80900000 and 0x100.
    const uint32_t vrams[] = {0x80800000, 0x80800040, 0x80900000};
    const uint32_t roms[] = {0, 0x40, 0x100};
    const std::size_t sizes[] = {0x40, 0x20, 0x80};
    for (std::size_t i = 0; i < 3; i++) {
        const D64Edorid::Function& function = context.functions[i];
        EXPECT_EQ(function.vram, vrams[i]);
        EXPECT_EQ(function.rom, roms[i]);
        EXPECT_EQ(function.section_index, i < 2 ? 0 : 1);
        // Sizes are in bytes and a word has four, so 0x40 bytes make 16 words. This has to be an
        // ASSERT: with too few words the memcmp below would read past their end.
        ASSERT_EQ(function.words.size() * 4, sizes[i]);
        // The words are the image's bytes, unchanged.
        EXPECT_EQ(std::memcmp(function.words.data(), binary.data() + roms[i], sizes[i]), 0);
        // The map holds a list of function indices for an address. No two functions here share an
        // address, so each list has one entry.
        EXPECT_EQ(context.functions_by_vram.at(vrams[i]), std::vector<std::size_t>{i});
    }
    // A function gets its name from the export that lists it. Function 0 is not exported and stays
    // unnamed, while function 1 takes the name of export 0.
    EXPECT_EQ(context.functions[0].name, "");
    EXPECT_EQ(context.functions[1].name, "mod_api");
    // The reader leaves this list empty although it found functions. The writer test
    // AContextReadFromAFileListsNoFunctions shows what that means for writing such a context
    // again.
    EXPECT_TRUE(context.section_functions.empty());

    ASSERT_EQ(code.relocs.size(), 5u);
    const auto& import = code.relocs[0];
    // The file stores the offset 8 and the reader adds the section's address, 0x80800000.
    EXPECT_EQ(import.address, 0x80800008u);
    EXPECT_EQ(import.type, 4);
    EXPECT_EQ(import.target_section, D64Edorid::SectionImport);
    // Imports and events keep their index in symbol_index and have offset 0. For the other targets
    // it is the other way round, as with `local` below.
    EXPECT_EQ(import.symbol_index, 1u);
    EXPECT_EQ(import.target_section_offset, 0u);
    EXPECT_TRUE(import.reference_symbol);
    const auto& event = code.relocs[1];
    EXPECT_EQ(event.target_section, D64Edorid::SectionEvent);
    EXPECT_EQ(event.symbol_index, 0u);
    EXPECT_TRUE(event.reference_symbol);
    const auto& local = code.relocs[2];
    EXPECT_EQ(local.type, 5);
    EXPECT_EQ(local.target_section, 1);
    EXPECT_EQ(local.target_section_offset, 0x10u);
    EXPECT_EQ(local.symbol_index, 0u);
    EXPECT_FALSE(local.reference_symbol);
    // The vrom 0x1000 has become index 0 of game_sections. The data section's relocation further
    // down also has target section 0 but means the mod's own first section; reference_symbol is
    // what tells the two apart.
    const auto& game = code.relocs[4];
    EXPECT_EQ(game.type, 4);
    EXPECT_EQ(game.target_section, 0);
    EXPECT_EQ(game.target_section_offset, 0x40u);
    EXPECT_TRUE(game.reference_symbol);
    ASSERT_EQ(data.relocs.size(), 1u);
    EXPECT_EQ(data.relocs[0].address, 0x80900000u);
    EXPECT_EQ(data.relocs[0].target_section, 0);
    EXPECT_EQ(data.relocs[0].target_section_offset, 0x40u);

    EXPECT_EQ(context.dependencies, (std::vector<std::string>{"*", "lib"}));
    ASSERT_EQ(context.import_symbols.size(), 2u);
    EXPECT_EQ(context.import_symbols[0].name, "lib_helper");
    EXPECT_EQ(context.import_symbols[0].dependency_index, 1u);
    // The outer index is the dependency, and the value is the position in import_symbols.
    // game_func is the one import of dependency 0, yet its value is 1 because lib_helper comes
    // before it in the file.
    EXPECT_EQ(context.dependency_imports_by_name[0].at("game_func"), 1u);
    ASSERT_EQ(context.dependency_events.size(), 1u);
    EXPECT_EQ(context.dependency_events[0].event_name, "on_frame");
    EXPECT_EQ(context.dependency_events_by_name[1].at("on_frame"), 0u);
    ASSERT_EQ(context.replacements.size(), 1u);
    EXPECT_EQ(context.replacements[0].func_index, 0u);
    EXPECT_EQ(context.replacements[0].section_vrom, 0x1000u);
    EXPECT_EQ(context.replacements[0].vram, 0x80100040u);
    EXPECT_EQ(context.replacements[0].flags, 0xFFu);
    EXPECT_EQ(context.exported_funcs, std::vector<std::size_t>{1});
    ASSERT_EQ(context.callbacks.size(), 1u);
    EXPECT_EQ(context.callbacks[0].dependency_event_index, 0u);
    EXPECT_EQ(context.callbacks[0].function_index, 2u);
    ASSERT_EQ(context.event_symbols.size(), 1u);
    // An event of the mod is also entered by name among the reference symbols, with SectionEvent
    // as its section.
    EXPECT_EQ(context.reference_symbols_by_name.at("mod_ready").section_index, D64Edorid::SectionEvent);
    ASSERT_EQ(context.hooks.size(), 1u);
    EXPECT_EQ(context.hooks[0].func_index, 2u);
    EXPECT_EQ(context.hooks[0].section_vrom, 0x2000u);
    EXPECT_EQ(context.hooks[0].vram, 0x80200200u);
    EXPECT_EQ(context.hooks[0].flags, 1u);
}

// One way to spoil complete_file. `edit` changes the fields before the file is built, `edit_bytes`
// changes the built bytes, for damage such as truncation that the fields cannot express. An empty
// `message` means that the file has to be refused without output.
struct RefusedFile {
    const char* what;
    std::function<void(SymbolFile&)> edit;
    std::function<void(std::vector<uint8_t>&)> edit_bytes;
    ModSymbolsError result;
    std::string message;
};

// The string data's size as the messages print it, rounded up to a multiple of four: 45 characters
// give (45 + 3) / 4 * 4 = 48.
std::string string_size_of(const SymbolFile& file) { return std::to_string((file.strings.size() + 3) / 4 * 4); }

TEST(ModSymbolsReader, RefusedFiles) {
    const auto none = [](SymbolFile&) {};
    const auto as_is = [](std::vector<uint8_t>&) {};
    // Taken from the unchanged file. The one case that adds a name, the function exported twice,
    // has no size in its message, so this value fits wherever it is used.
    const std::string s = string_size_of(complete_file());
    // The cases follow the order of the file. The string data starts after 52 bytes, so 51 bytes
    // are one too few, and 52 plus the strings plus 20 stops inside the first section header. Each
    // case should break one rule and leave what is read before it valid, or an earlier check
    // answers with another message.
    const std::vector<RefusedFile> cases = {
        {"eight bytes", none, [](auto& b) { b.resize(8); }, ModSymbolsError::NotASymbolFile, ""},
        {"another magic", [](SymbolFile& f) { f.magic = "N64RSYMX"; }, as_is, ModSymbolsError::NotASymbolFile, ""},
        {"version 2", [](SymbolFile& f) { f.version = 2; }, as_is, ModSymbolsError::UnsupportedVersion, ""},
        {"51 bytes", none, [](auto& b) { b.resize(51); }, ModSymbolsError::CorruptSymbolFile, ""},
        {"string data size 6", [](SymbolFile& f) { f.string_size = 6; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "String data size of 6 is not a multiple of 4\n"},
        {"more string data than the file holds", [](SymbolFile& f) { f.string_size = 0x10000; }, as_is,
         ModSymbolsError::CorruptSymbolFile, ""},
        {"a section header cut short", none, [&](auto& b) { b.resize(52 + std::stoul(s) + 20); },
         ModSymbolsError::CorruptSymbolFile, ""},
        {"fixed address only", [](SymbolFile& f) { f.sections[0].flags = 1; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Fixed address sections that aren't globally loaded aren't currently supported\n"},
        {"globally loaded only", [](SymbolFile& f) { f.sections[1].flags = 2; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "A globally loaded section must have a fixed address\n"},
        {"a section reaching past 0xA0000000", [](SymbolFile& f) { f.sections[1].ram_addr = 0x9FFFFFC0; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Section 1 at 0x9FFFFFC0 with 0x80 bytes and 0x0 zero-filled bytes reaches past 0xA0000000\n"},
        {"zero-filled bytes that wrap in 32 bits", [](SymbolFile& f) { f.sections[0].bss_size = 0xFFFFFFF0; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Section 0 at 0x80800000 with 0x100 bytes and 0xFFFFFFF0 zero-filled bytes reaches past 0xA0000000\n"},
        {"more functions than the file holds", [](SymbolFile& f) { f.sections[0].function_count = 0x10000000; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "Failed to read funcs (count: 268435456)\n"},
        {"more relocations than the file holds", [](SymbolFile& f) { f.sections[1].reloc_count = 1000; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "Failed to read relocs (count: 1000)\n"},
        {"a misaligned function offset", [](SymbolFile& f) { f.sections[1].rom_addr = 0x102; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "Function 0 in section 1 file offset is not a multiple of 4\n"},
        {"a misaligned function size", [](SymbolFile& f) { f.sections[0].functions[1][1] = 0x22; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "Function 1 in section 0 size is not a multiple of 4\n"},
        {"a function past its section",
         [](SymbolFile& f) {
             // Ends at 0xF0 + 0x20 = 0x110, past the section's 0x100 bytes but still within the
             // 0x120 that include the zero-filled ones. Those do not count for functions.
             f.sections[0].functions[1] = {0xF0, 0x20};
         },
         as_is, ModSymbolsError::CorruptSymbolFile, "Function 1 in section 0 reaches past the end of its section\n"},
        {"a function whose end wraps in 32 bits",
         [](SymbolFile& f) {
             // In 32 bits 0xFFFFFFF0 + 0x20 is 0x10, which would pass as an end inside the
             // section. The case fails if the sum is made without more width.
             f.sections[0].functions[1] = {0xFFFFFFF0, 0x20};
         },
         as_is, ModSymbolsError::CorruptSymbolFile, "Function 1 in section 0 reaches past the end of its section\n"},
        {"a relocation past its section", [](SymbolFile& f) { f.sections[0].relocs[3][0] = 0xFD; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "Reloc 3 in section 0 lies outside its section\n"},
        {"a relocation to a third section of two", [](SymbolFile& f) { f.sections[0].relocs[2][3] = 0x80000002; },
         as_is, ModSymbolsError::CorruptSymbolFile,
         "Reloc 2 in section 0 references local section 2, but only 2 exist\n"},
        // A target in the mod's own sections lies inside its section or at
        // its end (counting the zero-filled bytes).
        {"a %hi past the end of its target section", [](SymbolFile& f) { f.sections[0].relocs[2][2] = 0x81; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Reloc at 0x80800018 in section 0 targets offset 0x81 of section 1, past its end at 0x80\n"},
        {"a data word pointing far past its target section",
         [](SymbolFile& f) { f.sections[1].relocs[0][2] = 0xFFFFFFF0; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Reloc at 0x80900000 in section 1 targets offset 0xFFFFFFF0 of section 0, past its end at 0x120\n"},
        {"a relocation to an unknown game section", [](SymbolFile& f) { f.sections[0].relocs[4][3] = 0xABC; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Reloc 4 in section 0 has a target section vrom (00000ABC) that doesn't match any original section\n"},
        {"dependencies cut short", [](SymbolFile& f) { f.counts[1] = 1000; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Failed to read dependencies (count: 1000)\n"},
        {"a dependency name one byte late",
         [](SymbolFile& f) {
             // As long as the whole string data but starting at 1, so it ends one byte too late.
             // The same size from start 0 is accepted in NamesMayFillTheStringData.
             f.dependencies[1] = {0, 1, static_cast<uint32_t>((f.strings.size() + 3) / 4 * 4)};
         },
         as_is, ModSymbolsError::CorruptSymbolFile,
         "Dependency 1 has a name start of 1 and size of " + s +
             ", which extend beyond the string data's total size of " + s + "\n"},
        {"a dependency name that wraps in 32 bits",
         [](SymbolFile& f) {
             // In 32 bits the end would be 0xFFFFFFFF + 2 = 1, which looks like a name inside the
             // strings.
             f.dependencies[1] = {0, 0xFFFFFFFF, 2};
         },
         as_is, ModSymbolsError::CorruptSymbolFile,
         "Dependency 1 has a name start of 4294967295 and size of 2, which extend beyond the string data's total "
         "size of " +
             s + "\n"},
        {"imports cut short", [](SymbolFile& f) { f.counts[2] = 1000; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Failed to read imports (count: 1000)\n"},
        {"an import name outside the strings",
         [](SymbolFile& f) {
             // The dependency index 0 is valid, so nothing but the name can be the reason for the
             // refusal.
             f.imports[1] = {400, 4, 0};
         },
         as_is, ModSymbolsError::CorruptSymbolFile,
         "Import 1 has a name start of 400 and size of 4, which extend beyond the string data's total size of " + s +
             "\n"},
        {"an import of a third dependency of two", [](SymbolFile& f) { f.imports[0][2] = 2; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Import 0 belongs to dependency 2, but only 2 dependencies were specified\n"},
        {"a dependency named twice", [](SymbolFile& f) { f.dependencies[1] = f.dependencies[0]; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Import 0 belongs to dependency 1, but only 1 dependencies were specified\n"},
        {"dependency events cut short", [](SymbolFile& f) { f.counts[3] = 1000; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "Failed to read dependency events (count: 1000)\n"},
        {"a dependency event name outside the strings",
         [](SymbolFile& f) {
             // Here the start lies inside the strings and the size alone reaches out of them.
             f.dependency_events[0] = {2, 400, 1};
         },
         as_is, ModSymbolsError::CorruptSymbolFile,
         "Dependency event 0 has a name start of 2 and size of 400, which extend beyond the string data's total "
         "size of " +
             s + "\n"},
        {"replacements cut short", [](SymbolFile& f) { f.counts[4] = 1000; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Failed to read replacements (count: 1000)\n"},
        {"exports cut short", [](SymbolFile& f) { f.counts[5] = 1000; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Failed to read exports (count: 1000)\n"},
        {"an export of a tenth function of three", [](SymbolFile& f) { f.exports[0][0] = 9; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Export 0 has a function index of 9, but the symbol file only has 3 functions\n"},
        {"an export name outside the strings",
         [](SymbolFile& f) {
             f.exports[0] = {1, 8, 400};
         },
         as_is, ModSymbolsError::CorruptSymbolFile,
         "Export 0 has a name start of 8 and size of 400, which extend beyond the string data's total size of " + s +
             "\n"},
        {"a function exported twice",
         [](SymbolFile& f) {
             // Function 1 already has the export mod_api. The second name is added properly, so
             // that its range is valid and the duplicate is what the reader objects to.
             const auto second = f.name("second_name");
             f.exports.push_back({1, second[0], second[1]});
         },
         as_is, ModSymbolsError::CorruptSymbolFile, "Function 1 is exported twice (mod_api and second_name)\n"},
        {"callbacks cut short", [](SymbolFile& f) { f.counts[6] = 1000; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Failed to read callbacks (count: 1000)\n"},
        {"a callback on a second dependency event of one", [](SymbolFile& f) { f.callbacks[0][0] = 1; }, as_is,
         ModSymbolsError::CorruptSymbolFile,
         "Callback 0 is connected to dependency event 1, but only 1 dependency events were specified\n"},
        {"a callback to a fourth function of three", [](SymbolFile& f) { f.callbacks[0][1] = 3; }, as_is,
         ModSymbolsError::CorruptSymbolFile, "Callback 0 uses function 3, but only 3 functions were specified\n"},
        {"events cut short", [](SymbolFile& f) { f.counts[7] = 1000; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Failed to read events (count: 1000)\n"},
        {"an event name outside the strings",
         [](SymbolFile& f) {
             // Both parts of the range check get a turn in this table: here the start itself is
             // outside, with a size of just one byte.
             f.events[0] = {1000, 1};
         },
         as_is, ModSymbolsError::CorruptSymbolFile,
         "Event 0 has a name start of 1000 and size of 1, which extend beyond the string data's total size of " + s +
             "\n"},
        {"hooks cut short", [](SymbolFile& f) { f.counts[8] = 1000; }, as_is, ModSymbolsError::CorruptSymbolFile,
         "Failed to read hooks (count: 1000)\n"},
        {"a byte after the hooks", none, [](auto& b) { b.push_back(0); }, ModSymbolsError::CorruptSymbolFile, ""},
    };
    for (const RefusedFile& refused : cases) {
        SCOPED_TRACE(refused.what);
        // Built anew for each case, since the edits change it and would otherwise add up.
        SymbolFile file = complete_file();
        refused.edit(file);
        std::vector<uint8_t> bytes = file.build();
        refused.edit_bytes(bytes);
        D64Edorid::Context context;
        testing::internal::CaptureStdout();
        EXPECT_EQ(read(bytes, context), refused.result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), refused.message);
        // Some cases fail as late as the hooks block, after sections, functions and names have
        // been read. Even then the context has to come back empty.
        EXPECT_TRUE(is_empty(context));
    }

    D64Edorid::Context context;
    // An empty input gives the same result as one that ends right after the magic.
    EXPECT_EQ(D64Edorid::parse_mod_symbols({}, mod_binary(), game_sections, context), ModSymbolsError::NotASymbolFile);
}

TEST(ModSymbolsReader, NamesMayFillTheStringData) {
    SymbolFile file = complete_file();
    const uint32_t size = static_cast<uint32_t>((file.strings.size() + 3) / 4 * 4);
    // The name covers the padding at the end as well. Its end equals the total size, which is the
    // last one allowed; the refused "one byte late" case is its counterpart.
    file.events.push_back({0, size});
    D64Edorid::Context context;
    ASSERT_EQ(read(file.build(), context), ModSymbolsError::Good);
    ASSERT_EQ(context.event_symbols.size(), 2u);
    EXPECT_EQ(context.event_symbols[1].name.size(), size);
}

// An end symbol points just past its section's zero-filled bytes.
TEST(ModSymbolsReader, ARelocationMayPointAtTheEndOfItsTargetSection) {
    SymbolFile file = complete_file();
    // Section 0 has 0x100 bytes and 0x20 zero-filled ones, so 0x120 is its end. The refused cases
    // show the other side of the limit, such as 0x81 for section 1, which ends at 0x80.
    file.sections[1].relocs[0][2] = 0x120;
    D64Edorid::Context context;
    ASSERT_EQ(read(file.build(), context), ModSymbolsError::Good);
    EXPECT_EQ(context.sections[1].relocs[0].target_section_offset, 0x120u);
}

TEST(ModSymbolsReader, DependencyEventsOfUnknownDependenciesAreSkipped) {
    SymbolFile file = complete_file();
    // Neither addition makes the read fail: the repeated event is not listed a second time and the
    // one for dependency 7 is dropped. An import with an unknown dependency, by contrast, gets the
    // whole file refused.
    file.dependency_events.push_back(file.dependency_events[0]); // the same event again
    file.dependency_events.push_back({0, 1, 7});                 // a dependency that does not exist
    D64Edorid::Context context;
    ASSERT_EQ(read(file.build(), context), ModSymbolsError::Good);
    EXPECT_EQ(context.dependency_events.size(), 1u);
}

TEST(ModSymbolsReader, FunctionsMustLieInTheCodeImage) {
    // The data section's function ends exactly at the end of the image.
    const std::vector<uint8_t> bytes = complete_file().build();
    D64Edorid::Context context;
    EXPECT_EQ(read(bytes, context, mod_binary(0x180)), ModSymbolsError::Good);

    testing::internal::CaptureStdout();
    // The function needs 0x100 + 0x80 = 0x180 bytes, one more than there are. The section is too
    // long for the image as well, so this result also shows that functions are checked first. The
    // context still holds the previous read, which has to be gone afterwards.
    EXPECT_EQ(read(bytes, context, mod_binary(0x17F)), ModSymbolsError::FunctionOutOfBounds);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(is_empty(context));
}

TEST(ModSymbolsReader, SectionsMustLieInTheCodeImage) {
    // The data section's last bytes hold no function, but the loader copies
    // the whole section.
    SymbolFile file = complete_file();
    // The section now covers 0xC0 to 0x140 of the image and its function 0xC0 to 0x100. With 0x130
    // bytes the function fits and the section does not, so the section's own check has to catch
    // it.
    file.sections[1].rom_addr = 0x0C0;
    file.sections[1].functions = {{0, 0x40}};
    D64Edorid::Context context;
    testing::internal::CaptureStdout();
    EXPECT_EQ(read(file.build(), context, mod_binary(0x130)), ModSymbolsError::CorruptSymbolFile);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Section 1 reaches past the end of the mod binary\n");
    EXPECT_TRUE(is_empty(context));
}

} // namespace
