// A stand-in for adb in the Android tests, copied into the test's SDK under
// adb's program name. It answers as adb does, from files the test writes
// beside it. Each call is noted as its arguments in brackets on one line of
// "calls". "devices", "install" and "uninstall" print <word>.out and exit
// with <word>.exit (0 when missing); a push copies the file into "device"
// unless its name is a line of push.fail; with a file "hang" every call
// sits until it is ended.
#include "stand_in.hpp"

#include <cstdio>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool listed(const fs::path& list, const std::string& name) {
    std::istringstream lines(stand_in::read(list));
    for (std::string line; std::getline(lines, line);) {
        if (line == name) {
            return true;
        }
    }
    return false;
}

int push(const fs::path& here, const fs::path& file, const std::string& destination) {
    if (listed(here / "push.fail", stand_in::text_of(file.filename()))) {
        std::fputs("failed to copy\n", stderr);
        return 1;
    }
    const std::string name = destination.substr(destination.find_last_of('/') + 1);
    fs::create_directories(here / "device");
    fs::copy_file(file, here / "device" / stand_in::path_of(name), fs::copy_options::overwrite_existing);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path here = stand_in::own_file().parent_path();
    const std::vector<std::string> arguments = stand_in::arguments(argc, argv);
    std::string line;
    for (const std::string& argument : arguments) {
        line += "[" + argument + "]";
    }
    stand_in::append(here / "calls", line + "\n");
    if (stand_in::file_exists(here / "hang")) {
        stand_in::sit();
    }
    const std::string word = arguments.empty() ? "" : arguments[0];
    if (word == "push" && arguments.size() == 3) {
        return push(here, stand_in::path_of(arguments[1]), arguments[2]);
    }
    std::fputs(stand_in::read(here / (word + ".out")).c_str(), stdout);
    return stand_in::exit_code_in(here / (word + ".exit"));
}
