// The runtime's one mod context and its lock. Every call into the context
// holds the lock; where the current-game lock is also taken, it comes first.
#pragma once

#include <dideve/mods/mod_context.hpp>

#include <mutex>

namespace dideve::mods {

extern std::mutex mod_context_mutex;
extern ModContext mod_context;

} // namespace dideve::mods
