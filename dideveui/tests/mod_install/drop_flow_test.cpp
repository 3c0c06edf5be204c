// Files handed to the program as a user does, through the whole flow: the
// settings modal opens on the mods tab, errors discard the whole batch,
// and replacing installed files waits for the user's answer.
#include "menu_input_support.hpp"
#include "mod_install_support.hpp"
#include "prompt_test_support.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/mod_installer.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_tabs.hpp>

#include <dideve/game_registry.hpp>
#include <dideve/mods/mod_runtime.hpp>
#include <divederirid/game_status.hpp>

#include <gtest/gtest.h>

using namespace dideveui;
using namespace dideveui_test;
using namespace mod_install_test;

namespace {

// The settings modal with a general tab first and the mods tab second, and
// mod files of the ".dvm" kind known to the mod runtime.
struct ModsSettings : ::testing::Environment {
    void SetUp() override {
        ensure_prompt_context();
        config::create_tab("General", "general", [](ContextId, Element*) {}, {}, {});
        config::create_tab("Mods", "mods", [](ContextId, Element*) {}, {}, {});
        config::finalize();
        config::init_modal();
        dideve::mods::register_mod_container_type("dvm", {}, true);
        dideve::GameEntry game;
        game.display_name = "Installing";
        game.game_id = "mods.install.game";
        game.mod_game_id = mod_test::game_id;
        dideve::register_game(game);
    }
};

// The text as the user reads it: a line break element ends a line.
std::string text_lines(const doc::Element* element) {
    std::string text;
    for (const auto& child : element->children()) {
        if (child->is_text_node())
            text += static_cast<const doc::TextNode*>(child.get())->text();
        else if (child->tag() == "br")
            text += "\n";
        else
            text += text_lines(child.get());
    }
    return text;
}

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ModsSettings);

struct DropFlowTest : ::testing::Test {
    InstallFolders folders;
    PromptParts parts = prompt_parts();

    void TearDown() override {
        close_prompt();
        config::close();
        dideve::mods::close_mods();
    }
    std::string shown(Label* label) {
        frame(parts.context);
        return text_lines(label->get_base());
    }
    // Installed mods the runtime knows, as the program has them at start.
    void install_known(const std::string& id, const std::string& version) {
        write_bytes(folders.mods() / (id + ".dvm"), mod_bytes(id, version));
        dideve::mods::scan_mods();
    }
    std::vector<std::string> mods_listing() const { return listing(folders.mods()); }
};

TEST_F(DropFlowTest, IgnoredOnceTheGameHasStarted) {
    divederirid::set_game_status(divederirid::GameStatus::Running);
    drop_files({folders.hand("alpha.dvm", mod_bytes("alpha")), folders.hand("bad.txt", velmor_test::text_bytes("x"))});
    divederirid::set_game_status(divederirid::GameStatus::None);
    EXPECT_FALSE(is_prompt_open());
    EXPECT_FALSE(config::get_config_modal()->is_open());
    EXPECT_EQ(mods_listing(), std::vector<std::string>{});
}

TEST_F(DropFlowTest, EmptyDropOpensTheModsTab) {
    config::set_tab("general");
    drop_files({});
    EXPECT_FALSE(is_prompt_open());
    EXPECT_TRUE(config::get_config_modal()->is_open());
    EXPECT_EQ(config::get_config_modal()->get_tab_set()->get_active_tab(), 1);
}

TEST_F(DropFlowTest, NewModsAreInstalledWithoutAQuestion) {
    drop_files({folders.hand("alpha.dvm", mod_bytes("alpha")),
                folders.hand_package("bundle.zip",
                                     {{"beta.dvm", mod_bytes("beta")}, {"beta.so", velmor_test::text_bytes("lib")}})});
    EXPECT_FALSE(is_prompt_open()) << "the notice is closed and nothing is asked";
    EXPECT_TRUE(config::get_config_modal()->is_open());
    EXPECT_EQ(config::get_config_modal()->get_tab_set()->get_active_tab(), 1) << "the mods tab is shown";
    EXPECT_EQ(mods_listing(), (std::vector<std::string>{"alpha.dvm", "beta.dvm", "beta.so"}));
    EXPECT_EQ(read_bytes(folders.mods() / "alpha.dvm"), mod_bytes("alpha"));
}

TEST_F(DropFlowTest, AnyProblemDiscardsTheWholeBatch) {
    drop_files({folders.hand("alpha.dvm", mod_bytes("alpha")), folders.hand("notes.txt", velmor_test::text_bytes("x")),
                folders.hand("gamma.dvm", mod_bytes("gamma")),
                folders.hand_package("empty.zip", {{"readme.txt", velmor_test::text_bytes("hi")}})});
    EXPECT_TRUE(is_prompt_open());
    EXPECT_EQ(shown(parts.title), "Error Installing Mods");
    EXPECT_EQ(shown(parts.text), "notes.txt is not a valid zip or mod.\nNo mods found in empty.zip.");
    EXPECT_EQ(mods_listing(), std::vector<std::string>{}) << "the good files' temporaries are gone too";
}

// The question names each replaced mod with both versions; an answer by
// the keyboard or the controller puts the new files in place or drops them
// (the cancel button has the focus first, Left reaches the confirm button),
// and so does leaving the question with the back action, which answers
// nothing.
TEST_F(DropFlowTest, ReplacingInstalledFilesWaitsForTheAnswer) {
    MenuInputScope input;
    struct Case {
        const char* label;
        std::vector<Menu> answer;
        bool replaced;
    };
    const Case cases[] = {{"overwrite", {Menu::Left, Menu::Accept}, true},
                          {"cancel", {Menu::Accept}, false},
                          {"back", {Menu::Back}, false}};
    for (const Case& c : cases) {
        for (Device device : devices) {
            SCOPED_TRACE(std::string(c.label) + " by " + name_of(device));
            fs::remove_all(folders.mods());
            fs::create_directories(folders.mods());
            install_known("alpha", "1.0.0");
            mod_test::write_text(folders.mods() / "delta.so", "old library");
            mod_test::write_text(folders.mods() / "tex.ltz", "old pack");
            drop_files({folders.hand("alpha.dvm", mod_bytes("alpha", "1.2.0")),
                        folders.hand("fresh.dvm", mod_bytes("fresh")),
                        folders.hand_package("bundle.zip", {{"delta.dvm", mod_bytes("delta", "2.0.0")},
                                                            {"delta.so", velmor_test::text_bytes("new library")},
                                                            {"tex.ltz", texture_pack_bytes()}})});
            ASSERT_TRUE(is_prompt_open());
            EXPECT_EQ(shown(parts.title), "Overwrite Mods?");
            EXPECT_EQ(shown(parts.text), "Mod alpha (1.0.0 -> 1.2.0)\n"
                                         "? (0.0.0) -> Mod delta (2.0.0)\n"
                                         "? (0.0.0) -> tex (-1.-1.-1)");
            EXPECT_EQ(parts.context.get_autofocus_element(), parts.cancel_button);
            for (Menu menu : c.answer)
                press_menu(menu, device, input.pad());
            EXPECT_FALSE(is_prompt_open());
            if (c.replaced) {
                EXPECT_EQ(mods_listing(),
                          (std::vector<std::string>{"alpha.dvm", "delta.dvm", "delta.so", "fresh.dvm", "tex.ltz"}));
                EXPECT_EQ(read_bytes(folders.mods() / "alpha.dvm"), mod_bytes("alpha", "1.2.0"));
                EXPECT_EQ(mod_test::read_text(folders.mods() / "delta.so"), "new library");
            } else {
                EXPECT_EQ(mods_listing(), (std::vector<std::string>{"alpha.dvm", "delta.so", "tex.ltz"}));
                EXPECT_EQ(read_bytes(folders.mods() / "alpha.dvm"), mod_bytes("alpha", "1.0.0"));
            }
            config::close();
            dideve::mods::close_mods();
        }
    }
}

// A file that cannot be put in place is not passed over in silence.
TEST_F(DropFlowTest, FailedRenameIsShown) {
    mod_test::write_text(folders.mods() / "alpha.dvm.old" / "keep", "in the way");
    install_known("alpha", "1.0.0");
    drop_files({folders.hand("alpha.dvm", mod_bytes("alpha", "1.1.0"))});
    ASSERT_EQ(shown(parts.title), "Overwrite Mods?");
    press_prompt_button(parts.confirm_button);
    EXPECT_TRUE(is_prompt_open());
    EXPECT_EQ(shown(parts.title), "Error Installing Mods");
    EXPECT_EQ(shown(parts.text), "Unable to rename alpha.dvm.");
    EXPECT_EQ(read_bytes(folders.mods() / "alpha.dvm"), mod_bytes("alpha", "1.0.0"));
    EXPECT_FALSE(fs::exists(folders.mods() / "alpha.dvm.new"));
}

} // namespace
