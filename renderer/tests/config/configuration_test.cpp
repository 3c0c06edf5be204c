// The renderer configuration file: reading a table of files, bringing bad
// values into range, and writing the file form back.
#include <lantern/config/lantern_configuration.hpp>
#include <lantern/config/lantern_configuration_json.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>

using namespace Lantern;

namespace {

using Config = UserConfiguration;

// One file text with the expected result of read and the edits that turn a default configuration
// into the expected one.
struct FileCase {
    const char* name;
    const char* text;
    bool readSucceeds;
    // The configuration after read and validate, from the defaults.
    std::function<void(Config&)> expect;
};

// Stands for a result equal to the defaults, both for files that set nothing and for files that
// fail to read.
void unchanged(Config&) {}

const FileCase fileCases[] = {
    {"empty stream", "", false, unchanged},
    {"no configuration member", "{}", true, unchanged},
    {"one enumeration", R"({"configuration": {"antialiasing": "MSAA4X"}})", true,
     [](Config& c) { c.antialiasing = Config::Antialiasing::MSAA4X; }},
    {"trailing text after the object", R"({"configuration": {"filtering": "Linear"}} and more)", true,
     [](Config& c) { c.filtering = Config::Filtering::Linear; }},
    {"unknown members are ignored", R"({"other": 1, "configuration": {"unknown": [1], "refreshRate": "Manual"}})", true,
     [](Config& c) { c.refreshRate = Config::RefreshRate::Manual; }},
    // An interface this build cannot create becomes Automatic; an unknown
    // text reads as the first value, D3D12, and then does too.
    {"unsupported interface", R"({"configuration": {"graphicsAPI": "D3D12"}})", true, unchanged},
    {"unknown interface text", R"({"configuration": {"graphicsAPI": "OpenGL"}})", true, unchanged},
    {"supported interface", R"({"configuration": {"graphicsAPI": "Vulkan"}})", true,
     [](Config& c) { c.graphicsAPI = Config::GraphicsAPI::Vulkan; }},
    {"an enumeration given as a number reads as its first value", R"({"configuration": {"upscale2D": 2}})", true,
     [](Config& c) { c.upscale2D = Config::Upscale2D::Original; }},
    {"values below their ranges",
     R"({"configuration": {"downsampleMultiplier": 0, "resolutionMultiplier": -1.5, "refreshRateTarget": 5,
         "aspectTarget": 0.01, "displayBuffering": -3}})",
     true,
     [](Config& c) {
         // Each value rises to the lowest one allowed, such as 5 to 10 for the refresh rate. The
         // buffering count of -3 has no line here because it ends up as the default.
         c.downsampleMultiplier = 1;
         c.resolutionMultiplier = 0.0;
         c.refreshRateTarget = 10;
         // This is 0.1 as a float widened to double. The configurations are compared for equality,
         // so a plain 0.1 would not match.
         c.aspectTarget = 0.10000000149011612;
     }},
    {"values above their ranges",
     R"({"configuration": {"downsampleMultiplier": 40, "resolutionMultiplier": 50, "refreshRateTarget": 5000,
         "extAspectTarget": 1000, "displayBuffering": 7}})",
     true,
     [](Config& c) {
         c.downsampleMultiplier = 32;
         c.resolutionMultiplier = 32.0;
         c.refreshRateTarget = 1000;
         c.extAspectTarget = 100.0;
         // A count of 7 comes down to the highest buffering choice.
         c.displayBuffering = Config::DisplayBuffering::Triple;
     }},
    {"integer fields take fractions and booleans", R"({"configuration": {"refreshRateTarget": 75.9,
         "downsampleMultiplier": true}})",
     true,
     [](Config& c) {
         // The fraction is cut off, not rounded: 75.9 gives 75. A boolean true reads as 1.
         c.refreshRateTarget = 75;
         c.downsampleMultiplier = 1;
     }},
    // Values of the wrong kind make the whole file fall back to defaults.
    {"a number where a flag belongs", R"({"configuration": {"developerMode": 1, "filtering": "Linear"}})", false,
     unchanged},
    {"a flag where the buffering count belongs", R"({"configuration": {"displayBuffering": true}})", false, unchanged},
    {"a string where a number belongs", R"({"configuration": {"aspectTarget": "wide"}})", false, unchanged},
    {"configuration that is not an object", R"({"configuration": 5})", false, unchanged},
    {"a root that is not an object", "[1, 2]", false, unchanged},
    {"malformed JSON", R"({"configuration": {)", false, unchanged},
};

} // namespace

TEST(ConfigurationTest, FilesAreReadAndValidated) {
    for (const FileCase& c : fileCases) {
        Config config;
        // The expected configuration starts from the defaults, where this flag is false, so a read
        // that left the field alone would fail the comparison, even for a file that cannot be
        // parsed.
        config.developerMode = true; // read replaces every field
        std::istringstream stream(c.text);
        // The parser's complaint goes to stderr, so it is captured around read alone and checked
        // below.
        testing::internal::CaptureStderr();
        const bool read = ConfigurationJSON::read(config, stream);
        const std::string errors = testing::internal::GetCapturedStderr();
        // Validation also runs after a failed read and must leave the defaults as they are. It is
        // part of the expected result: read by itself may leave values out of range or an
        // interface that cannot be created.
        config.validate();

        Config expected;
        c.expect(expected);
        EXPECT_EQ(read, c.readSucceeds) << c.name;
        EXPECT_EQ(config, expected) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The message has to appear exactly when read fails.
        EXPECT_EQ(errors.rfind("JSON parsing error: ", 0) == 0, !c.readSucceeds) << c.name << ": " << errors;
    }
}

TEST(ConfigurationTest, SampleCountsAndInterfaces) {
    EXPECT_EQ(Config::msaaSampleCount(Config::Antialiasing::None), 1u);
    EXPECT_EQ(Config::msaaSampleCount(Config::Antialiasing::MSAA8X), 8u);
    // A value outside the enumeration counts as no antialiasing, so one sample.
    EXPECT_EQ(Config::msaaSampleCount(Config::Antialiasing(9)), 1u);
    // These checks fit a build where Automatic means Vulkan; on a platform that resolves it to
    // something else they would have to change.
    EXPECT_EQ(Config::resolveGraphicsAPI(Config::GraphicsAPI::Automatic), Config::GraphicsAPI::Vulkan);
    EXPECT_FALSE(Config::isGraphicsAPISupported(Config::GraphicsAPI::Metal));
    EXPECT_TRUE(Config::isGraphicsAPISupported(Config::GraphicsAPI::Vulkan));
    EXPECT_TRUE(Config::canDrawWith(Config::GraphicsAPI::Vulkan));
    EXPECT_TRUE(Config::canDrawWith(Config::GraphicsAPI::Automatic));
    EXPECT_FALSE(Config::canDrawWith(Config::GraphicsAPI::D3D12));
}

// After a fallback (Direct3D 12 asked, Vulkan made) neither that choice nor
// one that resolves to Vulkan asks for a restart; a new choice of another
// interface does.
TEST(ConfigurationTest, ARestartIsAskedOnlyForANewChoiceOfAnotherInterface) {
    using API = Config::GraphicsAPI;
    // Here chosen is the new setting, setUp the setting the renderer was started with, and running
    // the interface it really got.
    struct Case {
        API chosen, setUp, running;
        bool restart;
    };
    // The first case repeats the choice that already fell back, so asking for a restart would gain
    // nothing. The fourth is a new choice of another interface and needs one. In the last,
    // Automatic becomes Vulkan, a different setting but the same interface.
    for (const Case c :
         {Case{API::D3D12, API::D3D12, API::Vulkan, false}, Case{API::Vulkan, API::D3D12, API::Vulkan, false},
          Case{API::Automatic, API::D3D12, API::Vulkan, false}, Case{API::D3D12, API::Vulkan, API::Vulkan, true},
          Case{API::Vulkan, API::Automatic, API::Vulkan, false}}) {
        // Packs the three values into decimal digits, so a failure shows which case it was; this
        // reads clearly while the enumerators stay below ten.
        SCOPED_TRACE(int(c.chosen) * 100 + int(c.setUp) * 10 + int(c.running));
        EXPECT_EQ(Config::restartChangesGraphicsAPI(c.chosen, c.setUp, c.running), c.restart);
    }
}

TEST(ConfigurationTest, WritingGivesTheFileFormAndReadsBack) {
    std::ostringstream defaults;
    ASSERT_TRUE(ConfigurationJSON::write(Config{}, defaults));
    const std::string text = defaults.str();
    // The opening is compared as text to fix the indentation of four spaces and the first member.
    // The rest is compared as parsed JSON below, where spacing does not matter.
    const std::string start = "{\n    \"configuration\": {\n        \"antialiasing\": \"None\",\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.back(), '\n');
    // The whole object is compared, so a member added to or dropped from the written file has to
    // be changed here too. Enumerations are written as text except displayBuffering, which is a
    // number. The aspect targets are 16:9 as a float widened to double.
    const nlohmann::json expected = nlohmann::json::parse(R"({"configuration": {
        "antialiasing": "None", "aspectRatio": "Original", "aspectTarget": 1.7777777910232544,
        "developerMode": false, "displayBuffering": 0, "downsampleMultiplier": 1, "extAspectRatio": "Original",
        "extAspectTarget": 1.7777777910232544, "filtering": "AntiAliasedPixelScaling", "graphicsAPI": "Automatic",
        "hardwareResolve": "Automatic", "idleWorkActive": true, "internalColorFormat": "Automatic",
        "refreshRate": "Original", "refreshRateTarget": 60, "resolution": "WindowIntegerScale",
        "resolutionMultiplier": 2.0, "threePointFiltering": true, "upscale2D": "ScaledOnly"}})");
    EXPECT_EQ(nlohmann::json::parse(text), expected);

    // Values away from the defaults are needed for the round trip: a member that was never written
    // would come back as its default and go unnoticed with Config{} alone.
    Config changed;
    changed.graphicsAPI = Config::GraphicsAPI::Vulkan;
    changed.antialiasing = Config::Antialiasing::MSAA2X;
    // 3.25 has an exact binary form, so the comparison after reading does not depend on rounding.
    changed.resolutionMultiplier = 3.25;
    changed.displayBuffering = Config::DisplayBuffering::Triple;
    changed.threePointFiltering = false;
    changed.hardwareResolve = Config::HardwareResolve::Disabled;
    for (const Config& original : {Config{}, changed}) {
        std::stringstream stream;
        ConfigurationJSON::write(original, stream);
        Config read;
        ASSERT_TRUE(ConfigurationJSON::read(read, stream));
        // There is no validate call here, so what read returns has to equal the original by
        // itself.
        EXPECT_EQ(read, original);
    }
}
