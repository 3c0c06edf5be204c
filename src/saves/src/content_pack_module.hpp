// The state module that ties a state to the league pack it was saved with.
#pragma once

#include <saves/state_modules.hpp>

namespace quarn {

StateModule content_pack_module();

} // namespace quarn
