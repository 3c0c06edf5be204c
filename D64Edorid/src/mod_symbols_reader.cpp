// Reading a mod symbol file. The file is outside input: every count, offset
// and size is checked against the data before it is used, in 64-bit
// arithmetic, and containers are reserved only for as many entries as the
// data can hold.
#include "mod_symbols_format.hpp"

#include <D64Edorid/mod_symbols.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace D64Edorid {

namespace {

namespace format = symbol_file;

// Sections end below the uncached mirror of console memory.
constexpr uint64_t placement_limit = 0xA0000000;

// A non-owning view of the symbol file's bytes. Only `fits` checks bounds: `word` and `text` read
// wherever they are pointed, so each read must come after a `fits` check (or `Strings::holds`)
// that covers it. The bytes must outlive the view.
class SymbolData {
public:
    explicit SymbolData(std::span<const uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    // Widening keeps a hostile count from wrapping: the largest 32-bit count times the largest
    // entry size, 28, stays far below 2^64. An empty block passes even when `offset` is exactly
    // the end of the data.
    bool fits(uint64_t offset, uint64_t count, uint64_t entry_size) const {
        return offset + count * entry_size <= data_.size();
    }
    // Reads a little-endian word byte by byte, so neither the host's byte order nor the alignment
    // of `offset` matters: the bytes 34 12 00 00 give 0x1234.
    uint32_t word(uint64_t offset) const {
        const uint8_t* at = data_.data() + offset;
        return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
               static_cast<uint32_t>(at[3]) << 24;
    }
    std::string text(uint64_t offset, uint32_t size) const {
        // The length is explicit, so a name needs no terminator in the file, and a zero byte
        // inside it is kept.
        return {reinterpret_cast<const char*>(data_.data() + offset), size};
    }

private:
    std::span<const uint8_t> data_;
};

// The ten words that follow magic and version, in file order. `parse_v1` fills the struct by
// position, so moving a field here without moving its word there would swap two counts with no
// error from the compiler.
struct Header {
    uint32_t sections;
    uint32_t dependencies;
    uint32_t imports;
    uint32_t dependency_events;
    uint32_t replacements;
    uint32_t exports;
    uint32_t callbacks;
    uint32_t events;
    uint32_t hooks;
    uint32_t string_data_size;
};

// No more than the data can hold, so that a header's count cannot make the
// reader reserve memory the file does not back.
std::size_t plausible(uint32_t count, const SymbolData& data, std::size_t entry_size) {
    // With 280 bytes of data and 28-byte entries, a count of a million reserves 10 entries and a
    // count of 3 reserves 3. This only sizes the reservation; the loops still go by the header's
    // count and check what they read.
    return std::min<std::size_t>(count, data.size() / entry_size);
}

// The string data and the names it holds.
class Strings {
public:
    // Keeps a reference to `data`, not a copy, so the `SymbolData` must outlive this object.
    // `parse_v1` declares it first for that reason.
    Strings(const SymbolData& data, uint32_t size) : data_(data), size_(size) {}

    // Widened before adding: a start of 0xFFFFFFFF with a size of 2 would wrap to 1 in 32 bits and
    // look valid. An empty name may start right at the end.
    bool holds(uint32_t start, uint32_t size) const { return uint64_t{start} + size <= size_; }
    // `start` counts from the string data, which begins right after the header, so a start of 0 is
    // byte 52 of the file. Call `holds` first; it is enough because `parse_v1` has already checked
    // that the whole string data lies in the file.
    std::string name(uint32_t start, uint32_t size) const { return data_.text(format::header_size + start, size); }
    std::size_t size() const { return size_; }

private:
    const SymbolData& data_;
    uint32_t size_;
};

// A relocation into the mod's own sections points inside its target
// section, or just past its end (an end symbol), once every section is
// known: an offset beyond would make the code reach memory the mod was
// never given.
bool local_targets_inside(const Context& context) {
    for (std::size_t i = 0; i < context.sections.size(); i++) {
        for (std::size_t k = 0; k < context.sections[i].relocs.size(); k++) {
            const Reloc& reloc = context.sections[i].relocs[k];
            // For these, `target_section` is not an index into this context's sections but an
            // import or event marker, or a section of the game, so the lookup below would read the
            // wrong entry or run out of range.
            if (reloc.reference_symbol) {
                continue;
            }
            // In range because `parse_sections` compared the index with the header's section count
            // and has added that many sections by now.
            const Section& target = context.sections[reloc.target_section];
            // Zero-filled memory counts as part of the target. With a size of 0x100 and a bss of
            // 0x20, offset 0x120 passes as an end symbol and 0x121 is refused.
            const uint64_t target_end = uint64_t{target.size} + target.bss_size;
            if (reloc.target_section_offset > target_end) {
                std::printf("Reloc at 0x%08X in section %zu targets offset 0x%X of section %u, past its end at "
                            "0x%llX\n",
                            reloc.address, i, reloc.target_section_offset, static_cast<unsigned>(reloc.target_section),
                            static_cast<unsigned long long>(target_end));
                return false;
            }
        }
    }
    return true;
}

// Reads each section as a header, its function entries, then its relocations, all back to back.
// `offset` moves along and ends at the first byte after the last section, where the dependencies
// start. `function_sizes` gains one entry for each function added, so both lists share their
// indices. On failure the context stays half filled, and `parse_mod_symbols` empties it.
bool parse_sections(const SymbolData& data, const Header& header, uint64_t& offset,
                    const std::unordered_map<uint32_t, uint16_t>& reference_sections_by_vrom, Context& context,
                    std::vector<uint32_t>& function_sizes) {
    context.sections.reserve(plausible(header.sections, data, format::section_header_size));
    for (std::size_t i = 0; i < header.sections; i++) {
        // Only the fixed part can be checked here, since the sizes of the two lists behind it are
        // read from it.
        if (!data.fits(offset, 1, format::section_header_size)) {
            return false;
        }
        const uint32_t flags = data.word(offset);
        // This reference stays valid for the whole iteration because nothing else is added to
        // `context.sections` until the next one.
        Section& section = context.sections.emplace_back();
        section.rom_addr = data.word(offset + 4);
        section.ram_addr = data.word(offset + 8);
        section.size = data.word(offset + 12);
        section.bss_size = data.word(offset + 16);
        const uint32_t function_count = data.word(offset + 20);
        const uint32_t reloc_count = data.word(offset + 24);
        offset += format::section_header_size;
        section.name = "mod_section_" + std::to_string(i);
        section.relocatable = true;
        section.fixed_address = (flags & format::flag_fixed_address) != 0;
        section.globally_loaded = (flags & format::flag_globally_loaded) != 0;

        // Together with the next check this lets the two flags through only when both are set or
        // both are clear: flags 0 and 3 pass, 1 fails here and 2 fails below.
        if (section.fixed_address && !section.globally_loaded) {
            std::printf("Fixed address sections that aren't globally loaded aren't currently supported\n");
            return false;
        }
        if (section.globally_loaded && !section.fixed_address) {
            std::printf("A globally loaded section must have a fixed address\n");
            return false;
        }
        // Summed in 64 bits, and ending exactly at the limit is allowed. The addresses computed
        // below rely on this: a function or relocation offset is at most the section's size, so
        // adding it to `ram_addr` cannot wrap.
        if (uint64_t{section.ram_addr} + section.size + section.bss_size > placement_limit) {
            std::printf("Section %zu at 0x%08X with 0x%X bytes and 0x%X zero-filled bytes reaches past 0xA0000000\n", i,
                        section.ram_addr, section.size, section.bss_size);
            return false;
        }
        if (!data.fits(offset, function_count, format::function_entry_size)) {
            std::printf("Failed to read funcs (count: %d)\n", static_cast<int>(function_count));
            return false;
        }
        // The relocations start where the function entries end. Both lists are checked before
        // either is walked, so the reads in the two loops need no checks of their own, and
        // `offset` must not move until then.
        const uint64_t relocs_offset = offset + uint64_t{function_count} * format::function_entry_size;
        if (!data.fits(relocs_offset, reloc_count, format::reloc_entry_size)) {
            std::printf("Failed to read relocs (count: %d)\n", static_cast<int>(reloc_count));
            return false;
        }

        for (std::size_t j = 0; j < function_count; j++, offset += format::function_entry_size) {
            const uint32_t function_offset = data.word(offset);
            const uint32_t size = data.word(offset + 4);
            if ((section.rom_addr + function_offset) % 4 != 0) {
                std::printf("Function %zu in section %zu file offset is not a multiple of 4\n", j, i);
                return false;
            }
            // `parse_mod_symbols` makes room for size / 4 words and then copies `size` bytes. A
            // size of 6 would make room for one word and write two bytes past it.
            if (size % 4 != 0) {
                std::printf("Function %zu in section %zu size is not a multiple of 4\n", j, i);
                return false;
            }
            // An empty function may sit exactly at the section's end.
            if (uint64_t{function_offset} + size > section.size) {
                std::printf("Function %zu in section %zu reaches past the end of its section\n", j, i);
                return false;
            }
            // Taken before the function is added, so it is the new function's own index. Functions
            // are numbered across all sections in file order, and exports and callbacks refer to
            // them by this number.
            const std::size_t index = context.functions.size();
            Function& function = context.functions.emplace_back();
            function.vram = section.ram_addr + function_offset;
            function.rom = section.rom_addr + function_offset;
            function.section_index = static_cast<uint16_t>(i);
            // Must stay paired with the `emplace_back` above: the sizes are looked up later by
            // function index.
            function_sizes.push_back(size);
            // An address maps to a list, so functions that share one are all recorded.
            context.functions_by_vram[function.vram].push_back(index);
        }

        // The raw count is fine here, without `plausible`, because the check above showed that the
        // data holds this many entries.
        section.relocs.reserve(reloc_count);
        for (std::size_t k = 0; k < reloc_count; k++, offset += format::reloc_entry_size) {
            const uint32_t reloc_offset = data.word(offset);
            const uint32_t type = data.word(offset + 4);
            const uint32_t target = data.word(offset + 8);
            const uint32_t code = data.word(offset + 12);
            // The whole instruction word must lie inside: in a section of 0x100 bytes, offset 0xFC
            // passes and 0xFD does not.
            if (uint64_t{reloc_offset} + 4 > section.size) {
                std::printf("Reloc %zu in section %zu lies outside its section\n", k, i);
                return false;
            }
            Reloc reloc;
            reloc.address = section.ram_addr + reloc_offset;
            reloc.type = static_cast<uint8_t>(type);
            // These two codes must be tested before the local one, because they have bit 31 set as
            // well: 0xFFFFFFFE would otherwise be taken for local section 0xFFFE. For them
            // `target` is a symbol's index, not an offset.
            if (code == format::target_import || code == format::target_event) {
                reloc.target_section = code == format::target_import ? SectionImport : SectionEvent;
                reloc.symbol_index = target;
                reloc.reference_symbol = true;
            } else if ((code & format::target_local_section) != 0) {
                // The low 16 bits are the section's index, so code 0x80000003 means section 3.
                const uint16_t local_section = static_cast<uint16_t>(code);
                // Compared with the header's count rather than the sections read so far, because a
                // relocation may point into a section that comes later in the file.
                if (local_section >= header.sections) {
                    std::printf("Reloc %zu in section %zu references local section %u, but only %zu exist\n", k, i,
                                static_cast<unsigned>(local_section), static_cast<std::size_t>(header.sections));
                    return false;
                }
                // This branch alone does not set `reference_symbol`, which is what
                // `local_targets_inside` goes by to pick the relocations it checks.
                reloc.target_section = local_section;
                reloc.target_section_offset = target;
            } else {
                // The code is the game section's vrom. One that the caller's map does not know
                // fails the whole file, since there would be no section to relocate against.
                const auto found = reference_sections_by_vrom.find(code);
                if (found == reference_sections_by_vrom.end()) {
                    std::printf("Reloc %zu in section %zu has a target section vrom (%08X) that doesn't match any "
                                "original section\n",
                                k, i, code);
                    return false;
                }
                reloc.target_section = found->second;
                reloc.target_section_offset = target;
                reloc.reference_symbol = true;
            }
            section.relocs.push_back(reloc);
        }
        // The walk steps through a section's relocations in address order,
        // but a file keeps the order its producer wrote them in: an
        // assembler moves a %hi right before the %lo it pairs with, past
        // the relocation of a call between them, and an instruction whose
        // relocation comes out of order would keep its linked address.
        std::stable_sort(section.relocs.begin(), section.relocs.end(),
                         [](const Reloc& a, const Reloc& b) { return a.address < b.address; });
    }
    // Has to wait until the loop is done, because the target may be a later section whose size was
    // not yet known when the relocation was read.
    return local_targets_inside(context);
}

// Whether a block of entries fits in the data; says which did not.
bool block_fits(const SymbolData& data, uint64_t offset, uint32_t count, std::size_t entry_size, const char* block) {
    if (data.fits(offset, count, entry_size)) {
        return true;
    }
    std::printf("Failed to read %s (count: %zu)\n", block, static_cast<std::size_t>(count));
    return false;
}

// Whether an entry's name lies in the string data; says which did not.
bool name_fits(const Strings& strings, uint32_t start, uint32_t size, const char* entry, std::size_t index) {
    if (strings.holds(start, size)) {
        return true;
    }
    std::printf("%s %zu has a name start of %u and size of %u, which extend beyond the string data's total size of "
                "%zu\n",
                entry, index, start, size, strings.size());
    return false;
}

// The blocks after the sections. `offset` is where the dependencies start.
bool parse_references(const SymbolData& data, const Header& header, const Strings& strings, uint64_t offset,
                      Context& context) {
    // The blocks follow each other with no offsets stored in the file, so each loop must advance
    // by its full entry size for the next block to be found. Their order matters too: imports are
    // checked against the dependencies already added, and callbacks against the dependency events.
    if (!block_fits(data, offset, header.dependencies, format::dependency_entry_size, "dependencies")) {
        return false;
    }
    context.dependencies_by_name.reserve(plausible(header.dependencies, data, format::dependency_entry_size));
    for (std::size_t d = 0; d < header.dependencies; d++, offset += format::dependency_entry_size) {
        // The name's start is the entry's second word; the first is not used here.
        const uint32_t start = data.word(offset + 4);
        const uint32_t size = data.word(offset + 8);
        if (!name_fits(strings, start, size, "Dependency", d)) {
            return false;
        }
        // A name given twice is one dependency.
        context.add_dependency(strings.name(start, size));
    }

    if (!block_fits(data, offset, header.imports, format::import_entry_size, "imports")) {
        return false;
    }
    context.import_symbols.reserve(plausible(header.imports, data, format::import_entry_size));
    for (std::size_t m = 0; m < header.imports; m++, offset += format::import_entry_size) {
        const uint32_t start = data.word(offset);
        const uint32_t size = data.word(offset + 4);
        const uint32_t dependency = data.word(offset + 8);
        if (!name_fits(strings, start, size, "Import", m)) {
            return false;
        }
        // The bound is what the context holds, not the header's count, because a repeated name
        // adds no second dependency: three entries with one name repeated leave indices 0 and 1.
        if (dependency >= context.dependencies.size()) {
            std::printf("Import %zu belongs to dependency %u, but only %zu dependencies were specified\n", m,
                        dependency, context.dependencies.size());
            return false;
        }
        context.add_import_symbol(strings.name(start, size), dependency);
    }

    if (!block_fits(data, offset, header.dependency_events, format::dependency_event_entry_size, "dependency events")) {
        return false;
    }
    context.dependency_events.reserve(plausible(header.dependency_events, data, format::dependency_event_entry_size));
    for (std::size_t e = 0; e < header.dependency_events; e++, offset += format::dependency_event_entry_size) {
        const uint32_t start = data.word(offset);
        const uint32_t size = data.word(offset + 4);
        const uint32_t dependency = data.word(offset + 8);
        if (!name_fits(strings, start, size, "Dependency event", e)) {
            return false;
        }
        // An event of an unknown dependency, or one named twice, is skipped.
        std::size_t event_index = 0;
        // `event_index` is there only because the call takes it; nothing reads it afterwards.
        context.add_dependency_event(strings.name(start, size), dependency, event_index);
    }

    if (!block_fits(data, offset, header.replacements, format::replacement_entry_size, "replacements")) {
        return false;
    }
    context.replacements.reserve(plausible(header.replacements, data, format::replacement_entry_size));
    for (std::size_t r = 0; r < header.replacements; r++, offset += format::replacement_entry_size) {
        // The file's four words initialise the entry by position, so their order has to match the
        // order of its members.
        context.replacements.push_back(
            {data.word(offset), data.word(offset + 4), data.word(offset + 8), data.word(offset + 12)});
    }

    if (!block_fits(data, offset, header.exports, format::export_entry_size, "exports")) {
        return false;
    }
    context.exported_funcs.reserve(plausible(header.exports, data, format::export_entry_size));
    for (std::size_t x = 0; x < header.exports; x++, offset += format::export_entry_size) {
        const uint32_t function_index = data.word(offset);
        const uint32_t start = data.word(offset + 4);
        const uint32_t size = data.word(offset + 8);
        // The functions of all sections are already in the context, since `parse_v1` runs
        // `parse_sections` first.
        if (function_index >= context.functions.size()) {
            std::printf("Export %zu has a function index of %u, but the symbol file only has %zu functions\n", x,
                        function_index, context.functions.size());
            return false;
        }
        if (!name_fits(strings, start, size, "Export", x)) {
            return false;
        }
        Function& function = context.functions[function_index];
        const std::string name = strings.name(start, size);
        // The name doubles as the mark of an export. `parse_sections` gives functions no name, so
        // one that is already there came from an earlier export entry.
        if (!function.name.empty()) {
            std::printf("Function %u is exported twice (%s and %s)\n", function_index, function.name.c_str(),
                        name.c_str());
            return false;
        }
        context.exported_funcs.push_back(function_index);
        function.name = name;
    }

    if (!block_fits(data, offset, header.callbacks, format::callback_entry_size, "callbacks")) {
        return false;
    }
    context.callbacks.reserve(plausible(header.callbacks, data, format::callback_entry_size));
    for (std::size_t c = 0; c < header.callbacks; c++, offset += format::callback_entry_size) {
        const uint32_t event_index = data.word(offset);
        const uint32_t function_index = data.word(offset + 4);
        // Checked against the events the context kept, as skipped ones are not there to be
        // connected to.
        if (event_index >= context.dependency_events.size()) {
            std::printf("Callback %zu is connected to dependency event %u, but only %zu dependency events were "
                        "specified\n",
                        c, event_index, context.dependency_events.size());
            return false;
        }
        if (function_index >= context.functions.size()) {
            std::printf("Callback %zu uses function %u, but only %zu functions were specified\n", c, function_index,
                        context.functions.size());
            return false;
        }
        context.add_callback(event_index, function_index);
    }

    if (!block_fits(data, offset, header.events, format::event_entry_size, "events")) {
        return false;
    }
    context.event_symbols.reserve(plausible(header.events, data, format::event_entry_size));
    for (std::size_t e = 0; e < header.events; e++, offset += format::event_entry_size) {
        const uint32_t start = data.word(offset);
        const uint32_t size = data.word(offset + 4);
        if (!name_fits(strings, start, size, "Event", e)) {
            return false;
        }
        context.add_event_symbol(strings.name(start, size));
    }

    if (!block_fits(data, offset, header.hooks, format::hook_entry_size, "hooks")) {
        return false;
    }
    context.hooks.reserve(plausible(header.hooks, data, format::hook_entry_size));
    for (std::size_t h = 0; h < header.hooks; h++, offset += format::hook_entry_size) {
        // Filled by position, like the replacements.
        context.hooks.push_back(
            {data.word(offset), data.word(offset + 4), data.word(offset + 8), data.word(offset + 12)});
    }

    // Nothing may follow the hooks.
    return offset == data.size();
}

// The body of a version-1 file. Function words are not filled here:
// `function_sizes` receives each function's size in bytes, and the caller
// copies the words once it has checked them against the code image.
bool parse_v1(std::span<const uint8_t> symbol_data,
              const std::unordered_map<uint32_t, uint16_t>& reference_sections_by_vrom, Context& context,
              std::vector<uint32_t>& function_sizes) {
    const SymbolData data(symbol_data);
    // The caller has checked only the first 12 bytes, and the words read next reach up to byte 52.
    if (data.size() < format::header_size) {
        return false;
    }
    // Word by word in the order of the struct's fields, starting at 12, after the 8 bytes of magic
    // and the version word.
    const Header header{data.word(12), data.word(16), data.word(20), data.word(24), data.word(28),
                        data.word(32), data.word(36), data.word(40), data.word(44), data.word(48)};
    // The header and all entry sizes are multiples of 4, so with this the sections and every block
    // after them start at a multiple of 4 as well.
    if (header.string_data_size % 4 != 0) {
        std::printf("String data size of %zu is not a multiple of 4\n",
                    static_cast<std::size_t>(header.string_data_size));
        return false;
    }
    // The entry size is 1 because the count is in bytes. Names are later checked only against the
    // string data's size, which is enough because of this check.
    if (!data.fits(format::header_size, header.string_data_size, 1)) {
        return false;
    }
    const Strings strings(data, header.string_data_size);
    // The sections begin right after the string data: with 20 bytes of strings, at 52 + 20 = 72.
    uint64_t offset = format::header_size + uint64_t{header.string_data_size};
    // The order is essential. `parse_sections` moves `offset` by reference to the start of the
    // dependencies, and `&&` ensures that `parse_references` receives it only afterwards, and only
    // if the sections were read.
    return parse_sections(data, header, offset, reference_sections_by_vrom, context, function_sizes) &&
           parse_references(data, header, strings, offset, context);
}

// Empties the context so that a caller never sees a half-read mod, and hands the error back so
// that a failing path can do both in its return statement.
ModSymbolsError fail(Context& context, ModSymbolsError error) {
    context = Context{};
    return error;
}

} // namespace

// Checks magic and version, lets `parse_v1` build everything except the functions' words, then
// copies those from `binary` once each range is known to lie inside it. On any result but `Good`
// the context is left empty.
ModSymbolsError parse_mod_symbols(std::span<const uint8_t> symbol_data, std::span<const uint8_t> binary,
                                  const std::unordered_map<uint32_t, uint16_t>& reference_sections_by_vrom,
                                  Context& context) {
    // Cleared up front, so the two early returns below also leave it empty and nothing from an
    // earlier parse mixes in.
    context = Context{};
    const SymbolData data(symbol_data);
    // The order of the tests matters: the pointer and the length come first, so `memcmp` reads 8
    // bytes that exist. The 12 bytes also cover the version word read next.
    if (symbol_data.data() == nullptr || data.size() < 12 ||
        std::memcmp(symbol_data.data(), format::magic.data(), format::magic.size()) != 0) {
        return ModSymbolsError::NotASymbolFile;
    }
    if (data.word(8) != format::version) {
        return ModSymbolsError::UnsupportedVersion;
    }
    std::vector<uint32_t> function_sizes;
    if (!parse_v1(symbol_data, reference_sections_by_vrom, context, function_sizes)) {
        return fail(context, ModSymbolsError::CorruptSymbolFile);
    }
    for (std::size_t i = 0; i < context.functions.size(); i++) {
        Function& function = context.functions[i];
        const uint32_t size = function_sizes[i];
        // `function.rom` is a position in the code image. This has to come before the copy, as the
        // sections' own ranges are checked only after this loop.
        if (uint64_t{function.rom} + size > binary.size()) {
            return fail(context, ModSymbolsError::FunctionOutOfBounds);
        }
        function.words.resize(size / 4);
        // An empty function's vector may return a null pointer from `data()`, which `memcpy` must
        // not be given even for zero bytes.
        if (size != 0) {
            // The bytes are copied as they are, so the words keep the byte order of the code
            // image, whatever the host's is.
            std::memcpy(function.words.data(), binary.data() + function.rom, size);
        }
    }
    // The loader copies every section's bytes out of the code image.
    for (std::size_t i = 0; i < context.sections.size(); i++) {
        const Section& section = context.sections[i];
        // `bss_size` is left out because zero-filled memory has no bytes in the image.
        if (uint64_t{section.rom_addr} + section.size > binary.size()) {
            std::printf("Section %zu reaches past the end of the mod binary\n", i);
            return fail(context, ModSymbolsError::CorruptSymbolFile);
        }
    }
    return ModSymbolsError::Good;
}

} // namespace D64Edorid
