// The options page of a configuration tab, and the description panel that
// also describes the settings modal's header buttons.
#pragma once

#include <dideveui/ui_context.hpp>

#include <dideve/config/config.hpp>

#include <string>

namespace dideveui {

class Element;

void create_options_page(ContextId context, Element* parent, dideve::config::Config& config);
void describe_header_button(const std::string& title, const std::string& description);

} // namespace dideveui
