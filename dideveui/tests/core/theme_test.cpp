/*
 * Checks the theme tables, the base style sheet text, the colour grammar and the custom colour
 * element. Colours, typography presets and the registered font are shared by the whole process, so
 * a test that changes a colour or a preset puts the old value back before it ends. Tests that need
 * a document create a context, build elements while it is open, close it, run a frame, and then
 * read computed values or layout. Where an expected colour is read back from the theme, the test
 * follows a changed palette; the first test pins literal values.
 */
#include "ui_test_support.hpp"

#include <dideveui/base_rcss.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_color_hack.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_rml_elements.hpp>

#include <document/property_parser.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

using namespace dideveui;
using dideveui_test::frame;

namespace {

// Splits a packed number, red in the top byte and alpha in the lowest, into channels. Each cast
// keeps just the low byte left by the shift: 0x020712E5 gives red 0x02, green 0x07, blue 0x12 and
// alpha 0xE5.
Color hex(uint32_t rgba) {
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
            static_cast<uint8_t>(rgba)};
}

} // namespace

TEST(Theme, DefaultColoursAndNames) {
    struct Case {
        theme::color id;
        const char* name;
        uint32_t rgba;
    };
    // A sample of the palette with literal values. Half opacity is stored rounded up here:
    // SecondaryA50 has alpha 0x80, or 128, from 127.5. The colour parser tested further down cuts
    // the same half to 127, so the two cannot be swapped in expectations.
    const Case cases[] = {
        {theme::color::Background1, "Background1", 0x020712FF},
        {theme::color::ModalOverlay, "ModalOverlay", 0x020712E5},
        {theme::color::Text, "Text", 0xF2F2F2FF},
        {theme::color::TextInactive, "TextInactive", 0xFFFFFF99},
        {theme::color::TextA5, "TextA5", 0xF2F2F20D},
        {theme::color::TextA80, "TextA80", 0xF2F2F2CC},
        {theme::color::Primary, "Primary", 0x1D5DE2FF},
        {theme::color::PrimaryA30, "PrimaryA30", 0x1D5DE24D},
        {theme::color::SecondaryL, "SecondaryL", 0xFFD794FF},
        {theme::color::SecondaryA50, "SecondaryA50", 0xF79E0880},
        {theme::color::WarningD, "WarningD", 0xC5A302FF},
        {theme::color::DangerA20, "DangerA20", 0xFF351F33},
        {theme::color::SuccessA80, "SuccessA80", 0x28EE20CC},
        {theme::color::BorderSolid, "BorderSolid", 0xFFFFFF99},
        {theme::color::ElevatedBorderHard, "ElevatedBorderHard", 0xB6C2DDFF},
        {theme::color::Transparent, "Transparent", 0x00000000},
        {theme::color::AD, "AD", 0x2020ACFF},
        {theme::color::AA50, "AA50", 0x3333FF80},
        {theme::color::White, "White", 0xFFFFFFFF},
        {theme::color::WhiteA20, "WhiteA20", 0xFFFFFF33},
        {theme::color::BW75, "BW75", 0xBFBFBFFF},
        {theme::color::Player1, "Player1", 0x00B9FDFF},
        {theme::color::Player8, "Player8", 0xFFBA76FF},
    };
    // The checks are non-fatal and the trace carries the row's name, so one run reports each wrong
    // entry and says which colour it was.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_STREQ(theme::get_theme_color_name(test.id), test.name);
        EXPECT_EQ(theme::get_theme_color(test.id), hex(test.rgba));
    }
    // Pins the numeric value of three enumerators spread over the list. Adding or removing a
    // colour ahead of one of them shifts its number and fails here, even when names and colours
    // still match.
    EXPECT_EQ(static_cast<uint32_t>(theme::color::Text), 7u);
    EXPECT_EQ(static_cast<uint32_t>(theme::color::Transparent), 64u);
    EXPECT_EQ(static_cast<uint32_t>(theme::color::Player8), 92u);
    EXPECT_FLOAT_EQ(theme::border::radius_sm, 8);
    EXPECT_FLOAT_EQ(theme::border::radius_md, 12);
    EXPECT_FLOAT_EQ(theme::border::radius_lg, 16);
    EXPECT_FLOAT_EQ(theme::border::width, 1.1f);
}

TEST(Theme, DefaultTypographyPresets) {
    struct Case {
        theme::Typography id;
        float size, spacing;
        uint32_t weight;
    };
    // Spacing is listed as an absolute length, not as a share of the font size: DisplayLarge has
    // 4.76, which is 68 times 0.07, and Body has 0.
    const Case cases[] = {
        {theme::Typography::DisplayLarge, 68, 4.76f, 700}, {theme::Typography::DisplayMedium, 52, 3.64f, 700},
        {theme::Typography::Title, 36, 2.52f, 700},        {theme::Typography::TitleWide, 36, 3.96f, 700},
        {theme::Typography::Heading, 28, 3.08f, 700},      {theme::Typography::Subheading, 20, 2.8f, 700},
        {theme::Typography::Caption, 18, 2.52f, 400},      {theme::Typography::Body, 20, 0, 400},
    };
    for (const Case& test : cases) {
        const theme::TypographyPreset* preset = theme::get_typography_preset(test.id);
        EXPECT_FLOAT_EQ(preset->font_size, test.size);
        // The line height has no column of its own in the table because each of these presets uses
        // its font size for it.
        EXPECT_FLOAT_EQ(preset->line_height, test.size);
        EXPECT_NEAR(preset->letter_spacing, test.spacing, 1e-4);
        EXPECT_EQ(preset->font_weight, test.weight);
        EXPECT_EQ(preset->font_style, FontStyle::Normal);
        // A null family means the preset names no font. The body rule checked further down still
        // names one, the registered primary font, although the Body preset is null here.
        EXPECT_EQ(preset->font_family, nullptr);
    }
}

TEST(Theme, SettingAPresetDerivesLineHeightAndSpacing) {
    // Copies the whole preset, since the getter returns a pointer to the live entry that the
    // setter is about to overwrite. The copy is later assigned straight back through that pointer.
    // Passing the saved spacing to the setter would multiply it by the size again, turning 2.52
    // into 18 times 2.52.
    theme::TypographyPreset saved = *theme::get_typography_preset(theme::Typography::Caption);
    theme::set_typography_preset(theme::Typography::Caption, 30, 0.1f, 500, FontStyle::Italic, "Barlow");
    const theme::TypographyPreset* preset = theme::get_typography_preset(theme::Typography::Caption);
    EXPECT_FLOAT_EQ(preset->line_height, 30);
    EXPECT_FLOAT_EQ(preset->letter_spacing, 3);
    EXPECT_STREQ(preset->font_family, "Barlow");
    *theme::get_typography_preset(theme::Typography::Caption) = saved;
}

// A style resolves a theme colour to its channels when the colour is set and keeps no link to the
// theme entry. Changing the theme therefore leaves existing styles as they are until their colour
// is set again.
TEST(Theme, LaterColourChangesReachOnlyLaterStyles) {
    ContextId context = create_context();
    // Styles can be created only while a context is open; the call ends the process otherwise.
    context.open();
    const Color saved = theme::get_theme_color(theme::color::Success);
    Style* before = context.create_style();
    before->set_color(theme::color::Success, -1);
    theme::set_theme_color(theme::color::Success, {1, 2, 3, 4});
    Style* after = context.create_style();
    after->set_color(theme::color::Success, -1);
    EXPECT_EQ(before->get_property_map().at(doc::PropertyId::Color).colour_value(), saved);
    EXPECT_EQ(after->get_property_map().at(doc::PropertyId::Color).colour_value(), (Color{1, 2, 3, 4}));
    theme::set_theme_color(theme::color::Success, saved);
    context.close();
    destroy_context(context);
}

namespace {

// The fixed part, composed from its rules: multi-line rules with each
// declaration indented by two spaces, one-line rules, groups separated by
// an empty line, the whole beginning with a line feed.
std::string multi_line(const std::string& selector, const std::vector<std::string>& declarations) {
    std::string rule = selector + " {\n";
    for (const std::string& declaration : declarations)
        rule += "  " + declaration + "\n";
    return rule + "}\n";
}

std::string one_line(const std::string& selector, const std::string& declaration) {
    return selector + " { " + declaration + " }\n";
}

// Builds the expected text rule by rule, so a mismatch can be traced to one group. The order of
// groups, and of declarations within a rule, matters because the result is compared as one string.
std::string expected_fixed_rules() {
    const std::vector<std::string> navigation = {"nav-up: auto;",   "nav-right: auto;", "nav-down: auto;",
                                                 "nav-left: auto;", "tab-index: auto;", "focus: auto;"};
    // The radio and checkbox rules put their own size first and then share the six navigation
    // declarations, so those are appended rather than placed in front.
    std::vector<std::string> radio = {"flex: 0;", "width: 0dp;"};
    radio.insert(radio.end(), navigation.begin(), navigation.end());
    std::vector<std::string> checkbox = {"width: 20dp;", "height: 20dp;"};
    checkbox.insert(checkbox.end(), navigation.begin(), navigation.end());
    const std::vector<std::string> groups = {
        multi_line("*, *:before, *:after", {"box-sizing: border-box;"}),
        one_line("div, p, h1", "display: block;"),
        one_line("em", "font-style: italic;") + one_line("b, strong", "font-weight: bold;") +
            one_line("select", "text-align: left;"),
        one_line("p", "text-align: left;"),
        multi_line("input.text,\ninput.password,\nselect,\ntextarea", {"height: auto;"}),
        multi_line("input.radio", radio),
        multi_line("input.checkbox", checkbox),
        multi_line("scrollbarvertical, scrollbarhorizontal", {"margin: 0;", "border: 0;"}) +
            multi_line("scrollbarvertical slidertrack, scrollbarhorizontal slidertrack", {"background: BorderSoft;"}) +
            multi_line("scrollbarvertical sliderbar, scrollbarhorizontal sliderbar",
                       {"border-radius: 3dp;", "background: Border;"}) +
            multi_line("scrollbarvertical sliderarrowdec, scrollbarvertical sliderarrowinc, scrollbarhorizontal "
                       "sliderarrowdec, scrollbarhorizontal sliderarrowinc",
                       {"width: 0;", "height: 0;"}),
        multi_line("scrollbarvertical", {"width: 6dp;"}) +
            multi_line("scrollbarvertical slidertrack", {"width: 6dp;"}) +
            multi_line("scrollbarvertical sliderbar", {"width: 6dp;"}),
        multi_line("scrollbarhorizontal", {"height: 6dp;"}) +
            multi_line("scrollbarhorizontal slidertrack", {"height: 6dp;"}) +
            multi_line("scrollbarhorizontal sliderbar", {"height: 6dp;"}),
    };
    // The line feed goes before each group, not between groups. The text thus starts with an empty
    // line and ends right after the last closing brace and its line feed.
    std::string text;
    for (const std::string& group : groups)
        text += "\n" + group;
    return text;
}

} // namespace

// With the built-in body preset and "Inter Variable" as the primary font.
TEST(BaseStyleSheet, GeneratedTextIsTheBodyRuleAndTheFixedRules) {
    // The family name ends up in the body rule, so the font is registered before the text is first
    // requested.
    register_primary_font("InterVariable.ttf", "Inter Variable");
    const std::string body = "body {\n"
                             "  width: 100%;\n"
                             "  height: 100%;\n"
                             "  color: Text;\n"
                             "  font-size: 20dp;\n"
                             "  letter-spacing: 0dp;\n"
                             "  line-height: 20dp;\n"
                             "  font-style: normal;\n"
                             "  font-weight: 400;\n"
                             "  font-family: \"Inter Variable\";\n"
                             "}\n";
    const std::string fixed = expected_fixed_rules();
    // Checks the helper's own output by length, so a slip in the composed rules shows up apart
    // from a difference in the generated sheet.
    EXPECT_EQ(fixed.size(), 1277u);
    // The added line feed and the one that starts the fixed part leave two empty lines after the
    // body rule.
    EXPECT_EQ(get_base_rcss(), body + "\n" + fixed);

    theme::TypographyPreset saved = *theme::get_typography_preset(theme::Typography::Body);
    // Changes size, spacing, weight and style at once, all of which appear in the body rule. The
    // text must still come back unchanged, so a later preset change does not reach the sheet.
    theme::set_typography_preset(theme::Typography::Body, 17.9f, 0.5f, 700, FontStyle::Italic, nullptr);
    EXPECT_EQ(get_base_rcss(), body + "\n" + fixed);
    *theme::get_typography_preset(theme::Typography::Body) = saved;
}

// Every document made after set-up carries the base rules under its own,
// the style file's rules after the generated ones.
TEST(BaseStyleSheet, DocumentsGetTheBaseSheetAndTheStyleFile) {
    register_primary_font("InterVariable.ttf", "Inter Variable");
    // The sheet uses theme names such as Text and BorderSoft as colours, which the extended
    // grammar reads, so the grammar is put in place before styling is set up.
    apply_color_hack();
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dideve-" + std::to_string(::getpid()) + ".rcss");
    {
        // The enclosing block destroys the stream, which flushes and closes the file before the
        // set-up reads it.
        std::ofstream out(file);
        out << ".probe { width: 123px; }\nbody { font-size: 22dp; }\n";
    }
    init_styling(file);
    // Removing the file before a document exists shows that later documents do not need it on
    // disk.
    std::filesystem::remove(file);

    ContextId context = create_context();
    context.open();
    Element* probe = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    probe->set_attribute("class", "probe");
    context.close();
    dideveui_test::frame(context);
    const doc::ComputedValues& body = context.get_document()->computed();
    // The file's 22 wins over the generated 20 because its rules come later. The line height stays
    // at 20, since the file does not set it and it is not derived again from the new size.
    EXPECT_FLOAT_EQ(body.font_size, 22);
    EXPECT_FLOAT_EQ(body.line_height, 20);
    EXPECT_EQ(body.font_family, "Inter Variable");
    EXPECT_EQ(body.color, theme::get_theme_color(theme::color::Text));
    // The width comes from the class rule in the file and is known only after the frame has laid
    // out the document.
    EXPECT_FLOAT_EQ(probe->get_base()->layout().size.x, 123);
    destroy_context(context);
}

TEST(ColorParsing, ExtendedGrammar) {
    PropertyParserColorHack parser;
    const Color primary = theme::get_theme_color(theme::color::Primary);
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Short hex forms double each digit, so #0f08 has alpha 0x88, or 136. Alpha 0.5 or 50% becomes
    // 127, as 127.5 is cut, not rounded. Channels are clamped: 300 becomes 255 and -5 becomes 0.
    // The argument count must fit the function name, which is case-sensitive, while colour names
    // are not.
    const Case cases[] = {
        {"#0f08", Color{0, 255, 0, 136}},
        {"#abc", Color{0xAA, 0xBB, 0xCC, 255}},
        {"#11223344", Color{0x11, 0x22, 0x33, 0x44}},
        {"#102030", Color{0x10, 0x20, 0x30, 255}},
        {"#12345", std::nullopt},
        {"#ggg", std::nullopt},
        {"rgba(255, 0, 0, 0.5)", Color{255, 0, 0, 127}},
        {"rgba(255, 0, 0, 50%)", Color{255, 0, 0, 127}},
        {"rgb(100%, 0, 0)", Color{255, 0, 0, 255}},
        {"rgb(300, -5, 0)", Color{255, 0, 0, 255}},
        {"rgb(1, 2)", std::nullopt},
        {"rgba(1, 2, 3)", std::nullopt},
        {"RGB(1, 2, 3)", std::nullopt},
        {"Primary", primary},
        {"PRIMARY", primary},
        {"primary", primary},
        {"white", theme::get_theme_color(theme::color::White)},
        {"whitesmoke", Color{245, 245, 245, 255}},
        {"secondarya50", theme::get_theme_color(theme::color::SecondaryA50)},
        {"nocolour", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        doc::Property property;
        bool parsed = parser.ParseValue(property, test.text);
        // A fatal check, because the code below reads the optional: going on after a mismatch
        // could dereference an empty one.
        ASSERT_EQ(parsed, test.expected.has_value());
        if (parsed) {
            EXPECT_EQ(property.colour_value(), *test.expected);
            EXPECT_EQ(property.unit, doc::Unit::Colour);
        }
    }
}

TEST(ColorParsing, StyleTextUsesTheGrammarAfterItIsApplied) {
    apply_color_hack();
    doc::PropertyDictionary parsed;
    // The shorthand is expanded into one property per side, so the result is looked up under the
    // top border's own id.
    ASSERT_TRUE(doc::parse_declaration("border-color", "BorderSoft", parsed));
    EXPECT_EQ(parsed.at(doc::PropertyId::BorderTopColor).colour_value(),
              theme::get_theme_color(theme::color::BorderSoft));
    // The alpha argument is a fraction, so 1 means fully opaque and is stored as 255.
    ASSERT_TRUE(doc::parse_declaration("background", "rgba(0, 0, 255, 1)", parsed));
    EXPECT_EQ(parsed.at(doc::PropertyId::BackgroundColor).colour_value(), (Color{0, 0, 255, 255}));
}

// The attribute's name picks the colour and its value is ignored. With several colour attributes
// present, the last one in name order wins, whatever order they were set in.
TEST(CustomElements, ColourElementTakesTheLastColourAttributeByName) {
    register_custom_elements();
    EXPECT_TRUE(get_custom_element_instancer("dideve-color"));
    EXPECT_FALSE(get_custom_element_instancer("div"));
    // An unregistered tag yields null instead of a plain element, so callers must check the
    // result.
    EXPECT_EQ(create_custom_element(nullptr, "div"), nullptr);

    auto element = create_custom_element(nullptr, "dideve-color");
    ASSERT_NE(element, nullptr);
    element->set_attribute("danger", "");
    EXPECT_EQ(element->local_property(doc::PropertyId::Color)->colour_value(),
              theme::get_theme_color(theme::color::Danger));
    element->set_attribute("success", "");
    EXPECT_EQ(element->local_property(doc::PropertyId::Color)->colour_value(),
              theme::get_theme_color(theme::color::Success));
    // Sets danger last, yet the colour stays that of success, because danger sorts before success.
    element->set_attribute("danger", "again");
    EXPECT_EQ(element->local_property(doc::PropertyId::Color)->colour_value(),
              theme::get_theme_color(theme::color::Success));

    ContextId context = create_context();
    context.open();
    Element* holder = context.create_element<Element>(context.get_root_element(), 0u, "div", true);
    // The markup is queued and parsed during the frame, so the child does not exist until then.
    // This also shows that the document parser uses the registered element type.
    holder->set_text_unsafe("<dideve-color warning>careful</dideve-color>");
    context.close();
    frame(context);
    doc::Element* made = holder->get_base()->child(0);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<ElementColor*>(made), nullptr);
    EXPECT_EQ(made->local_property(doc::PropertyId::Color)->colour_value(),
              theme::get_theme_color(theme::color::Warning));
    EXPECT_EQ(made->computed().display, doc::keyword::DisplayInline);
    destroy_context(context);
}
