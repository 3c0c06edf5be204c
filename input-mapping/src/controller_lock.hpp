// The lock that guards the open controllers and the committed players table.
#pragma once

#include <mutex>

namespace dideveinput {

std::mutex& controllers_mutex();

} // namespace dideveinput
