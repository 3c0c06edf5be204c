// Keys and a virtual controller through the input mapping to the UI, with
// the prompt and the Settings window that the UI's frame also draws: made
// once per test process, as the program makes them once per run.
#pragma once

#include "menu_input_support.hpp"

namespace crew_test {

dideveui_test::MenuInputScope& menu_input();

} // namespace crew_test
