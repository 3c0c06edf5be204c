// What an export is called and what it tells the user.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace quarn::cart {

// The kind's name and the local time of the export, e.g.
// "Velmor Full (Tessaly export 2026-03-07 18.05.42).z64".
std::string image_file_name(uint32_t kind, const std::tm& local_time);

struct ExportSummary {
    std::string file_name;
    std::size_t image_bytes = 0;
    int teams_in_2026_uniforms = 0;
    int uniform_sets = 0; // put in by the uniform picker
    std::vector<std::string> features;
};

// The message always names the Downloads folder, where users look for it,
// also when a test or a script chose another folder.
std::string result_message(const ExportSummary& summary);

} // namespace quarn::cart
