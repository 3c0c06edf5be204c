// Textures and image views for mods: ids from a counter that never gives
// one out twice, the bytes taken from console RAM in the mod's order under
// the texture's name, sizes that cannot wrap, and image elements showing a
// texture by name.
#include "mod_api_test_support.hpp"

#include <functional>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace mod_api_test;

// Textures are made through the exports by name, and the two queue functions defined at the end
// record each image here instead of passing it on. A test calls an export, takes the recorded
// images with take_queued, and compares names, bytes and sizes. The recorded list and the id
// counter last for the whole process, so tests empty the list before counting images and compare
// ids relative to one another, except where a fresh process is used. Misuses run in child
// processes, as they end the process they run in.
struct QueuedImage {
    std::string name;
    std::vector<uint8_t> bytes;
    uint32_t width = 0;
    uint32_t height = 0;
    bool file = false;
};

// Guards queued, both where the queue functions append and where take_queued empties it.
std::mutex queued_mutex;
std::vector<QueuedImage> queued;

// Moves the list out and leaves it empty under one lock, so an image is handed to a test once.
std::vector<QueuedImage> take_queued() {
    std::lock_guard lock(queued_mutex);
    return std::exchange(queued, {});
}

// The name expected for an id, in decimal: 12 gives "?/mod_api/12".
std::string name_of(uint32_t id) { return "?/mod_api/" + std::to_string(id); }

// Width and height are in pixels of 4 bytes, so 2 x 1 reads 8 bytes from address. Returns the new
// texture's id.
uint32_t create_rgba32(uint32_t address, uint32_t width, uint32_t height) {
    return result(call("dideveui_create_texture_rgba32", {address, width, height}));
}

TEST(ModUiTextures, TheFirstTextureIsZeroAndTheNextOne) {
    // A process of its own, so that no texture was made before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program anew for the child, so the counter begins at 0
    // there. Only the exit status comes back, so the comparison is made inside: 0 when all of it
    // holds, 2 otherwise.
    EXPECT_EXIT(
        {
            ram();
            const uint32_t first = create_rgba32(data_area, 1, 1);
            const uint32_t second = create_rgba32(data_area, 1, 1);
            const auto images = take_queued();
            const bool right = first == 0 && second == 1 && images.size() == 2 && images[0].name == "?/mod_api/0";
            std::exit(right ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ModUiTextures, IdsAreNeverGivenOutTwice) {
    ram();
    // Any id may come first here, depending on which tests ran before, so the later ones are
    // checked as first + 1 and first + 2. Destroying a texture in between must not free its id for
    // reuse.
    const uint32_t first = create_rgba32(data_area, 1, 1);
    call("dideveui_destroy_texture", {first});
    const uint32_t second = create_rgba32(data_area, 1, 1);
    EXPECT_EQ(second, first + 1);
    call("dideveui_destroy_texture", {second});
    EXPECT_EQ(create_rgba32(data_area, 1, 1), first + 2);
    take_queued();
}

TEST(ModUiTextures, PixelsAndFileBytesAreTakenInTheModsByteOrder) {
    ram();
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The odd start spreads the 8 bytes over three console words, so a copy that ignores the byte
    // order within words would come out shuffled.
    for (uint32_t i = 0; i < 8; i++)
        ram().write_byte(data_area + 0x1001 + i, pixels[i]);
    take_queued();
    const uint32_t image = create_rgba32(data_area + 0x1001, 2, 1);
    // Starts one byte after the pixels and takes 5, so it holds 2, 3, 4, 5, 6.
    const uint32_t file = result(call("dideveui_create_texture_image_bytes", {data_area + 0x1002, 5}));
    const auto images = take_queued();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].name, name_of(image));
    EXPECT_EQ(images[0].bytes, std::vector<uint8_t>(pixels, pixels + 8));
    EXPECT_EQ(images[0].width, 2u);
    EXPECT_EQ(images[0].height, 1u);
    EXPECT_FALSE(images[0].file);
    EXPECT_EQ(images[1].name, name_of(file));
    EXPECT_EQ(images[1].bytes, std::vector<uint8_t>(pixels + 1, pixels + 6));
    EXPECT_TRUE(images[1].file);
}

TEST(ModUiTextures, ImageViewsShowATextureByNameWhetherOrNotItExists) {
    OpenModContext ui;
    // No texture 9999 has been made. The view only stores the name, so this is no misuse.
    const uint32_t view = result(call("dideveui_create_imageview", {ui.id, root_resource, 9999}));
    dideveui::Element* element = ui.element(view);
    EXPECT_EQ(element->get_parent(), dideveui::get_current_context().get_root_element());
    ASSERT_NE(element->get_base()->attribute("src"), nullptr);
    EXPECT_EQ(*element->get_base()->attribute("src"), name_of(9999));
    call("dideveui_set_imageview_texture", {view, 12});
    EXPECT_EQ(*element->get_base()->attribute("src"), name_of(12));
}

TEST(ModUiTextures, MisuseEndsTheProcessWithItsMessage) {
    const struct {
        const char* name;
        std::function<void()> misuse;
        const char* message;
    } cases[] = {
        {"a texture destroyed twice",
         [] {
             const uint32_t id = create_rgba32(data_area, 1, 1);
             call("dideveui_destroy_texture", {id});
             call("dideveui_destroy_texture", {id});
         },
         "attempted to destroy texture that doesn't exist!"},
        {"a texture never made", [] { call("dideveui_destroy_texture", {0x7FFFFFFF}); },
         "attempted to destroy texture that doesn't exist!"},
        {"a style shown as an image",
         [] {
             OpenModContext ui;
             // The style is a valid resource of an open context, so what fails is its kind and not
             // the lookup.
             call("dideveui_set_imageview_texture", {result(call("dideveui_create_style", {ui.id})), 0});
         },
         "attempted to set texture of non-element"},
        // 65536 x 65536 x 4 is 2^34 bytes: 0 in 32 bits.
        {"pixels whose size wraps in 32 bits", [] { create_rgba32(data_area, 0x10000, 0x10000); },
         "attempted to create texture from data outside console memory"},
        {"pixels past the end of console memory", [] { create_rgba32(0x9FFFFFF0, 3, 2); },
         "attempted to create texture from data outside console memory"},
        {"file bytes below console memory",
         [] {
             call("dideveui_create_texture_image_bytes", {0x00001000, 16});
         },
         "attempted to create texture from data outside console memory"},
    };
    // The misuse runs in the child only, so the textures it makes and the images it queues don't
    // reach the tests that follow.
    for (const auto& c : cases) {
        EXPECT_MOD_FATAL(
            {
                ram();
                c.misuse();
            },
            c.message)
            << c.name;
    }
}

TEST(ModUiTextures, TheLastBytesOfConsoleMemoryMakeATexture) {
    ram();
    take_queued();
    // 2 x 2 x 4 is 16 bytes, ending exactly at 0xA0000000, so the range check has to accept an end
    // equal to the limit.
    create_rgba32(0x9FFFFFF0, 2, 2);
    const auto images = take_queued();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bytes.size(), 16u);
}

} // namespace

// The UI state's image queue, recorded instead of uploaded.
void dideveui::queue_image_from_bytes_rgba32(const std::string& name, const std::vector<uint8_t>& bytes, uint32_t width,
                                             uint32_t height) {
    std::lock_guard lock(queued_mutex);
    queued.push_back({name, bytes, width, height, false});
}

void dideveui::queue_image_from_bytes_file(const std::string& name, std::span<const uint8_t> bytes) {
    std::lock_guard lock(queued_mutex);
    // The span doesn't own its bytes, so they are copied. The size stays 0 x 0, as this call is
    // given none.
    queued.push_back({name, std::vector<uint8_t>(bytes.begin(), bytes.end()), 0, 0, true});
}
