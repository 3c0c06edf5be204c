// Teaches the renderer the test cartridge's two microcodes. A retail
// cartridge's microcode is in the renderer's tables; these are added
// before the program starts, as those tables are built.
#pragma once

namespace quarn_test {

void teach_test_microcodes();

} // namespace quarn_test
