/*
 * Checks the in-memory side of Config, without files: how a value moves from a temporary edit to a
 * stored one, who is called back and which updates are reported. With confirmation on,
 * set_option_value edits a temporary copy that apply_option_value commits and revert_temp_config
 * discards; with it off, the stored value changes at once. Callbacks and option_updates are
 * separate channels, and the tests check them separately, since one may stay silent while the
 * other speaks.
 */
#include <dideve/config/config.hpp>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace dideve::config;

namespace {

using Call = std::tuple<ConfigValueVariant, ConfigValueVariant, OptionChangeContext>;

// Collects the arguments of callbacks in the order they arrive, so a test can compare whole
// sequences and not just counts.
struct Recorder {
    std::vector<Call> calls;
    // The returned callback keeps a pointer to this Recorder, so the Recorder must stay in place
    // and alive for as long as the config may call it.
    OptionChangeCallback callback() {
        return [this](ConfigValueVariant now, ConfigValueVariant before, OptionChangeContext context) {
            calls.emplace_back(std::move(now), std::move(before), context);
        };
    }
};

// Two options are enough to tell a change to one from a change to both. Option a has index 0 and
// the values 1 and 2, with 1 as default; b has index 1 and starts false.
Config two_choice_config(bool confirmation) {
    Config config("Graphics", "graphics", confirmation);
    config.add_enum_option("a", "A", "", {{1u, "one", "One"}, {2u, "two", "Two"}}, 1);
    config.add_bool_option("b", "B", "", false);
    return config;
}

} // namespace

TEST(ConfigValues, TemporaryChangesTrackDirtinessAndCallBack) {
    Config config = two_choice_config(true);
    Recorder recorder;
    config.add_option_change_callback("a", recorder.callback());

    config.set_option_value("a", 2u);
    EXPECT_EQ(config.get_temp_option_value("a"), ConfigValueVariant(2u));
    EXPECT_EQ(config.get_option_value("a"), ConfigValueVariant(1u));
    EXPECT_TRUE(config.is_dirty());
    // Dirtiness comes from comparing with the stored value, not from having been edited: going 1,
    // 2, 1 ends clean without a save or a revert.
    config.set_option_value("a", 1u);
    EXPECT_FALSE(config.is_dirty());
    // The temporary value is already 1, so this third call must add nothing to the recorded calls.
    config.set_option_value("a", 1u);

    const std::vector<Call> expected = {{2u, 1u, OptionChangeContext::Temporary},
                                        {1u, 2u, OptionChangeContext::Temporary}};
    EXPECT_EQ(recorder.calls, expected);
    // set_option_value tells listeners but leaves no update report; compare update_option_value,
    // which does.
    EXPECT_TRUE(config.option_updates.empty());
}

TEST(ConfigValues, PermanentChangesCallOnlyOnDifference) {
    Config config = two_choice_config(false);
    Recorder recorder;
    config.add_option_change_callback("b", recorder.callback());
    // The default is already false, so there is no difference and no call.
    config.set_option_value("b", false);
    config.set_option_value("b", true);
    // An undeclared id is ignored here without an exception, while the update_ functions throw for
    // one.
    config.set_option_value("missing", true);
    const std::vector<Call> expected = {{true, false, OptionChangeContext::Permanent}};
    EXPECT_EQ(recorder.calls, expected);
    // Without confirmation the temporary storage is not used at all.
    EXPECT_TRUE(config.temp_storage.value_map.empty());
}

TEST(ConfigValues, ApplyCommitsOneOptionAndRevertDiscardsTheRest) {
    Config config = two_choice_config(true);
    Recorder a_calls;
    Recorder b_calls;
    config.add_option_change_callback("a", a_calls.callback());
    config.add_option_change_callback("b", b_calls.callback());
    config.set_option_value("a", 2u);
    config.set_option_value("b", true);

    // Commits a alone. The set of modified indices shrinks from {0, 1} to {1}, so b is still
    // waiting.
    config.apply_option_value("a");
    EXPECT_EQ(config.get_option_value("a"), ConfigValueVariant(2u));
    EXPECT_EQ(config.modified_options, (std::unordered_set<size_t>{1}));
    // The earlier temporary edit already told listeners about 2; the commit tells them again, with
    // the stored value 1 as before and the Permanent context.
    EXPECT_EQ(a_calls.calls.back(), Call(2u, 1u, OptionChangeContext::Permanent));

    // Cleared so that what is checked below comes from the revert alone.
    config.option_updates.clear();
    a_calls.calls.clear();
    config.revert_temp_config();
    EXPECT_FALSE(config.is_dirty());
    EXPECT_EQ(config.get_temp_option_value("b"), ConfigValueVariant(false));
    // Option a was committed and has nothing to take back, so its listener hears nothing.
    EXPECT_TRUE(a_calls.calls.empty());
    EXPECT_EQ(b_calls.calls.back(), Call(false, true, OptionChangeContext::Temporary));
    // The revert reports a value update for both options, although only b changed: reports cover
    // more than the callbacks do.
    ASSERT_EQ(config.option_updates.size(), 2u);
    EXPECT_EQ(config.option_updates[0].option_index, 0u);
    EXPECT_EQ(config.option_updates[1].updates, std::vector<ConfigOptionUpdateType>{ConfigOptionUpdateType::Value});
}

TEST(ConfigValues, RevertWithoutConfirmationDoesNothing) {
    Config config = two_choice_config(false);
    config.set_option_value("b", true);
    // There is no temporary copy to drop, so the permanent true must not be rolled back to the
    // default false.
    config.revert_temp_config();
    EXPECT_EQ(config.get_option_value("b"), ConfigValueVariant(true));
    EXPECT_TRUE(config.option_updates.empty());
}

TEST(ConfigValues, UpdateReportsCollectPerOption) {
    Config config = two_choice_config(false);
    // Entries stand in the order in which an option was first reported, so 3 comes before 1.
    // Repeated kinds are kept, not merged. The index is not checked either: this config has just
    // the options 0 and 1.
    config.report_config_option_update(3, ConfigOptionUpdateType::Hidden);
    config.report_config_option_update(1, ConfigOptionUpdateType::Value);
    config.report_config_option_update(3, ConfigOptionUpdateType::Hidden);
    ASSERT_EQ(config.option_updates.size(), 2u);
    EXPECT_EQ(config.option_updates[0].option_index, 3u);
    EXPECT_EQ(config.option_updates[0].updates,
              (std::vector<ConfigOptionUpdateType>{ConfigOptionUpdateType::Hidden, ConfigOptionUpdateType::Hidden}));
    EXPECT_EQ(config.option_updates[1].option_index, 1u);

    config.option_updates.clear();
    config.update_option_value("b", true);
    config.update_option_description("a", "new text");
    config.update_option_enum_details("a", "details");
    EXPECT_EQ(config.get_option("a").description, "new text");
    EXPECT_EQ(config.get_enum_option_details(0), "details");
    EXPECT_EQ(config.get_enum_option_details(1), "");
    ASSERT_EQ(config.option_updates.size(), 2u);
    EXPECT_EQ(config.option_updates[0].updates, std::vector<ConfigOptionUpdateType>{ConfigOptionUpdateType::Value});
    // Both changes to a share one entry, with the kinds in the order they were made.
    EXPECT_EQ(config.option_updates[1].updates,
              (std::vector<ConfigOptionUpdateType>{ConfigOptionUpdateType::Description,
                                                   ConfigOptionUpdateType::EnumDetails}));
}

TEST(ConfigValues, UndeclaredIdsNeverReachAnotherOption) {
    Config config = two_choice_config(false);
    // The id is looked up before anything is changed, so the exception leaves neither a report nor
    // a disabled option behind.
    EXPECT_THROW(config.update_option_value("nope", true), std::out_of_range);
    EXPECT_THROW(config.add_option_change_callback("nope", {}), std::out_of_range);
    EXPECT_THROW(config.update_option_disabled("nope", true), std::out_of_range);
    EXPECT_TRUE(config.option_updates.empty());
    EXPECT_TRUE(config.disabled_options.empty());
}

TEST(ConfigValues, ModConfigConstruction) {
    Config config;
    // The file name follows from the id, while the display name stays the general one.
    config.set_id("my_mod");
    EXPECT_EQ(config.file_name, "my_mod.json");
    EXPECT_EQ(config.name, "Mod Config");
    EXPECT_TRUE(config.is_mod_config);
    EXPECT_FALSE(config.requires_confirmation);
}
