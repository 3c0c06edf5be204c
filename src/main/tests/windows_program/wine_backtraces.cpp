/*
 * Collects the thread stacks that Wine's debugger prints, keeps those of one program and adds
 * function names to its own frames. The names come from running nm on the program's file. They
 * must stay sorted by address, because name_of finds them by binary search.
 */
#include "wine_backtraces.hpp"

#include <velmor_test/command_output.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace velmor_test {

namespace {

// A single quote cannot stand inside single quotes, so it closes them, adds an escaped one and
// opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// The program's functions by address, lowest first.
using Symbols = std::vector<std::pair<unsigned long long, std::string>>;

Symbols symbols_of(const std::filesystem::path& program) {
    Symbols symbols;
    std::istringstream lines(
        velmor_test::command_output("x86_64-w64-mingw32-nm -C -n " + quoted(program.string()) + " 2>/dev/null"));
    for (std::string line; std::getline(lines, line);) {
        // A line holds 16 hex digits, a space, the type letter at 17, a space and the name from 19
        // on. T and t mark code.
        if (line.size() < 20 || (line[17] != 'T' && line[17] != 't'))
            continue;
        symbols.emplace_back(std::strtoull(line.substr(0, 16).c_str(), nullptr, 16), line.substr(19));
    }
    return symbols;
}

// " <function+0xoffset>" for an address inside the program, else nothing.
std::string name_of(const Symbols& symbols, unsigned long long address) {
    // Finds the first function above the address; the one before it is the match. With functions
    // at 0x1000 and 0x1040, 0x1010 gives the first with "+0x10".
    const auto after = std::upper_bound(symbols.begin(), symbols.end(), address,
                                        [](unsigned long long at, const auto& symbol) { return at < symbol.first; });
    if (after == symbols.begin())
        return {};
    const auto& [start, name] = *std::prev(after);
    char offset[32];
    std::snprintf(offset, sizeof(offset), "+0x%llx", address - start);
    return " <" + name + offset + ">";
}

} // namespace

std::string wine_backtraces(const std::filesystem::path& program) {
    const std::string all = velmor_test::command_output("timeout 120 winedbg --command 'bt all' 2>&1");
    const Symbols symbols = symbols_of(program);
    const std::string image = program.stem().string();
    const std::string frame_mark = " in " + image + " (+0x";
    std::string result;
    bool ours = false;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) {
        // A heading decides for all lines up to the next heading.
        if (line.rfind("Backtracing for thread", 0) == 0)
            ours = line.find(program.filename().string()) != std::string::npos;
        if (!ours)
            continue;
        // A frame line: "  3 0x00000140ac7159 in velmor (+0xac7159) (...)".
        const size_t address_at = line.find(" 0x");
        if (line.find(frame_mark) != std::string::npos && address_at != std::string::npos)
            line += name_of(symbols, std::strtoull(line.c_str() + address_at + 1, nullptr, 16));
        result += line + "\n";
    }
    return result;
}

} // namespace velmor_test
