// One JSON document read and written crash-safely: saves replace the file
// through a temporary copy and keep the previous one as P + ".bak"; loads
// fall back to that backup when the file is missing or damaged.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace dideveinput {

bool read_json(std::ifstream stream, nlohmann::json& out);
// `usable` rejects a document of the wrong shape, so that its backup is
// tried as for a damaged file.
bool read_json_with_backups(const std::filesystem::path& path, nlohmann::json& out,
                            const std::function<bool(const nlohmann::json&)>& usable = {});
bool save_json_with_backups(const std::filesystem::path& path, const nlohmann::json& value);

} // namespace dideveinput
