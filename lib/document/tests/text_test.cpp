/*
 * Checks how text breaks into fragments, where they sit on their lines and which face supplies the
 * glyphs. Layout tests load markup through the fixture, which updates the context before any
 * fragment or height is read. Expected widths come from shaping the same strings directly with the
 * engine the context uses, and expected line heights from metrics read from the font file, so few
 * pixel values are fixed here. The last two tests build engines of their own, because their
 * results depend on which faces are loaded and in what order.
 */
#include "document/context.hpp"
#include "document/text_node.hpp"
#include "document_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace doc {
namespace {

class TextTest : public ::testing::Test {
protected:
    // Declared before `context`, which receives a raw pointer to it: members are destroyed in
    // reverse order, so the engine outlives the context.
    std::unique_ptr<FontEngine> fonts = test::make_fonts();
    Context context{"text", {800, 600}, nullptr, fonts.get()};

    // The style sheet sets the family and the 20px size that `width_of` assumes; change them
    // together. Inline styles in `markup` can still override them for one element.
    Document* load(std::string_view markup) {
        std::string document = R"(<head><style>body { font-family: "DejaVu Sans"; font-size: 20px; }</style></head>)" +
                               std::string(markup);
        Document* loaded = context.load_document_from_memory(document);
        loaded->show();
        context.update();
        return loaded;
    }

    // The element must exist and its first child must be a text node; neither is checked here.
    const TextNode& text_of(Document* document, const char* id) {
        return *dynamic_cast<TextNode*>(document->get_element_by_id(id)->child(0));
    }

    // Shapes the text as a single run with no wrapping, white-space handling or case change, so
    // callers pass the string as it should appear on the line.
    float width_of(std::string_view text, int weight = 400, float spacing = 0) {
        return fonts->shape(fonts->get_font("DejaVu Sans", weight, false, 20), text, spacing).width;
    }
};

TEST_F(TextTest, WrapsAtWordsAndAlignsEachLine) {
    float word = width_of("word");
    float two_words = width_of("word word");
    // More than 1px and at most 2px wider than two words, so a third cannot fit: 93.4 gives 95.
    // The whole number also survives the cast to int in the style unchanged.
    float box = std::floor(two_words) + 2;
    std::string style = "width:" + std::to_string(static_cast<int>(box)) + "px;";
    Document* document =
        load("<p id='l' style='" + style + "'>word word word</p><p id='c' style='" + style +
             "text-align:center'>word word word</p><p id='r' style='" + style + "text-align:right'>word word word</p>");
    float line_height = test::read_face_metrics(test::dejavu_sans, 20).normal_line_height();
    for (const char* id : {"l", "c", "r"}) {
        const auto& fragments = text_of(document, id).fragments();
        ASSERT_EQ(fragments.size(), 2u) << id;
        // The space at which the line breaks is not part of the fragment's width.
        EXPECT_NEAR(fragments[0].width, two_words, 0.01) << id;
        EXPECT_NEAR(fragments[1].width, word, 0.01) << id;
        EXPECT_NEAR(fragments[1].origin.y - fragments[0].origin.y, line_height, 0.01) << id;
        EXPECT_NEAR(document->get_element_by_id(id)->offset_height(), 2 * line_height, 0.01) << id;
    }
    const auto& centred = text_of(document, "c").fragments();
    // The free space is halved: a 45px word in a 95px box starts at 25.
    EXPECT_NEAR(centred[1].origin.x, (box - word) / 2, 0.01);
    const auto& right = text_of(document, "r").fragments();
    EXPECT_NEAR(right[0].origin.x, box - two_words, 0.01);
    EXPECT_NEAR(right[1].origin.x, box - word, 0.01);
}

TEST_F(TextTest, WhiteSpaceModesAndTransforms) {
    // The 10px box is far too narrow for the first text, so only nowrap keeps it on one line. The
    // second paragraph holds a real line break inside the raw string, which pre-line must keep
    // while it collapses the three spaces.
    Document* document = load(R"(<p id="n" style="width:10px;white-space:nowrap">aa bb cc</p>
        <p id="l" style="white-space:pre-line">one   two
three</p><p id="u" style="text-transform:uppercase">abc</p><p id="s">a<br/>b</p>)");
    EXPECT_EQ(text_of(document, "n").fragments().size(), 1u);
    const auto& pre_line = text_of(document, "l").fragments();
    ASSERT_EQ(pre_line.size(), 2u);
    EXPECT_NEAR(pre_line[0].width, width_of("one two"), 0.01);
    // The width matches only if the case change comes before shaping.
    EXPECT_NEAR(text_of(document, "u").fragments()[0].width, width_of("ABC"), 0.01);
    EXPECT_NEAR(document->get_element_by_id("s")->offset_height(),
                2 * test::read_face_metrics(test::dejavu_sans, 20).normal_line_height(), 0.01);
}

// A zero-width space lets a word without spaces (a path) break where it
// stands, shows nothing, and counts for nothing where the text stays on
// one line.
TEST_F(TextTest, AZeroWidthSpaceIsWhereALongWordMayBreak) {
    const std::string zero_width = "\xE2\x80\x8B";
    // Holds the first two parts of the path but not "app", so the break must fall at the second
    // zero-width space; the first is passed over because more still fits.
    float box = std::floor(width_of("/home/velmor/")) + 2;
    std::string style = "width:" + std::to_string(static_cast<int>(box)) + "px;";
    Document* document = load("<p id='w' style='" + style + "'>/home/" + zero_width + "velmor/" + zero_width +
                              "app</p><p id='n' style='" + style + "white-space:nowrap'>/home/" + zero_width +
                              "velmor/" + zero_width + "app</p>");
    const auto& wrapped = text_of(document, "w").fragments();
    ASSERT_EQ(wrapped.size(), 2u);
    // The expected strings contain no zero-width space, so equal widths show that it adds nothing,
    // at the break or inside the line.
    EXPECT_NEAR(wrapped[0].width, width_of("/home/velmor/"), 0.01);
    EXPECT_NEAR(wrapped[1].width, width_of("app"), 0.01);
    const auto& one_line = text_of(document, "n").fragments();
    ASSERT_EQ(one_line.size(), 1u);
    EXPECT_NEAR(one_line[0].width, width_of("/home/velmor/app"), 0.01);
}

TEST_F(TextTest, NormalLineHeightAndBaselinesFollowTheFontsUnroundedMetrics) {
    // "normal" is ascent + descent + line gap; a given line height splits its
    // leading evenly above and below them, and the baseline lies the ascent
    // below that half-leading. Sizes where rounding would show: 13px and 20px.
    Document* document = load(R"(<p id="a" style="font-size:13px">x</p><p id="b">x</p>
        <p id="c" style="line-height:30px">x</p><p id="d" style="line-height:1.5">x</p>)");
    test::FaceMetrics small = test::read_face_metrics(test::dejavu_sans, 13);
    test::FaceMetrics large = test::read_face_metrics(test::dejavu_sans, 20);
    struct Case {
        const char* id;
        float line_height;
        test::FaceMetrics metrics;
    };
    // The last two cases reach the same height in two ways: 30px given outright, and 1.5 times the
    // 20px font size.
    for (const Case& c : {Case{"a", small.normal_line_height(), small}, Case{"b", large.normal_line_height(), large},
                          Case{"c", 30, large}, Case{"d", 30, large}}) {
        Element* paragraph = document->get_element_by_id(c.id);
        // With an ascent of 18 and a descent of 5, a 30px line has a half-leading of 3.5 and its
        // baseline at 21.5. For "normal" this is half the line gap.
        float half_leading = (c.line_height - c.metrics.ascent - c.metrics.descent) / 2;
        EXPECT_NEAR(paragraph->offset_height(), c.line_height, 0.01) << c.id;
        EXPECT_NEAR(text_of(document, c.id).fragments()[0].origin.y, half_leading + c.metrics.ascent, 0.01) << c.id;
        // The computed value is in pixels, even where the style says "normal" or a bare factor.
        EXPECT_NEAR(paragraph->computed().line_height, c.line_height, 0.01) << c.id;
    }
}

TEST_F(TextTest, WeightsAndLetterSpacingChangeWidths) {
    Document* document =
        load(R"(<p><span id="r">Settings</span></p><p><span id="b" style="font-weight:700">Settings</span></p>
        <p><span id="s" style="letter-spacing:2px">Settings</span></p>)");
    float regular = document->get_element_by_id("r")->offset_width();
    float bold = document->get_element_by_id("b")->offset_width();
    EXPECT_NEAR(regular, width_of("Settings"), 0.01);
    // Needed beside the next check: if weight 700 fell back to the regular face, layout and
    // `width_of` would do so alike and still agree.
    EXPECT_GT(bold, regular);
    EXPECT_NEAR(bold, width_of("Settings", 700), 0.01);
    // Spacing follows each of the 8 letters, the last included, which adds 16px.
    EXPECT_NEAR(document->get_element_by_id("s")->offset_width(), regular + 8 * 2, 0.01);
}

TEST_F(TextTest, MissingCharactersComeFromTheFallbackFace) {
    FontEngine engine;
    ASSERT_TRUE(engine.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    ASSERT_TRUE(engine.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true));
    FontHandle serif = engine.get_font("DejaVu Serif", 400, false, 16);
    ShapedText shaped = engine.shape(serif, "a\xF0\x9F\x98\x80"); // "a" and U+1F600
    // The four bytes of the second character make one glyph, not four.
    ASSERT_EQ(shaped.glyphs.size(), 2u);
    EXPECT_EQ(shaped.glyphs[0].font, serif);
    EXPECT_NE(shaped.glyphs[1].font, serif);
    // Glyph 0 is a font's missing-character glyph, so the fallback face must really have this one.
    EXPECT_NE(shaped.glyphs[1].glyph, 0u);
    // Unknown families use the first face; malformed UTF-8 still shapes.
    EXPECT_EQ(engine.get_font("No Such Family", 400, false, 16), serif);
    // 0xC3 opens a two-byte sequence that "(" cannot continue, and 0xFF never occurs in UTF-8.
    EXPECT_FALSE(engine.shape(serif, "\xC3(\xFF").glyphs.empty());
    // A size of 0 yields handle 0.
    EXPECT_EQ(engine.get_font("DejaVu Serif", 400, false, 0), 0);
}

// A face loaded under the host's family name answers to that name, and the
// default family serves every family no face has, even when another face
// was loaded first.
TEST_F(TextTest, HostNamedFacesAndTheDefaultFamily) {
    FontEngine engine;
    ASSERT_TRUE(engine.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    // The third argument replaces the family name stored in the file.
    ASSERT_TRUE(engine.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false, "Body Face"));
    FontHandle serif = engine.get_font("DejaVu Serif", 400, false, 16);
    FontHandle body = engine.get_font("Body Face", 400, false, 16);
    EXPECT_NE(body, serif);
    EXPECT_NE(engine.get_font("DejaVu Sans", 400, false, 16), body) << "the file's own name no longer matches";
    engine.set_default_family("Body Face");
    // Without the default set above, an unknown family would get the first face loaded, the serif
    // one.
    EXPECT_EQ(engine.get_font("No Such Family", 400, false, 16), body);
    // The default does not override a family that has a face, and asking again gives the same
    // handle.
    EXPECT_EQ(engine.get_font("DejaVu Serif", 400, false, 16), serif);
}

} // namespace
} // namespace doc
