// Binding a replacement image by hand: only an image inside the texture
// pack, loaded as a single folder with a current database, is bound to the
// hash; every refusal names the popup that explains it.
#include "fake_zenity.hpp"
#include "inspector_fixture.hpp"
#include "pack_images.hpp"

#include <lantern/debugger/lantern_texture_replacing.hpp>
#include <lantern/textures/lantern_texture_cache.hpp>

namespace lantern_test {
namespace {

constexpr uint64_t hash = 0xC0FFEE;

// A pack's database with no entries, from the texture hasher of a version.
std::string emptyDatabase(uint32_t hashVersion) {
    return R"({"configuration": {"configurationVersion": 3, "hashVersion": )" + std::to_string(hashVersion) +
           R"(, "autoPath": "lantern"}, "textures": [], "operationFilters": [], "shiftFilters": [], "extraFiles": []})";
}

class TextureReplacing : public InspectorApp {
protected:
    // A folder pack with a database of the version and an image in a
    // subfolder, with a second image beside the pack.
    void loadPack(uint32_t hashVersion) {
        std::filesystem::create_directories(pack / "walls");
        writeFile(pack / "lantern.json", emptyDatabase(hashVersion));
        const std::vector<uint8_t> png = pngFile(8, 8);
        writeFile(pack / "walls" / "brick.png", std::string(png.begin(), png.end()));
        writeFile(outside, std::string(png.begin(), png.end()));
        writeFile(pack / "notes.png", "not an image");
        ASSERT_TRUE(app->textureCache->loadReplacementDirectory({pack, ""}));
    }

    // The path the pack now binds the hash to, or empty.
    std::string boundPath() {
        std::lock_guard lock(app->textureCache->textureMapMutex);
        for (const auto& paths : app->textureCache->textureMap.replacementMap.resolvedPathMaps) {
            const auto found = paths.find(hash);
            if (found != paths.end()) {
                return found->second.relativePath;
            }
        }
        return {};
    }

    FakeZenity zenity;
    const std::filesystem::path pack = zenity.folder / "pack";
    const std::filesystem::path outside = zenity.folder / "elsewhere.png";
};

TEST_F(TextureReplacing, AnImageOutsideThePackIsRefusedAndOneInsideIsBound) {
    loadPack(5);
    struct Case {
        std::filesystem::path image;
        const char* refusal;
    };
    const Case refused[] = {
        {outside, "Replace error"},                       // beside the pack
        {pack / ".." / "elsewhere.png", "Replace error"}, // climbing out
        {pack / "notes.png", "Replace failed"},           // inside, but no image
    };
    for (const Case& c : refused) {
        zenity.choose(c.image);
        EXPECT_STREQ(Lantern::replaceTexture(app->textureCache.get(), hash, Lantern::ReplacementShift::Auto), c.refusal)
            << c.image;
        EXPECT_EQ(boundPath(), "") << c.image;
    }

    zenity.answer("", 1);
    EXPECT_EQ(Lantern::replaceTexture(app->textureCache.get(), hash, Lantern::ReplacementShift::Auto), nullptr);
    EXPECT_EQ(boundPath(), "") << "a cancel binds nothing";

    zenity.choose(pack / "walls" / "brick.png");
    EXPECT_EQ(Lantern::replaceTexture(app->textureCache.get(), hash, Lantern::ReplacementShift::Auto), nullptr);
    EXPECT_EQ(boundPath(), "walls/brick.png");
    EXPECT_EQ(zenity.arguments(), "--file-selection\n--file-filter=Image Files | *.dds *.png\n");
}

TEST_F(TextureReplacing, AnOutdatedDatabaseIsRefusedBeforeAnyDialog) {
    loadPack(4);
    EXPECT_STREQ(Lantern::replaceTexture(app->textureCache.get(), hash, Lantern::ReplacementShift::None),
                 "Replace outdated");
    EXPECT_FALSE(std::filesystem::exists(zenity.folder / "arguments"));
}

TEST_F(TextureReplacing, WithoutAFolderPackNothingCanBeBound) {
    EXPECT_STREQ(Lantern::replaceTexture(app->textureCache.get(), hash, Lantern::ReplacementShift::None),
                 "Replace directory only");
    EXPECT_FALSE(std::filesystem::exists(zenity.folder / "arguments"));
}

} // namespace
} // namespace lantern_test
