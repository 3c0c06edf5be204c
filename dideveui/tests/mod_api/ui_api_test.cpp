// The UI exports as mods call them: argument reading (registers, the stack,
// console strings at any alignment), contexts and the root id, element
// creation and destruction, text and input values, and the fatal errors of
// misuse with their messages.
#include "mod_api_test_support.hpp"

#include <dideveui/ui_label.hpp>
#include <dideveui/ui_radio.hpp>
#include <dideveui/ui_slider.hpp>

#include <functional>
#include <vector>

namespace {

using namespace mod_api_test;
using dideveui_test::subtree_text;

// Writes the bytes at `address` in console byte order.
void write_console_bytes(uint32_t address, const std::string& bytes) {
    // The count comes from the string's size, so zero bytes inside it are written too and nothing
    // is added at the end: a caller that wants a terminated string must include the zero itself.
    // Writing one byte at a time lets `address` have any alignment.
    for (std::size_t i = 0; i < bytes.size(); i++)
        ram().write_byte(address + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]));
}

// Calls the decoder directly instead of going through an export. The cases cover a plain text, a
// two-byte UTF-8 sequence followed by a lone 0xE9 that must come through unchanged, and a string
// whose first byte is already the terminator.
TEST(ModUiStrings, AreReadByteByByteInConsoleOrderAtAnyAlignment) {
    ram();
    const struct {
        uint32_t address;
        // Built with an explicit length in the cases below, because the constructor that takes
        // only a pointer would stop at the zero and lose the terminator.
        std::string bytes;
        std::string expected;
    } cases[] = {
        {data_area + 1, std::string("ok\0", 3), "ok"},
        {data_area + 0x13, std::string("\xC3\xA9t\xE9\0", 5), "\xC3\xA9t\xE9"},
        {data_area + 0x20, std::string("\0", 1), ""},
    };
    for (const auto& c : cases) {
        write_console_bytes(c.address, c.bytes);
        EXPECT_EQ(dideveui::decode_string(ram().rdram(), c.address), c.expected) << std::hex << c.address;
    }
}

TEST(ModUiContexts, TheRootIdNeedsNoContextAndCapturingFlagsTakeAnyNonZeroValue) {
    ram();
    // The whole 64-bit register is compared, since its lower half alone would read 0xFFFFFFFE
    // whether or not the upper half had been filled with the sign.
    EXPECT_EQ(call("dideveui_context_root", {}).r2, 0xFFFFFFFFFFFFFFFEull) << "-2, sign-extended";
    const uint32_t context = result(call("dideveui_create_context", {}));
    call("dideveui_set_context_captures_input", {context, 0});
    EXPECT_FALSE(dideveui::ContextId{context}.captures_input());
    // 2 has its lowest bit clear, so an export that compared the flag with 1, or looked at bit 0
    // alone, would fail the next check.
    call("dideveui_set_context_captures_input", {context, 2});
    EXPECT_TRUE(dideveui::ContextId{context}.captures_input());
    call("dideveui_set_context_captures_mouse", {context, 0});
    EXPECT_FALSE(dideveui::ContextId{context}.captures_mouse());
    // This context came from a bare create call and not from OpenModContext, so the test destroys
    // it itself.
    dideveui::destroy_context(dideveui::ContextId{context});
}

TEST(ModUiCreation, ParentsResolveAsNoneTheRootOrAnElement) {
    OpenModContext ui;
    const uint32_t box = result(call("dideveui_create_element", {ui.id, root_resource}));
    const uint32_t inner = result(call("dideveui_create_element", {ui.id, box}));
    // As a parent, -1 is a valid request for an element attached to nothing; the setters for text
    // and values treat the same id as a fatal error.
    const uint32_t loose = result(call("dideveui_create_element", {ui.id, no_resource}));
    dideveui::Element* root = dideveui::get_current_context().get_root_element();
    EXPECT_EQ(ui.element(box)->get_parent(), root);
    EXPECT_EQ(ui.element(inner)->get_parent(), ui.element(box));
    EXPECT_EQ(ui.element(loose)->get_parent(), nullptr);
    EXPECT_EQ(ui.element(box)->get_base()->tag(), "div");
}

TEST(ModUiCreation, WidgetsTakeTheirTextsAndValuesFromRegistersStackAndStrings) {
    OpenModContext ui;
    write_console_bytes(data_area + 0x101, std::string("OK\0", 3));
    write_console_bytes(data_area + 0x111, std::string("Hello\0", 6));
    const uint32_t button = result(call("dideveui_create_button", {ui.id, root_resource, data_area + 0x101, 1}));
    const uint32_t label = result(call("dideveui_create_label", {ui.id, root_resource, data_area + 0x111, 2}));

    // Three option strings through an array of their addresses.
    const uint32_t array = data_area + 0x200;
    const char* options[] = {"Low", "Mid", "High"};
    for (uint32_t i = 0; i < 3; i++) {
        // The strings start at offsets 0x301, 0x311 and 0x321, all odd. The longest, "High", takes
        // five bytes with its zero, so the spacing of 0x10 keeps them apart. The zero is appended
        // by hand because the conversion from `const char*` drops it.
        write_console_bytes(data_area + 0x300 + 0x10 * i + 1, std::string(options[i]) + '\0');
        // The array itself is made of aligned words, at offsets 0x200, 0x204 and 0x208; only the
        // strings they point to are unaligned.
        ram().write_word(array + 4 * i, data_area + 0x300 + 0x10 * i + 1);
    }
    const uint32_t radio = result(call("dideveui_create_labelradio", {ui.id, root_resource, array, 3}));
    // The same filled array with a count of 0: the count alone decides how many options are made,
    // so this radio must stay empty.
    const uint32_t empty_radio = result(call("dideveui_create_labelradio", {ui.id, root_resource, array, 0}));

    // Seven arguments, more than the four words the MIPS o32 convention passes in registers: 1.0
    // is the fourth, while 9.0, 0.5 and 4.5 come from the stack. The floats travel as bit patterns
    // because integer arguments come before them.
    const uint32_t slider = result(
        call("dideveui_create_slider", {ui.id, root_resource, 0, bits(1.0f), bits(9.0f), bits(0.5f), bits(4.5f)}));
    const uint32_t text = result(call("dideveui_create_textinput", {ui.id, root_resource}));
    const uint32_t password = result(call("dideveui_create_passwordinput", {ui.id, root_resource}));

    // The cast is unchecked and relies on the id having come from the labelradio export.
    auto* made_radio = static_cast<dideveui::Radio*>(ui.element(radio));
    // Stops the test on a wrong count, because the loop further down indexes options 0 to 2.
    ASSERT_EQ(made_radio->get_options().size(), 3u);
    EXPECT_TRUE(static_cast<dideveui::Radio*>(ui.element(empty_radio))->get_options().empty());
    auto* made_slider = static_cast<dideveui::Slider*>(ui.element(slider));
    // These four numbers have exact binary forms, so they survive the way from float to the slider
    // and can be compared for equality.
    EXPECT_EQ(made_slider->get_min_value(), 1.0);
    EXPECT_EQ(made_slider->get_max_value(), 9.0);
    EXPECT_EQ(made_slider->get_step_value(), 0.5);
    EXPECT_EQ(made_slider->get_value(), 4.5);
    EXPECT_EQ(ui.element(button)->get_type_name(), "Button");
    EXPECT_EQ(ui.element(label)->get_type_name(), "Label");
    EXPECT_EQ(ui.element(text)->get_type_name(), "TextInput");

    // The context is closed while the frame runs, then opened again for the element lookups. The
    // texts are checked only after this frame; `made_radio` is still used afterwards.
    ui.close();
    dideveui_test::frame(dideveui::ContextId{ui.id});
    ui.open();
    EXPECT_EQ(subtree_text(ui.element(button)->get_base()), "OK");
    EXPECT_EQ(subtree_text(ui.element(label)->get_base()), "Hello");
    for (uint32_t i = 0; i < 3; i++)
        EXPECT_EQ(subtree_text(made_radio->get_options()[i]->get_base()), options[i]) << "in the array's order";
    // Looks through the element's whole document subtree, depth first, since the node carrying the
    // type need not be the element's own base.
    const auto has_password_type = [](const dideveui::Element* element) {
        // A named std::function captured by reference, so that the lambda can call itself.
        std::function<bool(const doc::Element*)> search = [&](const doc::Element* node) {
            const std::string* type = node->attribute("type");
            if (type != nullptr && *type == "password")
                return true;
            // Text nodes are skipped before the cast to `doc::Element`, which would be wrong for
            // them.
            for (const auto& child : node->children())
                if (!child->is_text_node() && search(child.get()))
                    return true;
            return false;
        };
        return search(element->get_base());
    };
    EXPECT_TRUE(has_password_type(ui.element(password)));
    // The plain input must not match, which shows that the search tells the two widgets apart.
    EXPECT_FALSE(has_password_type(ui.element(text)));
}

TEST(ModUiText, SetTextAndInputValuesReachTheElementAndTheRootIsTheOpenContexts) {
    OpenModContext ui;
    write_console_bytes(data_area + 0x402, std::string("Changed\0", 8));
    write_console_bytes(data_area + 0x421, std::string("typed\0", 6));
    const uint32_t label = result(call("dideveui_create_label", {ui.id, root_resource, data_area + 0x402, 0}));
    call("dideveui_set_text", {label, data_area + 0x402});
    // With a range of 0 to 100 and a step of 1, the values 42 and 7 used below lie on a step
    // inside the range, so neither clamping nor rounding can change them.
    const uint32_t slider = result(
        call("dideveui_create_slider", {ui.id, root_resource, 0, bits(0.0f), bits(100.0f), bits(1.0f), bits(0.0f)}));
    call("dideveui_set_input_value_float", {slider, bits(42.0f)});
    EXPECT_EQ(call("dideveui_get_input_value_float", {slider}).f0.fl, 42.0f);
    // The number is converted, not reinterpreted: the bits of 42.0f would read as 0x42280000. The
    // u32 setter below is checked the other way round, with 7 read back as 7.0.
    EXPECT_EQ(result(call("dideveui_get_input_value_u32", {slider})), 42u);
    call("dideveui_set_input_value_u32", {slider, 7});
    EXPECT_EQ(call("dideveui_get_input_value_float", {slider}).f0.fl, 7.0f);

    const uint32_t input = result(call("dideveui_create_textinput", {ui.id, root_resource}));
    const uint32_t empty = result(call("dideveui_get_input_text", {input}));
    // An input without text still yields a real block, which keeps it distinct from the 0 that
    // reports a failed allocation; the next line also needs a valid address to read.
    ASSERT_NE(empty, 0u);
    EXPECT_EQ(ram().read_byte(empty), 0) << "a one-byte block holding 0";
    call("dideveui_set_input_text", {input, data_area + 0x421});
    const uint32_t typed = result(call("dideveui_get_input_text", {input}));
    EXPECT_EQ(ram().read_string(typed), "typed");

    ui.close();
    dideveui_test::frame(dideveui::ContextId{ui.id});
    ui.open();
    EXPECT_EQ(subtree_text(ui.element(label)->get_base()), "Changed");
}

// With the heap exhausted the mod gets 0 and no block is written.
TEST(ModUiText, InputTextWithTheHeapExhaustedIsZero) {
    OpenModContext ui;
    // Made before the heap is filled, so that reading the text is the only export call that runs
    // without memory.
    const uint32_t input = result(call("dideveui_create_textinput", {ui.id, root_resource}));
    std::vector<void*> taken;
    // Starts at 256 MiB and repeats each size until it fails, then halves it. The last size tried
    // is 16 bytes, so the loop ends only once even a request that small is refused.
    for (std::size_t size = 256u << 20; size >= 16;) {
        if (void* block = dideve::alloc(ram().rdram(), size))
            taken.push_back(block);
        else
            size /= 2;
    }
    const dideve_context after = call("dideveui_get_input_text", {input});
    // The blocks go back before the check and before `ui` leaves scope.
    for (void* block : taken)
        dideve::free(ram().rdram(), block);
    EXPECT_EQ(after.r2, 0u);
}

TEST(ModUiDestroy, RemovesTheChildFromItsParent) {
    OpenModContext ui;
    const uint32_t box = result(call("dideveui_create_element", {ui.id, root_resource}));
    const uint32_t child = result(call("dideveui_create_element", {ui.id, box}));
    call("dideveui_destroy_element", {box, child});
    EXPECT_TRUE(ui.element(box)->get_children().empty());
    const uint32_t top = result(call("dideveui_create_element", {ui.id, root_resource}));
    call("dideveui_destroy_element", {root_resource, top});
    // Only the named child may go: `box`, the root's other child, has to remain.
    EXPECT_EQ(dideveui::get_current_context().get_root_element()->get_children(),
              std::vector<dideveui::Element*>{ui.element(box)});
}

// Each misuse ends the process with status 1 and its message.
TEST(ModUiMisuse, EndsTheProcessWithTheExportsMessage) {
    // Each entry receives a context that is already open; those about a missing context close it
    // first.
    const struct {
        const char* name;
        std::function<void(OpenModContext&)> misuse;
        const char* message;
    } cases[] = {
        {"set text of -1",
         [](OpenModContext&) {
             call("dideveui_set_text", {no_resource, data_area});
         },
         "attempted to set text of non-element or element not found in context"},
        {"set text of a style",
         [](OpenModContext& ui) {
             // A style's id does exist in the context, so this fails for being the wrong kind of
             // resource, not for being absent.
             call("dideveui_set_text", {result(call("dideveui_create_style", {ui.id})), data_area});
         },
         "attempted to set text of non-element"},
        {"get a value of -1", [](OpenModContext&) { call("dideveui_get_input_value_u32", {no_resource}); },
         "attempted to get value of non-element"},
        {"get input text of -1", [](OpenModContext&) { call("dideveui_get_input_text", {no_resource}); },
         "attempted to get input text of non-element"},
        {"set a value of -1",
         [](OpenModContext&) {
             call("dideveui_set_input_value_float", {no_resource, 0});
         },
         "attempted to set value of non-element"},
        {"set input text of -1",
         [](OpenModContext&) {
             call("dideveui_set_input_text", {no_resource, data_area});
         },
         "attempted to set input text of non-element"},
        {"register a callback with no context",
         [](OpenModContext& ui) {
             ui.close();
             call("dideveui_register_callback", {root_resource, 0x80001000, 0});
         },
         "attempted to register callback with no active context"},
        {"register a callback on -1",
         [](OpenModContext&) {
             // The context stays open here, so the check for an active context passes and the
             // target is what fails.
             call("dideveui_register_callback", {no_resource, 0x80001000, 0});
         },
         "attempted to register callback on non-element"},
        {"navigation with no context",
         [](OpenModContext& ui) {
             ui.close();
             call("dideveui_set_nav_auto", {root_resource, 0});
         },
         "attempted to set element navigation with no active context"},
        {"navigation on -1",
         [](OpenModContext&) {
             call("dideveui_set_nav_none", {no_resource, 0});
         },
         "attempted to set navigation on non-element"},
        {"navigation to -1",
         [](OpenModContext& ui) {
             // The source is a proper element, which leaves the -1 destination as the only
             // mistake.
             call("dideveui_set_nav",
                  {result(call("dideveui_create_element", {ui.id, root_resource})), 1, no_resource});
         },
         "attempted to set element navigation to non-element or target element not found in context"},
        {"remove from a style",
         [](OpenModContext& ui) {
             call("dideveui_destroy_element", {result(call("dideveui_create_style", {ui.id})), 0});
         },
         "attempted to remove child from non-element"},
        {"remove from the wrong parent",
         [](OpenModContext& ui) {
             // All three ids are valid elements and `second` is a sibling of the real parent, so
             // nothing but the parent relation can be rejected.
             const uint32_t first = result(call("dideveui_create_element", {ui.id, root_resource}));
             const uint32_t second = result(call("dideveui_create_element", {ui.id, root_resource}));
             const uint32_t child = result(call("dideveui_create_element", {ui.id, first}));
             call("dideveui_destroy_element", {second, child});
         },
         "attempted to remove child from wrong parent"},
        {"create under a style",
         [](OpenModContext& ui) {
             call("dideveui_create_element", {ui.id, result(call("dideveui_create_style", {ui.id}))});
         },
         "attempted to create an element under a non-element parent"},
    };
    for (const auto& c : cases) {
        EXPECT_MOD_FATAL(
            {
                OpenModContext ui;
                c.misuse(ui);
            },
            c.message)
            << c.name;
    }
}

} // namespace
