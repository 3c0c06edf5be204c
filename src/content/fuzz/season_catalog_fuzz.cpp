// The season catalog comes from a server: reading it never raises, and an
// entry it offers for download always carries a checksum the install can
// hold the file to.
#include "json_fields.hpp"
#include "pak_files.hpp"
#include "season_catalog.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json catalog =
        quarn::json_fields::parse_or_null(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!quarn::catalog_usable(catalog))
        return 0;
    const nlohmann::json entry = quarn::catalog_entry(catalog);
    if (quarn::downloadable(entry) && !quarn::is_sha256_hex(quarn::json_fields::text(entry, "sha256")))
        std::abort();
    quarn::json_fields::integer(entry, "min_build", 0);
    quarn::json_fields::flag(entry, "headshots", true);
    quarn::json_fields::text(entry, "version");
    return 0;
}
