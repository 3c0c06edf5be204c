// Stands in for the prompts and the panel decorator until the settings
// pages and prompts are built: no prompt is ever open and panels keep their
// default look.
#include <dideveui/prompt_services.hpp>

namespace dideveui {

bool is_prompt_open() { return false; }

Element* decorate_panel(ContextId, Element* panel, const std::string&) { return panel; }

} // namespace dideveui
