#include "json_text.hpp"

namespace quarn::savesync {

Json parse_json(const Bytes& bytes) { return Json::parse(bytes.begin(), bytes.end(), nullptr, false); }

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
