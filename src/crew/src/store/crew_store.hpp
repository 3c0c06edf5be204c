// The crew store's in-memory document and its file, shared by the units
// that read and change it. Every change takes the mutex, loads, edits and
// saves while still holding it, so a reader sees the old or the new store.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace quarn::crew {

struct CrewStore {
    std::mutex mutex;
    // An object once loaded; its members stay in byte order of their names,
    // as the file keeps them.
    nlohmann::json crews = nlohmann::json::object();
    bool loaded = false;
    // The file on disk did not hold a JSON object when it was loaded: the
    // first save keeps it aside before replacing it.
    bool damaged = false;
};

// Never destroyed: the game thread may save while the process ends.
CrewStore& crew_store();

std::filesystem::path crews_file();
// The caller holds the store's mutex for both.
void load_crews(CrewStore& store);
void save_crews(CrewStore& store);

// A slot name read as atoi reads it: leading white space, a sign, digits up
// to the first other character; 0 when no number begins the text.
int slot_number(const std::string& name);
// The team's saved picks by slot, from names of any form ("03" is slot 3).
std::map<int, std::string> saved_crew(const std::string& team);

} // namespace quarn::crew
