/*
 * Drives the texture pack requests from both ends. The enable, disable and trigger functions put
 * requests into a queue shared by the whole process, and
 * TexturePackSets::check_texture_pack_actions takes them out, updates its own sets and returns
 * either nothing or the complete new list of packs. A pack is listed when its mod is enabled and
 * the mod's own switch, if it declares one, is on. The fixture supplies made-up mod orders and
 * paths, so no mod files are needed.
 */
#include <dideveui/texture_packs.hpp>

#include <dideve/config/config.hpp>
#include <dideve/mods/mod_context.hpp>
#include <dideve/mods/mod_handle.hpp>

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace dideveui::renderer {
namespace {

using dideve::config::ConfigOption;
using dideve::config::ConfigOptionType;

ConfigOption bool_option(const std::string& id, bool value) {
    ConfigOption option;
    option.id = id;
    option.type = ConfigOptionType::Bool;
    option.variant = dideve::config::ConfigOptionBool{value};
    return option;
}

ConfigOption enum_option(const std::string& id, size_t choices, uint32_t value) {
    ConfigOption option;
    option.id = id;
    option.type = ConfigOptionType::Enum;
    dideve::config::ConfigOptionEnum kinds;
    // The values run from 0 to choices - 1, so an enum of two has 0 for off and 1 for on.
    for (uint32_t i = 0; i < choices; i++) {
        kinds.options.emplace_back(i, "c" + std::to_string(i), "Choice " + std::to_string(i));
    }
    // The wanted value is carried as the option's default, since open_mod stores no other value
    // for it.
    kinds.default_value = value;
    option.variant = kinds;
    return option;
}

class TexturePackActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue lives for the whole run: start from an empty one.
        TexturePackSets drain;
        // The throwaway set takes whatever an earlier test left in the queue, so those requests
        // never reach `sets`, which starts out empty.
        drain.check_texture_pack_actions(queries);
    }

    // Mods "a", "b" and "c" in that order; anything else unknown.
    ModQueries queries{[](const std::string& id) -> size_t {
                           static const std::map<std::string, size_t> order = {{"a", 0}, {"b", 1}, {"c", 2}};
                           const auto found = order.find(id);
                           // An unknown id gets the largest size_t and so counts as later than
                           // every known mod.
                           return found == order.end() ? ~size_t(0) : found->second;
                       },
                       [](const std::string& id) { return std::filesystem::path("/mods/" + id + ".dvm"); }};

    // Registers a mod with its options in the context and returns a separate handle that carries
    // only the id. The handle's own config is empty, so a switch declared in `options` can only be
    // found through the context.
    dideve::mods::ModHandle& open_mod(const std::string& id, const std::vector<ConfigOption>& options = {}) {
        dideve::mods::ModManifest manifest;
        manifest.mod_id = id;
        dideve::config::Config config;
        for (const ConfigOption& option : options) {
            config.add_option(option);
        }
        context.add_opened_mod(std::move(manifest), std::move(config), {}, {}, {});
        handles.push_back(std::make_unique<dideve::mods::ModHandle>(context, dideve::mods::ModManifest{},
                                                                    dideve::config::Config{}, std::vector<size_t>{},
                                                                    std::vector<size_t>{}, std::vector<char>{}));
        handles.back()->manifest.mod_id = id;
        // Each handle is allocated on its own, so this reference stays valid when `handles` grows
        // with later mods.
        return *handles.back();
    }

    // Polls once, as the renderer would, and empties the queue by doing so. "(unchanged)" means
    // that no new list was returned, which differs from an empty result: that one is a reload with
    // no packs left. Calling it twice in a row therefore gives different answers.
    std::vector<std::string> sources() {
        const auto list = sets.check_texture_pack_actions(queries);
        if (!list) {
            return {"(unchanged)"};
        }
        std::vector<std::string> paths;
        for (const Lantern::ReplacementDirectory& source : *list) {
            paths.push_back(source.dirOrZipPath.string());
            EXPECT_TRUE(source.zipBasePath.empty());
        }
        return paths;
    }

    // Declared before the handles that are built on it, so it is destroyed after them.
    dideve::mods::ModContext context;
    std::vector<std::unique_ptr<dideve::mods::ModHandle>> handles;
    TexturePackSets sets;
};

using Paths = std::vector<std::string>;

TEST_F(TexturePackActionsTest, EnablingAndDisablingReloadOnceAtTheNextDisplayList) {
    dideve::mods::ModHandle& a = open_mod("a");
    EXPECT_EQ(sources(), Paths{"(unchanged)"});
    enable_texture_pack(context, a);
    // Two requests for the same mod before one poll must end in a single entry and a single
    // reload.
    enable_texture_pack(context, a);
    EXPECT_EQ(sources(), Paths{"/mods/a.dvm"});
    EXPECT_EQ(sets.enabled_texture_packs.size(), 1u);
    EXPECT_EQ(sources(), Paths{"(unchanged)"});
    disable_texture_pack(a);
    EXPECT_EQ(sources(), Paths{});

    // Disabling a mod never enabled still reloads, with the same list.
    dideve::mods::ModHandle& b = open_mod("b");
    disable_texture_pack(b);
    EXPECT_EQ(sources(), Paths{});
    // A bare trigger changes no set but still makes the next poll return a list, here an empty
    // one.
    trigger_texture_pack_update();
    EXPECT_EQ(sources(), Paths{});
}

TEST_F(TexturePackActionsTest, ThePacksAreHandedOverLatestModFirst) {
    for (const char* id : {"b", "zz", "a", "c"}) {
        enable_texture_pack(context, open_mod(id));
    }
    // The order follows the mod order and not the order of enabling: "zz" is unknown and ranks
    // highest, then c (2), b (1) and a (0).
    EXPECT_EQ(sources(), (Paths{"/mods/zz.dvm", "/mods/c.dvm", "/mods/b.dvm", "/mods/a.dvm"}));
}

TEST_F(TexturePackActionsTest, TheModsOwnSwitchGovernsItsPack) {
    struct Case {
        const char* name;
        ConfigOption option;
        bool active;
    };
    const Case cases[] = {
        {"bool off", bool_option(special_option_texture_pack_enabled, false), false},
        {"bool on", bool_option(special_option_texture_pack_enabled, true), true},
        {"enum off", enum_option(special_option_texture_pack_enabled, 2, 0), false},
        {"enum on", enum_option(special_option_texture_pack_enabled, 2, 1), true},
        // A misdeclared switch is ignored: Enable alone decides.
        {"enum of three", enum_option(special_option_texture_pack_enabled, 3, 0), true},
        {"another option", bool_option("other", false), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate id for each row keeps the switch state recorded for one mod from deciding the
        // next row.
        const std::string id = std::string("m-") + c.name;
        dideve::mods::ModHandle& mod = open_mod(id, {c.option});
        enable_texture_pack(context, mod);
        // A pack that is switched off still causes a reload, so the answer is an empty list and
        // not "(unchanged)".
        EXPECT_EQ(sources(), c.active ? Paths{"/mods/" + id + ".dvm"} : Paths{});
        disable_texture_pack(mod);
        secondary_enable_texture_pack(id);
        // `sets` is shared by all rows, so the two requests above have to be taken in here.
        // Otherwise this pack would still be enabled when the next row polls.
        sources();
    }

    // Switching the option on in the mod menu activates the pack without a
    // second Enable; from another thread, too.
    dideve::mods::ModHandle& mod = open_mod("a", {bool_option(special_option_texture_pack_enabled, false)});
    enable_texture_pack(context, mod);
    EXPECT_EQ(sources(), Paths{});
    std::thread menu([] { secondary_enable_texture_pack("a"); });
    // Joining before the poll makes sure that the request is already queued when sources() looks.
    menu.join();
    EXPECT_EQ(sources(), Paths{"/mods/a.dvm"});
    // This turns off only the mod's switch; the Enable from above is not withdrawn, yet the pack
    // leaves the list.
    secondary_disable_texture_pack("a");
    EXPECT_EQ(sources(), Paths{});
}

TEST(TexturePackOptionTest, OnlyTheSpecialOptionInAnAcceptedFormIsTheSwitch) {
    // What counts is the option's id and form, not its value: a switch that stands at off is
    // recognised too.
    EXPECT_TRUE(is_texture_pack_enable_config_option(bool_option(special_option_texture_pack_enabled, false), false));
    EXPECT_TRUE(is_texture_pack_enable_config_option(enum_option(special_option_texture_pack_enabled, 2, 0), false));
    EXPECT_FALSE(is_texture_pack_enable_config_option(bool_option("texture_pack", true), false));
    EXPECT_FALSE(is_texture_pack_enable_config_option(enum_option(special_option_texture_pack_enabled, 3, 0), false));
    ConfigOption number;
    // The right id alone is not enough, because a number is not an accepted form.
    number.id = special_option_texture_pack_enabled;
    number.type = ConfigOptionType::Number;
    number.variant = dideve::config::ConfigOptionNumber{};
    EXPECT_FALSE(is_texture_pack_enable_config_option(number, false));
}

} // namespace
} // namespace dideveui::renderer
