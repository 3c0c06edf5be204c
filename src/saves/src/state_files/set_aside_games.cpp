/*
 * Lists the declined games in the state folder, deletes one, or makes one the quit save again. A
 * game is a state file plus a text that may be missing, so failures are judged by the state file
 * alone and trouble with the text is ignored. Resuming moves the files into the quit save's place
 * and then sets the flags that have it picked up without a question.
 */
#include "aside_names.hpp"
#include "text_lines.hpp"

#include <saves/quit_resume.hpp>
#include <saves/requests.hpp>
#include <saves/set_aside_games.hpp>
#include <saves/state_file.hpp>

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace quarn {
namespace {

void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

void savestate::pick_up_quit_save() {
    pick_up_without_asking = true;
    ask_resume_again = true;
}

std::vector<SetAsideGame> set_aside_games() {
    std::vector<SetAsideGame> games;
    std::error_code error;
    for (fs::directory_iterator entry(state_folder(), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kind;
        // A number of 0 means the name does not belong to a declined state file. Folders and other
        // special files with a fitting name are left out too.
        if (aside_number(name, declined_games.state) == 0 || !entry->is_regular_file(kind))
            continue;
        SetAsideGame game;
        game.state = entry->path();
        // Swaps the ending and keeps the number: "quit.declined-2.state" gives
        // "quit.declined-2.txt".
        game.text = entry->path().parent_path() /
                    (name.substr(0, name.size() - declined_games.state.tail.size()) + declined_games.text.tail);
        game.description = text_lines(game.text, 1)[0];
        game.saved = entry->last_write_time(kind);
        games.push_back(std::move(game));
    }
    std::sort(games.begin(), games.end(), [](const SetAsideGame& a, const SetAsideGame& b) {
        // Newest first; equal times fall back to the file name, so the order does not depend on
        // how the folder is read.
        return a.saved != b.saved ? a.saved > b.saved : a.state.filename() > b.state.filename();
    });
    return games;
}

bool delete_set_aside_game(const SetAsideGame& game) {
    std::error_code error;
    // Removing a file that is already gone sets no error, so deleting the same game twice still
    // reports success.
    fs::remove(game.state, error);
    remove_quietly(game.text);
    return !error;
}

// A game saved on quitting that waits for its offer is not replaced.
bool resume_set_aside_game(const SetAsideGame& game, std::string& refusal) {
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as a waiting game. A
    // status that cannot be read refuses as well, because only a clear "not found" lets the rename
    // go on.
    if (fs::symlink_status(state_file(0), error).type() != fs::file_type::not_found) {
        refusal = "Your last game is waiting to be picked up: take it or let it go first";
        return false;
    }
    fs::rename(game.state, state_file(0), error);
    if (error) {
        refusal = "That game couldn't be put back";
        return false;
    }
    // Done only after the state file has moved. If this game has no text, the rename below fails,
    // and an old text left here would describe the wrong game.
    remove_quietly(savestate::quit_txt());
    std::error_code no_text;
    fs::rename(game.text, savestate::quit_txt(), no_text);
    std::fprintf(stderr, "[savestate] %s is the quit save again\n", game.state.filename().string().c_str());
    savestate::pick_up_quit_save();
    return true;
}

} // namespace quarn
