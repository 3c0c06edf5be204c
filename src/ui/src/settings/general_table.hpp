// The product's options of the General settings, as data: the registry adds
// them in this order and the setting values take their defaults from here,
// so code off the UI thread answers the same default before the settings
// exist as after.
#pragma once

#include <dideve/config/config_option.hpp>

#include <span>
#include <string>
#include <vector>

namespace quarn::general_table {

enum class Kind { Bool, Number, Percent, String, Choice };

enum class Shown {
    Yes,
    // A fact recorded for another part of the program, never on the page.
    Marker,
    // Only while Debug Mode is on.
    Development,
    // Only once a second screen has been found.
    SecondScreen,
};

struct Row {
    std::string key;
    Kind kind;
    std::string label;
    std::string description;
    // A bool's 0 or 1, a choice's value, a number; strings default empty.
    double default_value;
    Shown shown;
    // The button's label of an action option, empty for the others.
    std::string action;
    std::vector<dideve::config::ConfigOptionEnumOption> choices;
    // A number option's range; steps of 1 shown without decimals.
    double minimum = 0;
    double maximum = 0;
};

// The four rows that open other screens, which the General tab asks for
// before its own input options.
std::span<const Row> entry_rows();
// Every other row, in the order the page lists them.
std::span<const Row> product_rows();

// Whether the environment asks for the small-device behaviour.
bool lean();

} // namespace quarn::general_table
