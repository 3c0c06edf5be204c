// Builds mod symbol files entry by entry, valid or not, as the file format
// lays them out (little-endian words), independently of the writer under
// test.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace d64_test {

struct SymbolFileSection {
    uint32_t flags = 0;
    uint32_t rom_addr = 0;
    uint32_t ram_addr = 0;
    uint32_t size = 0;
    uint32_t bss_size = 0;
    std::vector<std::array<uint32_t, 2>> functions; // offset, size
    std::vector<std::array<uint32_t, 4>> relocs;    // offset, type, target offset or index, target code
    std::optional<uint32_t> function_count;         // overrides the number written
    std::optional<uint32_t> reloc_count;
};

struct SymbolFile {
    std::string magic = "N64RSYMS";
    uint32_t version = 1;
    std::string strings;                 // padded with zero bytes to a multiple of 4 when built
    std::optional<uint32_t> string_size; // overrides the size written
    std::vector<SymbolFileSection> sections;
    std::vector<std::array<uint32_t, 3>> dependencies;      // reserved, start, size
    std::vector<std::array<uint32_t, 3>> imports;           // start, size, dependency
    std::vector<std::array<uint32_t, 3>> dependency_events; // start, size, dependency
    std::vector<std::array<uint32_t, 4>> replacements;
    std::vector<std::array<uint32_t, 3>> exports;   // function index, start, size
    std::vector<std::array<uint32_t, 2>> callbacks; // dependency event index, function index
    std::vector<std::array<uint32_t, 2>> events;    // start, size
    std::vector<std::array<uint32_t, 4>> hooks;
    // Overrides of the header's counts, in header order (sections first).
    std::array<std::optional<uint32_t>, 9> counts;

    // Appends a name to the string data; returns its start and size.
    std::array<uint32_t, 2> name(const std::string& text) {
        const std::array<uint32_t, 2> placed{static_cast<uint32_t>(strings.size()), static_cast<uint32_t>(text.size())};
        strings += text;
        return placed;
    }

    std::vector<uint8_t> build() const {
        std::vector<uint8_t> out(magic.begin(), magic.end());
        const auto word = [&](uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8) {
                out.push_back(static_cast<uint8_t>(value >> shift));
            }
        };
        std::string padded = strings;
        padded.resize((padded.size() + 3) / 4 * 4, '\0');
        const std::array<std::size_t, 9> sizes = {sections.size(),          dependencies.size(), imports.size(),
                                                  dependency_events.size(), replacements.size(), exports.size(),
                                                  callbacks.size(),         events.size(),       hooks.size()};
        word(version);
        for (std::size_t i = 0; i < sizes.size(); i++) {
            word(counts[i].value_or(static_cast<uint32_t>(sizes[i])));
        }
        word(string_size.value_or(static_cast<uint32_t>(padded.size())));
        out.insert(out.end(), padded.begin(), padded.end());
        for (const SymbolFileSection& section : sections) {
            for (const uint32_t value :
                 {section.flags, section.rom_addr, section.ram_addr, section.size, section.bss_size}) {
                word(value);
            }
            word(section.function_count.value_or(static_cast<uint32_t>(section.functions.size())));
            word(section.reloc_count.value_or(static_cast<uint32_t>(section.relocs.size())));
            for (const auto& entry : section.functions) {
                for (const uint32_t value : entry) {
                    word(value);
                }
            }
            for (const auto& entry : section.relocs) {
                for (const uint32_t value : entry) {
                    word(value);
                }
            }
        }
        const auto block = [&](const auto& entries) {
            for (const auto& entry : entries) {
                for (const uint32_t value : entry) {
                    word(value);
                }
            }
        };
        block(dependencies);
        block(imports);
        block(dependency_events);
        block(replacements);
        block(exports);
        block(callbacks);
        block(events);
        block(hooks);
        return out;
    }
};

} // namespace d64_test
