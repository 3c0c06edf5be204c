/*
 * Checks how a context numbers its elements and when it delivers their queued updates. Elements
 * are created while the context is open, and the test closes it before calling frame, which opens
 * and closes it itself.
 */
#include "ui_test_support.hpp"

#include <dideveui/ds_ui_wake.hpp>
#include <dideveui/ui_element.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace dideveui;
using dideveui_test::frame;
using dideveui_test::without_display;

namespace {

// Records the update events it gets.
class Counting : public Element {
public:
    // The event mask subscribes the element to Update events, the kind that process_event counts.
    Counting(ResourceId id, Element* parent) : Element(id, parent, event_mask(EventType::Update), "div", false) {}
    void process_event(const Event& event) override
    {
        if (event.type == EventType::Update)
            ++updates;
    }
    int updates = 0;
};

struct ContextFixture : ::testing::Test {
    void SetUp() override { context = create_context(); }
    void TearDown() override { destroy_context(context); }
    ContextId context;
};

} // namespace

TEST_F(ContextFixture, FirstElementTakesSlotOneAndItsIdText)
{
    context.open();
    Element* element = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    EXPECT_EQ(element->get_resource_id().slot_map_key, 0x40100001u);
    // The id text is the type name and the key in decimal: 0x40100001 is 1074790401.
    EXPECT_EQ(element->get_id(), "Element-1074790401");
    EXPECT_EQ(element->get_base()->id(), "Element-1074790401");
    EXPECT_EQ(element->get_base()->parent(), context.get_document());
    context.close();
}

TEST_F(ContextFixture, NewElementsGetOneUpdateAtTheNextFrame)
{
    context.open();
    auto* element = context.create_element<Counting>(context.get_root_element());
    context.queue_element_update(element->get_resource_id());
    context.close();
    // Queueing alone runs nothing. The first frame delivers one update and empties the queue, so
    // the second adds none.
    EXPECT_EQ(element->updates, 0);
    frame(context);
    EXPECT_EQ(element->updates, 1);
    frame(context);
    EXPECT_EQ(element->updates, 1);
}
