// The facts of one parsed translation unit that the game-code check judges:
// what each function calls or names and whether a recording macro makes the
// call, the virtual functions each method overrides, the constants with the
// values the compiler gives them (a function's local constants among them)
// and the variable templates' declarations, the function lists and section
// bounds, every include as the preprocessor resolved it,
// and the rules one declaration shows on its own (a catch-all, noexcept, a
// mutable namespace-scope variable, a bare stack offset, a frame word read
// past frame_word, a second helper for a frame word). Only code in files
// below the checked folders is reported, but the includes of every file.
#pragma once

#include <clang-c/Index.h>

#include <string>
#include <vector>

namespace gamecheck {

// The folders whose files are reported.
using Roots = std::vector<std::string>;

// The facts as one JSON object.
std::string translation_unit_facts(CXTranslationUnit unit, const Roots& roots);

} // namespace gamecheck
