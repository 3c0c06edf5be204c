// The user's known folders (Downloads, Documents, Pictures).
#pragma once

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>

namespace quarn {

// The folder's path; empty when the system does not know it.
std::filesystem::path known_folder(REFKNOWNFOLDERID id);

} // namespace quarn
