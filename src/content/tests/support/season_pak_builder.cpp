/*
 * Builds season packs in memory as zip bytes. The builder collects a JSON manifest and a list of
 * archive entries side by side, so a test can let the two disagree by changing one without the
 * other. Nothing is packed until entries() or bytes() is called; the manifest is then dumped as it
 * stands and placed first, as pak.json. The free roster functions return JSON texts that can also
 * be used without a pack.
 */
#include "season_pak_builder.hpp"

#include <sync/quarnsha.hpp>

namespace content_test {

std::string sha256_of(const std::string& bytes) { return quarnsha::sha256_hex(bytes.data(), bytes.size()); }

std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

SeasonPakBuilder::SeasonPakBuilder(const std::string& version) {
    manifest_ = {
        {"format", "quarn-pak/1"}, {"id", "season2026"}, {"version", version}, {"files", nlohmann::json::object()}};
    file("packs/quarn2026/pack.json", R"({"format":"quarn-pack/2","id":"quarn2026","title":"2026 Season"})");
}

SeasonPakBuilder& SeasonPakBuilder::file(const std::string& name, const std::string& bytes) {
    // A second call with the same name replaces the hash but appends another entry, so the archive
    // then holds both copies and the manifest matches the last.
    manifest_["files"][name] = sha256_of(bytes);
    return unlisted(name, bytes);
}

SeasonPakBuilder& SeasonPakBuilder::unlisted(const std::string& name, const std::string& bytes) {
    entries_.push_back({name, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    return *this;
}

SeasonPakBuilder& SeasonPakBuilder::listed(const std::string& name, const std::string& hash) {
    manifest_["files"][name] = hash;
    return *this;
}

SeasonPakBuilder& SeasonPakBuilder::entry(const std::string& name, const std::string& bytes) {
    return unlisted(name, bytes);
}

SeasonPakBuilder& SeasonPakBuilder::manifest(const std::string& key, const nlohmann::json& value) {
    // Replaces the whole member: a value given for "files" drops every hash listed before it.
    manifest_[key] = value;
    return *this;
}

SeasonPakBuilder& SeasonPakBuilder::rosters(const std::string& updated, const std::string& latest) {
    // These values are plain markers, not hashes: updated "u1" and latest "w1" give "p-u1" for
    // players.json and "l-u1" for lineups/w1.json.
    const nlohmann::json files = {{"players.json", "p-" + updated}, {"lineups/" + latest + ".json", "l-" + updated}};
    file("rosters/manifest.json", roster_manifest(updated, latest, files));
    file("rosters/players.json", roster_players());
    return file("rosters/lineups/" + latest + ".json", roster_lineup("p1", "p2"));
}

std::vector<velmor_test::ZipEntry> SeasonPakBuilder::entries() const {
    std::vector<velmor_test::ZipEntry> all{{"pak.json", velmor_test::text_bytes(manifest_.dump())}};
    all.insert(all.end(), entries_.begin(), entries_.end());
    return all;
}

std::string SeasonPakBuilder::bytes() const { return as_text(velmor_test::make_zip(entries())); }

std::string roster_players() {
    return R"({"players":{
        "p1":{"first":"Ana","last":"Quill","team":"NYG","number":10,"pos":"T","skin":2,"heavy":0},
        "p2":{"first":"Bo","name":"Le Marr","last":"Marr","team":"NYG","number":11,"pos":"QB","heavy":1}}})";
}

std::string roster_lineup(const std::string& first, const std::string& second) {
    // Four plain strings stay a JSON array, while each name and value pair becomes an object
    // member.
    return nlohmann::json{{"teams", {{"NYG", {first, "", "", second}}}}}.dump();
}

std::string roster_manifest(const std::string& updated, const std::string& latest, const nlohmann::json& files) {
    return nlohmann::json{{"format", "quarn-rosters/1"}, {"updated", updated}, {"latest", latest}, {"files", files}}
        .dump();
}

} // namespace content_test
