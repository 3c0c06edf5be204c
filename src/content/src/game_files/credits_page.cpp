// The product's credits page joins the game's files in both game modes: the
// copy that ships with the program, or the user's own in the app folder,
// which wins.
#include <content/app_files.hpp>
#include <content/game_files.hpp>

#include <dideve/config_path.hpp>
#include <dideve/rom.hpp>
#include <dideveui/file.hpp>

#include <cstdio>

void quarn::e32_register_app_files() {
    bool registered = false;
    for (const std::filesystem::path& folder : {dideveui::file::get_program_path(), dideve::get_config_path()}) {
        std::vector<uint8_t> page = dideve::read_file(folder / "art" / "credits.wms");
        // A game image starts with "wn" and a 32-byte header.
        if (page.size() <= 32 || page[0] != 'w')
            continue;
        registered = fs_register_file("credits.wms", std::move(page)) || registered;
    }
    if (registered)
        std::fprintf(stderr, "[e32] credits page\n");
}
