// Fuzz target for the saves bundle reader, with the libFuzzer entry point.
// The input is a bundle from another device, read against a device without
// saves whose only installed pack is "on". A refusal carries a sentence and
// nothing else; an accepted plan has a folder or more, each with a 32 KB
// pak; the summary and the fingerprint read the same bytes without ending
// abnormally.
#include <velmor_test/fuzz_require.hpp>

#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>

#include <filesystem>

using velmor_test::fuzz_require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarn::savesync;
    Env env;
    env.config = std::filesystem::temp_directory_path() / "velmor-read-bundle-fuzz-none";
    env.version = "1.0.5";
    env.build = "942";
    env.platform = "Windows";
    env.pack_installed = [](const std::string& pack) { return pack == "on"; };
    const Bytes bytes(data, data + size);
    const Plan plan = read_bundle(env, bytes);
    if (plan.ok) {
        fuzz_require(plan.message.empty() && !plan.folders.empty());
        for (const FolderPlan& folder : plan.folders)
            fuzz_require(folder.pak.size() == 32768);
    } else {
        fuzz_require(!plan.message.empty() && plan.folders.empty() && plan.settings.empty());
    }
    const std::string fingerprint = bundle_fingerprint(bytes);
    fuzz_require(fingerprint.empty() || fingerprint.size() == 64);
    summarize(bytes);
    return 0;
}
