#include "crew_store.hpp"

#include "pak_files.hpp"

#include <content/rosters.hpp>

#include <dideve/json_file.hpp>

#include <cctype>
#include <climits>
#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::crew {

CrewStore& crew_store() {
    static CrewStore& store = *new CrewStore;
    return store;
}

fs::path crews_file() { return rosters_dir() / "crews.json"; }

void load_crews(CrewStore& store) {
    if (store.loaded)
        return;
    store.loaded = true;
    std::error_code missing;
    if (fs::exists(fs::symlink_status(crews_file(), missing))) {
        // Text that does not parse, JSON of another kind or something that is
        // no regular file is kept aside by the first save instead of being
        // lost under the new store. The settings files' limits hold it: 32
        // teams of 15 slots take some KiB.
        nlohmann::json parsed;
        if (dideve::read_json_file(crews_file(), parsed) && parsed.is_object())
            store.crews = std::move(parsed);
        else
            store.damaged = true;
    }
    if (!store.crews.is_object())
        store.crews = nlohmann::json::object();
}

void save_crews(CrewStore& store) {
    const fs::path path = crews_file();
    if (store.damaged) {
        store.damaged = false;
        fs::path kept = path;
        kept += ".bad";
        std::error_code error;
        fs::rename(path, kept, error);
        std::fprintf(stderr, "[crew] %s was damaged: kept as %s, the crews start empty\n", path.string().c_str(),
                     kept.string().c_str());
    }
    // A new file is moved over the old one, so that a crash during the save
    // leaves the old crews or the new ones, never half a file. A failure
    // keeps the change in memory for the next save.
    write_file(path, store.crews.dump(1) + "\n");
}

int slot_number(const std::string& name) {
    size_t at = 0;
    while (at < name.size() && std::isspace(static_cast<unsigned char>(name[at])))
        ++at;
    bool negative = false;
    if (at < name.size() && (name[at] == '+' || name[at] == '-'))
        negative = name[at++] == '-';
    // Digits beyond what an int holds saturate, so that a long run of them
    // still reads as a slot no row has.
    long long value = 0;
    for (; at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])); ++at)
        value = std::min<long long>(value * 10 + (name[at] - '0'), INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

std::map<int, std::string> saved_crew(const std::string& team) {
    CrewStore& store = crew_store();
    std::map<int, std::string> picks;
    std::lock_guard lock(store.mutex);
    load_crews(store);
    const auto entry = store.crews.find(team);
    if (entry == store.crews.end() || !entry->is_object())
        return picks;
    for (const auto& [name, id] : entry->items()) {
        if (id.is_string())
            picks[slot_number(name)] = id.get<std::string>();
    }
    return picks;
}

} // namespace quarn::crew

namespace quarn {

std::string crews_json() {
    crew::CrewStore& store = crew::crew_store();
    std::lock_guard lock(store.mutex);
    crew::load_crews(store);
    return store.crews.dump();
}

} // namespace quarn
