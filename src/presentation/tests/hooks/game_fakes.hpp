// The interpolation tags' answers the hooks ask for, as the tests set them.
#pragma once

namespace presentation_test {

// The play-select screen's art is up.
extern bool play_select_up;
// Every sprite counts as a full-screen picture.
extern bool full_width_sprites;

} // namespace presentation_test
