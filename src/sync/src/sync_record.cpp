/*
 * Keeps the sync record, a JSON object in the saves folder with this device's label and, for each
 * saves folder, the hashes it has seen. load_sync and store_sync read and write the whole object,
 * while seen_of and add_seen work only on the copy in memory, so a caller of add_seen must store
 * the record afterwards.
 */
#include "json_text.hpp"

#include <sync/folders.hpp>
#include <sync/sync_record.hpp>

#include <sodium.h>

#include <algorithm>
#include <cstdio>

namespace quarn::savesync {
namespace {

constexpr const char* record_name = "sync.json";

// The main saves folder's name is empty; an empty key would be lost on
// some readers, so it is kept under ".".
std::string folder_key(const std::string& folder) { return folder.empty() ? "." : folder; }

// Letters without I and O, digits without 0 and 1: nothing to misread.
std::string label_characters() {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // libsodium must be initialised before it draws; 0 and 1 both mean it is ready.
    if (sodium_init() < 0)
        return "XXXX";
    uint32_t draws[4];
    randombytes_buf(draws, sizeof(draws));
    std::string text;
    // The alphabet has exactly 32 characters, so the low five bits pick each one equally often: a
    // draw of 37 gives 37 & 31 = 5, the letter F.
    for (const uint32_t draw : draws)
        text += alphabet[draw & 31];
    return text;
}

} // namespace

// A missing or unreadable file, or JSON that isn't an object, gives an empty object, so callers
// can set members without checking.
Json load_sync(const Env& env) {
    bool ok = false;
    const Bytes bytes = read_file(saves_dir(env) / record_name, &ok);
    if (!ok)
        return Json::object();
    Json record = parse_json(bytes);
    return record.is_object() ? record : Json::object();
}

void store_sync(const Env& env, const Json& record) {
    std::error_code error;
    std::filesystem::create_directories(saves_dir(env), error);
    if (!write_file(saves_dir(env) / record_name, text_bytes(dump_json(record))))
        std::fprintf(stderr, "[sync] couldn't write saves/%s\n", record_name);
}

std::string device_label(const Env& env) {
    Json record = load_sync(env);
    const std::string kept = text_member(record, "device");
    if (!kept.empty())
        return kept;
    const std::string label = env.platform + " " + label_characters();
    record["device"] = label;
    store_sync(env, record);
    return label;
}

std::vector<std::string> seen_of(const Json& record, const std::string& folder) {
    const Json& seen = member(member(member(record, "folders"), folder_key(folder).c_str()), "seen");
    std::vector<std::string> hashes;
    if (!seen.is_array())
        return hashes;
    for (const Json& element : seen) {
        if (element.is_string())
            hashes.push_back(element.get<std::string>());
    }
    return hashes;
}

// The list runs from oldest to newest, without repeats. With a limit of 3, adding b and d to [a,
// b, c] first gives [a, c, b, d], and the trim from the front leaves [c, b, d].
void add_seen(Json& record, const std::string& folder, const std::vector<std::string>& hashes) {
    std::vector<std::string> seen = seen_of(record, folder);
    for (const std::string& hash : hashes) {
        std::erase(seen, hash);
        seen.push_back(hash);
    }
    if (seen.size() > seen_limit)
        seen.erase(seen.begin(), seen.end() - static_cast<std::ptrdiff_t>(seen_limit));
    if (!record.is_object())
        record = Json::object();
    if (!member(record, "folders").is_object())
        record["folders"] = Json::object();
    Json& entry = record["folders"][folder_key(folder)];
    if (!entry.is_object())
        entry = Json::object();
    entry["seen"] = seen;
}

} // namespace quarn::savesync
