/*
 * Holds the program's name and id for the whole process. Each getter throws std::runtime_error
 * until its own setter has run; an empty string counts as set. The returned reference is to the
 * stored string, so a later set shows through it.
 */
#include <dideveui/program_config.hpp>

#include <optional>
#include <stdexcept>

namespace dideveui::programconfig {

namespace {
std::optional<std::string> program_name;
std::optional<std::string> program_id;
} // namespace

void set_program_name(const std::string& name) { program_name = name; }

void set_program_id(const std::string& id) { program_id = id; }

const std::string& get_program_name() {
    if (!program_name)
        throw std::runtime_error(
            "Program name has not been set. Run dideveui::programconfig::set_program_name(...) first.");
    return *program_name;
}

const std::string& get_program_id() {
    if (!program_id)
        throw std::runtime_error(
            "Program ID has not been set. Run dideveui::programconfig::set_program_id(...) first.");
    return *program_id;
}

} // namespace dideveui::programconfig
