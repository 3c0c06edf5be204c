// The base style sheet under every document: a body rule from the theme's
// body typography and the primary font, then fixed rules for box sizing,
// block elements, form controls and scroll bars, then the rules of the
// style file the UI state names.
#pragma once

#include <document/plugin.hpp>

#include <filesystem>
#include <string>

namespace dideveui {

// Built at the first call; later theme changes do not reach it.
const std::string& get_base_rcss();

// Parses the generated text and the style file into the shared base sheet
// and registers the plugin that puts it under every document made after.
void init_styling(const std::filesystem::path& path);

class InitializeBaseRcssPlugin : public doc::Plugin {
public:
    int event_classes() const override { return EventClassDocument; }
    void on_document_load(doc::Document& document) override;
};

} // namespace dideveui
