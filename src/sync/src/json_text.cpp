#include "json_text.hpp"

#include <dideve/json_file.hpp>
#include <dideve/json_read.hpp>

namespace quarn::savesync {

// Bundle entries hold at most 4 MiB, server answers are capped by the
// client: the callers bound the size, the reader bounds the nesting.
Json parse_json(const Bytes& bytes) {
    Json value;
    std::string ignored;
    if (!dideve::parse_json_within(bytes, {bytes.size(), dideve::max_json_depth}, value, ignored))
        return Json(Json::value_t::discarded);
    return value;
}

// Text from outside (a device label, a seen list) may carry bytes that are
// not UTF-8; they are replaced rather than ending the write.
std::string dump_json(const Json& value) { return value.dump(1, '\t', false, Json::error_handler_t::replace); }

const Json& member(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

std::string text_member(const Json& object, const char* key, const std::string& fallback) {
    const Json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : fallback;
}

} // namespace quarn::savesync
