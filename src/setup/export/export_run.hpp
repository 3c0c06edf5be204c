// The pending export between its start and the tick that runs it.
#pragma once

#include <string>

namespace quarn::cart {

// Whether an export waits for the game, and ending the wait.
bool export_waiting();
void end_pending_export();
// Runs the writer without prompts; the error, or the result message.
std::string export_for_development();

} // namespace quarn::cart
