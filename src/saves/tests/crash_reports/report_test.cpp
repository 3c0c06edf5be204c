// The report built from a log: its sections in order, their limits and the
// size cap.
#include "crash_fixture.hpp"

namespace {

using quarn::crash_report::blocks_of;
using quarn::crash_report::build_report;
using quarn::crash_report::lines_of;
using saves_test::CrashReportTest;

std::string numbered(const std::string& prefix, int from, int count) {
    std::string text;
    for (int n = from; n < from + count; ++n)
        text += prefix + std::to_string(n) + "\n";
    return text;
}

// The lines between a section's heading and the next heading.
std::vector<std::string> section(const std::string& report, const std::string& heading) {
    std::vector<std::string> lines = lines_of(report);
    std::vector<std::string> inside;
    bool in = false;
    for (const std::string& line : lines) {
        if (line.starts_with("--- ")) {
            in = line == heading;
            continue;
        }
        if (in)
            inside.push_back(line);
    }
    return inside;
}

TEST_F(CrashReportTest, AReportHoldsItsSectionsInOrder) {
    const std::string log = "[log] started\r\nDevice Name: lavapipe at 10.0.0.7\n[firstrun] setup: shown\n" +
                            numbered("line ", 0, 10) + "[crash] signal 11 (Segmentation fault)\n#0 func\n" +
                            "[firstrun] after\nGPU: second\nlast without end";
    const std::string report = build_report(log);
    const std::vector<std::string> lines = lines_of(report);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Velmor crash report");
    EXPECT_EQ(lines[1], "app: 1.0.5 build 942 (0e69423)");
    EXPECT_TRUE(lines[2].starts_with("system: Linux ")) << lines[2];
    EXPECT_EQ(lines[3], "graphics: Device Name: lavapipe at <address>");
    EXPECT_EQ(lines[4], "--- crash ---");
    EXPECT_EQ(section(report, "--- crash ---"),
              (std::vector<std::string>{"[crash] signal 11 (Segmentation fault)", "#0 func", "[firstrun] after",
                                        "GPU: second", "last without end"}));
    EXPECT_EQ(section(report, "--- first run ---"),
              (std::vector<std::string>{"[firstrun] setup: shown", "[firstrun] after"}));
    const std::vector<std::string> last = section(report, "--- log, last lines ---");
    ASSERT_EQ(last.size(), 18u);
    EXPECT_EQ(last.front(), "[log] started") << "the carriage return goes";
    EXPECT_EQ(last.back(), "last without end");
    EXPECT_TRUE(report.ends_with("last without end\n"));
}

TEST_F(CrashReportTest, SectionsKeepTheirLimits) {
    const std::string log = numbered("[firstrun] step ", 0, 100) + "[crash] here\n" + numbered("after ", 0, 300);
    const std::string report = build_report(log);
    const std::vector<std::string> crash = section(report, "--- crash ---");
    ASSERT_EQ(crash.size(), 120u);
    EXPECT_EQ(crash.front(), "[crash] here");
    EXPECT_EQ(crash.back(), "after 118");
    const std::vector<std::string> firstrun = section(report, "--- first run ---");
    ASSERT_EQ(firstrun.size(), 80u);
    EXPECT_EQ(firstrun.back(), "[firstrun] step 79");
    const std::vector<std::string> last = section(report, "--- log, last lines ---");
    ASSERT_EQ(last.size(), 200u);
    EXPECT_EQ(last.front(), "after 100");
    EXPECT_EQ(last.back(), "after 299");
}

TEST_F(CrashReportTest, ALogWithoutACrashGivesTheExample) {
    const std::string report = build_report("just a line\n");
    EXPECT_EQ(section(report, "--- crash ---"),
              std::vector<std::string>{"(no crash in this log: an example of what a report holds)"});
    EXPECT_NE(report.find("graphics: \n"), std::string::npos) << "an empty graphics line still has its line";
}

TEST_F(CrashReportTest, AHugeLogIsCutToCompleteLastLines) {
    const std::string long_line(30000, 'x');
    std::string log = "[firstrun] kept\n";
    for (int n = 100; n < 300; ++n)
        log += std::to_string(n) + " " + long_line + "\n";
    log += "[crash] the end\n";
    const std::string report = build_report(log);
    EXPECT_LE(report.size(), 262144u);
    EXPECT_TRUE(report.ends_with("\n[crash] the end\n"));
    EXPECT_EQ(section(report, "--- first run ---"), std::vector<std::string>{"[firstrun] kept"});
    EXPECT_EQ(section(report, "--- crash ---"), std::vector<std::string>{"[crash] the end"});
    std::vector<std::string> last = section(report, "--- log, last lines ---");
    ASSERT_GT(last.size(), 2u);
    last.pop_back();
    for (const std::string& line : last)
        EXPECT_EQ(line.size(), long_line.size() + 4) << "only whole lines: " << line.substr(0, 8);
    EXPECT_EQ(last.back().substr(0, 4), "299 ");
}

TEST(CrashReportText, BlocksHoldTwelveLines) {
    std::string text;
    for (int n = 0; n < 25; ++n)
        text += "l" + std::to_string(n) + "\n";
    const std::vector<std::string> blocks = blocks_of(text);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(lines_of(blocks[0]).size(), 12u);
    EXPECT_EQ(lines_of(blocks[1]).size(), 12u);
    EXPECT_EQ(blocks[2], "l24\n");
    EXPECT_TRUE(blocks_of("").empty());
}

} // namespace
