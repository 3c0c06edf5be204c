// Season packs for tests: real zip archives whose manifest lists each file
// with its SHA-256, and roster snapshots laid out as the rosters folder.
#pragma once

#include <nlohmann/json.hpp>

#include <velmor_test/zip_writer.hpp>

#include <string>
#include <vector>

namespace content_test {

std::string sha256_of(const std::string& bytes);
std::string as_text(const std::vector<uint8_t>& bytes);

class SeasonPakBuilder {
public:
    // A valid pack of that version: its manifest and roster pack.
    explicit SeasonPakBuilder(const std::string& version);

    // A file in the archive, listed in the manifest with its hash.
    SeasonPakBuilder& file(const std::string& name, const std::string& bytes);
    // A file in the archive that the manifest doesn't list.
    SeasonPakBuilder& unlisted(const std::string& name, const std::string& bytes);
    // A listing without a file.
    SeasonPakBuilder& listed(const std::string& name, const std::string& hash);
    // An entry as it stands, e.g. a folder "name/".
    SeasonPakBuilder& entry(const std::string& name, const std::string& bytes = "");
    // A member of the manifest.
    SeasonPakBuilder& manifest(const std::string& key, const nlohmann::json& value);
    // The roster snapshot of the pack.
    SeasonPakBuilder& rosters(const std::string& updated, const std::string& latest);

    std::string bytes() const;
    std::vector<velmor_test::ZipEntry> entries() const;

private:
    nlohmann::json manifest_;
    std::vector<velmor_test::ZipEntry> entries_;
};

// The players and line-ups of a small league: team "NYG" with players
// "p1" (number 10) and "p2" (number 11) standing in slots 0 and 3 of
// every line-up whose key is given.
std::string roster_players();
std::string roster_lineup(const std::string& first, const std::string& second);
std::string roster_manifest(const std::string& updated, const std::string& latest, const nlohmann::json& files);

} // namespace content_test
