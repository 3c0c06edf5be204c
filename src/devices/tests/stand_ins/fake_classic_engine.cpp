// A stand-in for the classic engine in the engine-switch tests, copied into
// the test's "Classic" folder under the engine's program name. It notes how
// it was started in "<its file>.started" (its working folder, then
// QUARN_RESOURCES, QUARN_WAIT_PID and each argument in brackets, a line
// each), written whole under another name first, and exits with the code in
// the file "answer" beside it (0 when there is none); "sit" there makes it
// sit until it is ended.
#include "stand_in.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const fs::path program = stand_in::own_file();
    std::string noted = stand_in::text_of(fs::current_path()) + "\n" + stand_in::environment("QUARN_RESOURCES") + "\n" +
                        stand_in::environment("QUARN_WAIT_PID") + "\n";
    for (const std::string& argument : stand_in::arguments(argc, argv)) {
        noted += "[" + argument + "]\n";
    }
    const fs::path started = fs::path(program).concat(".started");
    const fs::path writing = fs::path(program).concat(".tmp");
    std::ofstream(writing, std::ios::binary | std::ios::trunc) << noted;
    fs::rename(writing, started);
    const fs::path answer = program.parent_path() / "answer";
    if (stand_in::read(answer) == "sit") {
        stand_in::sit();
    }
    return stand_in::exit_code_in(answer);
}
