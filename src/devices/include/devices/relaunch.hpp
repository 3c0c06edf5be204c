// Starting this program again, as a restart asks.
#pragma once

#include <string>
#include <vector>

namespace quarn::devices {

enum class RelaunchTo { Game, Launcher };

// The arguments for the new process: this one's, without a "--game" and
// the argument after it, and then "--game quarn2026" unless the new process
// is to show the launcher.
std::vector<std::string> relaunch_arguments(char** argv, RelaunchTo where);

// Starts this program again, with QUARN_WAIT_PID so that it waits for this
// one, and ends this process with 0. Returns only when it did not start.
void relaunch_self(char** argv, RelaunchTo where);

} // namespace quarn::devices
