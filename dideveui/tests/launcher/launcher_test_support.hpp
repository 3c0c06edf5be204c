// The launcher as the UI's start builds it, once per test process, as the
// UI builds it once per run.
#pragma once

#include "ui_test_support.hpp"

#include <dideveui/launcher_menu.hpp>
#include <dideveui/program_config.hpp>

namespace dideveui_test {

inline dideveui::LauncherMenu* ensure_launcher() {
    static const bool built = [] {
        main_context();
        dideveui::programconfig::set_program_name("Velmor Test");
        dideveui::init_launcher_menu();
        return true;
    }();
    (void)built;
    return dideveui::get_launcher_menu();
}

} // namespace dideveui_test
