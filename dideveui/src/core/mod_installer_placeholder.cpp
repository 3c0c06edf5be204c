// Stands in for the mod installer until it is built: handed files are not
// installed.
#include <dideveui/mod_installer.hpp>

void dideveui::drop_files(const std::vector<std::filesystem::path>&) {}
