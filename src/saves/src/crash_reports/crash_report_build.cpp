/*
 * Builds the text of a crash report from a log, and splits text into lines and blocks.
 * build_report picks the graphics line, the lines from the first "[crash]" on, the "[firstrun]"
 * lines and the end of the log, and passes each log line it copies through scrub. fit then joins
 * the head sections to the log's last lines under report_cap, and the last lines give way first.
 * Both build_report and blocks_of rest on lines_of, so they agree on where a line ends.
 */
#include "crash_report_services.hpp"
#include "crash_system_line.hpp"

#include <saves/crash_reports.hpp>
#include <velmor/build_info.hpp>

#include <algorithm>

namespace quarn::crash_report {
namespace {

constexpr size_t report_cap = 262144;
constexpr size_t crash_lines_max = 120;
constexpr size_t firstrun_lines_max = 80;
constexpr size_t last_lines_max = 200;
constexpr size_t block_lines = 12;

bool contains(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// The tail is cut from its front to fit; a line cut in the middle goes.
std::string fit(const std::string& head, std::string tail) {
    if (head.size() + tail.size() > report_cap) {
        // With a head of 200000 bytes and a tail of 100000, room is 62144 and cut is 37856. A head
        // that fills the cap by itself leaves room at 0, which avoids an unsigned wrap, and the
        // whole tail goes.
        const size_t room = head.size() < report_cap ? report_cap - head.size() : 0;
        const size_t cut = tail.size() - room;
        // When the byte before the cut is a newline, the first kept line is whole and must stay.
        const bool mid_line = cut > 0 && tail[cut - 1] != '\n';
        tail.erase(0, cut);
        if (mid_line) {
            const size_t end = tail.find('\n');
            tail.erase(0, end == std::string::npos ? tail.size() : end + 1);
        }
    }
    std::string report = head + tail;
    // Only a head longer than the cap gets here with too much; it loses its end.
    if (report.size() > report_cap)
        report.resize(report_cap);
    return report;
}

} // namespace

// "a\r\n\nb\n" gives "a", "" and "b": blank lines count, but a final newline adds no empty line
// after it.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> blocks_of(const std::string& text) {
    std::vector<std::string> blocks;
    std::string block;
    size_t in_block = 0;
    for (const std::string& line : lines_of(text)) {
        block += line + "\n";
        if (++in_block == block_lines) {
            blocks.push_back(std::move(block));
            // A moved-from string has no promised content, so it is cleared before it collects the
            // next block.
            block.clear();
            in_block = 0;
        }
    }
    // The rest forms a shorter last block: 30 lines give blocks of 12, 12 and 6, and empty text
    // gives none.
    if (in_block > 0)
        blocks.push_back(std::move(block));
    return blocks;
}

std::string build_report(const std::string& log) {
    const std::vector<std::string> lines = lines_of(log);
    const auto crash =
        std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return contains(line, "[crash]"); });
    std::string graphics;
    bool graphics_found = false;
    // These point into lines, which must stay unchanged until the report is built.
    std::vector<const std::string*> firstrun;
    for (const std::string& line : lines) {
        if (!graphics_found && (line.starts_with("Device Name:") || contains(line, "GPU:"))) {
            graphics = line;
            graphics_found = true;
        }
        if (firstrun.size() < firstrun_lines_max && contains(line, "[firstrun]"))
            firstrun.push_back(&line);
    }

    std::string head = "Velmor crash report\napp: " + crash_report_services().app_version() + " build " +
                       velmor::build::number_text + " (" + velmor::build::revision + ")\n" + crash_system_line();
    head += "graphics: " + scrub(graphics) + "\n";
    head += "--- crash ---\n";
    if (crash == lines.end()) {
        head += "(no crash in this log: an example of what a report holds)\n";
    } else {
        // The distance is measured before the addition, so that no iterator is formed past the
        // end.
        const auto end =
            lines.end() - crash > static_cast<std::ptrdiff_t>(crash_lines_max) ? crash + crash_lines_max : lines.end();
        for (auto line = crash; line != end; ++line)
            head += scrub(*line) + "\n";
    }
    head += "--- first run ---\n";
    for (const std::string* line : firstrun)
        head += scrub(*line) + "\n";
    head += "--- log, last lines ---\n";

    std::string tail;
    // A log of 350 lines starts here at index 150. Lines already shown in the sections above may
    // appear again.
    const size_t first = lines.size() > last_lines_max ? lines.size() - last_lines_max : 0;
    for (size_t index = first; index < lines.size(); ++index)
        tail += scrub(lines[index]) + "\n";
    return fit(head, std::move(tail));
}

} // namespace quarn::crash_report
