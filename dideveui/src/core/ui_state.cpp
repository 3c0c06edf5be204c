// The UI state: the shown contexts in showing order, the fonts, the error
// box, the document context "main" and the three renderer hooks.
#include "context_registry.hpp"
#include "ui_state_internal.hpp"

#include <dideveui/base_rcss.hpp>
#include <dideveui/file.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/render_interface_lantern.hpp>
#include <dideveui/ui_color_hack.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <dideveui/ui_rml_elements.hpp>
#include <dideveui/ui_state.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <dideveui/assign_players_modal.hpp>
#include <dideveui/config_modal.hpp>

#include <divederirid/game_status.hpp>
#include <document/context.hpp>
#include <document/font_engine.hpp>
#include <gpu/render_interface.hpp>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dideveui {

std::recursive_mutex ui_state_mutex;
std::unique_ptr<UIState> ui_state;

namespace {

std::string primary_font;
std::string primary_font_family;
std::vector<std::pair<std::string, std::string>> extra_fonts;
std::atomic<bool> renew_textures_pending{false};
std::atomic<bool> cursor_enabled{true};

// Installed beside the program from the system's fonts.
constexpr const char* symbol_font = "DejaVuSans.ttf";

bool is_open_context(ContextId context) { return context.slot_map_key != 0xFFFFFFFF; }

// A misuse of the shown-context list happens with the UI lock held, where a
// blocking error box would stop every frame until the user answered it.
void report_misuse(const char* text) {
    std::printf("[ERROR] %s\n", text);
    std::fflush(stdout);
}

// Contexts may be shown before the renderer starts the UI (the toolkit's
// own users do so); the state then exists from that first use on.
UIState& state_locked() {
    if (!ui_state)
        ui_state = std::make_unique<UIState>(&main_document_context());
    return *ui_state;
}

void load_fonts(doc::FontEngine& fonts) {
    // Symbols the primary face lacks (a controller's cross, arrows) come
    // from the fallback face; the button glyphs are a family of their own.
    fonts.load_face(file::get_asset_path(symbol_font).string(), true);
    fonts.load_face(file::get_asset_path("promptfont/promptfont.ttf").string());
    if (primary_font.empty())
        throw std::runtime_error("No primary font was registered with dideveui::register_primary_font");
    // The primary face goes by the family the program registered, whatever
    // its file calls itself, and serves every family the UI does not ship.
    fonts.load_face(file::get_asset_path(primary_font).string(), false, primary_font_family);
    fonts.set_default_family(primary_font_family);
    for (const auto& [file_name, family] : extra_fonts)
        fonts.load_face(file::get_asset_path(file_name).string(), false, family);
}

void create_menus() {
    init_styling(file::get_asset_path("dideve.rcss"));
    init_launcher_menu();
    init_prompt_context();
    AssignPlayersModal::init();
    config::init_modal();
}

void focus_in(ContextId context, Element* element) {
    ContextId previous = try_close_current_context();
    context.open();
    element->focus();
    context.close();
    if (is_open_context(previous))
        previous.open();
}

} // namespace

doc::Context& main_document_context() {
    static doc::Context* context = [] {
        auto* context = new doc::Context("main", {1920, 1080}, nullptr, new doc::FontEngine);
        // The UI's documents give borders a width and a colour, never a style.
        context->set_border_model(doc::BorderModel::WidthOnly);
        return context;
    }();
    return *context;
}

UIState::UIState(doc::Context* context) : context(context) {}

void UIState::show_context(ContextId id) {
    bool listed = std::any_of(shown_contexts.begin(), shown_contexts.end(),
                              [id](const ContextDetails& details) { return details.context == id; });
    if (listed)
        report_misuse("Attemped to show the same context twice");
    doc::Document* document = id.get_document();
    shown_contexts.push_back({id, document});
    document->pull_to_front();
    document->show();
    if (!mouse_active || id.focus_always_shown()) {
        if (Element* autofocus = id.get_autofocus_element())
            focus_in(id, autofocus);
    }
}

void UIState::hide_context(ContextId id) {
    size_t removed =
        std::erase_if(shown_contexts, [id](const ContextDetails& details) { return details.context == id; });
    if (removed == 0)
        report_misuse("Attemped to hide a context that isn't shown");
    id.get_document()->hide();
}

ContextDetails* UIState::topmost_mouse_capturing() {
    for (auto it = shown_contexts.rbegin(); it != shown_contexts.rend(); ++it)
        if (it->context.captures_mouse())
            return &*it;
    return nullptr;
}

doc::Document* create_empty_document() {
    std::lock_guard lock(ui_state_mutex);
    return main_document_context().create_document("body");
}

doc::Document* load_document(const std::filesystem::path& path) {
    std::lock_guard lock(ui_state_mutex);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    return main_document_context().load_document_from_memory(text.str(), path.string());
}

void show_context(ContextId context, const std::string&) {
    ContextId previous = try_close_current_context();
    {
        std::lock_guard lock(ui_state_mutex);
        state_locked().show_context(context);
        quarn_ds_ui_wake();
    }
    if (is_open_context(previous))
        previous.open();
}

void hide_context(ContextId context) {
    ContextId noted{};
    {
        std::lock_guard lock(ui_state_mutex);
        if (ContextDetails* top = state_locked().topmost_mouse_capturing())
            noted = top->context;
    }
    ContextId previous = try_close_current_context();
    ContextDetails next{};
    bool refocus = false;
    {
        std::lock_guard lock(ui_state_mutex);
        state_locked().hide_context(context);
        quarn_ds_ui_wake();
        if (noted == context) {
            if (ContextDetails* top = ui_state->topmost_mouse_capturing()) {
                next = *top;
                refocus = true;
            }
        }
    }
    if (refocus) {
        Element* last = next.context.get_last_focused_element();
        if (last != nullptr && last->is_focusable())
            focus_in(next.context, last);
        else if (Element* autofocus = next.context.get_autofocus_element())
            focus_in(next.context, autofocus);
    }
    if (is_open_context(previous))
        previous.open();
}

bool is_context_shown(ContextId context) {
    std::lock_guard lock(ui_state_mutex);
    return ui_state && std::any_of(ui_state->shown_contexts.begin(), ui_state->shown_contexts.end(),
                                   [context](const ContextDetails& details) { return details.context == context; });
}

bool is_any_context_shown_locked() { return ui_state && !ui_state->shown_contexts.empty(); }

bool is_any_context_shown() {
    std::lock_guard lock(ui_state_mutex);
    return is_any_context_shown_locked();
}

void hide_all_contexts() {
    std::lock_guard lock(ui_state_mutex);
    if (!ui_state)
        return;
    for (const ContextDetails& details : ui_state->shown_contexts)
        details.document->hide();
    ui_state->shown_contexts.clear();
    quarn_ds_ui_wake();
}

bool is_context_capturing_input() {
    std::lock_guard lock(ui_state_mutex);
    return ui_state && std::any_of(ui_state->shown_contexts.begin(), ui_state->shown_contexts.end(),
                                   [](ContextDetails details) { return details.context.captures_input(); });
}

bool is_context_covered(ContextId context) {
    std::lock_guard lock(ui_state_mutex);
    if (!ui_state)
        return false;
    const std::vector<ContextDetails>& shown = ui_state->shown_contexts;
    auto own = std::find_if(shown.begin(), shown.end(),
                            [context](const ContextDetails& details) { return details.context == context; });
    return own != shown.end() &&
           std::any_of(own + 1, shown.end(), [](ContextDetails details) { return details.context.captures_input(); });
}

bool is_context_capturing_mouse() {
    std::lock_guard lock(ui_state_mutex);
    return ui_state && ui_state->topmost_mouse_capturing() != nullptr;
}

void register_primary_font(const std::string& file_name, const std::string& family_name) {
    primary_font = file_name;
    primary_font_family = family_name;
}

void register_extra_font(const std::string& file_name, const std::string& family_name) {
    extra_fonts.emplace_back(file_name, family_name);
}

const std::string& get_primary_font_family() { return primary_font_family; }

std::pair<int, int> get_window_size() {
    std::lock_guard lock(ui_state_mutex);
    doc::Vector2i size = main_document_context().dimensions();
    return {size.x, size.y};
}

void message_box(const char* text) {
    std::string title;
    try {
        title = programconfig::get_program_name();
    } catch (const std::runtime_error&) {
        // An error before start-up named the program still gets its box.
    }
    // Under the tests nobody is there to close a box, and a box waits for
    // that: the text goes to the output alone, where the tests read it.
    const char* testing = std::getenv("VELMOR_TESTING");
    if (testing == nullptr || *testing == '\0')
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text, nullptr);
    std::printf("[ERROR] %s\n", text);
    std::fflush(stdout);
}

void release_image(const std::string& name) {
    std::lock_guard lock(ui_state_mutex);
    main_document_context().release_texture(name);
}

void renew_textures() {
    renew_textures_pending = true;
    quarn_ds_ui_wake();
}

bool get_cursor_visible() { return cursor_enabled; }
void set_cursor_visible(bool visible) { cursor_enabled = visible; }

void init_hook(gpu::RenderInterface* gpu_interface, gpu::RenderDevice* device) {
    std::lock_guard lock(ui_state_mutex);
    // The two-screen layers draw with the render interface about to be
    // replaced; the next markup set makes them anew.
    forget_ds_layers_locked();
    std::unique_ptr<UIState> previous = std::move(ui_state);
    ui_state = std::make_unique<UIState>(&main_document_context());
    previous.reset();
    // Without a GPU (the UI's own tests) the documents are laid out but not drawn.
    if (gpu_interface != nullptr && device != nullptr) {
        ui_render_interface().init(gpu_interface, device);
        main_document_context().set_render_interface(ui_render_interface().get_rml_interface());
    }
    // Icons name their files inside the assets folder, wherever the
    // program was started from.
    main_document_context().set_resource_folder(file::get_asset_path("").string());
    register_custom_elements();
    apply_color_hack();
    load_fonts(*main_document_context().font_engine());
    create_menus();
}

namespace {

// The wake count (quarn_ds_ui_wakes) as the last drawn frame left it, and
// whether a frame was drawn at all; the present thread's alone.
uint32_t drawn_wakes = 0;
bool drawn_once = false;

bool is_shown_locked(ContextId id) {
    return std::any_of(ui_state->shown_contexts.begin(), ui_state->shown_contexts.end(),
                       [id](const ContextDetails& details) { return details.context == id; });
}

// Before the game runs the launcher comes back whenever nothing is shown,
// with the focus on the row that had it, the one that opened what is now
// gone (Settings, say), rather than on its first row.
void show_launcher_when_nothing_is_shown() {
    ContextId launcher = get_launcher_context_id();
    if (is_any_context_shown() || divederirid::is_game_started() || launcher == ContextId{})
        return;
    show_context(launcher, "");
    Element* last = launcher.get_last_focused_element();
    bool keys_in_use = false;
    {
        std::lock_guard lock(ui_state_mutex);
        keys_in_use = ui_state && !ui_state->mouse_active;
    }
    if (keys_in_use && last != nullptr && last->is_focusable())
        focus_in(launcher, last);
}

// The frame's work before anything is drawn, with the UI lock held: the
// input routed and every shown context's queued updates run. False when
// there is nothing to draw.
bool prepare_frame_locked() {
    route_ui_events();
    if (ui_state->shown_contexts.empty() && !ds_panel_on_main_locked())
        return false;
    if (is_shown_locked(get_launcher_context_id()))
        update_launcher_menu();
    // A context's updates may show or hide others: walk a copy.
    std::vector<ContextDetails> shown = ui_state->shown_contexts;
    for (const ContextDetails& details : shown) {
        ContextId id = details.context;
        id.open();
        id.process_updates();
        id.close();
    }
    return true;
}

} // namespace

// Everything a frame draws comes from the documents, whose changes leave
// them to be restyled or laid out again, and from what wakes the UI (input,
// a context shown or hidden, a style set, an image queued): with neither,
// the screen already shows this frame.
bool ui_frame_pending() {
    apply_background_input_mode();
    {
        std::lock_guard lock(ui_state_mutex);
        if (!ui_state)
            return false;
    }
    show_launcher_when_nothing_is_shown();
    std::lock_guard lock(ui_state_mutex);
    if (!ui_state)
        return false;
    const uint32_t wakes = quarn_ds_ui_wakes.load();
    prepare_frame_locked();
    const bool changed = ui_state->context->update();
    return !drawn_once || changed || renew_textures_pending.load() || wakes != drawn_wakes ||
           quarn_ds_ui_wakes.load() != wakes;
}

void draw_hook(gpu::RenderCommandList* command_list, gpu::RenderFramebuffer* framebuffer) {
    apply_background_input_mode();
    {
        std::lock_guard lock(ui_state_mutex);
        if (!ui_state)
            return;
    }
    show_launcher_when_nothing_is_shown();

    std::lock_guard lock(ui_state_mutex);
    if (!ui_state)
        return;
    const uint32_t wakes = quarn_ds_ui_wakes.load();
    doc::Context& context = *ui_state->context;
    if (renew_textures_pending.exchange(false)) {
        context.release_textures();
        ui_render_interface().forget_reserved_textures();
        std::fputs("[ui] textures dropped: each is uploaded again as it's drawn\n", stderr);
    }
    if (prepare_frame_locked()) {
        // Without a frame to draw into the documents are only laid out.
        bool drawn = command_list != nullptr && framebuffer != nullptr && context.render_interface() != nullptr;
        if (framebuffer != nullptr) {
            doc::Vector2i size{int(framebuffer->getWidth()), int(framebuffer->getHeight())};
            context.set_density_independent_pixel_ratio(float(size.y) / 1080.0f);
            if (drawn)
                ui_render_interface().start(command_list, size.x, size.y);
            if (size.x != context.dimensions().x || size.y != context.dimensions().y)
                context.set_dimensions(size);
        }
        // The two-screen panel, when it sits on this screen, lies under the
        // main UI.
        if (ds_panel_on_main_locked())
            draw_ds_panel_on_main_locked(context.dimensions(), drawn);
        if (drawn) {
            context.render();
            ui_render_interface().end(command_list, framebuffer);
        } else {
            context.update();
        }
    }
    bool capturing =
        std::any_of(ui_state->shown_contexts.begin(), ui_state->shown_contexts.end(), [](ContextDetails details) {
            return details.context.captures_input() || details.context.captures_mouse();
        });
    // The wake for the second screen is this frame's own: it asks for no
    // frame on the main screen.
    if (capturing)
        quarn_ds_ui_wake();
    drawn_wakes = wakes + (capturing ? 1 : 0);
    drawn_once = true;
}

void deinit_hook() {
    quarn_ds_second_hook = nullptr;
    config::leave_shown_tab();
    destroy_all_contexts();
    config::forget_modal();
    std::lock_guard lock(ui_state_mutex);
    forget_ds_layers_locked();
    main_document_context().set_render_interface(nullptr);
    ui_render_interface().reset();
    ui_state.reset();
}

} // namespace dideveui
