// Stands in for the product's panel decorator until it is built: panels
// keep the toolkit's own look.
#include <dideveui/prompt_services.hpp>

namespace dideveui {

Element* decorate_panel(ContextId, Element* panel, const std::string&) { return panel; }

} // namespace dideveui
