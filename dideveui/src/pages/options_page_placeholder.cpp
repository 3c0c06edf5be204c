// Stands in for the options page until it is built: a configuration tab
// shows an empty page and the header buttons go undescribed.
#include "options_page.hpp"

namespace dideveui {

void create_options_page(ContextId, Element*, dideve::config::Config&) {}
void describe_header_button(const std::string&, const std::string&) {}

} // namespace dideveui
