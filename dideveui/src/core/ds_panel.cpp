// The two-screen panel and its icon layer: two document contexts of their
// own beside "main" ("ds" and "ds_icons"), filled with the two-screen mode's
// markup on the UI thread and drawn on the present thread, on the second
// screen or, for the panel, on the main screen under the main UI.
#include "ui_state_internal.hpp"

#include <dideveui/ds_panel.hpp>
#include <dideveui/render_interface_lantern.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <dideveui/ui_state.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <document/context.hpp>
#include <document/document.hpp>
#include <gpu/render_interface.hpp>

#include <algorithm>
#include <charconv>
#include <mutex>
#include <optional>

namespace dideveui {

namespace {

constexpr std::string_view layer_markup =
    "<rml><head><style>body{position:absolute;left:0;right:0;top:0;bottom:0;font-family:\"Inter Variable\";"
    "color:#fff;}div{display:block;}</style></head><body></body></rml>";

// Guards the two markups, whether each is in its document, and the movers.
std::mutex ds_panel_mutex;
std::string ds_panel_pending;
std::string ds_icons_set_rml;
// Markup set before the UI starts, or kept across a restart of the UI,
// reaches its document with the next set call even when it is unchanged.
bool ds_panel_loaded = false;
bool ds_icons_loaded = false;
std::vector<DsMover> ds_movers;

// The present thread's record of what it wrote into the drawn document; the
// set functions empty it under ui_state_mutex. An empty entry was never
// written, so its mover is written whatever it holds.
std::vector<std::optional<DsMover>> ds_movers_applied;

// Under ui_state_mutex; from the first markup set after the UI starts until
// the UI ends.
std::unique_ptr<doc::Context> ds_context;
doc::Document* ds_document = nullptr;
std::unique_ptr<doc::Context> ds_icons_context;
doc::Document* ds_icons_document = nullptr;

// Whether the markup must go into its document: it is new, or its document
// does not hold it yet.
bool store_markup(const std::string& markup, std::string& stored, bool loaded) {
    if (markup == stored && loaded)
        return false;
    stored = markup;
    return true;
}

// Under ui_state_mutex, with the UI state existing.
void fill_layer_locked(const char* name, std::unique_ptr<doc::Context>& context, doc::Document*& document,
                       const std::string& markup, const std::string& stored, bool& loaded) {
    if (!context) {
        doc::Context& main = main_document_context();
        context =
            std::make_unique<doc::Context>(name, doc::Vector2i{640, 480}, main.render_interface(), main.font_engine());
        // The panels are written as the main documents are: borders by
        // width and colour alone.
        context->set_border_model(main.border_model());
        document = context->load_document_from_memory(layer_markup, "[document from memory]");
        document->show();
    }
    document->set_inner_markup(markup);
    ds_movers_applied.clear();
    quarn_ds_second_dirty = 1;
    std::lock_guard lock(ds_panel_mutex);
    loaded = stored == markup;
}

// "37.500000%" for 0.375: fixed notation with six decimals, whatever the
// locale. The largest float takes 46 characters.
std::string percent(float fraction) {
    char text[64];
    const double value = double(fraction * 100.0f);
    char* end = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::fixed, 6).ptr;
    *end++ = '%';
    return std::string(text, end);
}

// Writes the movers that changed since they were last written; movers
// whose element does not exist count as written.
void apply_movers_locked(doc::Document& document, const std::vector<DsMover>& movers) {
    ds_movers_applied.resize(movers.size());
    for (size_t i = 0; i < movers.size(); i++) {
        const DsMover& mover = movers[i];
        if (ds_movers_applied[i] == mover)
            continue;
        ds_movers_applied[i] = mover;
        doc::Element* element = document.get_element_by_id("b" + std::to_string(i));
        if (element == nullptr)
            continue;
        element->set_property("display", mover.visible ? "block" : "none");
        if (mover.visible) {
            element->set_property("left", percent(mover.x));
            element->set_property("top", percent(mover.y));
        }
    }
}

// Sized for the target, in density-independent pixels of a 1080-high
// screen; drawn, or without a GPU only laid out.
void lay_out_layer(doc::Context& context, doc::Vector2i size, bool drawn) {
    context.set_density_independent_pixel_ratio(float(size.y) / 1080.0f);
    context.set_dimensions(size);
    if (drawn)
        context.render();
    else
        context.update();
}

} // namespace

void ds_panel_set(const std::string& markup) {
    {
        std::lock_guard lock(ds_panel_mutex);
        const bool changed = markup != ds_panel_pending;
        if (!store_markup(markup, ds_panel_pending, ds_panel_loaded))
            return;
        // New content, new positions.
        if (changed)
            ds_movers.clear();
    }
    std::lock_guard lock(ui_state_mutex);
    if (!ui_state)
        return;
    fill_layer_locked("ds", ds_context, ds_document, markup, ds_panel_pending, ds_panel_loaded);
    quarn_ds_ui_wake();
}

void ds_icons_set(const std::string& markup) {
    {
        std::lock_guard lock(ds_panel_mutex);
        if (!store_markup(markup, ds_icons_set_rml, ds_icons_loaded))
            return;
    }
    std::lock_guard lock(ui_state_mutex);
    if (!ui_state)
        return;
    fill_layer_locked("ds_icons", ds_icons_context, ds_icons_document, markup, ds_icons_set_rml, ds_icons_loaded);
}

void ds_panel_move(const DsMover* movers, int count) {
    std::lock_guard lock(ds_panel_mutex);
    if (movers == nullptr || count <= 0)
        ds_movers.clear();
    else
        ds_movers.assign(movers, movers + count);
}

doc::Document* ds_layer_document_locked(bool icons) { return icons ? ds_icons_document : ds_document; }

bool ds_panel_on_main_locked() {
    return quarn_ds_panel_first.load() != 0 && ds_layer_document_locked(false) != nullptr;
}

void draw_ds_panel_on_main_locked(doc::Vector2i size, bool drawn) { lay_out_layer(*ds_context, size, drawn); }

void forget_ds_layers_locked() {
    ds_document = nullptr;
    ds_context.reset();
    ds_icons_document = nullptr;
    ds_icons_context.reset();
    ds_movers_applied.clear();
    std::lock_guard lock(ds_panel_mutex);
    ds_panel_loaded = false;
    ds_icons_loaded = false;
}

void ds_draw_hook(gpu::RenderCommandList* command_list, gpu::RenderFramebuffer* framebuffer) {
    std::vector<DsMover> movers;
    {
        std::lock_guard lock(ds_panel_mutex);
        movers = ds_movers;
    }
    const auto visible = [](const DsMover& mover) { return mover.visible; };
    if (!movers.empty() && std::none_of(movers.begin(), movers.end(), visible))
        return;
    std::lock_guard lock(ui_state_mutex);
    doc::Document* document = ds_layer_document_locked(quarn_ds_panel_first.load() != 0);
    if (!ui_state || document == nullptr)
        return;
    apply_movers_locked(*document, movers);
    doc::Context* context = document->owning_context();
    // Without a frame to draw into the layer is only laid out, at its size.
    if (framebuffer == nullptr) {
        context->update();
        return;
    }
    const doc::Vector2i size{int(framebuffer->getWidth()), int(framebuffer->getHeight())};
    const bool drawn = command_list != nullptr && context->render_interface() != nullptr;
    if (drawn)
        ui_render_interface().start(command_list, size.x, size.y);
    lay_out_layer(*context, size, drawn);
    if (drawn)
        ui_render_interface().end(command_list, framebuffer);
}

} // namespace dideveui
