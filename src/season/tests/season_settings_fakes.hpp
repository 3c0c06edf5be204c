// The run's game choice, the content roots and the Davezi Devo as the Teams
// tab's tests set them.
#pragma once

#include <filesystem>
#include <vector>

namespace season_settings_test {

struct Fakes {
    bool original = false;
    bool season_content = true;
    std::vector<std::filesystem::path> content_roots;
    int roster_room_opened = 0;
};

Fakes& fakes();

} // namespace season_settings_test
