// What the checkpoint hooks and prompts share within a run.
#pragma once

#include <atomic>

namespace quarn::checkpoint {

// This run wrote a checkpoint of the match being played.
extern std::atomic<bool> in_progress;
// A kept checkpoint of another match is on disk and must stay.
extern std::atomic<bool> keeping_other;

bool setting_on();

} // namespace quarn::checkpoint
