#include "document/color_parser_override.hpp"
#include "document/context.hpp"
#include "document/log.hpp"
#include "document/plugin.hpp"
#include "document/property_parser.hpp"
#include "document/scroll_nearest.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace doc {

namespace {

// Notes every document it is told about and how many rules it had then.
class RecordingPlugin : public Plugin {
public:
    explicit RecordingPlugin(int classes) : classes_(classes) {}
    int event_classes() const override { return classes_; }
    void on_document_load(Document& document) override {
        loaded.push_back(&document);
        rules.push_back(document.style_sheet() ? document.style_sheet()->rules().size() : 0);
    }
    std::vector<Document*> loaded;
    std::vector<size_t> rules;

private:
    int classes_;
};

} // namespace

TEST(HostHooks, PluginsHearOfCompleteDocuments) {
    Context context("plugins", {100, 100}, nullptr, nullptr);
    RecordingPlugin documents(Plugin::EventClassDocument);
    RecordingPlugin others(0);
    register_plugin(&documents);
    register_plugin(&documents);
    register_plugin(&others);
    Document* empty = context.create_document();
    Document* loaded = context.load_document_from_memory("<head><style>div { width: 1px; }</style></head><div/>");
    unregister_plugin(&documents);
    unregister_plugin(&others);
    context.create_document();
    EXPECT_EQ(documents.loaded, (std::vector<Document*>{empty, loaded}));
    EXPECT_EQ(documents.rules, (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(others.loaded.empty());
}

TEST(HostHooks, ColourGrammarCanBeReplacedAndRestored) {
    set_color_parser([](std::string_view text) -> std::optional<Color> {
        if (text == "brand")
            return Color{1, 2, 3, 4};
        return std::nullopt;
    });
    EXPECT_EQ(parse_color("  brand "), (Color{1, 2, 3, 4}));
    EXPECT_EQ(parse_color("red"), std::nullopt);
    PropertyDictionary parsed;
    EXPECT_TRUE(parse_declaration("background", "brand", parsed));
    EXPECT_EQ(parsed.at(PropertyId::BackgroundColor).colour_value(), (Color{1, 2, 3, 4}));
    set_color_parser({});
    EXPECT_EQ(parse_color("red"), (Color{255, 0, 0, 255}));
    EXPECT_EQ(parse_color("brand"), std::nullopt);
}

// A 100 px view over ten 40 px rows: rows in view stay put, rows below come
// to the bottom edge, rows above to the top edge.
TEST(HostHooks, ScrollIntoViewMovesTheLeast) {
    Context context("scroll", {200, 200}, nullptr, nullptr);
    Document* document = context.load_document_from_memory(
        "<div id='view' style='display: block; height: 100px; overflow-y: auto; overflow-x: hidden;'>"
        "<div id='r0' style='display: block; height: 40px;'/><div id='r1' style='display: block; height: 40px;'/>"
        "<div id='r2' style='display: block; height: 40px;'/><div id='r3' style='display: block; height: 40px;'/>"
        "<div id='r4' style='display: block; height: 40px;'/><div id='r5' style='display: block; height: 40px;'/>"
        "</div>");
    document->show();
    context.update();
    Element* view = document->get_element_by_id("view");
    struct Step {
        const char* row;
        float scroll;
    };
    const Step steps[] = {{"r1", 0}, {"r3", 60}, {"r2", 60}, {"r5", 140}, {"r0", 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row);
        scroll_into_view_nearest(*document->get_element_by_id(step.row));
        EXPECT_FLOAT_EQ(view->scroll_top(), step.scroll);
    }
}

// Relative image sources name files in the host's resource folder, so a
// host started from any working directory finds them; absolute paths and
// the host's own "?" texture names pass unchanged.
TEST(HostHooks, RelativeSourcesResolveInTheResourceFolder) {
    Context context("sources", {100, 100}, nullptr, nullptr);
    EXPECT_EQ(context.resolve_source("icons/X.svg"), "icons/X.svg");
    context.set_resource_folder("/opt/velmor/assets");
    EXPECT_EQ(context.resolve_source("icons/X.svg"), "/opt/velmor/assets/icons/X.svg");
    EXPECT_EQ(context.resolve_source("/tmp/picture.png"), "/tmp/picture.png");
    EXPECT_EQ(context.resolve_source("?/mod_api/7"), "?/mod_api/7");
    EXPECT_EQ(context.resolve_source(""), "");
}

// A picture file that is missing is reported once, however many elements
// show it and however often they are laid out.
TEST(HostHooks, AMissingPictureIsReportedOnce) {
    std::vector<std::string> lines;
    set_log_handler([&](std::string_view line) { lines.emplace_back(line); });
    Context context("pictures", {200, 200}, nullptr, nullptr);
    context.set_resource_folder("/nonexistent-velmor-assets");
    Document* document = context.load_document_from_memory(
        R"(<svg src="icons/Gone.svg" style="width:20px"/><svg src="icons/Gone.svg" style="width:30px"/>)");
    document->show();
    context.update();
    document->set_layout_dirty();
    context.update();
    set_log_handler({});
    size_t reports = 0;
    for (const std::string& line : lines)
        reports += line.find("/nonexistent-velmor-assets/icons/Gone.svg") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1u);
}

} // namespace doc
