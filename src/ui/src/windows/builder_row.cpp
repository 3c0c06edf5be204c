/*
 * Adds a menu option whose callback looks up product_ui_services only when it runs.
 */
#include "builder_row.hpp"

#include <ui/services.hpp>

dideveui::GameOption* quarn::launcher::add_builder_row(dideveui::GameOptionsMenu* options) {
    return options->add_option("Quarn Builder", [] { product_ui_services().firstrun_start("builder-row", -1); });
}
