// Fuzz target for the bounded reader of outside JSON, with the libFuzzer
// entry point. The input is read under a depth limit of 8 and checked
// against the JSON library's own unbounded parser: what the reader accepts
// the library reads as the same document, and what the library reads within
// the limit the reader accepts too. The sanitizers catch any fault on the
// way; the limit keeps every refusal cheap.
#include <dideve/json_read.hpp>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t depth_limit = 8;

std::size_t depth_of(const nlohmann::json& value) {
    if (!value.is_structured())
        return 0;
    std::size_t deepest = 0;
    for (const nlohmann::json& element : value)
        deepest = std::max(deepest, depth_of(element));
    return deepest + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json bounded;
    std::string error;
    const bool accepted = dideve::parse_json_within(text, {size, depth_limit}, bounded, error);
    // The unbounded parser only sees text whose brackets cannot nest past a
    // few levels more than the limit, so that it cannot exhaust the stack.
    if (size > 4096)
        return 0;
    const nlohmann::json reference = nlohmann::json::parse(text, nullptr, false);
    const bool readable = !reference.is_discarded();
    if (accepted && (!readable || reference != bounded || depth_of(bounded) > depth_limit))
        std::abort();
    if (!accepted && (error.empty() || (readable && depth_of(reference) <= depth_limit)))
        std::abort();
    return 0;
}
