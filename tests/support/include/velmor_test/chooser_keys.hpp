// The program's file chooser answered as a person would answer it: its
// window found on the test's display by its title, given the keyboard, and
// a path typed into it with the X server's test extension. The chooser's
// toolkit reads real key events only, not ones sent to a window.
#pragma once

#include <string>

namespace velmor_test {

// The number of windows on the display whose title begins with `title`.
int windows_titled(const std::string& title);

// Waits within the patient bound for a shown window whose title begins
// with `title`, types the path and Return into it and waits until it has
// left the screen; false when no such window came, a key never showed in
// it or it stayed.
bool answer_chooser(const std::string& title, const std::string& path);

} // namespace velmor_test
