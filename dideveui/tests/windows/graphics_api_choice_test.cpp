// The Windows build's Graphics tab under Wine. The build carries no DXIL
// shaders: Direct3D 12 is not offered, though a settings file that chose it
// keeps the choice and hands it to the renderer, which falls back to Vulkan;
// the tab then names Vulkan as the interface in use.
#include <dideveui/graphics_tab.hpp>

#include <dideve/config_path.hpp>
#include <divederirid/renderer.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace cfg = dideve::config;
namespace o = dideveui::config::graphics::options;
namespace r = divederirid::renderer;
namespace fs = std::filesystem;

TEST(WindowsGraphicsTab, OffersNoDirect3D12WithoutItsShadersAndNamesTheInterfaceInUse) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("velmor-graphics-tab-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    dideve::register_config_path(folder);
    std::ofstream(folder / "graphics.json") << R"({"api_option": "D3D12"})";
    cfg::Config& graphics = dideveui::config::create_graphics_tab(dideveui::config::graphics::tab_name);
    ASSERT_TRUE(graphics.load_config());

    std::vector<std::string> offered;
    for (const cfg::ConfigOptionEnumOption& choice :
         std::get<cfg::ConfigOptionEnum>(graphics.get_option(o::api_option).variant).options)
        offered.push_back(choice.key);
    EXPECT_EQ(offered, (std::vector<std::string>{"Auto", "Vulkan"}));

    EXPECT_EQ(graphics.get_option_value(o::api_option), cfg::ConfigValueVariant(1u)) << "the stored choice stays";
    EXPECT_EQ(r::get_graphics_config().api_option, r::GraphicsApi::D3D12) << "and reaches the renderer";
    ASSERT_TRUE(graphics.save_config());
    std::ifstream saved(folder / "graphics.json");
    const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(R"("api_option": "D3D12")"), std::string::npos) << text;

    dideveui::config::graphics::show_api_in_use(r::GraphicsApi::Vulkan);
    EXPECT_EQ(graphics.get_enum_option_details(graphics.get_config_schema().options_by_id.at(o::api_option)),
              "In use: Vulkan");
    saved.close();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
