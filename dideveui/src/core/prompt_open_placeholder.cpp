// Stands in for the prompts until they are built: no prompt is ever open.
#include <dideveui/prompt_services.hpp>

namespace dideveui {

bool is_prompt_open() { return false; }

} // namespace dideveui
