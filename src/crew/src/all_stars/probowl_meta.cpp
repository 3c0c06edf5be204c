/*
 * Keeps the code and uniform mode of each all-star crew as a record in the crew store and draws
 * the computer side's code. Loading and saving each take the store's lock and load the store
 * before touching it. draw_cpu_code() changes only the record it is given, so its caller has to
 * save it.
 */
#include "probowl_meta.hpp"

#include "crew_store.hpp"

#include <crew/probowl.hpp>

namespace quarn::crew {

const std::array<const char*, 8> pro_names = {"ALL", "PRO", "MVP", "HOF", "AFC", "NFC", "ACE", "TOP"};

namespace {

// "PRO_LEFT" becomes "PRO_LEFT_META", which keeps the record apart from the picks stored under the
// key itself.
std::string meta_key(const std::string& key) { return key + "_META"; }

} // namespace

std::mt19937& rng() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

int draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng()); }

const char* human_key(int side) { return side == 0 ? pro_left : pro_right; }

// "j-r 27" gives "JR2": the dash and the space are skipped, and reading stops at three characters.
std::string pro_abbr(const std::string& text) {
    std::string code;
    for (char c : text) {
        if (code.size() == 3)
            break;
        if (c >= 'a' && c <= 'z')
            code += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            code += c;
    }
    return code.empty() ? "PRO" : code;
}

ProMeta load_meta(const std::string& key) {
    CrewStore& store = crew_store();
    std::lock_guard lock(store.mutex);
    load_crews(store);
    ProMeta meta;
    const auto entry = store.crews.find(meta_key(key));
    if (entry == store.crews.end() || !entry->is_object())
        return meta;
    // Another writer may have stored other kinds of values: they read as
    // the defaults.
    const auto name = entry->find("name");
    // The stored name passes through the same filter as typed text, so "champs" reads as "CHA" and
    // an empty string as "PRO", not as the default "ALL".
    if (name != entry->end() && name->is_string())
        meta.name = pro_abbr(name->get<std::string>());
    const auto uniforms = entry->find("uniforms");
    // Any integer is accepted here; vs_side() brings it into the range of the modes.
    if (uniforms != entry->end() && uniforms->is_number_integer())
        meta.uniforms = uniforms->get<int>();
    return meta;
}

void save_meta(const std::string& key, const ProMeta& meta) {
    CrewStore& store = crew_store();
    std::lock_guard lock(store.mutex);
    load_crews(store);
    // Replaces the whole record, so a caller that changes one value loads the record first.
    store.crews[meta_key(key)] = {{"name", meta.name}, {"uniforms", meta.uniforms}};
    save_crews(store);
}

std::atomic<bool> cpu_named{false};

void draw_cpu_code(ProMeta& cpu, const std::string& other_key) {
    const std::string other = load_meta(other_key).name;
    // The eight codes all differ, so at most one can equal the other side's and the loop finds
    // another.
    do
        cpu.name = pro_names[static_cast<size_t>(draw(0, 7))];
    while (cpu.name == other);
}

} // namespace quarn::crew

namespace quarn {

bool probowl_code_saved(int side) {
    crew::CrewStore& store = crew::crew_store();
    std::lock_guard lock(store.mutex);
    crew::load_crews(store);
    // Tests for the record itself, because load_meta() returns "ALL" for a missing one and could
    // not tell the two apart.
    return store.crews.contains(crew::meta_key(crew::human_key(side)));
}

std::string probowl_code(int side, bool human) {
    if (human)
        return crew::load_meta(crew::human_key(side)).name;
    crew::ProMeta cpu = crew::load_meta(crew::pro_cpu);
    crew::draw_cpu_code(cpu, crew::human_key(side == 1 ? 0 : 1));
    crew::save_meta(crew::pro_cpu, cpu);
    // prepare_cpu_pro() clears this flag and, finding it set, keeps the code saved here.
    crew::cpu_named = true;
    return cpu.name;
}

} // namespace quarn
