// UI events reach mod functions when a game thread drains the queue: the
// record on the guest stack, the registers the function sees, the context
// open during the call, the order of two callbacks, and the event kinds
// and destroyed contexts that reach no mod.
#include "mod_api_test_support.hpp"

#include <velmor_test/synthetic_sections.hpp>

#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

namespace {

using namespace mod_api_test;
using dideveui::Event;
using dideveui::EventType;

constexpr uint32_t functions_vram = dideve::memory::console_base + 0x480000;
constexpr uint32_t first_function = functions_vram;
constexpr uint32_t second_function = functions_vram + 0x10;
// Marks the record's fourth word, so a test can tell a word that was left alone from one written
// as 0.
constexpr uint32_t untouched = 0xDEADBEEF;

// A copy of what one call saw. It has to be taken during the call, because the record lies on the
// guest stack and the context is open only while the function runs.
struct SeenCall {
    uint32_t function;
    uint32_t a0, a1, a2, sp;
    uint32_t record[4];
    uint32_t open_context;
};

// Shared by the tests of the process, so the fixture clears it before each one. It has no lock,
// since the functions run inside the drain on the test's own thread.
std::vector<SeenCall> seen;

// The template argument gives each guest address its own host function, so a call can report which
// address was reached although the body is the same.
template <uint32_t function>
void mod_function(uint8_t* rdram, dideve_context* ctx) {
    SeenCall call{function,
                  static_cast<uint32_t>(ctx->r4),
                  static_cast<uint32_t>(ctx->r5),
                  static_cast<uint32_t>(ctx->r6),
                  static_cast<uint32_t>(ctx->r29),
                  {},
                  0};
    // Reads the record through a1, as a mod would, and not from a known address.
    for (uint32_t i = 0; i < 4; i++)
        call.record[i] = dideve::memory::word(rdram, call.a1 + 4 * i);
    call.open_context = dideveui::get_current_context().slot_map_key;
    seen.push_back(call);
    ctx->r2 = 0x1234;
}

// Loads a 0x20 byte section holding the functions at offsets 0x0 and 0x10, which are
// first_function and second_function. ram() comes first because it sets up the console memory and
// registers the exports.
class ModUiCallbacks : public testing::Test {
protected:
    ModUiCallbacks() {
        ram();
        sections.add_section(0x100000, functions_vram, 0x20,
                             {{0x0, mod_function<first_function>}, {0x10, mod_function<second_function>}});
        sections.install();
        sections.load(0x100000, functions_vram, 0x20);
        seen.clear();
    }

    // A drain as the game's frame makes it, with the record's last word
    // marked beforehand.
    dideve_context run() {
        // The record starts at stack_top, so stack_top + 12 is its word 3. Events that carry less
        // than a drag leave the mark in place.
        ram().write_word(stack_top + 12, untouched);
        dideve_context ctx = velmor_test::make_call_context({}, stack_top);
        // A value in a register the drain has no use for, checked after the call to see that the
        // caller's registers come back.
        ctx.r8 = 0x77;
        dideve_run_ui_callbacks(ram().rdram(), &ctx);
        return ctx;
    }

    // An element of a new context with the given callbacks registered
    // through the export; the context is left closed, as after a mod's set-up.
    uint32_t element_with_callbacks(OpenModContext& ui,
                                    std::initializer_list<std::pair<uint32_t, uint32_t>> callbacks) {
        const uint32_t element = result(call("dideveui_create_element", {ui.id, root_resource}));
        for (const auto& [function, userdata] : callbacks)
            call("dideveui_register_callback", {element, function, userdata});
        // The element is looked up while the context is still open. target stays valid only as
        // long as ui lives, and the next call of this helper replaces it.
        target = ui.element(element);
        ui.close();
        return element;
    }

    velmor_test::SyntheticSections sections;
    dideveui::Element* target = nullptr;
};

TEST_F(ModUiCallbacks, AClickReachesTheFunctionWithItsRecordOnTheStack) {
    OpenModContext ui;
    const uint32_t element = element_with_callbacks(ui, {{first_function, 0xC0FFEE}});
    // As float bits, 10.5 is 0x41280000 and 20.0 is 0x41A00000, the words 1 and 2 expected below.
    target->handle_event(Event{EventType::Click, dideveui::EventClick{10.5f, 20.0f}});
    const dideve_context after = run();

    ASSERT_EQ(seen.size(), 1u);
    const SeenCall& call = seen[0];
    EXPECT_EQ(call.function, first_function);
    EXPECT_EQ(call.a0, element);
    EXPECT_EQ(call.a1, stack_top) << "the record lies at the stack pointer on entry";
    EXPECT_EQ(call.a2, 0xC0FFEEu);
    // The callee's stack pointer lies 16 bytes under the record. A MIPS callee may store its four
    // argument registers in those 16 bytes, which would overwrite a record placed there.
    EXPECT_EQ(call.sp, stack_top - 16);
    EXPECT_EQ(call.record[0], 1u);
    EXPECT_EQ(call.record[1], 0x41280000u);
    EXPECT_EQ(call.record[2], 0x41A00000u);
    EXPECT_EQ(call.record[3], untouched);
    EXPECT_EQ(call.open_context, ui.id) << "the function runs with the registration's context open";
    EXPECT_EQ(after.r29, dideve::sign_extend(stack_top));
    EXPECT_EQ(after.r8, 0x77u) << "other registers stay as they were";
}

TEST_F(ModUiCallbacks, EachEventKindWritesItsRecordOrReachesNoMod) {
    OpenModContext ui;
    element_with_callbacks(ui, {{first_function, 0}});
    // Word 0 is the event's kind and the words after it its values. One-value kinds and Update
    // still write word 2 as 0, while only Drag fills word 3: -1.0, 2.0 and End give 0xBF800000,
    // 0x40000000 and 3.
    const struct {
        Event event;
        bool delivered;
        uint32_t words[4];
    } cases[] = {
        {{EventType::Hover, dideveui::EventHover{true}}, true, {3, 1, 0, untouched}},
        {{EventType::Hover, dideveui::EventHover{false}}, true, {3, 0, 0, untouched}},
        {{EventType::Focus, dideveui::EventFocus{true}}, true, {2, 1, 0, untouched}},
        {{EventType::Enable, dideveui::EventEnable{false}}, true, {4, 0, 0, untouched}},
        {{EventType::Drag, dideveui::EventDrag{-1.0f, 2.0f, dideveui::DragPhase::End}},
         true,
         {5, 0xBF800000, 0x40000000, 3}},
        {{EventType::Update, std::monostate{}}, true, {7, 0, 0, untouched}},
        {{EventType::MenuAction, dideveui::EventMenuAction{dideveui::MenuAction::Back}}, true, {10, 3, 0, untouched}},
        {Event::text_event("a"), false, {}},
        {{EventType::Navigate, dideveui::EventNavigate{dideveui::NavDirection::Up}}, false, {}},
        {{EventType::MouseButton, dideveui::EventMouseButton{1, 2, dideveui::MouseButton::Left, true}}, false, {}},
    };
    // Each case is drained on its own, so an undelivered event shows as an empty list and can't be
    // mistaken for its neighbour's.
    for (const auto& c : cases) {
        seen.clear();
        target->handle_event(c.event);
        run();
        ASSERT_EQ(seen.size(), c.delivered ? 1u : 0u) << static_cast<uint32_t>(c.event.type);
        if (c.delivered) {
            for (uint32_t i = 0; i < 4; i++)
                EXPECT_EQ(seen[0].record[i], c.words[i]) << static_cast<uint32_t>(c.event.type) << " word " << i;
        }
    }
}

TEST_F(ModUiCallbacks, TwoCallbacksRunInRegistrationOrderForEveryEvent) {
    OpenModContext ui;
    // The function at the higher address is registered first, so sorting by address would give a
    // different order from registration.
    element_with_callbacks(ui, {{second_function, 2}, {first_function, 1}});
    target->handle_event(Event{EventType::Focus, dideveui::EventFocus{true}});
    target->handle_event(Event{EventType::Focus, dideveui::EventFocus{false}});
    run();
    ASSERT_EQ(seen.size(), 4u);
    // Two events times two callbacks make four calls. Both callbacks finish with the gained focus
    // (word 1 is 1) before either sees the loss (0).
    const uint32_t expected[][2] = {
        {second_function, 1}, {first_function, 1}, {second_function, 0}, {first_function, 0}};
    for (std::size_t i = 0; i < 4; i++) {
        EXPECT_EQ(seen[i].function, expected[i][0]) << i;
        EXPECT_EQ(seen[i].record[1], expected[i][1]) << i;
    }

    // An element may handle its events on another thread.
    seen.clear();
    // The join makes sure the event is queued before the drain starts.
    std::thread([&] { target->handle_event(Event{EventType::Hover, dideveui::EventHover{true}}); }).join();
    run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].function, second_function);
    EXPECT_EQ(seen[1].function, first_function);
    seen.clear();
    run();
    EXPECT_TRUE(seen.empty()) << "the queue is drained";
}

TEST_F(ModUiCallbacks, AnEventWhoseContextIsGoneReachesNoModAndTheOthersStillDo) {
    {
        OpenModContext gone;
        element_with_callbacks(gone, {{first_function, 1}});
        // The event is queued while its context lives, and the end of the block destroys the
        // context before the drain. The helper has already closed it, so the destructor only
        // destroys.
        target->handle_event(Event{EventType::Click, dideveui::EventClick{1.0f, 2.0f}});
    }
    OpenModContext kept;
    element_with_callbacks(kept, {{second_function, 2}});
    target->handle_event(Event{EventType::Focus, dideveui::EventFocus{true}});
    run();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].function, second_function);
    EXPECT_EQ(seen[0].open_context, kept.id);
}

TEST_F(ModUiCallbacks, AnEmptyQueueLeavesTheRegistersAsTheyWere) {
    // The drain is called directly here, because run() builds its own context and there would be
    // no copy from before to compare with.
    dideve_context before = velmor_test::make_call_context({1, 2, 3, 4}, stack_top);
    dideve::set_fr_clear_position(before);
    dideve_context ctx = before;
    dideve::set_fr_clear_position(ctx);
    dideve_run_ui_callbacks(ram().rdram(), &ctx);
    // f_odd is set up separately for each copy of the context, so it is made equal before the
    // bytes are compared.
    ctx.f_odd = before.f_odd;
    EXPECT_EQ(std::memcmp(&ctx, &before, sizeof(ctx)), 0);
    EXPECT_TRUE(seen.empty());
}

} // namespace
