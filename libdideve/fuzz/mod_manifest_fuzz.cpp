// Fuzz target for the reader of "mod.json", with the libFuzzer entry point.
// The input is the manifest, read both with a Config (options and rules
// declared) and without (the installer's check). Either gives a result; a
// failure always names what failed.
#include <dideve/mods/mod_manifest.hpp>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    for (const bool with_config : {false, true}) {
        dideve::mods::ModManifest manifest;
        dideve::config::Config config;
        std::string param;
        const dideve::mods::ModOpenError error =
            dideve::mods::parse_manifest(manifest, bytes, param, with_config ? &config : nullptr);
        const bool names_nothing = error == dideve::mods::ModOpenError::ManifestUnparsable ||
                                   error == dideve::mods::ModOpenError::ManifestSchemaInvalid;
        if (error != dideve::mods::ModOpenError::Good && !names_nothing && param.empty() &&
            error != dideve::mods::ModOpenError::VersionInvalid &&
            error != dideve::mods::ModOpenError::MinimumDideveVersionInvalid &&
            error != dideve::mods::ModOpenError::DependencyStringInvalid) {
            std::abort();
        }
        if (error == dideve::mods::ModOpenError::Good && !dideve::mods::is_valid_mod_id(manifest.mod_id)) {
            std::abort();
        }
    }
    return 0;
}
