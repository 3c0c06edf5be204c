// The first reading of a bundle from another device: the archive's file
// entries, each checked for a safe name and inflated within the limits.
#pragma once

#include "bundle_zip.hpp"

#include <map>
#include <string>

namespace quarn::savesync {

// Not empty, relative, no "\" or ":", no empty, "." or ".." part.
bool safe_entry_name(const std::string& name);
// False with the reason for the log when the archive breaks a rule; the
// later of two entries of one name counts.
bool read_entries(const ZipReader& zip, std::map<std::string, Bytes>& entries, std::string& reason);

} // namespace quarn::savesync
