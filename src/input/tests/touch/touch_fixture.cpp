/*
 * Gives the touch tests one real SDL window, made once by a global environment and shared by all
 * of them. Finger events are pushed and the queue is flushed at once, so the controls take them in
 * during the push. ui_frame() then applies the queued updates of the shown documents and lays them
 * out, and the finders and draw_window() work on the resulting element tree. draw_window() paints
 * that tree in memory, copies it to the window and returns the pixels. TouchTest sets the game
 * status and window size before a test and takes the controls down after it.
 */
#include "touch_fixture.hpp"

#include "support/sdl_environment.hpp"
#include "ui_test_support.hpp"

#include <input/ds_stylus.hpp>
#include <input/ds_touch.hpp>
#include <input/touch_controls.hpp>

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <document/context.hpp>
#include <document/document.hpp>
#include <document/text_node.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace touch_test {
namespace {

// Null until the environment's SetUp has run, and destroyed in its TearDown. Tests borrow it
// through test_window().
SDL_Window* window = nullptr;

class WindowEnvironment : public input_test::SdlEnvironment {
public:
    WindowEnvironment() : SdlEnvironment(nullptr, SDL_INIT_VIDEO) {}
    void SetUp() override {
        // The two-screen view's tap rings, read once: on for the whole
        // program so that the route tests see them.
        ::setenv("QUARN_TAP_RINGS", "1", 1);
        // The base class starts SDL's video, which the window needs. TearDown goes the other way
        // round: the window first, then SDL.
        SdlEnvironment::SetUp();
        window = SDL_CreateWindow("Velmor touch test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_width,
                                  window_height, 0);
        // A failed assertion returns from SetUp, so the controls are not initialised without a
        // window.
        ASSERT_NE(window, nullptr) << SDL_GetError();
        quarn::touch_controls_init();
    }
    void TearDown() override {
        SDL_DestroyWindow(window);
        SdlEnvironment::TearDown();
    }
};

// Registers the environment while static objects are initialised, before the tests run. GoogleTest
// takes ownership of the object and deletes it, so nothing here may.
const testing::Environment* const window_environment = testing::AddGlobalTestEnvironment(new WindowEnvironment);

// Goes depth first with a parent before its children, so children are painted over their parents.
// A hidden element, or one for which visit returns false, takes its whole subtree out of the walk.
void each_shown_element(const std::function<bool(const doc::Element&)>& visit) {
    const std::function<void(const doc::Element&)> walk = [&](const doc::Element& element) {
        if (!element.is_visible() || !visit(element))
            return;
        for (const auto& child : element.children())
            walk(*child);
    };
    for (const auto& document : dideveui_test::main_context().documents()) {
        if (document->is_shown())
            walk(*document);
    }
}

// Mixes one RGBA colour over the pixel by its alpha and rounds to the nearest value: 200 at alpha
// 128 over 0 becomes 100. Points outside the surface are skipped, so a box may reach past the
// window's edge.
void blend(SDL_Surface* surface, int x, int y, const uint8_t* rgba) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h || rgba[3] == 0)
        return;
    auto* target = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    const float a = rgba[3] / 255.0f;
    for (int c = 0; c < 3; c++)
        target[c] = static_cast<uint8_t>(std::lround(rgba[c] * a + target[c] * (1 - a)));
    target[3] = 255;
}

// The background goes down first and the image over it. An element with a clear background and no
// queued image of its name draws nothing.
void paint(SDL_Surface* surface, const doc::Element& element) {
    const doc::Rect box = element.absolute_border_box();
    const doc::Color fill = element.computed().background_color;
    const QueuedImage* image = nullptr;
    if (element.tag() == "img") {
        if (const std::string* source = element.attribute("src"))
            image = queued_image(*source);
    }
    if (fill.a == 0 && image == nullptr)
        return;
    const uint8_t colour[4] = {fill.r, fill.g, fill.b, fill.a};
    // Both edges are cut to whole pixels: a box from 10.4 to 20.9 covers pixels 10 to 19.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); y++) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); x++) {
            if (fill.a != 0)
                blend(surface, x, y, colour);
            if (image == nullptr)
                continue;
            // Samples the image at the middle of the pixel, without smoothing. In a box 100 wide
            // at x = 0, pixel 50 of a 256 wide image reads column 50.5 / 100 * 256 = 129. The
            // clamp is for boxes that begin inside a pixel, where the position can fall below 0.
            const int u =
                std::clamp(static_cast<int>((x + 0.5f - box.x) / box.width * image->width), 0, image->width - 1);
            const int v =
                std::clamp(static_cast<int>((y + 0.5f - box.y) / box.height * image->height), 0, image->height - 1);
            blend(surface, x, y, &image->pixels[(static_cast<size_t>(v) * image->width + u) * 4]);
        }
    }
}

} // namespace

SDL_Window* test_window() { return window; }

// The context is open only while its input capture is set, and is closed again before it is shown.
// The menu stays up after the call; the caller gets its id.
dideveui::ContextId show_menu() {
    dideveui::ContextId menu = dideveui::create_context();
    menu.open();
    menu.set_captures_input(true);
    menu.close();
    dideveui::show_context(menu, "");
    return menu;
}

void finger(uint32_t type, int64_t id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    // All fingers share one touch device, so the finger id alone tells them apart.
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1;
    SDL_PushEvent(&event);
    // SDL runs its event watches inside the push. The flush empties the whole queue, including
    // events the controls pushed in answer.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void finger_down(int64_t id, float x, float y) { finger(SDL_FINGERDOWN, id, x, y); }
void finger_move(int64_t id, float x, float y) { finger(SDL_FINGERMOTION, id, x, y); }
void finger_up(int64_t id, float x, float y) { finger(SDL_FINGERUP, id, x, y); }

void ui_frame() {
    doc::Context& context = dideveui_test::main_context();
    for (const auto& document : context.documents()) {
        // Updates queued for a hidden document are left waiting.
        if (!document->is_shown())
            continue;
        dideveui::ContextId id = dideveui::get_context_from_document(document.get());
        // The updates are run with their context open, and before the layout below, so that the
        // layout sees the new texts and styles.
        id.open();
        id.process_updates();
        id.close();
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    context.set_dimensions({width, height});
    // At a height of 720 the ratio is 0.667, so 90 dp come out as 60 pixels.
    context.set_density_independent_pixel_ratio(static_cast<float>(height) / 1080.0f);
    context.update();
}

// Unlike the drawing walk, this one also enters hidden elements of a shown document, so a test can
// find one and then ask displayed() about it. The first match in document order is kept, though
// the walk runs on to the end.
doc::Element* find_element(const std::function<bool(const doc::Element&)>& match) {
    const doc::Element* found = nullptr;
    const std::function<void(const doc::Element&)> walk = [&](const doc::Element& element) {
        if (found == nullptr && match(element))
            found = &element;
        for (const auto& child : element.children())
            walk(*child);
    };
    for (const auto& document : dideveui_test::main_context().documents()) {
        if (document->is_shown())
            walk(*document);
    }
    return const_cast<doc::Element*>(found);
}

doc::Element* image_element(const std::string& source) {
    return find_element([&](const doc::Element& element) {
        const std::string* src = element.attribute("src");
        return src != nullptr && *src == source;
    });
}

doc::Element* element_with_text(const std::string& text) {
    // text_of() joins an element's direct text nodes only, so the match is the element right
    // around the text and not one further up.
    return find_element(
        [&](const doc::Element& element) { return !element.is_text_node() && text_of(&element) == text; });
}

bool displayed(const doc::Element* element) {
    for (; element != nullptr; element = element->parent()) {
        if (!element->is_visible())
            return false;
    }
    return true;
}

std::string text_of(const doc::Element* element) {
    std::string text;
    for (const auto& child : element->children()) {
        if (child->is_text_node())
            text += static_cast<const doc::TextNode&>(*child).text();
    }
    return text;
}

std::vector<uint8_t> draw_window() {
    ui_frame();
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order that
    // blend() writes and pixel_at() returns.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, window_width, window_height, 32, SDL_PIXELFORMAT_ABGR8888);
    // Opaque black gives every blend a known ground, which the expected colours in the tests count
    // on.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    each_shown_element([surface](const doc::Element& element) {
        paint(surface, element);
        return true;
    });
    // SDL owns the window's surface, so it is not freed here. The blit converts to its format.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    SDL_BlitSurface(surface, nullptr, shown, nullptr);
    SDL_UpdateWindowSurface(window);
    // There is a current test only while one runs, so this cannot be called from the environment.
    // A second drawing in the same test overwrites the first one's bitmap.
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    SDL_SaveBMP(surface, (std::filesystem::temp_directory_path() / ("velmor-touch-" + name + ".bmp")).c_str());
    std::vector<uint8_t> pixels(static_cast<size_t>(window_width) * window_height * 4);
    // Copies row by row, as the surface's rows may be padded while the returned ones are packed.
    for (int y = 0; y < window_height; y++)
        std::memcpy(&pixels[static_cast<size_t>(y) * window_width * 4],
                    static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, static_cast<size_t>(window_width) * 4);
    SDL_FreeSurface(surface);
    return pixels;
}

// The point must lie inside the window, as it is not checked. Pixel (2, 2) starts at byte (2 *
// 1280 + 2) * 4 = 10248.
std::array<uint8_t, 4> pixel_at(const std::vector<uint8_t>& pixels, int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * window_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void TouchTest::SetUp() {
    divederirid::set_game_status(divederirid::GameStatus::Running);
    // Undoes any resizing by an earlier test, as the window is shared.
    SDL_SetWindowSize(window, window_width, window_height);
}

// Everything back down: the controls, the fan and the overlays hide, and
// their fingers go.
void TouchTest::TearDown() {
    // The flags go off before the updates, since it is the updates that act on them and hide
    // things.
    neighbours.set_flag(neighbours.general, "touch_controls", false);
    neighbours.ds_active = false;
    quarn::touch_controls_update(window);
    quarn::stylus_update(window);
    quarn::ds_touch_update(window, false, false, 0);
    quarn::ds_backdrop_update(window, false, nullptr);
    divederirid::set_game_status(divederirid::GameStatus::None);
}

} // namespace touch_test
