/*
 * Builds the base style sheet that documents are combined with when they load. get_base_rcss puts
 * a body rule made from the theme in front of the fixed rules and caches the text. init_styling
 * parses it, merges in the style file, stores the result in the context state and registers the
 * plugin, whose load handler then applies it to each document. The stored sheet is shared, and
 * registry_lock guards the pointer to it.
 */
#include "context_registry.hpp"

#include <dideveui/base_rcss.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_state.hpp>

#include <document/document.hpp>

#include <fstream>
#include <sstream>

namespace dideveui {

namespace {

// Empty means not built yet; the fixed rules are never empty, so one build is enough to fill it.
std::string base_rcss;

const std::string base_rcss_end = R"RCSS(
*, *:before, *:after {
  box-sizing: border-box;
}

div, p, h1 { display: block; }

em { font-style: italic; }
b, strong { font-weight: bold; }
select { text-align: left; }

p { text-align: left; }

input.text,
input.password,
select,
textarea {
  height: auto;
}

input.radio {
  flex: 0;
  width: 0dp;
  nav-up: auto;
  nav-right: auto;
  nav-down: auto;
  nav-left: auto;
  tab-index: auto;
  focus: auto;
}

input.checkbox {
  width: 20dp;
  height: 20dp;
  nav-up: auto;
  nav-right: auto;
  nav-down: auto;
  nav-left: auto;
  tab-index: auto;
  focus: auto;
}

scrollbarvertical, scrollbarhorizontal {
  margin: 0;
  border: 0;
}
scrollbarvertical slidertrack, scrollbarhorizontal slidertrack {
  background: BorderSoft;
}
scrollbarvertical sliderbar, scrollbarhorizontal sliderbar {
  border-radius: 3dp;
  background: Border;
}
scrollbarvertical sliderarrowdec, scrollbarvertical sliderarrowinc, scrollbarhorizontal sliderarrowdec, scrollbarhorizontal sliderarrowinc {
  width: 0;
  height: 0;
}

scrollbarvertical {
  width: 6dp;
}
scrollbarvertical slidertrack {
  width: 6dp;
}
scrollbarvertical sliderbar {
  width: 6dp;
}

scrollbarhorizontal {
  height: 6dp;
}
scrollbarhorizontal slidertrack {
  height: 6dp;
}
scrollbarhorizontal sliderbar {
  height: 6dp;
}
)RCSS";

// The plugin is registered by address, so it is a static object and not a local of init_styling.
InitializeBaseRcssPlugin init_base_rcss_plugin_instance;

// Whole numbers, truncated toward zero.
std::string whole(float value) { return std::to_string(static_cast<int>(value)); }

} // namespace

const std::string& get_base_rcss() {
    // The preset and the font family are read only on the first call; later changes to them do not
    // reach this text.
    if (!base_rcss.empty())
        return base_rcss;
    const theme::TypographyPreset* body = theme::get_typography_preset(theme::Typography::Body);
    std::string rule = "body {\n";
    rule += "  width: 100%;\n";
    rule += "  height: 100%;\n";
    rule += "  color: Text;\n";
    // A font size of 18.7 is written as 18dp.
    rule += "  font-size: " + whole(body->font_size) + "dp;\n";
    rule += "  letter-spacing: " + whole(body->letter_spacing) + "dp;\n";
    rule += "  line-height: " + whole(body->line_height) + "dp;\n";
    // Every style other than Normal comes out as italic.
    rule += std::string("  font-style: ") + (body->font_style != FontStyle::Normal ? "italic" : "normal") + ";\n";
    rule += "  font-weight: " + std::to_string(body->font_weight) + ";\n";
    rule += "  font-family: \"" + get_primary_font_family() + "\";\n";
    rule += "}\n";
    base_rcss = rule + "\n" + base_rcss_end;
    return base_rcss;
}

void init_styling(const std::filesystem::path& path) {
    std::shared_ptr<doc::StyleSheet> sheet = doc::StyleSheet::parse(get_base_rcss(), "dideveui base styles");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sheet->merge(*doc::StyleSheet::parse(text.str(), path.filename().string()));
    {
        // Parsing and merging are done before the lock is taken, so it is held only while the
        // pointer is stored.
        std::lock_guard lock(context_state().registry_lock);
        context_state().base_sheet = std::move(sheet);
    }
    // Registered after the sheet is stored, so that a document load reported to the plugin finds
    // it.
    doc::register_plugin(&init_base_rcss_plugin_instance);
}

void InitializeBaseRcssPlugin::on_document_load(doc::Document& document) {
    std::shared_ptr<const doc::StyleSheet> base;
    {
        std::lock_guard lock(context_state().registry_lock);
        // The copied shared_ptr keeps the sheet alive after the lock is released, even if another
        // one is stored meanwhile.
        base = context_state().base_sheet;
    }
    if (!base)
        return;
    // A document without a sheet gets the base combined with an empty one, so both cases set a
    // newly combined sheet and leave the shared base as it is.
    if (const auto& own = document.style_sheet())
        document.set_style_sheet(own->combined_with(*base));
    else
        document.set_style_sheet(base->combined_with(doc::StyleSheet()));
}

} // namespace dideveui
