// The prompt's context, built once per test process as the UI builds it
// once per run.
#pragma once

#include "ui_test_support.hpp"

#include <dideveui/ui_prompt.hpp>

namespace dideveui_test {

inline void ensure_prompt_context()
{
    static const bool built = [] {
        main_context();
        dideveui::init_prompt_context();
        return true;
    }();
    (void)built;
}

} // namespace dideveui_test
