// Moving saves through a saves file: Export Save File writes this device's
// saves as one bundle into the exports folder; Import Save File lists the
// files there, or takes one chosen or handed over, and leads through the
// questions and the review to staging. Nothing changes before staging.
#pragma once

#include <filesystem>

namespace quarn::sync_screens {

void export_saves();
void find_bundles();
void read_bundle_file(const std::filesystem::path& path);
// Use These Saves on the review page.
void use_these_saves();

} // namespace quarn::sync_screens
