// Stands in for the mod menu's game until the mod menu is built: the
// launcher's game is kept, and no mod list follows it yet.
#include <dideveui/launcher_menu.hpp>

#include <mutex>

namespace dideveui {

namespace {

std::mutex mod_game_mutex;
std::string mod_game_id;

} // namespace

void update_game_mod_id(const std::string& id)
{
    std::lock_guard lock(mod_game_mutex);
    mod_game_id = id;
}

const std::string& get_game_mod_id()
{
    std::lock_guard lock(mod_game_mutex);
    return mod_game_id;
}

} // namespace dideveui
