// "mod.json": every failure with its result and parameter, the defaults,
// dependency strings, native libraries, and the configuration schema with
// its rules, with and without a Config.
#include <dideve/mods/mod_manifest.hpp>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using dideve::mods::ModManifest;
using dideve::mods::ModOpenError;
using dideve::mods::parse_manifest;

// The span points into the caller's characters and copies nothing, so the text has to outlive it.
// Passing a temporary string is fine within one full expression, as in the calls below. The length
// comes from the view, so a string's closing zero is not part of the bytes.
std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A valid manifest with `extra` members added after the required ones.
std::string manifest_with(const std::string& extra) {
    // The raw string stops before the closing brace so that further members can still be appended.
    // Its values are the ones the defaults test reads back, so changing one here means changing
    // the expectations there.
    std::string text = R"({"game_id": "quarn2026", "id": "sample_mod", "display_name": "Sample",
        "version": "1.2.3", "authors": ["Ann"], "minimum_dideve_version": "0.1.0")";
    // The comma is added only with something to follow it, since JSON allows none before a closing
    // brace. With extra as "custom_gamemode": 1 the text ends in "0.1.0", "custom_gamemode": 1}.
    if (!extra.empty()) {
        text += ", " + extra;
    }
    return text + "}";
}

// Keeps the result and the parameter of one call together, so that a case can check both after a
// single parse.
struct Parsed {
    ModOpenError error;
    std::string param;
};

// Each call starts with a new manifest and an empty param, so an expected "" means that the call
// left no text there. The manifest is dropped on return: a test that looks at its fields has to
// call parse_manifest itself. A config, when given, belongs to the caller and keeps the declared
// options after the call.
Parsed parse(const std::string& text, dideve::config::Config* config = nullptr) {
    ModManifest manifest;
    std::string param;
    const ModOpenError error = parse_manifest(manifest, bytes_of(text), param, config);
    return {error, param};
}

// One row of a failure table: the manifest text and the exact result and parameter it must give.
// Both tables in this file use it, the second with a Config as well.
struct ErrorCase {
    std::string text;
    ModOpenError error;
    std::string param;
};

// The table also fixes the order of the checks, because many texts lack several members and only
// the first problem is reported. The empty object names game_id, a wrong description is reported
// although version is missing too, and a text without authors and minimum_dideve_version names
// authors. Moving a check in the parser can therefore change the expected parameter of a case that
// seems unrelated.
TEST(ModManifest, EveryFailureGivesItsResultAndParameter) {
    // Left open inside the array: a case appends its option and then ]} to close the array and the
    // schema, while manifest_with adds the last brace. Appending 3]} gives "options": [3]}, an
    // entry that is no object and so fails for want of an id.
    const std::string options = R"("config_schema": {"options": [)";
    // The parameter depends on the failure: empty when the whole document is at fault, the
    // member's name when one is absent or has the wrong type, and the offending text itself for
    // versions and dependency strings. "7" is valid JSON but no object, hence the schema error and
    // not the parse error. "Off" and "off" count as duplicates because letter case is ignored. An
    // Enum default has to be text, so 0 is a wrong type, while "On" with no choices has the right
    // type but names nothing.
    const ErrorCase cases[] = {
        {"{not json", ModOpenError::ManifestUnparsable, ""},
        {R"({"game_id": "quarn2026" /* no comments */})", ModOpenError::ManifestUnparsable, ""},
        {"[1, 2]", ModOpenError::ManifestSchemaInvalid, ""},
        {"7", ModOpenError::ManifestSchemaInvalid, ""},
        {"{}", ModOpenError::ManifestFieldMissing, "game_id"},
        {R"({"game_id": 5})", ModOpenError::ManifestFieldWrongType, "game_id"},
        {R"({"game_id": "g", "id": "m", "display_name": 3})", ModOpenError::ManifestFieldWrongType, "display_name"},
        // An id names files: only a plain identifier is one, and the
        // parameter says so.
        {R"({"game_id": "g", "id": "../escape", "display_name": "x"})", ModOpenError::ManifestFieldWrongType,
         R"(id "../escape": a mod id is ASCII letters, digits and underscores and does not start with a digit)"},
        {R"({"game_id": "g", "id": "other-mod", "display_name": "x"})", ModOpenError::ManifestFieldWrongType,
         R"(id "other-mod": a mod id is ASCII letters, digits and underscores and does not start with a digit)"},
        {R"({"game_id": "g", "id": "2fast", "display_name": "x"})", ModOpenError::ManifestFieldWrongType,
         R"(id "2fast": a mod id is ASCII letters, digits and underscores and does not start with a digit)"},
        {R"({"game_id": "g", "id": "m", "display_name": "x", "description": 1})", ModOpenError::ManifestFieldWrongType,
         "description"},
        {R"({"game_id": "g", "id": "m", "display_name": "x", "authors": []})", ModOpenError::ManifestFieldMissing,
         "version"},
        {R"({"game_id": "g", "id": "m", "display_name": "x", "version": "1.0", "authors": []})",
         ModOpenError::VersionInvalid, "1.0"},
        {R"({"game_id": "g", "id": "m", "display_name": "x", "version": "1.0.0"})", ModOpenError::ManifestFieldMissing,
         "authors"},
        {R"({"game_id": "g", "id": "m", "display_name": "x", "version": "1.0.0", "authors": ["a", 2]})",
         ModOpenError::ManifestFieldWrongType, "authors"},
        {R"({"game_id": "g", "id": "m", "display_name": "x", "version": "1.0.0", "authors": [],
             "minimum_dideve_version": "one"})",
         ModOpenError::MinimumDideveVersionInvalid, "one"},
        {manifest_with(R"("enabled_by_default": "yes")"), ModOpenError::ManifestFieldWrongType, "enabled_by_default"},
        {manifest_with(R"("custom_gamemode": 1)"), ModOpenError::ManifestFieldWrongType, "custom_gamemode"},
        {manifest_with(R"("dependencies": "other_mod")"), ModOpenError::ManifestFieldWrongType, "dependencies"},
        {manifest_with(R"("dependencies": ["other-mod"])"), ModOpenError::DependencyStringInvalid, "other-mod"},
        {manifest_with(R"("dependencies": [":1.0.0"])"), ModOpenError::DependencyStringInvalid, ":1.0.0"},
        {manifest_with(R"("optional_dependencies": ["other_mod:"])"), ModOpenError::DependencyStringInvalid,
         "other_mod:"},
        {manifest_with(R"("native_libraries": ["lib"])"), ModOpenError::ManifestFieldWrongType, "native_libraries"},
        {manifest_with(R"("native_libraries": {"lib": "f"})"), ModOpenError::ManifestFieldWrongType,
         "native_libraries"},
        // A library is a file beside the mod: a name with folders is
        // refused when the mod is opened.
        {manifest_with(R"("native_libraries": {"../x": []})"), ModOpenError::ManifestFieldWrongType,
         R"(native_libraries "../x": a library name is a file name without folders)"},
        {manifest_with(R"("native_libraries": {"lib/x": ["f"]})"), ModOpenError::ManifestFieldWrongType,
         R"(native_libraries "lib/x": a library name is a file name without folders)"},
        {manifest_with(R"("config_schema": [])"), ModOpenError::ManifestFieldWrongType, "config_schema"},
        {manifest_with(R"("config_schema": {})"), ModOpenError::SchemaFieldMissing, "options"},
        {manifest_with(R"("config_schema": {"options": {}})"), ModOpenError::ManifestFieldWrongType, "options"},
        {manifest_with(options + R"(3]})"), ModOpenError::SchemaFieldMissing, "id"},
        {manifest_with(options + R"({"id": 3}]})"), ModOpenError::SchemaFieldWrongType, "id"},
        {manifest_with(options + R"({"id": "a"}]})"), ModOpenError::SchemaFieldMissing, "name"},
        {manifest_with(options + R"({"id": "a", "name": "A", "description": []}]})"),
         ModOpenError::SchemaFieldWrongType, "description"},
        {manifest_with(options + R"({"id": "a", "name": "A"}]})"), ModOpenError::SchemaFieldMissing, "type"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "enum"}]})"), ModOpenError::SchemaFieldWrongType,
         "type"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "Enum", "options": ["Off", "off"]}]})"),
         ModOpenError::DuplicateEnumStrings, "options"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "Enum", "default": "On"}]})"),
         ModOpenError::SchemaDefaultInvalid, "default"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "Enum", "options": ["x"], "default": 0}]})"),
         ModOpenError::SchemaFieldWrongType, "default"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "Number", "min": "0"}]})"),
         ModOpenError::SchemaFieldWrongType, "min"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "Number", "precision": 2.5}]})"),
         ModOpenError::SchemaFieldWrongType, "precision"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "Number", "percent": 1}]})"),
         ModOpenError::SchemaFieldWrongType, "percent"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "String", "default": 1}]})"),
         ModOpenError::SchemaFieldWrongType, "default"},
        {manifest_with(options + R"({"id": "a", "name": "A", "type": "Bool", "default": "true"}]})"),
         ModOpenError::SchemaFieldWrongType, "default"},
    };
    for (const ErrorCase& c : cases) {
        // The trace adds the manifest text to a failed expectation, which would otherwise show
        // only the shared line in the loop. The checks are EXPECT, so one bad case does not hide
        // those after it.
        SCOPED_TRACE(c.text);
        const Parsed parsed = parse(c.text);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.param, c.param);
    }
}

// Calls parse_manifest directly, since the parse helper gives back no manifest.
TEST(ModManifest, FieldsDefaultsDependenciesAndLibraries) {
    ModManifest manifest;
    std::string param;
    // The three required entries cover the forms of a dependency: a bare id, the special "*" and
    // an id with a version. other_mod is in both lists to test the lookup, and the libraries are
    // written with zeta first so that a sorted result differs from the written order.
    const std::string text = manifest_with(R"("description": "Long", "dependencies": ["other_mod", "*", "lib:2.1.0"],
        "optional_dependencies": ["other_mod:3.0.0-beta"], "native_libraries": {"zeta": ["z1"], "alpha": ["a1", "a2"]})");
    ASSERT_EQ(parse_manifest(manifest, bytes_of(text), param, nullptr), ModOpenError::Good);
    EXPECT_EQ(param, "") << "the parameter is written only on failure";
    // The manifest gives game_id as one string; the parser stores it as a list of one.
    EXPECT_EQ(manifest.mod_game_ids, std::vector<std::string>{"quarn2026"});
    EXPECT_EQ(manifest.mod_id, "sample_mod");
    EXPECT_EQ(manifest.description, "Long");
    // From here on some members are absent from the text: short_description becomes empty,
    // enabled_by_default true and custom_gamemode false.
    EXPECT_EQ(manifest.short_description, "");
    EXPECT_EQ(manifest.version.to_string(), "1.2.3");
    EXPECT_EQ(manifest.minimum_dideve_version.to_string(), "0.1.0");
    EXPECT_TRUE(manifest.enabled_by_default);
    EXPECT_FALSE(manifest.custom_gamemode);

    // Required and optional dependencies share one list, the required ones first: 3 + 1 = 4, so
    // index 3 is the optional entry. The size is asserted because indexing past the end of the
    // vector would be undefined behaviour.
    ASSERT_EQ(manifest.dependencies.size(), 4u);
    EXPECT_EQ(manifest.dependencies[0].mod_id, "other_mod");
    // A dependency without a version gets 0.0.0.
    EXPECT_EQ(manifest.dependencies[0].version.to_string(), "0.0.0");
    EXPECT_FALSE(manifest.dependencies[0].optional);
    EXPECT_EQ(manifest.dependencies[1].mod_id, "*");
    EXPECT_EQ(manifest.dependencies[2].version.to_string(), "2.1.0");
    EXPECT_TRUE(manifest.dependencies[3].optional);
    // The text is split at the colon only, so the hyphen and what follows stay in the version as
    // its suffix.
    EXPECT_EQ(manifest.dependencies[3].version.to_string(), "3.0.0-beta");
    // The same id twice: both listed, the lookup finds the required one.
    EXPECT_EQ(manifest.dependencies_by_id.at("other_mod"), 0u);

    // Libraries in the ascending order of their names.
    ASSERT_EQ(manifest.native_libraries.size(), 2u);
    EXPECT_EQ(manifest.native_libraries[0].name, "alpha");
    EXPECT_EQ(manifest.native_libraries[0].exports, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(manifest.native_libraries[1].name, "zeta");
}

TEST(ModManifest, SchemaOptionsAreDeclaredInTheConfig) {
    // The five options cover the four types and, with the second title, a repeated id. "HIGH"
    // differs in case from its choice "High", and the numbers mix whole and fractional JSON
    // values.
    const std::string text = manifest_with(R"("config_schema": {"options": [
        {"id": "level", "name": "Level", "type": "Enum", "options": ["Low", "High"], "default": "HIGH"},
        {"id": "speed", "name": "Speed", "description": "How fast", "type": "Number", "min": 5, "max": 10.5,
         "step": 0.5, "precision": 1, "percent": true, "default": 7},
        {"id": "title", "name": "Title", "type": "String", "default": "Hi"},
        {"id": "on", "name": "On", "type": "Bool", "default": true},
        {"id": "title", "name": "Second title", "type": "String"}]})");
    // The options are declared in this object through the pointer, so it can be examined although
    // the manifest itself is gone.
    dideve::config::Config config;
    ASSERT_EQ(parse(text, &config).error, ModOpenError::Good);
    const auto& schema = config.get_config_schema();
    ASSERT_EQ(schema.options.size(), 5u);
    // An Enum value is held as the position of its choice: "HIGH" matches "High" at position 1 of
    // Low, High. std::get throws if the variant holds another type, so these lines check the
    // stored type as well as the value.
    EXPECT_EQ(std::get<uint32_t>(config.get_option_value("level")), 1u);
    const auto& speed = std::get<dideve::config::ConfigOptionNumber>(config.get_option("speed").variant);
    EXPECT_EQ(speed.min, 5.0);
    EXPECT_EQ(speed.max, 10.5);
    EXPECT_EQ(speed.precision, 1);
    EXPECT_TRUE(speed.percent);
    // The default is written as the whole number 7 but stored as a double, like the minimum 5
    // above.
    EXPECT_EQ(std::get<double>(config.get_option_value("speed")), 7.0);
    EXPECT_EQ(config.get_option("speed").description, "How fast");
    EXPECT_EQ(std::get<bool>(config.get_option_value("on")), true);
    // Two options with one id are both declared; the id finds the later.
    EXPECT_EQ(config.get_option("title").name, "Second title");
}

TEST(ModManifest, RulesNeedAUsableSourceOnlyWhenAConfigIsGiven) {
    // The rule is placed inside the last option, target, after an Enum, a String and a Bool it can
    // refer to. The caller passes only the member itself; the lambda closes the option, the array
    // and the schema.
    const auto with_rule = [](const std::string& rule) {
        return manifest_with(R"("config_schema": {"options": [
            {"id": "mode", "name": "Mode", "type": "Enum", "options": ["A", "B"]},
            {"id": "text", "name": "Text", "type": "String"},
            {"id": "flag", "name": "Flag", "type": "Bool"},
            {"id": "target", "name": "Target", "type": "Bool", )" +
                             rule + "}]}");
    };
    // The rows fail for different reasons: a String option matched with a boolean, a list whose
    // first text is no choice of mode, an id that no option has, no matches at all, a rule that is
    // not an object, and a text for a Bool. The parameter names the rule's member, and hidden_from
    // has an error of its own.
    const ErrorCase cases[] = {
        {with_rule(R"("disabled_from": {"id": "text", "matches": true})"), ModOpenError::DisableDependencyInvalid,
         "disabled_from"},
        {with_rule(R"("disabled_from": {"id": "mode", "matches": ["X"]})"), ModOpenError::DisableDependencyInvalid,
         "disabled_from"},
        {with_rule(R"("disabled_from": {"id": "nothing", "matches": true})"), ModOpenError::DisableDependencyInvalid,
         "disabled_from"},
        {with_rule(R"("disabled_from": {"id": "flag"})"), ModOpenError::DisableDependencyInvalid, "disabled_from"},
        {with_rule(R"("disabled_from": "flag")"), ModOpenError::DisableDependencyInvalid, "disabled_from"},
        {with_rule(R"("hidden_from": {"id": "flag", "matches": "yes"})"), ModOpenError::HiddenDependencyInvalid,
         "hidden_from"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new Config for each case keeps the options declared by one text out of the next.
        dideve::config::Config config;
        const Parsed parsed = parse(c.text, &config);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.param, c.param);
        EXPECT_EQ(parse(c.text).error, ModOpenError::Good) << "the installer's check reads no rules";
    }

    // "A", "X", "B": the list ends at the first text that names no choice.
    dideve::config::Config config;
    // Lower-case "a" matches the choice "A" at position 0, and the "B" after the unknown "X" is
    // not reached. One value is enough for a valid rule, whereas ["X"] in the table above ends
    // with none and is refused.
    ASSERT_EQ(parse(with_rule(R"("disabled_from": {"id": "mode", "matches": ["a", "X", "B"]},
                                 "hidden_from": {"id": "flag", "matches": true})"),
                    &config)
                  .error,
              ModOpenError::Good);
    const auto& schema = config.get_config_schema();
    // The rules are stored under the number of the dependent option, not its id, so the id is
    // translated first.
    const std::size_t target = schema.options_by_id.at("target");
    // The value is spelled uint32_t because Enum choices are held in that type. The result is {0}
    // and not {0, 1}, which shows that "B" was dropped.
    EXPECT_EQ(schema.disable_dependencies.values_by_dependent.at(target),
              std::vector<dideve::config::ConfigValueVariant>{uint32_t{0}});
    // A single value in "matches" is stored as a list of one.
    EXPECT_EQ(schema.hidden_dependencies.values_by_dependent.at(target),
              std::vector<dideve::config::ConfigValueVariant>{true});
}

TEST(ModManifest, DependencyIds) {
    // Besides ordinary identifiers, "*" and "." are accepted, but only as the whole id: "**" and
    // ".." are among the refused ones below.
    for (const std::string_view id : {"*", ".", "a", "_x9", "Mod_2"}) {
        EXPECT_TRUE(dideve::mods::is_valid_dependency_id(id)) << id;
    }
    // Covers the empty id, a leading digit, and a hyphen, dot or space inside the name. A digit
    // later on is fine, as in "Mod_2".
    for (const std::string_view id : {"", "9lives", "a-b", "a.b", "**", "..", "a b"}) {
        EXPECT_FALSE(dideve::mods::is_valid_dependency_id(id)) << id;
    }
    // The two special ids can name a dependency but not a mod, so the two checks must stay
    // separate functions.
    EXPECT_FALSE(dideve::mods::is_valid_mod_id("*"));
    EXPECT_FALSE(dideve::mods::is_valid_mod_id("."));
}

} // namespace
