// Where each thread of a Windows program under Wine waits: for a test whose
// program never ends, so that its log says where it hung.
#pragma once

#include <filesystem>
#include <string>

namespace velmor_test {

// Wine's debugger's backtraces of every thread of the running processes
// whose image is `program`, each of the program's own frames followed by the
// function of its symbol table that holds it. Runs in the Wine prefix of the
// environment; empty when the debugger is not there.
std::string wine_backtraces(const std::filesystem::path& program);

} // namespace velmor_test
