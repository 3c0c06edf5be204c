// A code mod built with the MIPS cross tools builds UI through the UI
// interface: loaded into the mod tests' game in place of a game function, it
// makes its textures, a shown context with a button covered by an image
// view and a click callback; a click on the button reaches its function when
// the queue is drained, and the function switches the image's texture.
#include "../fixtures/ui_mod_imports.hpp"
#include "mod_test_files.hpp"
#include "mod_test_game.hpp"

#include <dideveui/ui_api.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_state.hpp>

#include "mods/runtime_mod_context.hpp"
#include <velmor_test/mod_code_fixture.hpp>

#include <gtest/gtest.h>

namespace {

std::string source_of(const dideveui::Element* element) {
    const std::string* src = element->get_base()->attribute("src");
    return src != nullptr ? *src : "";
}

TEST(UiModCode, BuildsItsUiShowsATextureAndAnswersAClick) {
    mod_test::DataFolder data;
    mod_test::TestGame game;
    dideveui::register_ui_exports();
    dideve::mods::ModContext& context = dideve::mods::mod_context;
    context.register_game(mod_test::game_id);

    const velmor_test::GameSection section{mod_test::game_rom, mod_test::game_vram, mod_test::game_size};
    velmor_test::ModCodeFixture code(velmor_test::MipsElf(UI_MOD_FIXTURE), std::span(&section, 1));
    for (const char* name : ui_mod_fixture::imports)
        code.add_import("*", name);
    code.add_replacement("ui_mod_frame", mod_test::game_rom, mod_test::game_vram + mod_test::game_add_offset);
    data.add_folder_mod("ui_mod", mod_test::manifest_json("ui_mod"),
                        {{"mod_syms.bin", code.symbol_file()}, {"mod_binary.bin", code.binary()}});
    testing::internal::CaptureStdout();
    context.scan_mod_folder(data.mods());
    context.enable_mod("ui_mod", true, false);
    uint32_t ram_used = 0;
    const auto errors = game.load_mods(context, ram_used);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(errors.empty()) << dideve::mods::error_to_string(errors[0].error) << " " << errors[0].error_param;

    // The game function now runs the mod, which builds its UI once.
    dideveui::ContextId ui{game.call_game(mod_test::game_add_offset, {0, 0})};
    EXPECT_EQ(game.call_game(mod_test::game_add_offset, {0, 0}), ui.slot_map_key) << "built once";
    EXPECT_TRUE(dideveui::is_context_shown(ui));

    ui.open();
    const auto& top = ui.get_root_element()->get_children();
    ASSERT_EQ(top.size(), 1u);
    dideveui::Element* button = top[0];
    ASSERT_EQ(button->get_type_name(), "Button");
    dideveui::Element* image = button->get_children().back();
    const std::string first_texture = source_of(image);
    EXPECT_EQ(first_texture.rfind("?/mod_api/", 0), 0u) << first_texture;
    const uint32_t first_id = std::stoul(first_texture.substr(10));
    ui.close();

    // A click on the button, as the toolkit hands it over, reaches the mod
    // when a game thread drains the queue.
    button->handle_event({dideveui::EventType::Click, dideveui::EventClick{4.0f, 4.0f}});
    dideve_context ctx = velmor_test::make_call_context({}, mod_test::stack_top);
    dideve_run_ui_callbacks(game.rdram(), &ctx);

    ui.open();
    EXPECT_EQ(source_of(image), "?/mod_api/" + std::to_string(first_id + 1)) << "the second texture";
    ui.close();

    dideveui::hide_context(ui);
    context.unload_mods();
    context.close_mods();
}

} // namespace
