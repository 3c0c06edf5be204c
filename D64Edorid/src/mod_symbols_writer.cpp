// Writing a version-1 mod symbol file. Nothing in the program writes one;
// the writer fixes what a valid file looks like. It never produces a partial
// file: a context it cannot write gives an empty vector.
#include "mod_symbols_format.hpp"

#include <D64Edorid/mod_symbols.hpp>

#include <cstdio>
#include <string>

namespace D64Edorid {

namespace {

namespace format = symbol_file;

// A growing byte buffer that stores numbers as 32-bit little-endian words, whatever the byte order
// of the host. Writes go to the end, except for set_word, which fills in a word whose value was
// not known when its place was written.
class Output {
public:
    // The lowest byte goes first: 0x12345678 is stored as 78 56 34 12.
    void word(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    // Counts and indices are narrowed to 32 bits here. With two overloads, a plain int literal
    // would be ambiguous, which is why callers write uint32_t{0}.
    void word(std::size_t value) { word(static_cast<uint32_t>(value)); }
    // Overwrites four bytes that already exist; the buffer does not grow, so offset + 4 must not
    // exceed size().
    void set_word(std::size_t offset, uint32_t value) {
        for (std::size_t i = 0; i < 4; i++) {
            bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }
    // Copies the raw characters, with no length and no terminator.
    void append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    std::size_t size() const { return bytes_.size(); }
    // Moves the buffer out, so this has to be the last use of the object.
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// A place in the string data: the byte offset from its start and the length in bytes.
struct Name {
    uint32_t start;
    uint32_t size;
};

// The string data: names one after another, remembered by their place.
class StringData {
public:
    // Names are neither terminated nor merged. Adding "abc" and then "de" gives {0, 3} and {3, 2},
    // and adding the same name again gives it a second place.
    Name add(const std::string& name) {
        const Name placed{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(name.size())};
        text_ += name;
        return placed;
    }
    // Rounds the length up to a multiple of four so that the words after the string data stay
    // aligned: 5 bytes become 8, 8 stay 8 and none stay none.
    std::string padded() const {
        std::string text = text_;
        text.resize((text.size() + 3) / 4 * 4, '\0');
        return text;
    }

private:
    std::string text_;
};

// Returns the empty vector that stands for failure, so a caller can report and leave in one
// statement.
std::vector<uint8_t> internal_error(const char* message) {
    std::printf("Internal error: %s. Please report this issue.\n", message);
    return {};
}

} // namespace

// Writes the header, the string data, the sections with their functions and relocations, and then
// the remaining tables in the order of their counts in the header. Names are collected before any
// table is written, because the string data comes ahead of the records that point into it. The
// output buffer is local, so an early return drops whatever was already written.
std::vector<uint8_t> symbols_to_bin_v1(const Context& context) {
    // The header takes its count from dependencies_by_name while the records come from
    // dependencies. If the sizes differed, a reader would misplace everything after that table.
    if (context.dependencies.size() != context.dependencies_by_name.size()) {
        return internal_error("the dependency list and the dependency names disagree");
    }
    // Checked up front because collecting the export names below indexes functions without a test.
    for (const std::size_t function_index : context.exported_funcs) {
        if (function_index >= context.functions.size()) {
            return internal_error("an export names a function that does not exist");
        }
    }

    Output out;
    out.append(format::magic);
    out.word(format::version);
    out.word(context.sections.size());
    out.word(context.dependencies_by_name.size());
    out.word(context.import_symbols.size());
    out.word(context.dependency_events.size());
    out.word(context.replacements.size());
    out.word(context.exported_funcs.size());
    out.word(context.callbacks.size());
    out.word(context.event_symbols.size());
    out.word(context.hooks.size());
    // Holds the place of the string data size, which is filled in once the strings are padded. It
    // has to sit at string_data_size_offset.
    out.word(uint32_t{0});

    StringData strings;
    // Each list runs parallel to the context's list of the same kind, so a record finds its name
    // by its own index.
    std::vector<Name> dependency_names, import_names, dependency_event_names, export_names, event_names;
    for (const std::string& name : context.dependencies) {
        dependency_names.push_back(strings.add(name));
    }
    for (const ImportSymbol& symbol : context.import_symbols) {
        import_names.push_back(strings.add(symbol.name));
    }
    for (const DependencyEvent& event : context.dependency_events) {
        dependency_event_names.push_back(strings.add(event.event_name));
    }
    for (const std::size_t function_index : context.exported_funcs) {
        export_names.push_back(strings.add(context.functions[function_index].name));
    }
    for (const EventSymbol& symbol : context.event_symbols) {
        event_names.push_back(strings.add(symbol.name));
    }
    const std::string string_data = strings.padded();
    out.append(string_data);
    // The stored size includes the padding, so adding it to the start of the string data leads to
    // the first section record.
    out.set_word(format::string_data_size_offset, static_cast<uint32_t>(string_data.size()));

    static const std::vector<std::size_t> no_functions;
    for (std::size_t i = 0; i < context.sections.size(); i++) {
        const Section& section = context.sections[i];
        // A context read from a file lists no functions per section.
        const auto& functions = i < context.section_functions.size() ? context.section_functions[i] : no_functions;
        out.word((section.fixed_address ? format::flag_fixed_address : 0u) |
                 (section.globally_loaded ? format::flag_globally_loaded : 0u));
        out.word(section.rom_addr);
        out.word(section.ram_addr);
        out.word(section.size);
        out.word(section.bss_size);
        // Both counts come before the records, since the function and relocation records of a
        // section follow it directly.
        out.word(functions.size());
        out.word(section.relocs.size());
        for (const std::size_t function_index : functions) {
            if (function_index >= context.functions.size()) {
                return internal_error("a section lists a function that does not exist");
            }
            const Function& function = context.functions[function_index];
            // Stored relative to the start of the section: a function at 0x80400120 in a section
            // at 0x80400000 becomes 0x120.
            out.word(function.vram - section.ram_addr);
            // A size in bytes: 10 instruction words give 40.
            out.word(function.words.size() * 4);
        }
        for (std::size_t r = 0; r < section.relocs.size(); r++) {
            const Reloc& reloc = section.relocs[r];
            out.word(reloc.address - section.ram_addr);
            out.word(uint32_t{reloc.type});
            // Each relocation takes four words: address offset, type, a value and a target. Event
            // and import are tested first because their section numbers are markers rather than
            // indices and must not reach the range checks below. Their value is a symbol index;
            // for the other targets it is an offset within the target section.
            if (reloc.target_section == SectionEvent) {
                out.word(reloc.symbol_index);
                out.word(format::target_event);
            } else if (reloc.target_section == SectionImport) {
                out.word(reloc.symbol_index);
                out.word(format::target_import);
            } else if (reloc.target_section == SectionAbsolute) {
                std::printf("Internal error: reloc %zu in section %zu references an absolute symbol and should have "
                            "been relocated already. Please report this issue.\n",
                            r, i);
                return {};
            } else if (reloc.reference_symbol) {
                if (reloc.target_section >= context.reference_sections.size()) {
                    std::printf("Internal error: reloc %zu in section %zu references reference section %u, but only "
                                "%zu exist. Please report this issue.\n",
                                r, i, static_cast<unsigned>(reloc.target_section), context.reference_sections.size());
                    return {};
                }
                out.word(reloc.target_section_offset);
                // A reference section is identified by its ROM address, not by its index in the
                // context.
                out.word(context.reference_sections[reloc.target_section].rom_addr);
            } else {
                if (reloc.target_section >= context.sections.size()) {
                    std::printf("Internal error: reloc %zu in section %zu references section %u, but only %zu exist. "
                                "Please report this issue.\n",
                                r, i, static_cast<unsigned>(reloc.target_section), context.sections.size());
                    return {};
                }
                out.word(reloc.target_section_offset);
                // A section of the mod itself is written as its index added to a fixed base.
                out.word(format::target_local_section + reloc.target_section);
            }
        }
    }

    for (const Name& name : dependency_names) {
        out.word(uint32_t{0});
        out.word(name.start);
        out.word(name.size);
    }
    // The index pairs each import with the name collected for it above.
    for (std::size_t m = 0; m < context.import_symbols.size(); m++) {
        out.word(import_names[m].start);
        out.word(import_names[m].size);
        out.word(context.import_symbols[m].dependency_index);
    }
    for (std::size_t e = 0; e < context.dependency_events.size(); e++) {
        out.word(dependency_event_names[e].start);
        out.word(dependency_event_names[e].size);
        out.word(context.dependency_events[e].dependency_index);
    }
    for (const FunctionReplacement& replacement : context.replacements) {
        out.word(replacement.func_index);
        out.word(replacement.section_vrom);
        out.word(replacement.vram);
        // Only the lowest bit of the flags is kept: 3 is written as 1.
        out.word(replacement.flags & 1);
    }
    for (std::size_t x = 0; x < context.exported_funcs.size(); x++) {
        out.word(context.exported_funcs[x]);
        out.word(export_names[x].start);
        out.word(export_names[x].size);
    }
    for (const Callback& callback : context.callbacks) {
        out.word(callback.dependency_event_index);
        out.word(callback.function_index);
    }
    for (const Name& name : event_names) {
        out.word(name.start);
        out.word(name.size);
    }
    for (const FunctionHook& hook : context.hooks) {
        out.word(hook.func_index);
        out.word(hook.section_vrom);
        out.word(hook.vram);
        out.word(hook.flags & 1);
    }
    return out.take();
}

} // namespace D64Edorid
