/*
 * Reads style sheet text into a flat list of rules, and joins such lists. SheetReader moves one
 * position through the text, taking a prelude up to '{', then its block, then the declarations
 * inside, and adds one rule for each selector in the prelude. What it cannot read is logged with
 * source and line and left out, so one bad piece does not stop the sheet. Each rule's order number
 * is its place in the list, and merge renumbers the added rules to keep that true.
 */
#include "document/style_sheet.hpp"

#include "document/log.hpp"
#include "document/property_parser.hpp"
#include "text_util.hpp"

namespace doc {

namespace {

// Good for one pass over one text. It holds views of the text and the source name, so both must
// outlive it.
class SheetReader {
public:
    SheetReader(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    void read(std::vector<StyleRule>& rules) {
        while (true) {
            skip_space_and_comments();
            if (position_ >= text_.size())
                return;
            // Stepped over here, or it would end up in the next rule's prelude.
            if (text_[position_] == '}') {
                warn("unexpected '}'");
                ++position_;
                continue;
            }
            // Taken before the prelude is read, so that warnings name the line where the rule
            // starts, not where its block ends.
            size_t line = line_at(position_);
            std::string prelude = read_until('{');
            if (position_ >= text_.size()) {
                if (!trim(prelude).empty())
                    warn_at(line, "rule without a block");
                return;
            }
            ++position_;
            std::string block = read_block();
            // Checked only after the block is read, so nested rules, as in "@media x { p { } }",
            // are skipped along with it.
            if (trim(prelude).starts_with("@")) {
                warn_at(line, "unsupported at-rule '" + std::string(trim(prelude)) + "' skipped");
                continue;
            }
            PropertyDictionary properties = read_declarations(block, line);
            // Each selector gets its own rule and copy of the properties, as specificities differ.
            // An unreadable one is dropped alone: the others in the list still apply.
            for (auto selector_text : split(prelude, ',')) {
                auto selector = parse_selector(selector_text);
                if (!selector) {
                    warn_at(line, "cannot read selector '" + std::string(selector_text) + "'");
                    continue;
                }
                // The order is the list size before the push, so "h1, h2" in an empty sheet gives
                // orders 0 and 1.
                rules.push_back({std::move(*selector), properties, static_cast<int>(rules.size())});
            }
        }
    }

private:
    void skip_space_and_comments() {
        while (position_ < text_.size()) {
            if (std::isspace(static_cast<unsigned char>(text_[position_]))) {
                ++position_;
            } else if (text_.substr(position_, 2) == "/*") {
                size_t end = text_.find("*/", position_ + 2);
                // An unclosed comment runs to the end of the text.
                position_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // Copies text up to the stop character, leaving comments out.
    std::string read_until(char stop) {
        std::string result;
        while (position_ < text_.size() && text_[position_] != stop) {
            if (text_.substr(position_, 2) == "/*") {
                size_t end = text_.find("*/", position_ + 2);
                position_ = end == std::string_view::npos ? text_.size() : end + 2;
                continue;
            }
            result += text_[position_++];
        }
        // The position is left on the stop character, or at the end of the text if there was none.
        return result;
    }

    // The block's contents up to its matching brace; nested blocks (which
    // this engine never uses) are kept inside and rejected by the reader.
    std::string read_block() {
        std::string result;
        int depth = 0;
        char quote = 0;
        while (position_ < text_.size()) {
            char c = text_[position_];
            // Inside quotes, braces and comment marks are plain text, so a value such as "a}b"
            // does not end the block.
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (text_.substr(position_, 2) == "/*") {
                size_t end = text_.find("*/", position_ + 2);
                position_ = end == std::string_view::npos ? text_.size() : end + 2;
                continue;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (depth == 0) {
                    // The closing brace is consumed but not returned.
                    ++position_;
                    return result;
                }
                --depth;
            }
            result += c;
            ++position_;
        }
        // What was read so far is still returned, and its declarations are used.
        warn("block not closed at the end of the sheet");
        return result;
    }

    PropertyDictionary read_declarations(std::string_view block, size_t line) {
        PropertyDictionary properties;
        for (auto declaration : split(block, ';')) {
            if (declaration.empty())
                continue;
            // Splits at the first colon, so the value may contain more of them.
            size_t colon = declaration.find(':');
            if (colon == std::string_view::npos) {
                warn_at(line, "cannot read declaration '" + std::string(declaration) + "'");
                continue;
            }
            std::string_view name = trim(declaration.substr(0, colon));
            std::string_view value = trim(declaration.substr(colon + 1));
            // The mark is accepted but gives no extra weight; 10 is its length.
            if (value.ends_with("!important"))
                value = trim(value.substr(0, value.size() - 10));
            if (!parse_declaration(name, value, properties))
                warn_at(line, "cannot read '" + std::string(name) + ": " + std::string(value) + "'");
        }
        return properties;
    }

    // Counts from 1 by scanning the text from its start, so the cost grows with the position.
    size_t line_at(size_t position) const {
        size_t line = 1;
        for (size_t i = 0; i < position && i < text_.size(); ++i)
            line += text_[i] == '\n';
        return line;
    }

    void warn(const std::string& message) { warn_at(line_at(position_), message); }
    void warn_at(size_t line, const std::string& message) {
        log_warning(std::string(source_) + ":" + std::to_string(line) + ": " + message);
    }

    std::string_view text_;
    std::string_view source_;
    size_t position_ = 0;
};

} // namespace

// The result is never null; text with nothing readable gives a sheet without rules.
std::shared_ptr<StyleSheet> StyleSheet::parse(std::string_view text, std::string_view source) {
    auto sheet = std::make_shared<StyleSheet>();
    SheetReader(text, source).read(sheet->rules_);
    return sheet;
}

void StyleSheet::merge(const StyleSheet& other) {
    int base = static_cast<int>(rules_.size());
    for (const StyleRule& rule : other.rules_) {
        rules_.push_back(rule);
        // Shifts the order past the rules already here: after 3 rules, orders 0 and 1 become 3 and
        // 4, so the added rules win ties.
        rules_.back().order = base + rule.order;
    }
}

// Works on a copy, so neither sheet changes.
std::shared_ptr<StyleSheet> StyleSheet::combined_with(const StyleSheet& other) const {
    auto combined = std::make_shared<StyleSheet>(*this);
    combined->merge(other);
    return combined;
}

} // namespace doc
