// The native functions that led to a game printf, nearest first, for its
// log line: " a < b < c", at most six, the printing functions left out.
// One body per platform.
#pragma once

#include <string>

namespace quarn {

std::string call_chain();

} // namespace quarn
