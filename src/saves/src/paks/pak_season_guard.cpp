/*
 * Notes which slot a season save is under way for (-1 when none is) and gathers the season files
 * that port 1's pak, its `.bak` and `.bak2` copies and its history refer to. With no pak tried, or
 * no file for it, the refs come back empty.
 */
#include "pak_store.hpp"

#include <saves/paks.hpp>

void quarn::pak_season_save_begin(int slot) { pak::module().season_save_slot = slot; }

void quarn::pak_season_save_end() { pak::module().season_save_slot = -1; }

// The live pak, its two launch states and its history: a season file that
// any of them refers to must stay.
quarn::pakimg::SeasonRefs quarn::pak_kept_season_refs() {
    pakimg::SeasonRefs refs;
    std::filesystem::path file;
    {
        pak::Module& state = pak::module();
        std::lock_guard lock(state.paks_mutex);
        const pak::Pak& port1 = state.paks[0];
        if (!port1.tried || port1.file.empty())
            return refs;
        if (port1.image.size() == pakimg::image_size)
            refs = pakimg::stub_refs(port1.image.data());
        // Copied out so that the file reads below run without holding the mutex.
        file = port1.file;
    }
    std::vector<std::filesystem::path> copies{file.string() + ".bak", file.string() + ".bak2"};
    for (const std::string& name : pak::history_names(file))
        copies.push_back(pak::history_dir(file) / name);
    for (const std::filesystem::path& copy : copies) {
        std::vector<uint8_t> image;
        if (pak::read_image(copy, image))
            refs.merge(pakimg::stub_refs(image.data()));
    }
    return refs;
}
