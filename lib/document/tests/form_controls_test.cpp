/*
 * These tests drive text, checkbox, radio and select controls through a Context with the same
 * mouse, key and text calls a host would make, then read back values, state and events. The
 * fixture gives each test one 400 by 300 context: load() puts a document in it and lays it out,
 * and click() turns an element's box into pointer events. A recorder listening for "change" events
 * shows which steps reported a change, and in what order.
 */
#include "document/context.hpp"
#include "document/element_factory.hpp"
#include "document/form_controls.hpp"
#include "document_test_support.hpp"

#include <gtest/gtest.h>

namespace doc {
namespace {

// Keeps the "value" parameter of each event in arrival order, so one comparison checks how many
// events came as well as what they carried.
class ChangeRecorder : public EventListener {
public:
    std::vector<std::string> values;
    void process_event(Event& event) override { values.push_back(event.parameter_string("value")); }
};

class FormControlsTest : public ::testing::Test {
protected:
    Context context{"forms", {400, 300}, nullptr, nullptr};

    // Shows and updates the document before returning it, because click() and the geometry getters
    // need a finished layout.
    Document* load(std::string_view markup) {
        Document* document = context.load_document_from_memory(markup);
        document->show();
        context.update();
        return document;
    }

    // Updates first, since an earlier step may have moved or opened something. The button calls
    // carry no position, so the move to the centre of the box decides what is hit.
    void click(Element* element) {
        context.update();
        Rect box = element->absolute_border_box();
        context.process_mouse_move(box.x + box.width / 2, box.y + box.height / 2);
        context.process_mouse_button_down(MouseButton::Left);
        context.process_mouse_button_up(MouseButton::Left);
    }
};

TEST_F(FormControlsTest, TextInputEditsAtTheCaret) {
    Document* document = load(R"(<input id="name" type="text" value="ab"/>)");
    auto* input = dynamic_cast<InputElement*>(document->get_element_by_id("name"));
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->is_class_set("text"));
    ChangeRecorder changes;
    input->add_event_listener("change", &changes);
    input->focus();
    input->set_caret(1);
    // The control character is dropped and the rest goes in at caret 1: "a" + "XY" + "b", leaving
    // the caret at 3.
    context.process_text_input("X\x01Y");
    EXPECT_EQ(input->value(), "aXYb");
    EXPECT_EQ(input->caret(), 3u);
    context.process_key_down(Key::Backspace);
    context.process_key_down(Key::Home);
    context.process_key_down(Key::Delete);
    context.process_key_down(Key::End);
    context.process_text_input("\xC3\xA9"); // two-byte character
    context.process_key_down(Key::Left);
    // Left steps over both bytes of the character, from the end back to just after "Xb".
    EXPECT_EQ(input->caret(), 2u);
    context.process_key_down(Key::Right);
    context.process_key_down(Key::Backspace);
    EXPECT_EQ(input->value(), "Xb");
    // Each edit reports once with the whole new value, and the caret moves in between add nothing.
    // The last Backspace removes both bytes together.
    EXPECT_EQ(changes.values, (std::vector<std::string>{"aXYb", "aXb", "Xb", "Xb\xC3\xA9", "Xb"}));
    // Editing keys stop at the control: Tab still moves focus.
    context.process_key_down(Key::Tab);
    input->set_attribute("disabled", "");
    input->focus();
    context.process_text_input("z");
    EXPECT_EQ(input->value(), "Xb");
}

TEST_F(FormControlsTest, TextAreaTakesNewLinesAndPasswordsHideText) {
    Document* document = load(R"(<textarea id="t"></textarea><input id="p" type="password" class="field"/>)");
    auto* area = dynamic_cast<InputElement*>(document->get_element_by_id("t"));
    area->focus();
    context.process_text_input("one");
    context.process_key_down(Key::Return);
    context.process_text_input("two");
    EXPECT_EQ(area->value(), "one\ntwo");
    auto* password = dynamic_cast<InputElement*>(document->get_element_by_id("p"));
    password->focus();
    // Unlike the textarea, a single-line field drops the line break and keeps the text on both
    // sides of it.
    context.process_text_input("a\nb");
    EXPECT_EQ(password->value(), "ab");
    EXPECT_TRUE(password->is_class_set("password"));
    // The class taken from the type is added beside the markup's own class and does not replace
    // it.
    EXPECT_TRUE(password->is_class_set("field"));
}

TEST_F(FormControlsTest, CheckboxesToggleAndRadiosExcludeEachOther) {
    Document* document = load(R"(
        <input id="c" type="checkbox" value="yes"/>
        <input id="r1" type="radio" name="g" value="1" checked/>
        <input id="r2" type="radio" name="g" value="2"/>
        <input id="other" type="radio" name="h" value="3" checked/>)");
    auto* checkbox = dynamic_cast<InputElement*>(document->get_element_by_id("c"));
    auto* r1 = dynamic_cast<InputElement*>(document->get_element_by_id("r1"));
    auto* r2 = dynamic_cast<InputElement*>(document->get_element_by_id("r2"));
    auto* other = dynamic_cast<InputElement*>(document->get_element_by_id("other"));
    ChangeRecorder changes;
    for (Element* element : {static_cast<Element*>(checkbox), static_cast<Element*>(r1), static_cast<Element*>(r2)})
        element->add_event_listener("change", &changes);
    EXPECT_TRUE(r1->is_pseudo_class_set("checked"));
    click(checkbox);
    EXPECT_TRUE(checkbox->is_checked());
    EXPECT_TRUE(checkbox->is_pseudo_class_set("checked"));
    click(checkbox);
    EXPECT_FALSE(checkbox->is_checked());
    click(r2);
    EXPECT_TRUE(r2->is_checked());
    EXPECT_FALSE(r1->is_checked());
    EXPECT_FALSE(r1->is_pseudo_class_set("checked"));
    EXPECT_TRUE(other->is_checked());
    click(r2);
    // The checkbox reports "yes" for unchecking too. r1 sends no event when r2 displaces it, and
    // the second click on r2 changes nothing.
    EXPECT_EQ(changes.values, (std::vector<std::string>{"yes", "yes", "2"}));
}

TEST_F(FormControlsTest, SelectOpensItsListAndReportsChoices) {
    Document* document = load(R"(<select id="s"><option value="a">Alpha</option><option value="b">Beta</option></select>
        <div style="height:100px"></div>)");
    auto* select = dynamic_cast<SelectElement*>(document->get_element_by_id("s"));
    ASSERT_TRUE(select);
    // Options added later, the way the toolkit builds them.
    auto option = create_element("option");
    option->set_attribute("value", "c");
    option->set_inner_markup("Gamma &amp; co");
    select->append_child(std::move(option));
    ASSERT_EQ(select->option_count(), 3u);
    // Options live in the select's own list, so they do not count as children.
    EXPECT_EQ(select->child_count(), 0u);
    EXPECT_EQ(select->value(), "a");
    EXPECT_EQ(*select->attribute("value"), "a");

    ChangeRecorder changes;
    select->add_event_listener("change", &changes);
    select->set_value("c");
    EXPECT_EQ(select->selection(), 2);
    EXPECT_TRUE(select->option(2)->is_pseudo_class_set("checked"));
    // Setting the value from code moves the selection without an event; only the user's choices
    // below report one.
    EXPECT_TRUE(changes.values.empty());

    click(select);
    ASSERT_TRUE(select->is_open());
    Element* value_part = select->child(0);
    EXPECT_EQ(value_part->tag(), "selectvalue");
    EXPECT_TRUE(value_part->is_pseudo_class_set("checked"));
    // The list has just opened, so its options need a layout before they can be measured.
    context.update();
    Element* beta = select->option(1);
    EXPECT_GT(beta->offset_height(), 0);
    EXPECT_GT(beta->absolute_top(), select->absolute_top());
    click(beta);
    EXPECT_FALSE(select->is_open());
    EXPECT_EQ(select->value(), "b");
    EXPECT_EQ(changes.values, (std::vector<std::string>{"b"}));

    select->focus();
    context.process_key_down(Key::Return);
    EXPECT_TRUE(select->is_open());
    context.process_key_down(Key::Down);
    EXPECT_EQ(select->value(), "c");
    select->blur();
    EXPECT_FALSE(select->is_open());
    // Down reports "c" at once, and closing by blur adds no second event.
    EXPECT_EQ(changes.values, (std::vector<std::string>{"b", "c"}));
}

} // namespace
} // namespace doc
