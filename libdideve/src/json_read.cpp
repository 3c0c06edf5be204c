/*
 * Parses JSON from memory or from a file while holding it to a size and a nesting limit. The size
 * is checked before parsing starts; the depth is checked by an event handler that the parser calls
 * as it meets each value. A failure comes back as false with a phrase that the file reader
 * prefixes with the file's name.
 */
#include <dideve/file_read.hpp>
#include <dideve/json_read.hpp>

#include <new>
#include <string>
#include <utility>
#include <vector>

using json = nlohmann::json;

namespace {

// Builds the document as nlohmann's own builder does (a later duplicate key
// wins), but refuses a level past the limit before opening it, so that the
// parse ends there instead of after the whole text has been turned into
// values.
class BoundedBuilder {
public:
    BoundedBuilder(json& root, std::size_t max_depth) : root_(root), max_depth_(max_depth) {}

    bool null() { return place(nullptr); }
    bool boolean(bool value) { return place(value); }
    bool number_integer(json::number_integer_t value) { return place(value); }
    bool number_unsigned(json::number_unsigned_t value) { return place(value); }
    bool number_float(json::number_float_t value, const std::string&) { return place(value); }
    bool string(json::string_t& value) { return place(std::move(value)); }
    bool binary(json::binary_t& value) { return place(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool key(json::string_t& name) {
        // Finds or creates the member and remembers its slot for the value that follows. A
        // repeated key finds the same slot, so {"a":1,"a":2} ends with 2. A nested object may
        // overwrite member_ freely, because its own slot was already taken when it was opened.
        member_ = &(*open_.back())[name];
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) {
        error = failure.what();
        return false;
    }

    std::string error;

private:
    template <typename Value>
    json* slot_for(Value&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<Value>(value));
            return &root_;
        }
        json& parent = *open_.back();
        // An array takes the value at its end; an object takes it in the slot that key() left.
        if (parent.is_array()) {
            parent.emplace_back(std::forward<Value>(value));
            return &parent.back();
        }
        *member_ = json(std::forward<Value>(value));
        return member_;
    }

    template <typename Value>
    bool place(Value&& value) {
        slot_for(std::forward<Value>(value));
        return true;
    }

    bool open(json::value_t kind) {
        // open_ holds one entry per level still open. With a limit of 2, [[1]] passes (sizes 0 and
        // 1), while the third bracket of [[[ meets size 2 and is refused. A limit of 0 leaves room
        // for plain values only.
        if (open_.size() >= max_depth_) {
            error = "lists and objects nest deeper than " + std::to_string(max_depth_) + " levels";
            return false;
        }
        open_.push_back(slot_for(kind));
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::size_t max_depth_;
    // The path from the root to the innermost open container. The pointers stay valid because only
    // the last container grows: a parent's storage can move only after its child has been closed
    // and popped.
    std::vector<json*> open_;
    json* member_ = nullptr;
};

std::string size_refusal(std::size_t max_size) { return "it is larger than " + std::to_string(max_size) + " bytes"; }

} // namespace

bool dideve::parse_json_within(std::string_view text, const JsonLimits& limits, json& out, std::string& error) {
    if (text.size() > limits.max_size) {
        error = size_refusal(limits.max_size);
        return false;
    }
    try {
        json document;
        BoundedBuilder builder(document, limits.max_depth);
        // Returning false from a handler method stops the parse, so builder.error tells a depth
        // refusal or the parser's own message.
        if (!json::sax_parse(text.begin(), text.end(), &builder)) {
            error = builder.error.empty() ? "it is not valid JSON" : builder.error;
            return false;
        }
        // The document is built aside and moved here only when complete, so a failed parse leaves
        // out as it was.
        out = std::move(document);
    } catch (const std::bad_alloc&) {
        error = "it does not fit in memory";
        return false;
    }
    return true;
}

bool dideve::parse_json_within(std::span<const uint8_t> text, const JsonLimits& limits, json& out, std::string& error) {
    return parse_json_within(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), limits, out,
                             error);
}

bool dideve::read_json_file_within(const std::filesystem::path& path, const JsonLimits& limits, json& out,
                                   std::string& error) {
    std::vector<uint8_t> text;
    std::string reason;
    switch (read_regular_file(path, limits.max_size, text)) {
    case FileReadResult::Read:
        if (parse_json_within(text, limits, out, reason))
            return true;
        break;
    case FileReadResult::TooLarge:
        reason = size_refusal(limits.max_size);
        break;
    case FileReadResult::Unreadable:
        reason = "it is not a file that can be read";
        break;
    }
    // Gives, for example, "settings.json: it is not valid JSON".
    error = path.filename().string() + ": " + reason;
    return false;
}
