// How the application uses its configuration file in its data folder: set
// up on the CPU Vulkan driver, it reads and writes the file only when its
// host asks for a file.
#include "temp_directory.hpp"

#include <lantern/application/lantern_application.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

using namespace Lantern;
using lantern_test::TempDirectory;

namespace {

std::unique_ptr<Application> makeApplication(const std::filesystem::path& dataPath, bool useFile) {
    ApplicationConfiguration config;
    config.appId = "lantern";
    config.dataPath = dataPath;
    config.useConfigurationFile = useFile;
    return std::make_unique<Application>(Application::Core{}, config);
}

} // namespace

TEST(ConfigurationFile, TheApplicationReadsAndWritesItsFileOnlyWhenAsked) {
    TempDirectory root;
    const std::filesystem::path data = root / "data";

    // The host's way: no file, even with a data folder.
    {
        auto app = makeApplication(data, false);
        EXPECT_TRUE(std::filesystem::is_directory(data));
        EXPECT_EQ(app->setup(0), Application::SetupResult::Success);
        EXPECT_FALSE(std::filesystem::exists(data / "lantern.json"));
    }
    // Without a data folder nothing is created or touched.
    {
        auto app = makeApplication({}, true);
        EXPECT_TRUE(app->userPaths.isEmpty());
        EXPECT_FALSE(app->loadConfiguration());
        EXPECT_FALSE(app->saveConfiguration());
    }
    // A missing file is written with the current settings.
    {
        auto app = makeApplication(data, true);
        app->userConfig.refreshRateTarget = 75;
        app->setup(0);
        const nlohmann::json file = nlohmann::json::parse(lantern_test::readText(data / "lantern.json"));
        EXPECT_EQ(file["configuration"]["refreshRateTarget"], 75);
    }
    // A file with bad values is read and brought into range.
    lantern_test::writeFile(data / "lantern.json",
                            R"({"configuration": {"downsampleMultiplier": 0, "filtering": "Linear"}})");
    {
        auto app = makeApplication(data, true);
        app->setup(0);
        EXPECT_EQ(app->userConfig.downsampleMultiplier, 1);
        EXPECT_EQ(app->userConfig.filtering, UserConfiguration::Filtering::Linear);
    }
    // A damaged file falls back to the defaults and is written again.
    lantern_test::writeFile(data / "lantern.json", "{ damaged");
    {
        auto app = makeApplication(data, true);
        testing::internal::CaptureStderr();
        app->setup(0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(app->userConfig, UserConfiguration{});
        EXPECT_TRUE(nlohmann::json::accept(lantern_test::readText(data / "lantern.json")));
    }
}
