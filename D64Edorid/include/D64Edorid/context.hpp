// The translator's whole knowledge of one body of MIPS code: its sections
// and functions with their instruction words, the relocations inside each
// section, the sections and symbols of the image it was linked against (the
// game: the reference image), and for a mod what it imports, which events of
// its dependencies it listens to, which events it provides, which game
// functions it replaces or hooks and which of its functions it exports.
//
// One thread fills a context (the symbol-file reader, or the list of
// functions regenerated for hooks); afterwards it is only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace D64Edorid {

// Section indices with a special meaning in a relocation's target section, a
// reference symbol's section and a symbol reference.
inline constexpr uint16_t SectionAbsolute = 0xFFFE; // resolved before a symbol file is written
inline constexpr uint16_t SectionImport = 0xFFFD;   // symbol_index is an import index
inline constexpr uint16_t SectionEvent = 0xFFFC;    // symbol_index is an event index

struct Reloc {
    uint32_t address = 0;               // vram of the relocated instruction or word
    uint32_t target_section_offset = 0; // offset of the target inside its section
    uint32_t symbol_index = 0;          // import or event index for the special sections
    uint16_t target_section = 0;
    uint8_t type = 0;              // ELF MIPS numbering: 2 word, 4 jump target, 5 high 16, 6 low 16
    bool reference_symbol = false; // the target is in the reference image, an import or an event
};

struct Section {
    uint32_t rom_addr = 0; // file offset of the section's bytes in the code image
    uint32_t ram_addr = 0; // the address the section was linked for
    uint32_t size = 0;
    uint32_t bss_size = 0;     // zero-filled bytes that follow the section when placed
    std::vector<Reloc> relocs; // sorted by address
    std::string name;
    bool relocatable = false;
    bool fixed_address = false;
    bool globally_loaded = false;
    std::optional<uint32_t> gp_address; // what the section's code keeps in gp, if it uses gp
};

struct Function {
    uint32_t vram = 0;
    uint32_t rom = 0; // file offset of the first word in the code image
    // Instruction words copied byte for byte from the code image, so each
    // holds a big-endian MIPS instruction.
    std::vector<uint32_t> words;
    std::string name;
    uint16_t section_index = 0;
    bool stubbed = false;
    // Text written before an instruction index; -1 is the function's entry.
    std::unordered_map<int32_t, std::string> function_hooks;
};

struct ReferenceSection {
    uint32_t rom_addr = 0;
    bool relocatable = false;
};

struct ReferenceSymbol {
    std::string name;
    uint16_t section_index = 0;
    uint32_t section_offset = 0;
    bool is_function = false;
};

struct EventSymbol : ReferenceSymbol {};

struct ImportSymbol : ReferenceSymbol {
    std::size_t dependency_index = 0;
};

struct DependencyEvent {
    std::size_t dependency_index = 0;
    std::string event_name;
};

struct Callback {
    std::size_t function_index = 0;
    std::size_t dependency_event_index = 0;
};

struct FunctionReplacement {
    uint32_t func_index = 0;
    uint32_t section_vrom = 0;
    uint32_t vram = 0;
    uint32_t flags = 0; // bit 0: force, even over the game's own patches
};

struct FunctionHook {
    uint32_t func_index = 0;
    uint32_t section_vrom = 0;
    uint32_t vram = 0;
    uint32_t flags = 0; // bit 0: at the function's return instead of its entry
};

struct SymbolReference {
    uint16_t section_index = 0;
    std::size_t symbol_index = 0;
};

class Context {
public:
    std::vector<ReferenceSection> reference_sections;
    std::vector<ReferenceSymbol> reference_symbols;
    std::unordered_map<std::string, SymbolReference> reference_symbols_by_name;
    bool treat_reference_sections_as_relocatable = false;
    std::vector<Section> sections;
    std::vector<Function> functions;
    std::vector<std::vector<std::size_t>> section_functions;
    std::unordered_map<uint32_t, std::vector<std::size_t>> functions_by_vram;
    std::unordered_map<uint16_t, uint16_t> section_redirects;
    std::vector<uint8_t> rom;
    bool skip_reference_symbol_validation = true;
    bool lookup_all_calls = false;
    std::vector<std::string> dependencies;
    std::unordered_map<std::string, std::size_t> dependencies_by_name;
    std::vector<ImportSymbol> import_symbols;
    std::vector<DependencyEvent> dependency_events;
    std::vector<std::unordered_map<std::string, std::size_t>> dependency_events_by_name;
    std::vector<std::unordered_map<std::string, std::size_t>> dependency_imports_by_name;
    std::vector<FunctionReplacement> replacements;
    std::vector<std::size_t> exported_funcs;
    std::vector<Callback> callbacks;
    std::vector<EventSymbol> event_symbols;
    std::vector<FunctionHook> hooks;
    bool trace_mode = false;

    // False, changing nothing, when the name is already a dependency.
    bool add_dependency(const std::string& name);
    // The dependency index must be below the number of dependencies held.
    void add_import_symbol(const std::string& name, std::size_t dependency_index);
    // False when the dependency index is out of range; an event already
    // added for that dependency keeps its index.
    bool add_dependency_event(const std::string& name, std::size_t dependency_index, std::size_t& event_index);
    bool add_callback(std::size_t dependency_event_index, std::size_t function_index);
    void add_event_symbol(const std::string& name);
};

enum class JalResolutionResult {
    NoMatch = 0,
    Match = 1,        // function_index is set
    CreateStatic = 2, // code of the current section without a function of its own
    Ambiguous = 3,    // to be reached through the runtime's function lookup
};

// Which function a direct call (a jal without a relocation) from the given
// section reaches.
JalResolutionResult resolve_jal(const Context& context, uint16_t current_section_index, uint32_t target_vram,
                                std::size_t& function_index);

} // namespace D64Edorid
