// What an install or a removal that died midway leaves in the paks folder.
#pragma once

namespace quarn {

// Puts a pack moved aside back when no pack folder is in place (a crash
// between the install's two renames), and removes scratch folders and stale
// moved-aside ones.
void repair_pak_leftovers();

} // namespace quarn
