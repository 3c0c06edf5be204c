// Folders of this user that device sending and the engine switch use.
#pragma once

#include <filesystem>

namespace quarn::devices {

// The per-user data folder the product's programs share: XDG_DATA_HOME
// when it is an absolute path, else ~/.local/share.
std::filesystem::path user_data_folder();
// A new, empty folder only this user can enter, in the temporary folder;
// empty when none could be made. The caller removes it.
std::filesystem::path make_private_temporary_folder();

} // namespace quarn::devices
