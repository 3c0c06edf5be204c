/*
 * Checks the life of UI contexts and their elements: opening and closing, resource ids, queued
 * updates and texts, focus, threads and documents. Elements are created while a context is open,
 * and queued work is carried out by a frame that runs after the context is closed. Misuse ends the
 * process, so those cases are written as death tests and the test itself goes on. Fixture tests
 * each get a new context and must leave it closed before it is destroyed.
 */
#include "ui_test_support.hpp"

#include <dideveui/ui_element.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <thread>

using namespace dideveui;
using dideveui_test::frame;
using dideveui_test::without_display;

namespace {

// Records the update events it gets.
class Counting : public Element {
public:
    // Subscribes to update events through the mask given to the base class and takes just an id
    // and a parent, the arguments that create_element supplies.
    Counting(ResourceId id, Element* parent) : Element(id, parent, event_mask(EventType::Update), "div", false) {}
    void process_event(const Event& event) override {
        if (event.type == EventType::Update)
            ++updates;
    }
    int updates = 0;
};

// A new context for each test keeps slot numbers and queues from carrying over; the exact id
// checked in the first test relies on this.
struct ContextFixture : ::testing::Test {
    void SetUp() override { context = create_context(); }
    void TearDown() override { destroy_context(context); }
    ContextId context;
};

} // namespace

TEST_F(ContextFixture, FirstElementTakesSlotOneAndItsIdText) {
    context.open();
    Element* element = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    EXPECT_EQ(element->get_resource_id().slot_map_key, 0x40100001u);
    // The id text holds the key in decimal: 0x40100001 is 1074790401. The document element gets
    // the same text as its id.
    EXPECT_EQ(element->get_id(), "Element-1074790401");
    EXPECT_EQ(element->get_base()->id(), "Element-1074790401");
    EXPECT_EQ(element->get_base()->parent(), context.get_document());
    context.close();
}

TEST_F(ContextFixture, NewElementsGetOneUpdateAtTheNextFrame) {
    context.open();
    auto* element = context.create_element<Counting>(context.get_root_element());
    // A new element is already due for an update, so this request is a duplicate. The count of 1
    // after the frame shows that both merge into one event.
    context.queue_element_update(element->get_resource_id());
    context.close();
    EXPECT_EQ(element->updates, 0);
    frame(context);
    EXPECT_EQ(element->updates, 1);
    frame(context);
    EXPECT_EQ(element->updates, 1);
}

// The error's text reaches standard output framed as a mod error, and the
// exit names this file's function.
TEST(ContextErrors, MisuseEndsTheProcessWithItsText) {
    ContextId first = create_context();
    ContextId second = create_context();
    EXPECT_UI_FATAL(
        {
            ::dup2(2, 1);
            first.open();
            second.open();
        },
        "\\[ERROR\\] Fatal error in mod - Attempted to open a UI context without closing another UI context\\.\n"
        "Exiting with exit status '1'. Function context_error, at file dideveui/src/core/ui_context");
    // The opens above happened in the child process that died, so here neither context is open and
    // closing one is itself an error.
    EXPECT_UI_FATAL(first.close(), "");
    EXPECT_UI_FATAL(
        {
            first.open();
            second.close();
        },
        "");
    EXPECT_UI_FATAL(get_current_context(), "");
    EXPECT_UI_FATAL(first.create_style(), "");
    EXPECT_UI_FATAL(ContextId{0x12345}.open(), "");
    EXPECT_UI_FATAL(ContextId{0x12345}.get_document(), "");
    destroy_context(second);
    // The first destroy ran in this process and took effect; repeating it on the same id must be
    // fatal, not ignored.
    EXPECT_UI_FATAL(destroy_context(second), "");
    destroy_context(first);
}

TEST(ContextErrors, TextsOfEveryKind) {
    EXPECT_STREQ(context_error_text(ContextErrorType::OpenWithoutClosing),
                 "Attempted to open a UI context without closing another UI context");
    EXPECT_STREQ(context_error_text(ContextErrorType::DestroyResourceNotFound),
                 "Attempted to destroy a UI resource that doesn't exist in the current context");
    EXPECT_STREQ(context_error_text(ContextErrorType::InternalError), "Internal error in UI context");
    // A value outside the known kinds gets a fallback text, so the result can still be printed.
    EXPECT_STREQ(context_error_text(static_cast<ContextErrorType>(21)), "Unknown UI context error");
}

TEST_F(ContextFixture, StaleIdsNeverResolve) {
    context.open();
    Element* element = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    ResourceId stale = element->get_resource_id();
    // Removing the child also destroys its resource, so from here on only the id may be used, not
    // the element pointer.
    context.get_root_element()->remove_child(stale, true);
    EXPECT_UI_FATAL(*stale, "");
    EXPECT_UI_FATAL(context.destroy_resource(stale), "");
    EXPECT_UI_FATAL(context.queue_element_update(stale), "");
    // Many more resources than the 64 freed ids that wait before reuse.
    for (int i = 0; i < 200; ++i)
        context.destroy_resource(context.create_style());
    // With 200 ids handed out and freed against 64 waiting, the old slot has had its chance to be
    // reused. The old id must still fail instead of resolving to a newer resource.
    EXPECT_UI_FATAL(*stale, "");
    context.close();
}

TEST_F(ContextFixture, OpenIfNotAlreadyAndTryClose) {
    EXPECT_EQ(try_close_current_context().slot_map_key, 0xFFFFFFFFu);
    // Returns true only if this call opened the context. The second call does not count as another
    // open, so a single close is enough and the next one finds nothing, giving the key 0xFFFFFFFF.
    EXPECT_TRUE(context.open_if_not_already());
    EXPECT_FALSE(context.open_if_not_already());
    EXPECT_EQ(get_current_context(), context);
    EXPECT_EQ(try_close_current_context(), context);
    EXPECT_EQ(try_close_current_context().slot_map_key, 0xFFFFFFFFu);
}

TEST_F(ContextFixture, QueuedTextsApplyInOrder) {
    context.open();
    Element* label = context.create_element<Element>(context.get_root_element(), 0u, "p", true);
    label->set_text("first");
    label->set_text_unsafe("<b>second</b>");
    Element* gone = context.create_element<Element>(context.get_root_element(), 0u, "p", true);
    gone->set_text("never shown");
    // Destroys the element while its text is still queued; the frame must drop that entry without
    // touching the removed element.
    context.get_root_element()->remove_child(gone->get_resource_id(), true);
    context.close();
    frame(context);
    context.open();
    // Both texts are applied in one frame and each replaces the content, so just the bold element
    // of the second remains.
    ASSERT_EQ(label->get_base()->child_count(), 1u);
    EXPECT_EQ(label->get_base()->child(0)->tag(), "b");
    context.close();
}

namespace {

// Creates a new element from its own update handler.
class Spawning : public Counting {
public:
    using Counting::Counting;
    // Update handlers run with the context open, so the current one can be used to create
    // elements. The null check limits this to one child however many updates arrive.
    void process_event(const Event& event) override {
        Counting::process_event(event);
        if (event.type == EventType::Update && spawned == nullptr)
            spawned = get_current_context().create_element<Counting>(this);
    }
    Counting* spawned = nullptr;
};

} // namespace

TEST_F(ContextFixture, ElementMadeDuringAnUpdateWaitsForTheNextFrame) {
    context.open();
    auto* parent = context.create_element<Spawning>(context.get_root_element());
    context.close();
    frame(context);
    ASSERT_NE(parent->spawned, nullptr);
    // The child was made while updates were being handed out. It waits for the next frame, so
    // elements that create others cannot keep one frame going forever.
    EXPECT_EQ(parent->spawned->updates, 0);
    frame(context);
    EXPECT_EQ(parent->spawned->updates, 1);
}

TEST(ContextThreads, SecondThreadWaitsUntilTheFirstCloses) {
    ContextId context = create_context();
    context.open();
    std::atomic<bool> opened{false};
    std::thread other([&] {
        context.open();
        opened = true;
        context.close();
    });
    // Gives the other thread time to reach its blocked open. If it starts late the flag is still
    // false, so a slow machine cannot fail the check below.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(opened);
    context.close();
    other.join();
    EXPECT_TRUE(opened);
    destroy_context(context);
}

// Shutdown takes the UI mutex before the registry, so a thread that has a
// context open and asks the registry something meanwhile finishes first.
// Shutdown ends every context of the process, so it runs in a child
// process of its own, started afresh because other tests leave threads
// behind; the exit status tells what the builder saw.
TEST(ContextThreads, ShutdownWaitsForAnOpenContextWithoutDeadlock) {
    // The style is a setting for the whole test program, so it is saved here and put back at the
    // end for the tests that follow.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ContextId context = create_context();
            std::atomic<bool> holding{false};
            std::atomic<bool> release{false};
            bool captured_while_open = false;
            std::thread builder([&] {
                context.open();
                // Raised only once the context is open, so shutdown cannot begin before the
                // builder holds it.
                holding = true;
                while (!release)
                    std::this_thread::yield();
                // Asks the registry while shutdown is already waiting. If shutdown held the
                // registry at this point, each thread would wait for the other. The answer must be
                // true here and false after shutdown for the child to exit with 0.
                captured_while_open = context.captures_input();
                context.get_root_element();
                context.close();
            });
            while (!holding)
                std::this_thread::yield();
            std::thread shutdown([] { destroy_all_contexts(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release = true;
            builder.join();
            shutdown.join();
            std::_Exit(captured_while_open && !context.captures_input() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(ContextFixture, FocusedElementMapsBackToItsToolkitElement) {
    context.open();
    Element* element = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    element->enable_focus();
    context.close();
    frame(context);
    context.open();
    EXPECT_EQ(context.get_focused_element(), nullptr);
    element->focus();
    EXPECT_EQ(context.get_focused_element(), element);
    // The autofocus element is kept apart from the current focus and is read back through its own
    // getter.
    context.set_autofocus_element(element);
    EXPECT_EQ(context.get_autofocus_element(), element);
    context.close();
}

TEST(ContextDocuments, FromAFileAndFromAGivenDocument) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dideveui_context_test-" + std::to_string(::getpid()) + ".rml");
    {
        std::ofstream out(file);
        out << "<body><div id=\"inside\">hello</div></body>";
    }
    ContextId loaded = create_context(file);
    doc::Document* document = loaded.get_document();
    ASSERT_NE(document->get_element_by_id("inside"), nullptr);
    EXPECT_EQ(get_context_from_document(document), loaded);
    loaded.open();
    EXPECT_EQ(loaded.get_root_element()->get_base(), document);
    // The root is a resource like the others: its id resolves to an element wrapping the same
    // document.
    EXPECT_EQ(loaded.get_root_element()->get_resource_id().as_element()->get_base(), document);
    loaded.close();
    destroy_context(loaded);
    // Destroying the context also removes the link from its document, so the lookup gives the null
    // key.
    EXPECT_EQ(get_context_from_document(document).slot_map_key, 0xFFFFFFFFu);
    std::filesystem::remove(file);

    // A file that cannot be loaded does not end the process. The context still exists and has to
    // be destroyed, but the lookup from its document finds no context.
    ContextId missing = create_context(std::filesystem::path("/nonexistent/dideveui.rml"));
    EXPECT_EQ(get_context_from_document(missing.get_document()).slot_map_key, 0xFFFFFFFFu);
    destroy_context(missing);
}
