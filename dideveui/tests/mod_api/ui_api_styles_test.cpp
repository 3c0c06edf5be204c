// The style setters for mods: each reads its value as the toolkit setter of
// the same name takes it (float and unit, colour record, enumeration, none)
// and acts on a style, an element or the open context's root; -1 is no
// target.
#include "mod_api_test_support.hpp"

#include <dideveui/ui_style.hpp>

#include <functional>

namespace {

using namespace mod_api_test;
using dideveui::Style;
using dideveui::Unit;

constexpr uint32_t colour_record = data_area + 0x801;

// Whether `target` holds every property that `reference` holds, with the
// same values (an element starts with properties of its own).
testing::AssertionResult holds_all(const dideveui::PropertyMap& target, const dideveui::PropertyMap& reference) {
    if (reference.empty())
        return testing::AssertionFailure() << "the reference sets nothing";
    for (const auto& [id, property] : reference) {
        const auto found = target.find(id);
        if (found == target.end() || !(found->second == property))
            return testing::AssertionFailure() << "property " << static_cast<int>(id) << " differs";
    }
    return testing::AssertionSuccess();
}

TEST(ModUiStyles, EachKindOfSetterPassesItsValueToTheToolkitSetter) {
    OpenModContext ui;
    // Red, green, blue, alpha in console order, at an odd address.
    const uint8_t record[] = {0xFF, 0x00, 0x00, 0x80};
    for (uint32_t k = 0; k < 4; k++)
        ram().write_byte(colour_record + k, record[k]);
    const struct {
        const char* name;
        std::vector<uint32_t> values;
        std::function<void(Style&)> reference;
    } cases[] = {
        {"dideveui_set_width", {bits(100.0f), 2}, [](Style& s) { s.set_width(100.0f, Unit::Percent); }},
        {"dideveui_set_left", {bits(-3.5f), 0}, [](Style& s) { s.set_left(-3.5f, Unit::Px); }},
        {"dideveui_set_font_size", {bits(20.0f), 1}, [](Style& s) { s.set_font_size(20.0f, Unit::Dp); }},
        {"dideveui_set_column_gap", {bits(4.0f), 2}, [](Style& s) { s.set_column_gap(4.0f, Unit::Percent); }},
        {"dideveui_set_margin_auto", {}, [](Style& s) { s.set_margin_auto(); }},
        {"dideveui_set_flex_basis_auto", {}, [](Style& s) { s.set_flex_basis_auto(); }},
        {"dideveui_set_opacity", {bits(0.25f)}, [](Style& s) { s.set_opacity(0.25f); }},
        {"dideveui_set_flex_grow", {bits(2.0f)}, [](Style& s) { s.set_flex_grow(2.0f); }},
        {"dideveui_set_background_color",
         {colour_record},
         [](Style& s) {
             s.set_background_color(dideveui::Color{0xFF, 0x00, 0x00, 0x80});
         }},
        {"dideveui_set_border_top_color",
         {colour_record},
         [](Style& s) {
             s.set_border_top_color(dideveui::Color{0xFF, 0x00, 0x00, 0x80});
         }},
        {"dideveui_set_display", {5}, [](Style& s) { s.set_display(dideveui::Display::Flex); }},
        {"dideveui_set_overflow_y", {3}, [](Style& s) { s.set_overflow_y(dideveui::Overflow::Scroll); }},
        {"dideveui_set_font_weight", {700}, [](Style& s) { s.set_font_weight(700); }},
        {"dideveui_set_tab_index", {1}, [](Style& s) { s.set_tab_index(dideveui::TabIndex::Auto); }},
    };
    for (const auto& c : cases) {
        const uint32_t style = result(call("dideveui_create_style", {ui.id}));
        const uint32_t element = result(call("dideveui_create_element", {ui.id, root_resource}));
        Style reference(dideveui::ResourceId{0});
        c.reference(reference);
        for (const uint32_t target : {style, element}) {
            std::vector<uint32_t> arguments{target};
            arguments.insert(arguments.end(), c.values.begin(), c.values.end());
            call(c.name, arguments);
            EXPECT_TRUE(holds_all(ui.style(target)->get_property_map(), reference.get_property_map())) << c.name;
        }
    }
}

TEST(ModUiStyles, TheRootIdMeansTheRootOfTheContextOpenNow) {
    OpenModContext first;
    const dideveui::PropertyMap first_root = dideveui::get_current_context().get_root_element()->get_property_map();
    first.close();
    OpenModContext second;
    call("dideveui_set_height", {root_resource, bits(50.0f), 2});
    Style reference(dideveui::ResourceId{0});
    reference.set_height(50.0f, Unit::Percent);
    EXPECT_TRUE(holds_all(dideveui::get_current_context().get_root_element()->get_property_map(),
                          reference.get_property_map()));
    second.close();
    first.open();
    EXPECT_EQ(dideveui::get_current_context().get_root_element()->get_property_map(), first_root);
    // A context is destroyed with no other open on the thread.
    first.close();
}

// A mod that passes -1 to a setter changes nothing and carries on.
TEST(ModUiStyles, MinusOneIsNoTargetAndNothingChanges) {
    OpenModContext ui;
    const uint32_t element = result(call("dideveui_create_element", {ui.id, root_resource}));
    const dideveui::PropertyMap element_before = ui.style(element)->get_property_map();
    const dideveui::PropertyMap root_before = dideveui::get_current_context().get_root_element()->get_property_map();
    for (const char* setter : {"dideveui_set_width", "dideveui_set_width_auto", "dideveui_set_opacity",
                               "dideveui_set_background_color", "dideveui_set_display"}) {
        call(setter, {no_resource, colour_record, 0});
    }
    EXPECT_EQ(ui.style(element)->get_property_map(), element_before);
    EXPECT_EQ(dideveui::get_current_context().get_root_element()->get_property_map(), root_before);
}

} // namespace
