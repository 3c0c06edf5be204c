/*
 * Checks how a context turns pointer, wheel and key input into events, hover, focus and scrolling.
 * The fixture loads a small document, shows it and runs one update so that its boxes exist, and
 * the test then feeds input to the context. Recorders append one string for each event they hear,
 * so one comparison of lists checks type, receiver, phase and order together. The expected numbers
 * follow from the pixel sizes in the markup. The last test needs no context and maps SDL key codes
 * to keys.
 */
#include "document/context.hpp"
#include "document_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace doc {
namespace {

// Writes "type@id/phase" for every event it sees.
class Recorder : public EventListener {
public:
    std::vector<std::string> seen;
    // Optional reaction run inside the dispatch, through which a test stops an event, takes its
    // default or removes elements.
    std::function<void(Event&)> action;

    void process_event(Event& event) override {
        // Indexed by the phase's numeric value: 1 is capture, 2 target and 4 bubble, with blanks
        // for the values not expected here.
        static const char* phases[] = {"", "capture", "target", "", "bubble"};
        // The event is written down before the action runs, because the action may remove the
        // current element from the document.
        seen.push_back(event.type() + "@" + event.current_element()->id() + "/" +
                       phases[static_cast<int>(event.phase())]);
        if (action)
            action(event);
    }
    void listen(Element* element, std::initializer_list<const char*> types, bool capture = false) {
        for (const char* type : types)
            element->add_event_listener(type, this, capture);
    }
};

class EventsTest : public ::testing::Test {
protected:
    // At 400 by 300 the context leaves room below the short test documents, which some tests use
    // as a place where the pointer hits nothing.
    Context context{"events", {400, 300}, nullptr, nullptr};

    // The update must come before any pointer input, since hit testing needs the laid-out boxes.
    // Every document loaded here gets the id "doc", which is how it shows up in the recorded
    // strings.
    Document* load(std::string_view markup) {
        Document* document = context.load_document_from_memory(markup);
        document->set_id("doc");
        document->show();
        context.update();
        return document;
    }
};

TEST_F(EventsTest, DispatchRunsCaptureTargetBubbleAndStops) {
    Document* document = load(R"(<div id="outer"><div id="inner"></div></div>)");
    Element* outer = document->get_element_by_id("outer");
    Element* inner = document->get_element_by_id("inner");
    Recorder recorder;
    // Each element is registered twice, once for capture and once for bubbling. The target has no
    // separate phases, so both of its registrations report "target" and it appears twice in the
    // list.
    for (Element* element : {static_cast<Element*>(document), outer, inner}) {
        recorder.listen(element, {"ping"}, true);
        recorder.listen(element, {"ping"}, false);
    }
    EXPECT_TRUE(inner->dispatch_event("ping"));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"ping@doc/capture", "ping@outer/capture", "ping@inner/target",
                                                       "ping@inner/target", "ping@outer/bubble", "ping@doc/bubble"}));
    recorder.seen.clear();
    // The first call to reach `outer` is its capture one, so the event stops there: the target
    // never hears it, nothing bubbles, and `dispatch_event` returns false.
    recorder.action = [&](Event& event) {
        if (event.current_element() == outer)
            event.stop_propagation();
    };
    EXPECT_FALSE(inner->dispatch_event("ping"));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"ping@doc/capture", "ping@outer/capture"}));
    recorder.seen.clear();
    recorder.action = nullptr;
    // The last argument turns bubbling off. The stopping action was cleared first, so the list
    // ending at the target shows that nothing bubbled.
    inner->dispatch_event("ping", {}, false);
    EXPECT_EQ(recorder.seen.back(), "ping@inner/target");
}

TEST_F(EventsTest, PointerEventsArriveInOrderWithHoverStates) {
    Document* document = load(R"(<div id="a" style="height:50px"></div><div id="b" style="height:50px"></div>)");
    Element* a = document->get_element_by_id("a");
    Element* b = document->get_element_by_id("b");
    // Parks the pointer below both boxes, which end at y 100, before anyone listens. The move to y
    // 10 is then a real entry into `a` and gives its mouseover.
    context.process_mouse_move(10, 250);
    Recorder recorder;
    recorder.listen(a, {"mouseover", "mouseout", "mousedown", "mouseup", "click"});
    recorder.listen(b, {"mouseover", "mouseout", "mouseup", "click"});

    context.process_mouse_move(10, 10);
    EXPECT_TRUE(a->is_pseudo_class_set("hover"));
    EXPECT_TRUE(document->is_pseudo_class_set("hover"));
    context.process_mouse_button_down(MouseButton::Left);
    context.process_mouse_button_up(MouseButton::Left);
    // The second press starts on `a` at y 10 and ends on `b` at y 60. `b` gets the mouseup, but
    // neither box gets a click, as neither saw both halves.
    context.process_mouse_button_down(MouseButton::Left);
    context.process_mouse_move(10, 60);
    context.process_mouse_button_up(MouseButton::Left);
    EXPECT_FALSE(a->is_pseudo_class_set("hover"));
    EXPECT_TRUE(b->is_pseudo_class_set("hover"));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"mouseover@a/target", "mousedown@a/target", "mouseup@a/target",
                                                       "click@a/target", "mousedown@a/target", "mouseout@a/target",
                                                       "mouseover@b/target", "mouseup@b/target"}));

    // The click of a press and release on different children goes to the
    // element holding both.
    Recorder document_recorder;
    document_recorder.listen(document, {"click"});
    context.process_mouse_move(10, 10);
    context.process_mouse_button_down(MouseButton::Left);
    context.process_mouse_move(10, 60);
    context.process_mouse_button_up(MouseButton::Left);
    // The phase is "target" and not "bubble": the click is sent to the document itself.
    EXPECT_EQ(document_recorder.seen, (std::vector<std::string>{"click@doc/target"}));
}

// A layout that moves elements under the pointer hovers what now lies
// there, but only while the pointer is over the context: before its first
// move and after it left, nothing is hovered, however the layout changes.
TEST_F(EventsTest, ALayoutHoversUnderThePointerOnlyWhileItIsThere) {
    Document* document = load(R"(<div id="a" style="height:50px"></div><div id="b" style="height:50px"></div>)");
    Element* a = document->get_element_by_id("a");
    Element* b = document->get_element_by_id("b");
    Recorder recorder;
    recorder.listen(a, {"mouseover", "mouseout"});
    recorder.listen(b, {"mouseover", "mouseout"});
    // The update runs the layout and with it the new hover, without any pointer input.
    const auto swap_heights = [&](const char* first, const char* second) {
        a->set_property("height", first);
        b->set_property("height", second);
        context.update();
    };
    // `a` now covers y 0 to 80 and `b` y 80 to 130.
    swap_heights("80px", "50px");
    EXPECT_EQ(context.hover_element(), nullptr) << "no pointer yet";

    context.process_mouse_move(10, 60);
    // The pointer rests at y 60, first inside the 80px `a`. Shrinking `a` to 50px moves `b` to y
    // 50 to 100, so the layout alone gives `a` its mouseout and `b` its mouseover.
    swap_heights("50px", "50px");
    EXPECT_EQ(context.hover_element(), b) << "b moved under the pointer";

    context.process_mouse_leave();
    // This puts `a` back under the last known point, (10, 60), yet the expected list ends with the
    // mouseout of `b` from the leave.
    swap_heights("80px", "50px");
    EXPECT_EQ(context.hover_element(), nullptr) << "the pointer has left";
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"mouseover@a/target", "mouseout@a/target", "mouseover@b/target",
                                                       "mouseout@b/target"}));
}

TEST_F(EventsTest, HitTestingFollowsStackingClippingAndTransforms) {
    // The raw string needs its own delimiter because the translate value is followed by a closing
    // parenthesis and a quote, which would end a plain one.
    Document* document = load(R"markup(
        <div id="base" style="width:200px;height:200px;position:relative">
          <div id="top" style="position:absolute;left:0;top:0;width:100px;height:100px;z-index:2"></div>
          <div id="under" style="position:absolute;left:50px;top:50px;width:100px;height:100px;z-index:1"></div>
          <div id="ghost" style="position:absolute;left:0;top:150px;width:50px;height:50px;pointer-events:none;z-index:5"></div>
          <div id="clip" style="position:absolute;left:150px;top:0;width:50px;height:50px;overflow:hidden">
            <div id="spill" style="width:300px;height:10px"></div></div>
          <div id="moved" style="position:absolute;left:0;top:160px;width:20px;height:20px;transform:translate(100px, 0)"></div>
        </div>)markup");
    // "none" means no element was hit at all; an element without an id would give an empty string
    // instead.
    auto at = [&](float x, float y) {
        Element* hit = context.element_at_point({x, y});
        return hit ? hit->id() : std::string("none");
    };
    // Both `top` (0 to 100) and `under` (50 to 150) cover this point, and the higher z-index wins
    // although `under` comes later in the markup.
    EXPECT_EQ(at(75, 75), "top");
    EXPECT_EQ(at(120, 120), "under");
    // `ghost` covers this point with the highest z-index but takes no pointer events, and `moved`
    // has been shifted away, so the hit falls through to `base`.
    EXPECT_EQ(at(10, 160), "base");
    // `spill` reaches from x 150 to 450, but its parent clips it at 200. It is hit at 160, while
    // at 210 the document lies there instead.
    EXPECT_EQ(at(160, 5), "spill");
    EXPECT_EQ(at(210, 5), "doc");
    // The document is only as tall as its 200px of content, so y 250 is outside it.
    EXPECT_EQ(at(210, 250), "none");
    // The translation carries `moved` from x 0 to 20 over to 100 to 120. Hits follow the shifted
    // box, and its old place at (10, 165) belongs to `base`.
    EXPECT_EQ(at(110, 165), "moved");
    EXPECT_EQ(at(10, 165), "base");

    // A second document lies over the first, so document order decides before any z-index inside
    // them.
    Document* overlay = load(R"(<div id="over" style="width:10px;height:10px"></div>)");
    EXPECT_EQ(at(5, 5), "over");
    overlay->push_to_back();
    EXPECT_EQ(at(5, 5), "top");
    // Pulled to the front again first, so that hiding alone, and not the order, uncovers `top`.
    overlay->pull_to_front();
    overlay->hide();
    EXPECT_EQ(at(5, 5), "top");
    EXPECT_EQ(document->get_element_by_id("top"), context.element_at_point({5, 5}));
}

TEST_F(EventsTest, FocusMovesByClickAndTabOrder) {
    // Only `one`, `two` and `three` should be reached by Tab: `hidden` sits below an element with
    // focus:none, and `none` is not displayed. `two` is nested to show that the order follows the
    // whole tree, not just siblings.
    Document* document = load(R"(
        <div id="one" style="tab-index:auto;height:20px"></div>
        <div id="skip" style="focus:none"><div id="hidden" style="tab-index:auto"></div></div>
        <div id="none" style="display:none;tab-index:auto"></div>
        <div style="height:20px"><span id="two" style="tab-index:auto">x</span></div>
        <div id="three" style="tab-index:auto;height:20px"></div>)");
    Element* one = document->get_element_by_id("one");
    Element* two = document->get_element_by_id("two");
    Element* three = document->get_element_by_id("three");
    Recorder recorder;
    for (Element* element : {one, two, three})
        recorder.listen(element, {"focus", "blur"});

    context.process_mouse_move(5, 5);
    // The press alone moves the focus; no release is sent.
    context.process_mouse_button_down(MouseButton::Left);
    EXPECT_EQ(context.focus_element(), one);
    EXPECT_TRUE(one->is_pseudo_class_set("focus"));
    context.process_key_down(Key::Tab);
    EXPECT_EQ(context.focus_element(), two);
    context.process_key_down(Key::Tab);
    EXPECT_EQ(context.focus_element(), three);
    // After the last element Tab wraps to the first, and Shift+Tab below wraps the other way.
    context.process_key_down(Key::Tab);
    EXPECT_EQ(context.focus_element(), one);
    context.process_key_down(Key::Tab, ModifierShift);
    EXPECT_EQ(context.focus_element(), three);
    // In each move the old element hears its blur before the new one hears its focus. The first
    // focus has no blur, as nothing was focused before it.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"focus@one/target", "blur@one/target", "focus@two/target",
                                                       "blur@two/target", "focus@three/target", "blur@three/target",
                                                       "focus@one/target", "blur@one/target", "focus@three/target"}));
    // Searching forward from the document itself finds the first tab stop in it.
    EXPECT_EQ(context.next_tab_element(document, true), one);

    // Navigation properties name their targets by id.
    one->set_property("nav-down", "#three");
    context.update();
    // `three` still holds the focus from the Shift+Tab, so it is moved back for the Down key to
    // have an effect to show.
    one->focus();
    EXPECT_TRUE(context.process_key_down(Key::Down));
    EXPECT_EQ(context.focus_element(), three);

    // A removed element loses focus and hover without dangling.
    three->parent()->remove_child(three);
    EXPECT_EQ(context.focus_element(), nullptr);
}

// Return presses the focused element as a click does, after the key's own
// listeners; a text field keeps Return for itself, and a listener that
// takes the key's default stops the press.
TEST_F(EventsTest, ReturnPressesTheFocusedElement) {
    Document* document = load(R"(
        <div id="button" style="tab-index:auto;height:20px"></div>
        <input id="field" type="text" style="tab-index:auto"/>
        <div id="kept" style="tab-index:auto;height:20px"></div>)");
    Element* button = document->get_element_by_id("button");
    Element* field = document->get_element_by_id("field");
    Element* kept = document->get_element_by_id("kept");
    Recorder recorder;
    for (Element* element : {button, field, kept})
        recorder.listen(element, {"keydown", "click"});
    // A second listener on `kept`, added after the recorder. Preventing the default does not
    // silence other listeners, so the keydown is still recorded and only the click is missing.
    Recorder taker;
    taker.listen(kept, {"keydown"});
    taker.action = [](Event& event) { event.prevent_default(); };

    for (Element* element : {button, field, kept}) {
        element->focus();
        context.process_key_down(Key::Return);
    }
    // Sent while `kept` still has the focus. It accounts for the second keydown of `kept` at the
    // end of the list.
    context.process_key_down(Key::Down);
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"keydown@button/target", "click@button/target", "keydown@field/target",
                                        "keydown@kept/target", "keydown@kept/target"}));
}

// A hidden document's focused element hears its blur and loses the focus
// look, so it cannot show as focused beside another element later.
TEST_F(EventsTest, HidingADocumentBlursItsFocus) {
    Document* document = load(R"(<div id="row" style="tab-index:auto;height:20px"></div>)");
    Element* row = document->get_element_by_id("row");
    Recorder recorder;
    // Listening for blur alone keeps the focus event of the next step out of the list.
    recorder.listen(row, {"blur"});
    row->focus();
    document->hide();
    EXPECT_EQ(context.focus_element(), nullptr);
    EXPECT_FALSE(row->is_pseudo_class_set("focus"));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"blur@row/target"}));
}

// A list that scrolls inside a flex column is measured at its content
// height before it is given its room; the scroll asked for survives that.
TEST_F(EventsTest, ScrollingSurvivesTheFlexMeasuringPass) {
    Document* document = load(R"(
        <div style="display:flex;flex-direction:column;height:100px">
          <div id="list" style="flex:1 1 auto;min-height:0;overflow-y:auto">
            <div style="height:300px"></div><div id="last" style="height:20px"></div>
          </div>
        </div>)");
    Element* list = document->get_element_by_id("list");
    // The list shrinks below its 320px of content to the column's 100px because min-height is 0.
    EXPECT_FLOAT_EQ(list->client_height(), 100);
    document->get_element_by_id("last")->scroll_into_view(false);
    // The content is 300 + 20 = 320 high and the view 100, so showing the bottom of `last` needs
    // 320 - 100 = 220, which is also the furthest scroll.
    EXPECT_FLOAT_EQ(list->scroll_top(), 220);
    // Forces a second layout with nothing changed. In its measuring pass the list is as tall as
    // its content and has no scroll range, so clamping the offset there would reset it to 0.
    document->set_layout_dirty();
    context.update();
    EXPECT_FLOAT_EQ(list->scroll_top(), 220);
    // `last` starts at 300 in the content, and 300 - 220 leaves it at 80, with its 20px ending at
    // the view's lower edge.
    EXPECT_FLOAT_EQ(document->get_element_by_id("last")->absolute_top(), 80);
}

TEST_F(EventsTest, WheelScrollsTheNearestScrollingBoxAndIntoView) {
    // Set before the document loads. The 6px scrollbar takes its width from the content: 200 - 6 =
    // 194 for the list's client width and for the children in it.
    context.set_base_style_sheet(StyleSheet::parse("scrollbarvertical { width: 6px; }"));
    Document* document = load(R"(
        <div id="list" style="height:100px;width:200px;overflow-y:auto">
          <div id="first" style="height:40px"></div><div style="height:200px"></div><div id="last" style="height:60px"></div>
        </div>)");
    Element* list = document->get_element_by_id("list");
    Element* last = document->get_element_by_id("last");
    EXPECT_FLOAT_EQ(list->scroll_height(), 300);
    EXPECT_FLOAT_EQ(list->client_height(), 100);
    EXPECT_FLOAT_EQ(list->client_width(), 194);
    EXPECT_FLOAT_EQ(document->get_element_by_id("first")->offset_width(), 194);

    Recorder recorder;
    recorder.listen(list, {"scroll"});
    // The wheel acts on what lies under the pointer, so the pointer has to be over the list first.
    context.process_mouse_move(10, 10);
    EXPECT_TRUE(context.process_mouse_wheel(1));
    EXPECT_FLOAT_EQ(list->scroll_top(), 40);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"scroll@list/target"}));
    EXPECT_FLOAT_EQ(document->get_element_by_id("first")->absolute_top(), -40);
    // With 40px scrolled away, y 10 in the view is y 50 in the content, which lies in the middle
    // box, the one without an id.
    EXPECT_EQ(context.element_at_point({10, 10})->id(), "");
    // One step is 40px, so ten more would ask for 440 in all; the offset stops at 300 - 100 = 200.
    for (int i = 0; i < 10; ++i)
        context.process_mouse_wheel(1);
    EXPECT_FLOAT_EQ(list->scroll_top(), 200);
    context.process_mouse_wheel(-100);
    EXPECT_FLOAT_EQ(list->scroll_top(), 0);
    // The range is 0 to 200, so `last` ends at 200 and `first` at 0 whichever edge is asked for.
    // The top of `last` is at 240, past the range.
    last->scroll_into_view(true);
    EXPECT_FLOAT_EQ(list->scroll_top(), 200);
    document->get_element_by_id("first")->scroll_into_view(false);
    EXPECT_FLOAT_EQ(list->scroll_top(), 0);
    last->scroll_into_view(false);
    EXPECT_FLOAT_EQ(list->scroll_top(), 200);
}

// The row that holds the focus shows whole in the list that scrolls
// around it: after a focus move by Tab, by the program and wrapping to
// the top, and after a layout that pushes it down; a row taller than the
// list shows the focused control. A scroll by the wheel is left as made
// while the focus stays put.
TEST_F(EventsTest, TheFocusedRowIsKeptInsideItsScrollingList) {
    std::string rows;
    // Each row is 25 + 15 = 40px high, with its 10px control below the padding. Bringing only the
    // control into view would cut the row off, which is what the checks on "row-" ids would catch.
    for (const char* id : {"a", "b", "c", "d", "e"})
        rows += std::string("<div id='row-") + id + "' style='height:25px;padding-top:15px'><div id='" + id +
                "' style='height:10px;tab-index:auto'></div></div>";
    Document* document = load("<div id='list' style='height:100px;width:200px;overflow-y:auto'>"
                              "<div id='top' style='height:0px'></div>" +
                              rows +
                              "<div id='tall' style='height:300px'><div style='height:250px'></div>"
                              "<div id='deep' style='height:10px;tab-index:auto'></div></div></div>");
    Element* list = document->get_element_by_id("list");
    // Updates first, as the focused row is brought into view by the update and not assumed to be
    // there right after the focus moves.
    auto shown_whole = [&](const std::string& id) {
        context.update();
        const Rect box = document->get_element_by_id(id)->absolute_border_box();
        const Rect view = list->absolute_border_box();
        // The small margin absorbs float rounding at the edges.
        return box.y >= view.y - 0.01f && box.bottom() <= view.bottom() + 0.01f;
    };
    document->get_element_by_id("a")->focus();
    const char* walk[] = {"b", "c", "d", "e"};
    for (const char* id : walk) {
        SCOPED_TRACE(id);
        context.process_key_down(Key::Tab);
        // An assertion and not an expectation: with the focus elsewhere, the check of the row
        // below would mean nothing.
        ASSERT_EQ(context.focus_element()->id(), id);
        EXPECT_TRUE(shown_whole(std::string("row-") + id));
    }
    // The row of `e` spans 160 to 200, so its lower edge meets the view's at 200 - 100 = 100. Its
    // control ends at 185 and alone would have needed only 85.
    EXPECT_FLOAT_EQ(list->scroll_top(), 100);
    // `deep` sits at 450 to 460 inside a 300px row, which cannot fit into a 100px view.
    context.process_key_down(Key::Tab);
    EXPECT_TRUE(shown_whole("deep")) << "a row taller than the list shows the focused control";
    context.process_key_down(Key::Tab);
    ASSERT_EQ(context.focus_element()->id(), "a");
    EXPECT_TRUE(shown_whole("row-a")) << "wrapped to the top";
    EXPECT_FLOAT_EQ(list->scroll_top(), 0);
    document->get_element_by_id("d")->focus();
    EXPECT_TRUE(shown_whole("row-d"));
    // The row of `d` spans 120 to 160, so coming from 0 the list scrolls just far enough: 160 -
    // 100 = 60.
    EXPECT_FLOAT_EQ(list->scroll_top(), 60);

    // The growing box pushes the row of `d` to 240 to 280, below the view, with no change of
    // focus. The list follows to 280 - 100 = 180.
    document->get_element_by_id("top")->set_property("height", "120px");
    EXPECT_TRUE(shown_whole("row-d")) << "a layout that moved it down";
    EXPECT_FLOAT_EQ(list->scroll_top(), 180);

    context.process_mouse_move(10, 10);
    context.process_mouse_wheel(-100);
    // Without this update the check would prove little, because it is the update that could pull
    // the focused row back into view.
    context.update();
    EXPECT_FLOAT_EQ(list->scroll_top(), 0) << "the wheel's scroll stays";
    EXPECT_EQ(context.focus_element()->id(), "d");
}

TEST_F(EventsTest, DragEventsFollowAPressThatMoves) {
    Document* document = load(R"(<div id="handle" style="drag:drag;height:50px;cursor:pointer"></div>)");
    Element* handle = document->get_element_by_id("handle");
    Recorder recorder;
    recorder.listen(handle, {"dragstart", "drag", "dragend", "click"});
    context.process_mouse_move(5, 5);
    EXPECT_EQ(context.active_cursor(), "pointer");
    context.process_mouse_button_down(MouseButton::Left);
    // Three moves follow the press, and together they give one dragstart and two drags.
    context.process_mouse_move(6, 5);
    context.process_mouse_move(20, 5);
    context.process_mouse_move(30, 5);
    // The release is still over the handle, so a click follows the dragend; a drag does not
    // swallow it.
    context.process_mouse_button_up(MouseButton::Left);
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"dragstart@handle/target", "drag@handle/target", "drag@handle/target",
                                        "dragend@handle/target", "click@handle/target"}));
}

TEST_F(EventsTest, ListenersMayDestroyTheTarget) {
    // The body's own height keeps the document under the pointer at (5, 5) once its only child is
    // gone.
    Document* document = load(
        R"(<body style="height:100px"><div id="box" style="height:50px"><div id="child" style="height:50px"></div></div>)");
    Element* box = document->get_element_by_id("box");
    Recorder recorder;
    // Removes the parent of the element being pressed while its mousedown is still being
    // dispatched. `box` and its child must not be touched after this.
    recorder.action = [&](Event& event) {
        if (event.type() == "mousedown")
            document->remove_child(box);
    };
    recorder.listen(document->get_element_by_id("child"), {"mousedown"});
    context.process_mouse_move(5, 5);
    context.process_mouse_button_down(MouseButton::Left);
    // The release comes when the pressed element is no longer in the document, so the context must
    // not rely on it still being there.
    context.process_mouse_button_up(MouseButton::Left);
    // The hover has moved on to what remains under the pointer.
    EXPECT_EQ(context.hover_element(), document);
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST(KeysTest, SdlKeyCodesMapToKeys) {
    struct Case {
        int32_t keycode;
        Key key;
    };
    // SDL gives keys with a character that character's code, and the others their scancode with
    // bit 30 set. Left has scancode 80, so its key code is (1 << 30) | 80. F13 to F24 have
    // scancodes 104 to 115, apart from F1 to F12 at 58 to 69, so F15 and F24 check the second run.
    // A scancode without a key gives `Unknown`.
    const Case cases[] = {{'a', Key::A},
                          {'f', letter_key('f')},
                          {'7', static_cast<Key>(9)},
                          {'\b', Key::Backspace},
                          {'\r', Key::Return},
                          {27, Key::Escape},
                          {(1 << 30) | 80, Key::Left},
                          {(1 << 30) | 82, Key::Up},
                          {(1 << 30) | 75, Key::PageUp},
                          {(1 << 30) | 78, Key::PageDown},
                          {(1 << 30) | 58, Key::F1},
                          {(1 << 30) | 106, function_key(15)},
                          {(1 << 30) | 115, function_key(24)},
                          {(1 << 30) | 200, Key::Unknown}};
    // The key code is added to the message because the failing line is the same for every case.
    for (const Case& c : cases)
        EXPECT_EQ(key_from_sdl_keycode(c.keycode), c.key) << c.keycode;
    // Pins the enum's numbers, not just its names: inserting a key before these would shift them
    // and fail here, even where the table above still matched.
    EXPECT_EQ(static_cast<int>(Key::Left), 90);
    EXPECT_EQ(static_cast<int>(Key::Backspace), 69);
}

} // namespace
} // namespace doc
