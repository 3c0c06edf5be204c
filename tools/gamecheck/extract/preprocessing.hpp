// What the preprocessor did in a translation unit: every include it
// resolved, and in the reported files the object-like macros defined, the places where a
// recording macro (QUARN_CALL, QUARN_CALL_INDIRECT, QUARN_BLOCK, QUARN_PARK)
// expands, and the `noexcept` the compiler's lexer finds.
#pragma once

#include "cursors.hpp"
#include "facts.hpp"

#include <map>
#include <string>
#include <vector>

namespace gamecheck {

struct Expansion {
    unsigned start;
    unsigned end;
    std::string macro;
};

struct Preprocessing {
    std::vector<std::string> includes;                       // [file, line, included file, name, angled]
    std::vector<std::string> macros;                         // [name, file, line, [tokens]]
    std::vector<std::string> noexcepts;                      // [file, line]
    std::vector<std::string> deps;                           // every file the unit read
    std::map<std::string, std::vector<Expansion>> recording; // by file

    // The recording macro whose expansion holds a place, or "".
    std::string recording_macro(const Place& place) const;
};

bool is_reported(const Roots& roots, const std::string& file);
Preprocessing preprocessing_of(CXTranslationUnit unit, const Roots& roots, FileNames& names);

} // namespace gamecheck
