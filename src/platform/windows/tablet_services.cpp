// A Windows desktop is no tablet: it has no scenes to hold in landscape, no other
// app hands it files, and no signing profile limits how long it opens.
#include <quarn/platform.hpp>

bool quarn::is_ipad() { return false; }
void quarn::ios_keep_landscape() {}
void quarn::relayout_scenes() {}
std::vector<std::filesystem::path> quarn::ios_take_opened_files() { return {}; }
std::optional<int64_t> quarn::bundle_provision_expiry() { return std::nullopt; }
