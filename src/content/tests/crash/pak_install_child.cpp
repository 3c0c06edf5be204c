// Installs one season pack into an app folder, for the test that kills an
// install at chosen moments: it stops itself first, so that the test's
// tracer counts from the install's start.
#include <content/season_pak.hpp>

#include <dideve/config_path.hpp>

#include <csignal>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pak_install_child <app folder> <pack>\n");
        return 2;
    }
    dideve::register_config_path(argv[1]);
    std::raise(SIGSTOP);
    std::string error;
    if (!quarn::pak_install_file(argv[2], "", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
