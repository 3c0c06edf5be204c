// Roster manifests come from a hub or a repository: whatever they list, the
// check only ever fetches names that stay inside the rosters folder's two
// places for roster files.
#include "json_fields.hpp"
#include "roster_manifest.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json manifest =
        quarn::json_fields::parse_or_null(std::string_view(reinterpret_cast<const char*>(data), size));
    const nlohmann::json* previous = quarn::json_fields::object_member(manifest, "previous");
    const fs::path folder = "/nonexistent/velmor-rosters";
    for (const std::string& name : quarn::files_to_fetch(manifest, previous ? *previous : nullptr, folder)) {
        const fs::path target = (folder / name).lexically_normal();
        const fs::path parent = target.parent_path();
        if (!quarn::allowed_roster_name(name) || (parent != folder && parent != folder / "lineups"))
            std::abort();
    }
    const int64_t build = quarn::announced_build(manifest);
    if (build != 0 && build <= 942)
        std::abort();
    return 0;
}
