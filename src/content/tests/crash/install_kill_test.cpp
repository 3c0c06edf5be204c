// An install killed at any moment: the next start finds the pack it had or
// the new one, whole, and no leftovers. The install runs in a child process
// under a tracer, which kills it at the chosen system call: a moment picked
// by the work done, not by time.
#include "support/content_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <random>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using content_test::SeasonPakBuilder;

namespace {

struct TracedRun {
    // System-call stops (entries and exits) after the child's own stop.
    int stops = 0;
    int status = 0;
    // The stops at which a rename begins.
    std::vector<int> renames;
};

bool is_rename(pid_t child) {
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0 || info.op != PTRACE_SYSCALL_INFO_ENTRY)
        return false;
    return info.entry.nr == SYS_rename || info.entry.nr == SYS_renameat || info.entry.nr == SYS_renameat2;
}

// Runs the child to its end, or kills it at the stop numbered `kill_at`.
TracedRun run_install(const fs::path& app, const fs::path& pack, std::optional<int> kill_at) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        // The leak checker traces the process itself, which a traced
        // process can't allow.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::execl(PAK_INSTALL_CHILD, PAK_INSTALL_CHILD, app.c_str(), pack.c_str(), nullptr);
        std::_Exit(127);
    }
    TracedRun run;
    ::waitpid(child, &run.status, 0);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool counting = false;
    int deliver = 0;
    for (;;) {
        ::ptrace(counting ? PTRACE_SYSCALL : PTRACE_CONT, child, nullptr, deliver);
        deliver = 0;
        ::waitpid(child, &run.status, 0);
        if (WIFEXITED(run.status) || WIFSIGNALED(run.status))
            return run;
        const int signal = WSTOPSIG(run.status);
        if (signal == (SIGTRAP | 0x80)) {
            if (kill_at && run.stops == *kill_at) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &run.status, 0);
                return run;
            }
            if (is_rename(child))
                run.renames.push_back(run.stops);
            ++run.stops;
        } else if (signal == SIGSTOP && !counting) {
            counting = true;
        } else {
            deliver = signal;
        }
    }
}

std::map<std::string, std::string> files_of(const SeasonPakBuilder& pak) {
    std::map<std::string, std::string> files;
    for (const velmor_test::ZipEntry& entry : pak.entries())
        files[entry.name] = content_test::as_text(entry.bytes);
    return files;
}

std::map<std::string, std::string> files_in(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : content_test::tree(folder)) {
        if (!name.ends_with("/"))
            files[name] = bytes;
    }
    return files;
}

SeasonPakBuilder pack(const std::string& version, char fill) {
    SeasonPakBuilder pak(version);
    pak.rosters("2026-09-0" + std::string(1, fill), "2026-w1");
    for (int i = 0; i < 12; ++i)
        pak.file("uniforms/NYG/set" + std::to_string(i) + "/kit.wms", std::string(4096 * (i + 1), fill));
    return pak;
}

class InstallKill : public content_test::ContentTest {
protected:
    void start_from(const std::string& bytes) {
        fs::remove_all(paks());
        fs::remove_all(rosters());
        std::string error;
        ASSERT_TRUE(quarn::pak_install_bytes(bytes, "", error)) << error;
    }
};

TEST_F(InstallKill, AnInstallKilledAnywhereLeavesTheOldPackOrTheNew) {
    const SeasonPakBuilder old_pack = pack("old", '1');
    const SeasonPakBuilder new_pack = pack("new", '2');
    const fs::path new_file = root() / "new.qzpak";
    content_test::write_text(new_file, new_pack.bytes());

    start_from(old_pack.bytes());
    const TracedRun whole = run_install(app(), new_file, std::nullopt);
    ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << whole.status;
    // Moving the old pack aside and the new one in are the install's first
    // two renames.
    ASSERT_GE(whole.renames.size(), 2u);
    const int first_rename = whole.renames[0];
    const int second_rename = whole.renames[1];

    // Half the moments fall anywhere, half close around the two renames; the
    // first is the moment between them.
    const unsigned seed = 92;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anywhere(0, whole.stops);
    std::uniform_int_distribution<int> near_renames(std::max(0, first_rename - 20), second_rename + 20);
    int found_old = 0;
    int found_new = 0;
    for (int run = 0; run < 30; ++run) {
        start_from(old_pack.bytes());
        const int kill_at = run == 0 ? first_rename + 2 : run % 2 == 0 ? anywhere(random) : near_renames(random);
        run_install(app(), new_file, kill_at);

        forget_cached_files();
        quarn::paks_at_launch();
        const std::string version = quarn::season_pak_version();
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", killed at stop " +
                     std::to_string(kill_at) + " of " + std::to_string(whole.stops));
        ASSERT_TRUE(version == "old" || version == "new") << version;
        EXPECT_EQ(files_in(paks() / "season2026"), files_of(version == "old" ? old_pack : new_pack));
        for (const auto& entry : fs::directory_iterator(paks())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.starts_with(".incoming-") || name.starts_with(".old-")) << name;
        }
        (version == "old" ? found_old : found_new)++;
    }
    EXPECT_GT(found_old, 0);
    EXPECT_GT(found_new, 0);
}

} // namespace
