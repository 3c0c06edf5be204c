// The second screen's markup builders: exact text for each element kind,
// the escaping and capitals of texts, and the same markup read back by the
// document engine the second screen uses.
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>

#include "document/context.hpp"
#include "document/text_node.hpp"
#include "document_test_support.hpp"

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quarn::ds;

// Compares the builders' output with whole expected strings, then loads some of it into a real
// document to prove that the engine reads back what was meant. Parsed does the loading, and
// text_of walks the resulting tree depth first, joining the text nodes in document order. The
// string checks pin spacing and property order, while the parsed checks catch escaping that looks
// right but reads wrongly. The colour test works on state shared with the module instead, a
// neighbour table and a colour map behind a mutex, and clears both before it ends.
std::string text_of(const doc::Element& element) {
    if (const auto* text = dynamic_cast<const doc::TextNode*>(&element)) {
        return text->text();
    }
    std::string out;
    for (const auto& child : element.children()) {
        out += text_of(*child);
    }
    return out;
}

// The markup as the second screen's document holds it.
class Parsed {
public:
    // Members are built in the order they are declared, not in the order written here, so context_
    // already exists when it loads the markup. root() dereferences the result unchecked, so the
    // markup must load, and the Parsed object must outlive any reference taken from it.
    explicit Parsed(const std::string& markup) : document_(context_.load_document_from_memory(markup, "panel.rml")) {}
    const doc::Element& root() const { return *document_; }

private:
    doc::test::WarningLog log_;
    doc::test::RecordingRenderInterface recorder_;
    // Holds the address of recorder_, which must therefore stay declared above it: it is then
    // built first and destroyed last.
    doc::Context context_{"panel", {1440, 1080}, &recorder_, nullptr};
    doc::Document* document_;
};

TEST(DsMarkup, BoxesAndGridAreEmptyDivsWithTheirStyle) {
    EXPECT_EQ(box_at(10, -4, 300, 72, "background-color:#0d1a3a;"),
              "<div style=\"position:absolute;left:10dp;top:-4dp;width:300dp;height:72dp;"
              "background-color:#0d1a3a;\"></div>");
    EXPECT_EQ(box_at(0, 0, 1, 2, ""), "<div style=\"position:absolute;left:0dp;top:0dp;width:1dp;height:2dp;\"></div>");
    // The grid is pinned to all four edges instead of being given a size, so it fills whatever box
    // holds it.
    EXPECT_EQ(grid(), "<div style=\"position:absolute;left:0;right:0;top:0;bottom:0;opacity:0.22;"
                      "decorator:image(?/quarn/ui/grid_tile repeat);\"></div>");
}

TEST(DsMarkup, TextsAreEscapedAndInCapitals) {
    const std::string style = "position:absolute;left:5dp;top:6dp;width:200dp;text-align:center;font-size:30dp;"
                              "line-height:30dp;color:#ffffff;font-weight:700;";
    struct Case {
        std::string text;
        std::string content; // as written
        std::string parsed;  // as the document holds it
    };
    // Capitals must not touch finished escapes: a<b becomes A&lt;B, not A&LT;B. Only ASCII letters
    // are raised, so the two bytes of the accented letter pass unchanged. Its literals are split
    // because a hex escape takes in every hex digit that follows, and the next letter is an a.
    // Double quotes stay as they are in a text, unlike in an attribute.
    const std::vector<Case> cases = {
        {"a<b & c>d", "A&lt;B &amp; C&gt;D", "A<B & C>D"},
        {"", "", ""},
        {"Mont\xc3\xa9r\xc3\xa9"
         "al",
         "MONT\xc3\xa9R\xc3\xa9"
         "AL",
         "MONT\xc3\xa9R\xc3\xa9"
         "AL"},
        {"the \"Bolts\" 'n co", "THE \"BOLTS\" 'N CO", "THE \"BOLTS\" 'N CO"},
        {"</div><img src=x>", "&lt;/DIV&gt;&lt;IMG SRC=X&gt;", "</DIV><IMG SRC=X>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string markup = text_at(5, 6, 200, "center", 30, "#ffffff", "font-weight:700;", c.text);
        EXPECT_EQ(markup, "<div style=\"" + style + "\">" + c.content + "</div>");
        const Parsed parsed(markup);
        // The last case would close the div early and add an image beside it if its brackets got
        // through, giving more than one child.
        ASSERT_EQ(parsed.root().child_count(), 1u);
        EXPECT_EQ(text_of(parsed.root()), c.parsed);
    }
}

TEST(DsMarkup, ALongStyleIsCutAt259Characters) {
    // The filler alone is longer than the limit, so the cut falls inside it whatever the position
    // and font properties before it take up.
    const std::string extra(300, 'x');
    const std::string markup = text_at(1, 2, 3, "left", 4, "#000000", extra.c_str(), "t");
    const std::string head = "<div style=\"";
    const size_t end = markup.find("\">");
    ASSERT_NE(end, std::string::npos);
    // The limit counts the style value alone. The opening text is 12 characters, so the closing
    // quote stands at offset 271, and 271 - 12 = 259. The quote, the text and the end tag come
    // after the cut and survive it.
    EXPECT_EQ(end - head.size(), 259u);
    EXPECT_EQ(markup.substr(end), "\">T</div>");
}

TEST(DsMarkup, QuotesInAttributesStayInsideTheirValue) {
    // A colour or image name from a content pack must not end the value.
    const std::string box = box_at(0, 0, 10, 10, "background-color:\"red\" onload=\"x\";");
    const Parsed parsed_box(box);
    ASSERT_EQ(parsed_box.root().child_count(), 1u);
    const doc::Element& div = *parsed_box.root().child(0);
    // A null pointer means the attribute is absent: the quotes did not end the style and let
    // onload become an attribute of its own.
    EXPECT_EQ(div.attribute("onload"), nullptr);
    ASSERT_NE(div.attribute("style"), nullptr);
    EXPECT_NE(div.attribute("style")->find("\"red\" onload=\"x\""), std::string::npos);

    const std::string image = image_at("a\"b<c", 1, 2, 3, 4);
    EXPECT_EQ(image, "<img src=\"?/quarn/ui/a&quot;b&lt;c\" style=\"position:absolute;left:1dp;top:2dp;width:3dp;"
                     "height:4dp;\"/>");
    const Parsed parsed_image(image);
    ASSERT_EQ(parsed_image.root().child_count(), 1u);
    ASSERT_NE(parsed_image.root().child(0)->attribute("src"), nullptr);
    EXPECT_EQ(*parsed_image.root().child(0)->attribute("src"), "?/quarn/ui/a\"b<c");
}

TEST(DsMarkup, ImageNamesEndAtTheirFirstNul) {
    // The length of 9 keeps the NUL and the four characters after it in the string. Without it the
    // constructor would stop at the NUL and the builder would never meet one.
    EXPECT_EQ(image_at(std::string("logo\0junk", 9), 0, 0, 8, 8),
              "<img src=\"?/quarn/ui/logo\" style=\"position:absolute;left:0dp;top:0dp;width:8dp;height:8dp;\"/>");
}

// Pastes the name in unescaped, so it gives the right expected text only for names without markup
// characters.
std::string img(const std::string& name, int left, int top, int width, int height) {
    return "<img src=\"?/quarn/ui/" + name + "\" style=\"position:absolute;left:" + std::to_string(left) +
           "dp;top:" + std::to_string(top) + "dp;width:" + std::to_string(width) +
           "dp;height:" + std::to_string(height) + "dp;\"/>";
}

TEST(DsMarkup, FramesAreNineSlicesAndMayGoNegative) {
    // 40 wide with 24-dp corners: the stretched middle is 40 - 48 = -8.
    const std::string expected =
        img("f.tl", 100, 50, 24, 10) + img("f.t", 124, 50, -8, 10) + img("f.tr", 116, 50, 24, 10) +
        img("f.l", 100, 60, 24, 60) + img("f.c", 124, 60, -8, 60) + img("f.r", 116, 60, 24, 60) +
        img("f.bl", 100, 120, 24, 10) + img("f.b", 124, 120, -8, 10) + img("f.br", 116, 120, 24, 10);
    EXPECT_EQ(frame_at("f", 100, 50, 40, 80, 24, 10), expected);
    const Parsed parsed(expected);
    EXPECT_EQ(parsed.root().child_count(), 9u);
}

TEST(DsMarkup, GlassIsThePanelFrameWithTheGridInside) {
    const std::string glass = glass_at(20, 30, 400, 200);
    // The grid is inset by 6 on each side: 20 + 6 = 26 and 400 - 12 = 388 across, 30 + 6 = 36 and
    // 200 - 12 = 188 down. It is also more opaque than the one grid() gives.
    EXPECT_EQ(glass, frame_at("panel_frame", 20, 30, 400, 200, 24, 24) +
                         "<div style=\"position:absolute;left:26dp;top:36dp;width:388dp;height:188dp;opacity:0.5;"
                         "decorator:image(?/quarn/ui/grid_tile repeat);\"></div>");
    const Parsed parsed(glass);
    EXPECT_EQ(parsed.root().child_count(), 10u);
}

TEST(DsMarkup, DownAndResultTexts) {
    // The cut needs the whole field position, so a bare " at" is kept, while a text that starts
    // with " at own" leaves nothing.
    const std::vector<std::pair<std::string, std::string>> downs = {
        {"1st & 30 at own 25", "1st & 30"},
        {" at own 3", ""},
        {"kickoff", "kickoff"},
        {"extra point", "extra point"},
        {"2nd & goal at opp 4", "2nd & goal"},
        {" at", " at"},
    };
    for (const auto& [situation, down] : downs) {
        EXPECT_EQ(down_part(situation), down) << situation;
    }
    // The match is on the start of the text and minds capitals; whatever follows the matched words
    // is dropped.
    const std::vector<std::pair<std::string, std::string>> results = {
        {"score or special (9)", "Score"},
        {"score or special", "Score"},
        {"Score or special (9)", "Score or special (9)"},
        {"score or specia", "score or specia"},
        {"12 yd pass", "12 yd pass"},
    };
    for (const auto& [result, shown] : results) {
        EXPECT_EQ(shown_result(result), shown) << result;
    }
}

TEST(DsMarkup, TeamColoursComeFromTheCacheByLogoWord) {
    velmor_test::ConsoleRam ram;
    // Static because a lambda without captures can't use an ordinary local. Statics keep their
    // values if the test is repeated in one process, hence the two assignments below.
    static uint8_t* rdram = nullptr;
    static bool original = false;
    rdram = nullptr;
    original = false;
    set_neighbours({[] { return rdram; }, [] { return original; }});
    ram.write_word(0x802E9464, 0x11110000);
    // Entries lie 100 bytes apart, so this is the logo word of team 1 and the one before it that
    // of team 0. Only this word gets a colour below.
    ram.write_word(0x802E9464 + 100, 0x22220000);
    {
        std::lock_guard lock(primary_mutex);
        primaries[0x22220000] = "#a0b1c2";
    }
    EXPECT_EQ(team_color(1), "") << "no console RAM yet";
    rdram = ram.rdram();
    EXPECT_EQ(team_color(1), "#a0b1c2");
    EXPECT_EQ(team_color(0), "") << "a logo not decoded yet";
    original = true;
    EXPECT_EQ(team_color(1), "") << "the 1999 teams have no decoded logos";
    // The table and the map outlive the test, so later tests would otherwise see this one's
    // lambdas and colour.
    set_neighbours({});
    std::lock_guard lock(primary_mutex);
    primaries.clear();
}

} // namespace
