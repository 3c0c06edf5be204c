#include <sync/cloud_codes.hpp>
#include <sync/quarnsha.hpp>

#include "cloud_crypto.hpp"
#include "cloud_random.hpp"
#include "code_letters.hpp"

#include <cstring>

namespace quarn::savesync::cloud {
namespace {

// Crockford's base-32: no I, L, O or U, so nothing reads as another letter.
constexpr const char* alphabet = code_alphabet;

// Every device must derive the same names from a code, so these words are
// frozen: changing one loses every player's cloud saves. The prefix names
// the product, the feature and the protocol's version in 30 characters.
constexpr char context_prefix[] = "velmor.cloud-sync.protocol-v1/";
constexpr char id_word[] = "id";
constexpr char key_word[] = "key";
constexpr char token_word[] = "write-token";
static_assert(sizeof(context_prefix) - 1 == 30);
static_assert(sizeof(token_word) - 1 == 11);

bool skipped(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '-'; }

} // namespace

std::string Keys::token_hex() const { return quarnsha::hex(token.data(), token.size()); }

std::string new_code() {
    uint8_t drawn[code_length];
    random_bytes(drawn, sizeof(drawn));
    std::string code;
    for (uint8_t byte : drawn)
        code += alphabet[byte & 31];
    wipe(drawn, sizeof(drawn));
    return code;
}

std::string normalize_code(const std::string& text) {
    std::string code;
    for (char c : text) {
        if (skipped(c))
            continue;
        c = read_alike(c);
        if (c == '\0' || std::strchr(alphabet, c) == nullptr)
            return {};
        code += c;
    }
    return code.size() == code_length ? code : std::string();
}

std::string group_code(const std::string& text) {
    std::string grouped;
    for (size_t at = 0; at < text.size(); ++at) {
        if (at != 0 && at % 4 == 0)
            grouped += '-';
        grouped += text[at];
    }
    return grouped;
}

Keys derive(const std::string& code, int slot) {
    if (slot < 1 || slot > 3)
        slot = 1;
    const std::string context = context_prefix + std::to_string(slot) + ": ";
    Keys keys;
    const Digest id = keyed_hash(code, context + id_word);
    keys.id = quarnsha::hex(id.data(), id.size());
    keys.key = keyed_hash(code, context + key_word);
    keys.token = keyed_hash(code, context + token_word);
    return keys;
}

} // namespace quarn::savesync::cloud
