// Naming and prioritising the calling host thread; one implementation per
// platform.
#pragma once

#include <string>

namespace divederirid {

enum class ThreadPriority { Low = 0, Normal = 1, High = 2, VeryHigh = 3, Critical = 4 };

// Names longer than the platform allows are cut to fit.
void set_native_thread_name(const std::string& name);

// Levels are accepted for every thread but change nothing on this platform;
// a level outside the range throws std::runtime_error.
void set_native_thread_priority(ThreadPriority priority);

// The calling host thread's name as the platform keeps it.
std::string get_native_thread_name();

} // namespace divederirid
