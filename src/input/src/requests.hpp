// Work other threads ask of the UI thread: option changes, opening the
// settings, the clipboard and virtual pads. Posted under one lock from any
// thread, carried out by the controller step outside it.
#pragma once

#include <dideve/config/config_value.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarn::ports {

struct OptionRequest {
    std::string section;
    std::string key;
    std::string value;
};

struct Requests {
    std::vector<std::pair<bool, int>> virtual_pads;
    std::string menu;
    std::vector<OptionRequest> options;
    std::optional<std::string> clipboard;
};

// Every pending request, leaving none behind.
Requests take_requests();
// The clipboard, the options and the menu, in that order.
void carry_out(const Requests& requests);

// The value an option request's text stands for, given the option's
// current value: booleans, decimal numbers for options that hold one,
// unsigned numbers, or the text. Null, with `error` set, for a number that
// does not convert.
std::optional<dideve::config::ConfigValueVariant>
option_value_from_text(const std::string& text, const dideve::config::ConfigValueVariant& current, std::string& error);

} // namespace quarn::ports
