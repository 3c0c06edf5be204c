// What the shell uses of the product UI: launcher look, toasts, hints and
// the product settings.
#pragma once

#include <ui/checkpoint.hpp>
#include <ui/hints.hpp>
#include <ui/kit.hpp>
#include <ui/launcher.hpp>
#include <ui/party.hpp>
#include <ui/settings.hpp>
#include <ui/settings_hold.hpp>
#include <ui/toasts.hpp>

#include <string>

namespace quarn {

// Hands the product UI the shell's services; before init_config.
void install_product_ui_services();

} // namespace quarn
