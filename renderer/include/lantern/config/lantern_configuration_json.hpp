// The renderer configuration file "lantern.json": one object whose member
// "configuration" holds the user configuration's fields by name.
#pragma once

#include "lantern/config/lantern_configuration.hpp"

#include <nlohmann/json_fwd.hpp>

#include <istream>
#include <ostream>

namespace Lantern {

struct ConfigurationJSON {
    // Reads one JSON value from the stream (what follows it is not looked
    // at). Missing keys keep their defaults; on malformed JSON or a value of
    // the wrong kind it prints the error, resets every field and returns
    // false. No range check: callers validate afterwards.
    static bool read(UserConfiguration& config, std::istream& stream);
    // Writes the file form, indented by 4, and returns whether the stream is
    // still sound.
    static bool write(const UserConfiguration& config, std::ostream& stream);
};

void to_json(nlohmann::json& j, const UserConfiguration& config);
void from_json(const nlohmann::json& j, UserConfiguration& config);
void to_json(nlohmann::json& j, const UserConfiguration::GraphicsAPI& value);
void from_json(const nlohmann::json& j, UserConfiguration::GraphicsAPI& value);
void to_json(nlohmann::json& j, const UserConfiguration::Resolution& value);
void from_json(const nlohmann::json& j, UserConfiguration::Resolution& value);
void to_json(nlohmann::json& j, const UserConfiguration::Antialiasing& value);
void from_json(const nlohmann::json& j, UserConfiguration::Antialiasing& value);
void to_json(nlohmann::json& j, const UserConfiguration::Filtering& value);
void from_json(const nlohmann::json& j, UserConfiguration::Filtering& value);
void to_json(nlohmann::json& j, const UserConfiguration::AspectRatio& value);
void from_json(const nlohmann::json& j, UserConfiguration::AspectRatio& value);
void to_json(nlohmann::json& j, const UserConfiguration::Upscale2D& value);
void from_json(const nlohmann::json& j, UserConfiguration::Upscale2D& value);
void to_json(nlohmann::json& j, const UserConfiguration::RefreshRate& value);
void from_json(const nlohmann::json& j, UserConfiguration::RefreshRate& value);
void to_json(nlohmann::json& j, const UserConfiguration::InternalColorFormat& value);
void from_json(const nlohmann::json& j, UserConfiguration::InternalColorFormat& value);
void to_json(nlohmann::json& j, const UserConfiguration::HardwareResolve& value);
void from_json(const nlohmann::json& j, UserConfiguration::HardwareResolve& value);

} // namespace Lantern
