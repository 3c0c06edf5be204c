// Saves that come in from another device are first staged whole into an
// incoming area inside each save folder, marked ready last, and only then
// put in place by the Controller Pak code while the game does not use that
// pak. A season file an import replaces is kept in the folder's
// "pak_history" as a "-replaced" copy, so that restoring an older pak can
// bring it back.
#pragma once

#include <sync/files.hpp>
#include <sync/plan.hpp>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quarn::savesync {

// Answers whether the pak file now holds exactly the image.
using PakWriter = std::function<bool(const std::filesystem::path& pak, const Bytes& image)>;

enum ApplyResult : int { nothing_staged = 0, put_in_place = 1, apply_failed = 2 };

// All or nothing: on failure no incoming area of this call remains and
// `error` holds the sentence for the user.
bool stage(const Env& env, const Plan& plan, bool with_settings, std::string& error);
bool has_staged(const std::filesystem::path& folder);
std::vector<std::filesystem::path> folders_with_staging(const Env& env);
std::filesystem::path folder_dir(const Env& env, const std::string& folder);
// Season files first, then the pak through `writer`; notes for people are
// logged and appended to `notes` when given.
int apply_staged(const std::filesystem::path& folder, const PakWriter& writer, std::string* notes);

bool keep_replaced(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes);
// The first free dated name in the folder; empty when every numbered name
// up to "-99" is taken, so that no kept copy is ever replaced.
std::string history_copy_name(const std::filesystem::path& folder, const std::string& stem, std::time_t when,
                              const std::string& extension);
// Puts back the "-replaced" season files the restored pak refers to; the
// number put back.
int restore_replaced_seasons(const std::filesystem::path& folder, const Bytes& image);

} // namespace quarn::savesync
