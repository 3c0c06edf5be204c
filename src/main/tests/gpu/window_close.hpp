// The window manager's close of a window on the test's display: the
// client message that every X window taking part in the delete protocol
// answers, as Alt+F4 or a title bar's close button sends it.
#pragma once

namespace quarn_test {

// False when the display cannot be opened.
bool close_window(unsigned long window);

} // namespace quarn_test
