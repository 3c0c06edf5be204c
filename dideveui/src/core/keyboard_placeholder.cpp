// Stands in for the on-screen keyboard until it is built: nothing opens, so
// the callback never runs and the field keeps its text.
#include <dideveui/prompt_services.hpp>

namespace dideveui {

void open_keyboard(const std::string&, const std::string&, uint64_t, bool, std::function<void(const std::string&)>) {}

} // namespace dideveui
