/*
 * Builds the prompt, the Rules tab and the Settings window on the first call, then returns the
 * same input scope each time.
 */
#include "page_input.hpp"

#include "crew_fixture.hpp"
#include "prompt_test_support.hpp"

#include <dideveui/config_modal.hpp>

namespace crew_test {

dideveui_test::MenuInputScope& menu_input() {
    // Never deleted, so its destructor does not run at exit.
    static dideveui_test::MenuInputScope* const scope = [] {
        dideveui_test::ensure_prompt_context();
        rules();
        dideveui::config::finalize();
        dideveui::config::init_modal();
        return new dideveui_test::MenuInputScope();
    }();
    return *scope;
}

} // namespace crew_test
