/*
 * Reads the interface's pictures from the asset folder and places them in the element tree. load()
 * queues each file with the toolkit under the address that src() gives its stem, and
 * place_picture() later asks for the same address by name. For the two sized backdrops both sides
 * have to agree on the suffix, so the environment must not change between them. image() and
 * stretch() are place_picture() with the placement worked out.
 */
#include "kit_place.hpp"

#include <ui/kit.hpp>

#include <dideve/file_read.hpp>
#include <dideveui/file.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace quarn::ui {
namespace {

// 16 MiB, the limit handed to the file reader for one picture.
constexpr size_t picture_limit = 16u << 20;

// The two backdrops come in a size for the device: the small one under the
// lean environment.
std::string size_suffix() { return std::getenv("QUARN_LEAN") != nullptr ? "_s" : "_m"; }

bool sized(const std::string& name) { return name == "bg_title" || name == "bg_overlay_swoosh"; }

// "bg_title_m" stands for "bg_title": a stem whose next-to-last character
// is "_" names a variant of the stem without its last two characters.
std::string base_name(const std::string& stem) {
    if (stem.size() >= 3 && stem[stem.size() - 2] == '_')
        return stem.substr(0, stem.size() - 2);
    return stem;
}

} // namespace

// Callers use the bare name: "bg_title" becomes "bg_title_m" or "bg_title_s" here, while other
// names pass unchanged.
std::string src(const std::string& name) { return "?/quarn/ui/" + (sized(name) ? name + size_suffix() : name); }

void load() {
    static std::once_flag loaded;
    // Runs once per process. A folder that can't be opened sets error, so the loop ends without a
    // throw and isn't tried again.
    std::call_once(loaded, [] {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(dideveui::file::get_asset_path("ui"), error), end;
             !error && entry != end; entry.increment(error)) {
            if (entry->path().extension() != ".png")
                continue;
            // stem() drops the last extension alone: "header_bevel.tl.png" gives
            // "header_bevel.tl", the very name slice() builds.
            const std::string stem = entry->path().stem().string();
            const std::string base = base_name(stem);
            // Only the variant for this device; a bare name is neither.
            if (sized(base) && stem != base + size_suffix())
                continue;
            std::vector<uint8_t> bytes;
            dideve::read_regular_file(entry->path(), picture_limit, bytes);
            // A stem such as "bg_title_m" isn't itself a sized name, so src() adds no second
            // suffix and the address equals src("bg_title").
            dideveui::queue_image_from_bytes_file(src(stem), bytes);
        }
    });
}

dideveui::Element* place_picture(dideveui::ContextId context, dideveui::Element* parent, const std::string& name,
                                 const Placement& at) {
    dideveui::Element* holder = context.create_element<dideveui::Element>(parent, 0u, "div", false);
    holder->set_position(dideveui::Position::Absolute);
    holder->set_pointer_events(dideveui::PointerEvents::None);
    // Unset and zero differ: 0 pins that edge to the parent's, while unset leaves it to the other
    // values.
    if (at.left)
        holder->set_left(*at.left);
    if (at.top)
        holder->set_top(*at.top);
    if (at.right)
        holder->set_right(*at.right);
    if (at.bottom)
        holder->set_bottom(*at.bottom);
    if (at.width)
        holder->set_width(*at.width);
    if (at.height)
        holder->set_height(*at.height);
    dideveui::Element* picture = context.create_element<dideveui::Image>(holder, src(name));
    picture->set_width(100, dideveui::Unit::Percent);
    picture->set_height(100, dideveui::Unit::Percent);
    picture->set_pointer_events(dideveui::PointerEvents::None);
    return picture;
}

dideveui::Element* image(dideveui::ContextId context, dideveui::Element* parent, const std::string& name, float x,
                         float y, float width, float height) {
    // Takes art units and scales them, whereas place_picture() takes dp.
    return place_picture(context, parent, name,
                         {x * art_scale, y * art_scale, {}, {}, width * art_scale, height * art_scale});
}

dideveui::Element* stretch(dideveui::ContextId context, dideveui::Element* parent, const std::string& name) {
    return place_picture(context, parent, name, {0.0f, 0.0f, 0.0f, 0.0f, {}, {}});
}

} // namespace quarn::ui
