/*
 * Feeds damaged, extreme and random input to the document code and checks that it degrades instead
 * of failing. The fixture's load parses, shows and renders in one go, so sizes, recorded batches
 * and warnings can be read straight after it. Tests on hand-written input assert which warnings
 * appear and what survives in the tree. The last test bypasses the fixture and hands mutated
 * markup to the fuzz entry point, where returning from every call is the whole check.
 */
#include "document/context.hpp"
#include "document/element_factory.hpp"
#include "document/text_node.hpp"
#include "document_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// The document fuzz target (fuzz/document_fuzz.cpp), driven here with
// mutated documents in every build.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace doc {
namespace {

// Joins the text of an element and its descendants depth first, in document order and with no
// separator, so "one " followed by a nested "two" reads "one two". It recurses once per level, so
// its stack use follows the depth of the tree.
std::string text_of(const Element& element) {
    if (auto* text = dynamic_cast<const TextNode*>(&element))
        return text->text();
    std::string result;
    for (const auto& child : element.children())
        result += text_of(*child);
    return result;
}

class RobustnessTest : public ::testing::Test {
protected:
    // Member order matters: the log and the recorder are built before the context and destroyed
    // after it, so both exist for as long as the context can use them.
    test::WarningLog log;
    test::RecordingRenderInterface recorder;
    Context context{"robust", {640, 480}, &recorder, nullptr};

    // The name test.rml is what warnings give as their source. The render at the end also performs
    // layout, which the offset checks rely on.
    Document* load(std::string_view markup) {
        Document* document = context.load_document_from_memory(markup, "test.rml");
        document->show();
        context.render();
        return document;
    }
};

TEST_F(RobustnessTest, BrokenMarkupGivesWarningsAndAUsableTree) {
    // Each line breaks a different rule: a </p> while <b> is still open, a </span> that was never
    // opened, an unquoted and a valueless attribute, bad character references, and a quote that is
    // never closed.
    Document* document = load(R"(<div id="a"><p id="p">one <b>two</p> three</div></span>
        <div id="b" class=plain disabled>x &lt; y &amp;&amp; &#x41;&#66;&#x110000;&bogus; 5 < 6</div>
        <input id="c" value='unterminated><div id="d">)");
    EXPECT_TRUE(log.contains("</p> closes unclosed <b>"));
    EXPECT_TRUE(log.contains("</span> without an open <span>"));
    EXPECT_TRUE(log.contains("test.rml:"));
    ASSERT_TRUE(document->get_element_by_id("a"));
    // </p> also closes the open <b>, so "three" lands in the outer div and not in the paragraph.
    EXPECT_EQ(text_of(*document->get_element_by_id("p")), "one two");
    Element* b = document->get_element_by_id("b");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->is_class_set("plain"));
    EXPECT_TRUE(b->has_attribute("disabled"));
    // &#x41; and &#66; become A and B. 0x110000 is one past the last Unicode code point and
    // becomes U+FFFD, whose UTF-8 bytes are EF BF BD. An unknown entity stays as written, and a <
    // followed by a space is plain text.
    EXPECT_EQ(text_of(*b), "x < y && AB\xEF\xBF\xBD&bogus; 5 < 6");
    EXPECT_TRUE(log.contains("attribute value not closed"));
    EXPECT_GT(document->offset_height(), 0);

    Element* target = document->get_element_by_id("a");
    // Replaces the former children. The comment that never ends takes the rest of the input and
    // leaves no text behind.
    target->set_inner_markup("<i>fresh</i><!-- never closed");
    context.update();
    EXPECT_EQ(text_of(*target), "fresh");
    EXPECT_EQ(escape_markup("<R&D \"x\">"), "&lt;R&amp;D &quot;x&quot;&gt;");
}

TEST_F(RobustnessTest, BrokenStyleSheetsKeepTheirGoodRules) {
    // Good and bad parts are interleaved, so that each error has something valid next to it that
    // must survive. The unclosed comment must end with the style block, or the elements after
    // </style> would be lost.
    Document* document = load(R"(<head><style>
        div { width: 10px; wobble: 3; height: lots; }
        @media screen { div { width: 99px; } }
        ..bad, #ok { height: 12px }
        p { color: red
        #x > { width: 1px }
        } }
        span { width: 7px; }
        /* comment never closed
        </style></head><div id="ok"></div><span id="s"></span>)");
    Element* ok = document->get_element_by_id("ok");
    // The div rule keeps its width although two of its declarations are bad, and the 99px inside
    // the skipped at-rule must not replace it.
    EXPECT_EQ(ok->computed().width, (ComputedLength{ComputedLength::Kind::Px, 10}));
    // In the list "..bad, #ok" only the broken selector is dropped, so #ok still gets its height.
    EXPECT_EQ(ok->computed().height, (ComputedLength{ComputedLength::Kind::Px, 12}));
    for (const char* warning : {"wobble", "height: lots", "at-rule", "..bad", "unexpected '}'"})
        EXPECT_TRUE(log.contains(warning)) << warning;
}

TEST_F(RobustnessTest, HugeSizesAndDeepNestingStayFinite) {
    // 5000 open divs, none of them closed, so each lies inside the one before and the word
    // "bottom" sits in the innermost.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<div style='padding-left:1px'>";
    deep += "bottom";
    // The raw string needs a named delimiter because the transform's closing bracket followed by a
    // quote would end a plain one.
    Document* document = load(R"markup(<div id="huge" style="width:1e30px;height:99999999999px;font-size:1e9px;
        border-radius:1e20px;border-width:1e10px;flex:1e30;letter-spacing:1e12px;padding:1e30%">text</div>
        <div id="flex" style="display:flex;width:100px"><div style="flex-grow:1e38"></div><div style="flex-shrink:1e38;width:1e37px"></div></div>
        <div id="t" style="transform:scale(1e30) rotate(1e30deg) translate(1e30px, 1e30%)">t</div>)markup" +
                              deep);
    EXPECT_TRUE(log.contains("nested too deeply"));
    Element* huge = document->get_element_by_id("huge");
    EXPECT_TRUE(std::isfinite(huge->offset_width()));
    EXPECT_TRUE(std::isfinite(huge->offset_height()));
    // Being finite is not enough: the 1e30px width must be limited to at most 1e8, which leaves
    // room for later sums and products.
    EXPECT_LE(huge->offset_width(), 1.0e8f);
    // Looks for NaN in particular, which arises when infinities or overflowing products meet, as
    // in infinity minus infinity.
    for (const auto& batch : recorder.batches) {
        for (const Vertex& vertex : batch.vertices)
            EXPECT_FALSE(std::isnan(vertex.position.x) || std::isnan(vertex.position.y));
    }
    // The nest is kept down to the cap and what lies deeper is dropped: the
    // last-child chain ends within it, at a box with finite sizes.
    Element* element = document;
    // The document itself counts as depth 0. The nest is the last child at its level, so following
    // last children leads down into it; the bound of 10000 ends the walk whatever the tree looks
    // like.
    int depth = 0;
    for (; element->child_count() > 0 && depth < 10000; ++depth)
        element = element->child(element->child_count() - 1);
    EXPECT_GE(depth, 250);
    EXPECT_LE(depth, 256);
    // The word sat 5000 levels down, so its absence shows that content below the cap is dropped
    // and not moved up to a shallower parent.
    EXPECT_EQ(text_of(*document).find("bottom"), std::string::npos);
    EXPECT_TRUE(std::isfinite(element->offset_width()));
    EXPECT_TRUE(std::isfinite(element->offset_height()));
}

// Makes 2000 inputs by editing well-formed seeds at random. There are no expectations: a crash, or
// a sanitiser stopping the program, is what fails it.
TEST(FuzzTest, GeneratedInputsNeverCrash) {
    test::WarningLog quiet;
    // Starting from valid markup lets many edits get past the parser and into styling, layout or
    // widgets. Between them the seeds cover flex and hover rules, a select and a scroll box, and
    // positioning with transforms and an image.
    const std::vector<std::string> seeds = {
        R"(<head><style>div{display:flex;width:50%}.a:hover>p{color:#fff;flex:1 0 auto}</style></head><div class="a"><p>x y z</p><input type="text" value="v"/></div>)",
        R"(<select><option value="1">One</option></select><div style="overflow:auto;height:20px"><div style="height:90px">&amp;</div></div>)",
        R"markup(<div style="position:absolute;left:10%;right:5px;transform:rotate(3deg) translate(1dp,2%)"><img src="?x"/><br/>t</div>)markup",
    };
    // Fragments that open, close or separate something in markup or style sheets, so that an
    // insertion is likely to change the structure. The ones with \xF0\x9F and \xC3 are UTF-8
    // sequences cut off before their end.
    const std::vector<std::string> tokens = {"<div",
                                             ">",
                                             "</div>",
                                             "<",
                                             "{",
                                             "}",
                                             ":",
                                             ";",
                                             "&#",
                                             "&amp;",
                                             "\"",
                                             "'",
                                             "style=",
                                             "display:flex",
                                             "position:absolute",
                                             "width:",
                                             "100%",
                                             "-1e9px",
                                             "\n",
                                             "<select>",
                                             "<option>",
                                             "<input type=radio>",
                                             "/*",
                                             "*/",
                                             "@",
                                             "[",
                                             "]",
                                             "#",
                                             ".",
                                             "*",
                                             "\xF0\x9F",
                                             "\xC3",
                                             "\0"};
    // The constant seed makes a given build produce the same inputs on each run, so a crash can be
    // repeated.
    std::mt19937 random(20261216);
    for (int round = 0; round < 2000; ++round) {
        std::string input = seeds[random() % seeds.size()];
        int edits = 1 + static_cast<int>(random() % 12);
        // Between 1 and 12 edits. An input erased down to nothing ends the loop early, since the
        // copying case takes a remainder by its size.
        for (int edit = 0; edit < edits && !input.empty(); ++edit) {
            // Ranges from 0 to the size inclusive, so an insertion can also append. Erasing at the
            // end is valid and removes nothing, but overwriting needs the check in its own case.
            size_t position = random() % (input.size() + 1);
            switch (random() % 4) {
            case 0:
                input.insert(position, tokens[random() % tokens.size()]);
                break;
            case 1:
                // Removes 0 to 7 bytes; std::string cuts the count short at the end of the input.
                input.erase(position, random() % 8);
                break;
            case 2:
                if (position < input.size())
                    input[position] = static_cast<char>(random() & 0xFF);
                break;
            default:
                // Copies up to 15 bytes from a random place to another. substr returns a string of
                // its own, so the insertion does not read from the text it is shifting.
                input.insert(position, input.substr(random() % input.size(), random() % 16));
                break;
            }
        }
        // The length is passed separately, so zero bytes put in by the overwriting case reach the
        // target like any others.
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

} // namespace
} // namespace doc
