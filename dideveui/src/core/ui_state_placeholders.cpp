// Stands in for the UI state until it is built: one document context that
// holds every document, the shown contexts, the registered fonts, the error
// box and the menu-action keys. Nothing draws the documents yet and mod
// callbacks are dropped, since no mod can register one.
#include "context_registry.hpp"

#include <dideveui/ds_ui_wake.hpp>
#include <dideveui/file.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_state.hpp>

#include <document/context.hpp>
#include <document/font_engine.hpp>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace dideveui {

std::recursive_mutex ui_state_mutex;

namespace {

std::string primary_font_file;
std::string primary_font_family;
std::vector<std::string> extra_fonts;
std::vector<ContextId> shown_contexts;

// Never destroyed: documents may still refer to it at exit.
doc::Context& main_context()
{
    static doc::Context* context = [] {
        auto* fonts = new doc::FontEngine;
        if (!primary_font_file.empty())
            fonts->load_face(file::get_asset_path(primary_font_file).string());
        for (const std::string& font : extra_fonts)
            fonts->load_face(file::get_asset_path(font).string());
        auto* context = new doc::Context("main", {1920, 1080}, nullptr, fonts);
        // The UI's documents give borders a width and a colour, never a style.
        context->set_border_model(doc::BorderModel::WidthOnly);
        return context;
    }();
    return *context;
}

} // namespace

doc::Document* create_empty_document()
{
    std::lock_guard lock(ui_state_mutex);
    return main_context().create_document("body");
}

doc::Document* load_document(const std::filesystem::path& path)
{
    std::lock_guard lock(ui_state_mutex);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    return main_context().load_document_from_memory(text.str(), path.string());
}

void show_context(ContextId context, const std::string&)
{
    ContextId previous = try_close_current_context();
    {
        std::lock_guard lock(ui_state_mutex);
        // A context shown later lies over those shown before it.
        if (std::find(shown_contexts.begin(), shown_contexts.end(), context) == shown_contexts.end()) {
            shown_contexts.push_back(context);
            context.get_document()->pull_to_front();
        }
        context.get_document()->show();
    }
    quarn_ds_ui_wake();
    if (previous.slot_map_key != 0xFFFFFFFF)
        previous.open();
}

void hide_context(ContextId context)
{
    ContextId previous = try_close_current_context();
    {
        std::lock_guard lock(ui_state_mutex);
        std::erase(shown_contexts, context);
        context.get_document()->hide();
    }
    quarn_ds_ui_wake();
    if (previous.slot_map_key != 0xFFFFFFFF)
        previous.open();
}

bool is_context_shown(ContextId context)
{
    std::lock_guard lock(ui_state_mutex);
    return std::find(shown_contexts.begin(), shown_contexts.end(), context) != shown_contexts.end();
}

void hide_all_contexts()
{
    std::lock_guard lock(ui_state_mutex);
    for (ContextId context : shown_contexts)
        context.get_document()->hide();
    shown_contexts.clear();
    quarn_ds_ui_wake();
}

bool is_context_capturing_input()
{
    std::lock_guard lock(ui_state_mutex);
    return std::any_of(shown_contexts.begin(), shown_contexts.end(),
                       [](ContextId context) { return context.captures_input(); });
}

void register_primary_font(const std::string& file_name, const std::string& family_name)
{
    primary_font_file = file_name;
    primary_font_family = family_name;
}

void register_extra_font(const std::string& file_name) { extra_fonts.push_back(file_name); }

const std::string& get_primary_font_family() { return primary_font_family; }

bool get_cont_active() { return false; }

std::pair<int, int> get_window_size()
{
    std::lock_guard lock(ui_state_mutex);
    doc::Vector2i size = main_context().dimensions();
    return {size.x, size.y};
}

void message_box(const char* text)
{
    std::string title;
    try {
        title = programconfig::get_program_name();
    } catch (const std::runtime_error&) {
        // An error before start-up named the program still gets its box.
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text, nullptr);
    std::printf("[ERROR] %s\n", text);
    std::fflush(stdout);
}

void queue_ui_callback(ResourceId, const Event&, const UICallback&) {}

namespace menu_action_mapping {

MenuAction menu_action_from_rml_key(const doc::Key& key)
{
    switch (key) {
    case doc::Key::Return: return MenuAction::Accept;
    case doc::Key::Backspace: return MenuAction::Back;
    case doc::Key::Escape: return MenuAction::ToggleMenu;
    case doc::Key::PageUp: return MenuAction::TabLeft;
    case doc::Key::PageDown: return MenuAction::TabRight;
    default: break;
    }
    return key == doc::letter_key('f') ? MenuAction::Apply : MenuAction::None;
}

} // namespace menu_action_mapping

} // namespace dideveui
