/*
 * Checks the JSON reader that limits both size and nesting depth, first on text in memory and then
 * on files. Accepted input must give the same document as nlohmann's own parser. Refused input
 * must give a reason, which for files begins with the file name.
 */
#include <dideve/json_read.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Case {
    const char* name;
    std::string text;
    bool accepted;
    std::string error_part; // for a refusal, a part of the reason
};

TEST(JsonRead, AcceptsWithinTheLimitsAndRefusesPastThem) {
    // At most 64 bytes and 3 levels. Each open list or object counts as a level even when empty,
    // so {"a": [{"b": []}]} has four, while brackets inside a string count for nothing.
    const dideve::JsonLimits limits{64, 3};
    const Case cases[] = {
        {"three levels", R"({"a": [{"b": 1}]})", true, ""},
        {"a bare value", "17", true, ""},
        {"four levels", R"({"a": [{"b": []}]})", false, "deeper than 3 levels"},
        {"four levels of arrays", "[[[[]]]]", false, "deeper than 3 levels"},
        {"brackets inside text", R"(["[[[[{{{{"])", true, ""},
        {"one byte over the size", "\"" + std::string(63, 'x') + "\"", false, "larger than 64 bytes"},
        {"exactly the size", "\"" + std::string(62, 'x') + "\"", true, ""},
        {"malformed", "{\"a\": ", false, "parse error"},
        {"a number beyond a double", "[1e999]", false, "out_of_range"},
        {"comments", "[1] // no", false, "parse error"},
        {"empty", "", false, "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker value, so that a refusal which wrote a partial document into out would be
        // noticed.
        json out = "untouched";
        std::string error;
        EXPECT_EQ(dideve::parse_json_within(c.text, limits, out, error), c.accepted) << error;
        if (c.accepted) {
            EXPECT_EQ(out, json::parse(c.text));
        } else {
            EXPECT_EQ(out, "untouched");
            EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        }
    }
}

TEST(JsonRead, BuildsTheSameDocumentAsTheLibrary) {
    // Every kind of value, nesting on both sides of an object's members, and
    // a repeated key (the later one wins).
    const std::string text =
        R"({"z": [1, -2, 18446744073709551615, 2.5, "t\u00e9xt", true, false, null, {}, []],
            "a": {"b": {"c": [[1], {"d": "e"}]}}, "a": {"replaced": 1}})";
    json out;
    std::string error;
    ASSERT_TRUE(dideve::parse_json_within(text, {4096, 8}, out, error)) << error;
    EXPECT_EQ(out, json::parse(text));
    // Numbers of different types can compare equal, as 1 and 1.0 do, so the printed text is
    // compared as well.
    EXPECT_EQ(out.dump(), json::parse(text).dump());
}

// Text a mod archive can inflate to from 100 KB: refused after the first
// levels, not once all of it has become values.
TEST(JsonRead, RefusesAHundredMebibytesOfOpeningBracketsAtTheLimit) {
    // The size limit below is the text's own length, so only the depth limit can refuse it, at the
    // 65th bracket.
    const std::string text(100u << 20, '[');
    json out;
    std::string error;
    EXPECT_FALSE(dideve::parse_json_within(text, {text.size(), 64}, out, error));
    EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;
}

// The folder name holds the process id, so test processes running at once do not share it.
// Removing it afterwards matters, since mkfifo fails on a name that already exists.
class JsonReadFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-json-read-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(JsonReadFile, NamesTheFileInEveryRefusal) {
    const fs::path fifo = folder_ / "pack.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 102 bytes but only one level, so the size limit alone refuses it; deep.json is 8 bytes with
    // four levels and meets only the depth limit.
    std::ofstream(folder_ / "large.json") << "[" << std::string(100, ' ') << "]";
    std::ofstream(folder_ / "deep.json") << "[[[[]]]]";
    std::ofstream(folder_ / "good.json") << R"({"a": [1]})";
    const dideve::JsonLimits limits{64, 3};
    struct FileCase {
        const char* name;
        const char* error;
    };
    // The FIFO has no writer: a read that waited for one would never end.
    const FileCase cases[] = {
        {"pack.json", "pack.json: it is not a file that can be read"},
        {"missing.json", "missing.json: it is not a file that can be read"},
        {"large.json", "large.json: it is larger than 64 bytes"},
        {"deep.json", "deep.json: lists and objects nest deeper than 3 levels"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        json out;
        std::string error;
        EXPECT_FALSE(dideve::read_json_file_within(folder_ / c.name, limits, out, error));
        // The whole message is compared, which also fixes that it starts with the bare file name
        // and not the folder's path.
        EXPECT_EQ(error, c.error);
    }
    json out;
    std::string error;
    ASSERT_TRUE(dideve::read_json_file_within(folder_ / "good.json", limits, out, error)) << error;
    EXPECT_EQ(out, json::parse(R"({"a": [1]})"));
}

} // namespace
