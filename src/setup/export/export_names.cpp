/*
 * Builds the two texts of an export, its file name and its result message, from the values passed
 * in and without touching the disk.
 */
#include "export_names.hpp"

namespace quarn::cart {
namespace {

const char* kind_name(uint32_t kind) {
    switch (kind) {
    case 0:
        return "Velmor Full";
    case 1:
        return "Velmor Lite Season";
    case 3:
        return "Velmor Lite Arcade";
    case 4:
        return "Original Quarn 2000";
    default:
        return "Velmor Custom";
    }
}

} // namespace

std::string image_file_name(uint32_t kind, const std::tm& local_time) {
    std::string name = std::string(kind_name(kind)) + " (Tessaly export";
    char stamp[64];
    const std::size_t length = std::strftime(stamp, sizeof stamp, " %Y-%m-%d %H.%M.%S", &local_time);
    // With its leading space the stamp is normally 20 characters long. strftime returns 0 when the
    // result doesn't fit, and the buffer then holds nothing usable, so the name ends in "(Tessaly
    // export).z64".
    if (length > 2)
        name.append(stamp, length);
    return name + ").z64";
}

std::string result_message(const ExportSummary& summary) {
    // The size is rounded down to whole units of 0x100000 bytes: 0x2080000 bytes read as 32 MB.
    std::string text =
        "Saved \"" + summary.file_name + "\" in Downloads (" + std::to_string(summary.image_bytes / 0x100000) + " MB)";
    if (summary.teams_in_2026_uniforms >= 1)
        text += ", with the 2026 uniforms for " + std::to_string(summary.teams_in_2026_uniforms) + " teams.";
    else
        text += ".";
    if (summary.uniform_sets >= 1)
        text += " At team select, C-left changes the uniform.";
    if (!summary.features.empty()) {
        text += " Also in: ";
        for (std::size_t i = 0; i < summary.features.size(); ++i)
            text += (i == 0 ? "" : ", ") + summary.features[i];
        text += ".";
    }
    return text;
}

} // namespace quarn::cart
