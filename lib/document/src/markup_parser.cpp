/*
 * Turns markup into elements under a given parent, collecting style sheet text on the way, and
 * escapes text for use in markup. MarkupReader moves position_ through the text in one pass,
 * handing each stretch to read_tag or read_text. stack_ holds the open elements with the given
 * parent at the bottom, and new nodes go under its top. Faulty markup is reported through
 * log_warning and reading goes on.
 */
#include "document/element_factory.hpp"
#include "document/log.hpp"
#include "document/text_node.hpp"
#include "text_util.hpp"

#include <cctype>
#include <charconv>
#include <unordered_map>

namespace doc {

namespace {

// Tags without content or a closing tag, so open_tag does not push them onto stack_.
bool is_void_tag(std::string_view tag) {
    return tag == "br" || tag == "img" || tag == "input" || tag == "hr" || tag == "meta" || tag == "link";
}

// The nesting depth is bounded so that hostile markup cannot exhaust the
// stack of the recursive layout and painting passes.
constexpr size_t max_depth = 256;

class MarkupReader {
public:
    // text and source are only viewed, so both must outlive the reader; style_text may be null,
    // and style sheets are then dropped.
    MarkupReader(Element& root, std::string_view text, std::string_view source, std::string* style_text)
        : text_(text), source_(source), style_text_(style_text) {
        stack_.push_back(&root);
    }

    // Each call moves position_ by at least one character, so the loop ends.
    void read() {
        while (position_ < text_.size()) {
            if (text_[position_] == '<')
                read_tag();
            else
                read_text();
        }
        if (stack_.size() > 1)
            warn("<" + stack_.back()->tag() + "> not closed at the end");
    }

private:
    void read_text() {
        size_t end = text_.find('<', position_);
        if (end == std::string_view::npos)
            end = text_.size();
        // Entities are decoded after the text is cut at the next bracket, so an escaped bracket
        // yields a character and never opens a tag.
        std::string decoded = decode_entities(text_.substr(position_, end - position_));
        position_ = end;
        if (decoded.empty() || skip_depth_ > 0)
            return;
        Element* parent = stack_.back();
        // Text after a comment or a lone bracket joins the text node before it instead of adding a
        // second one beside it.
        if (parent->child_count() > 0) {
            if (auto* last = dynamic_cast<TextNode*>(parent->child(parent->child_count() - 1))) {
                last->set_text(last->text() + decoded);
                return;
            }
        }
        parent->append_child(std::make_unique<TextNode>(std::move(decoded)));
    }

    void read_tag() {
        if (text_.substr(position_, 4) == "<!--") {
            size_t end = text_.find("-->", position_ + 4);
            if (end == std::string_view::npos)
                warn("comment not closed");
            position_ = end == std::string_view::npos ? text_.size() : end + 3;
            return;
        }
        if (text_.substr(position_, 2) == "<!" || text_.substr(position_, 2) == "<?") {
            size_t end = text_.find('>', position_);
            position_ = end == std::string_view::npos ? text_.size() : end + 1;
            return;
        }
        size_t start = position_;
        ++position_;
        bool closing = position_ < text_.size() && text_[position_] == '/';
        if (closing)
            ++position_;
        std::string tag = to_lower(read_name());
        if (tag.empty()) {
            // A lone "<" is text.
            position_ = start + 1;
            append_literal("<");
            return;
        }
        if (closing) {
            size_t end = text_.find('>', position_);
            position_ = end == std::string_view::npos ? text_.size() : end + 1;
            close_tag(tag);
            return;
        }
        std::vector<std::pair<std::string, std::string>> attributes;
        bool self_closing = false;
        while (true) {
            skip_space();
            if (position_ >= text_.size()) {
                warn("tag <" + tag + "> not finished");
                return;
            }
            char c = text_[position_];
            if (c == '>') {
                ++position_;
                break;
            }
            // A slash anywhere between attributes marks the tag as self-closing.
            if (c == '/') {
                self_closing = true;
                ++position_;
                continue;
            }
            std::string name = to_lower(read_name());
            if (name.empty()) {
                warn("stray character in <" + tag + ">");
                // Without this step the loop would stay on the same character forever.
                ++position_;
                continue;
            }
            skip_space();
            // Stays empty for an attribute without an equals sign.
            std::string value;
            if (position_ < text_.size() && text_[position_] == '=') {
                ++position_;
                skip_space();
                value = decode_entities(read_attribute_value());
            }
            attributes.emplace_back(std::move(name), std::move(value));
        }
        open_tag(tag, attributes, self_closing);
    }

    void open_tag(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& attributes,
                  bool self_closing) {
        // The content of style, title and script is raw text, so these tags are handled before the
        // nesting checks and skipped up to their closing tag rather than parsed.
        if (tag == "style") {
            size_t end = find_closing("style");
            if (style_text_)
                *style_text_ += std::string(text_.substr(position_, end - position_)) + "\n";
            skip_past(end);
            return;
        }
        if (tag == "title" || tag == "script") {
            skip_past(find_closing(tag));
            return;
        }
        // These wrappers make no element; their content goes straight under the current one.
        if (tag == "html" || tag == "head" || tag == "rml")
            return;
        if (tag == "body") {
            // body stands for the parent the markup is read into, so its attributes land on the
            // bottom of the stack.
            for (auto& [name, value] : attributes)
                stack_.front()->set_attribute(name, value);
            return;
        }
        // With the parent counted, 255 elements can be open below it; the next tag is dropped.
        // From then on skip_depth_ counts the dropped tags still open, and text is ignored until
        // it is back at 0. Void and self-closing tags are not counted, as no closing tag is
        // expected to lower it again.
        if (skip_depth_ > 0 || stack_.size() >= max_depth) {
            if (skip_depth_ == 0)
                warn("markup nested too deeply; inner content dropped");
            if (!self_closing && !is_void_tag(tag))
                ++skip_depth_;
            return;
        }
        auto element = create_element(tag);
        for (auto& [name, value] : attributes)
            element->set_attribute(name, value);
        // The tree owns the element; stack_ keeps only a plain pointer.
        Element* added = stack_.back()->append_child(std::move(element));
        if (!self_closing && !is_void_tag(tag))
            stack_.push_back(added);
    }

    void close_tag(const std::string& tag) {
        // Inside dropped content any closing tag lowers the count, whatever its name, since the
        // names were not kept.
        if (skip_depth_ > 0) {
            --skip_depth_;
            return;
        }
        if (tag == "html" || tag == "head" || tag == "body" || tag == "rml" || is_void_tag(tag))
            return;
        // Searches from the innermost element outwards and stops above index 0, so markup cannot
        // close the parent. A match closes everything opened inside it too: a p closed while its b
        // is open takes the stack from three entries to one.
        for (size_t i = stack_.size(); i-- > 1;) {
            if (stack_[i]->tag() != tag)
                continue;
            if (i + 1 != stack_.size())
                warn("</" + tag + "> closes unclosed <" + stack_.back()->tag() + ">");
            stack_.resize(i);
            return;
        }
        warn("</" + tag + "> without an open <" + tag + ">");
    }

    size_t find_closing(std::string_view tag) {
        // Lower case makes the search ignore case; the offset found fits text_ only because
        // lowering keeps the length.
        std::string lower = to_lower(text_.substr(position_));
        size_t found = lower.find("</" + std::string(tag));
        if (found == std::string::npos) {
            warn(std::string("<").append(tag).append("> not closed"));
            // Callers then take all the remaining text as content.
            return text_.size();
        }
        return position_ + found;
    }

    void skip_past(size_t closing_tag) {
        size_t close = closing_tag < text_.size() ? text_.find('>', closing_tag) : std::string_view::npos;
        position_ = close == std::string_view::npos ? text_.size() : close + 1;
    }

    void append_literal(std::string_view literal) {
        Element* parent = stack_.back();
        if (skip_depth_ > 0)
            return;
        if (parent->child_count() > 0) {
            if (auto* last = dynamic_cast<TextNode*>(parent->child(parent->child_count() - 1))) {
                last->set_text(last->text() + std::string(literal));
                return;
            }
        }
        parent->append_child(std::make_unique<TextNode>(std::string(literal)));
    }

    // May return an empty string without moving, which the callers treat as no name.
    std::string read_name() {
        size_t start = position_;
        while (position_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[position_])) || text_[position_] == '-' ||
                text_[position_] == '_' || text_[position_] == ':' || text_[position_] == '.'))
            ++position_;
        return std::string(text_.substr(start, position_ - start));
    }

    std::string_view read_attribute_value() {
        if (position_ < text_.size() && (text_[position_] == '"' || text_[position_] == '\'')) {
            char quote = text_[position_++];
            size_t end = text_.find(quote, position_);
            if (end == std::string_view::npos) {
                warn("attribute value not closed");
                end = text_.size();
            }
            std::string_view value = text_.substr(position_, end - position_);
            // A missing quote leaves end at the text's size, and end + 1 would go past it.
            position_ = std::min(text_.size(), end + 1);
            return value;
        }
        // An unquoted value runs to white space or the closing bracket, so a slash before that
        // bracket belongs to the value and does not close the tag.
        size_t start = position_;
        while (position_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[position_])) &&
               text_[position_] != '>')
            ++position_;
        return text_.substr(start, position_ - start);
    }

    void skip_space() {
        while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_])))
            ++position_;
    }

    // Output is not scanned again, so an escaped ampersand followed by "lt;" stays as those
    // characters.
    std::string decode_entities(std::string_view raw) {
        static const std::unordered_map<std::string_view, uint32_t> named = {
            {"amp", '&'},      {"lt", '<'},       {"gt", '>'},     {"quot", '"'},     {"apos", '\''},
            {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},   {"trade", 0x2122}, {"hellip", 0x2026},
            {"mdash", 0x2014}, {"ndash", 0x2013}, {"times", 0xD7}, {"deg", 0xB0}};
        std::string out;
        out.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            size_t semicolon = raw[i] == '&' ? raw.find(';', i) : std::string_view::npos;
            // With no semicolon within 10 characters the ampersand is plain text.
            if (semicolon == std::string_view::npos || semicolon - i > 10) {
                out += raw[i];
                continue;
            }
            std::string_view name = raw.substr(i + 1, semicolon - i - 1);
            std::optional<uint32_t> code_point;
            if (name.size() > 1 && name[0] == '#') {
                bool hex = name[1] == 'x' || name[1] == 'X';
                std::string_view digits = name.substr(hex ? 2 : 1);
                uint32_t value = 0;
                auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
                // All digits must be used up: "#65" and "#x41" both give 65, while "#6z" or a
                // value too large for 32 bits is left as written.
                if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty())
                    code_point = value;
            } else if (auto found = named.find(name); found != named.end()) {
                code_point = found->second;
            }
            // Only the ampersand is copied here; the following turns copy the rest of the name.
            if (!code_point) {
                out += raw[i];
                continue;
            }
            append_utf8(out, *code_point);
            i = semicolon;
        }
        return out;
    }

    void warn(const std::string& message) {
        size_t line = 1;
        for (size_t i = 0; i < position_ && i < text_.size(); ++i)
            line += text_[i] == '\n';
        log_warning(std::string(source_) + ":" + std::to_string(line) + ": " + message);
    }

    std::string_view text_;
    std::string_view source_;
    std::string* style_text_;
    size_t position_ = 0;
    std::vector<Element*> stack_;
    size_t skip_depth_ = 0;
};

} // namespace

// Adds after the parent's existing children; style_text, if given, is appended to and not cleared.
void append_markup(Element& parent, std::string_view markup, std::string_view source, std::string* style_text) {
    MarkupReader(parent, markup, source, style_text).read();
}

// Suits text and values in double quotes; a single quote passes unchanged. decode_entities turns
// the result back into the input.
std::string escape_markup(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace doc
