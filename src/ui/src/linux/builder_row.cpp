/*
 * Adds no builder row on Linux; style_launcher skips the null.
 */
#include "builder_row.hpp"

dideveui::GameOption* quarn::launcher::add_builder_row(dideveui::GameOptionsMenu*) { return nullptr; }
