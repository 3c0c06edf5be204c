// Programs run through CreateProcessW: an argument vector quoted into one
// command line that the started program splits back unchanged, a changed
// environment, a working folder, the captured output and exit code, and a
// deadline that ends the program with what it started.
#include "../device_files.hpp"

#include <devices/process.hpp>

#include <gtest/gtest.h>

#include <windows.h>

namespace fs = std::filesystem;
using namespace quarn::devices;
using namespace std::chrono_literals;

namespace {

// The probe program lies beside this test program.
fs::path probe() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return fs::path(program).parent_path() / "process_probe.exe";
}

// A copy of the probe under a folder whose name the command line must
// quote (Windows allows no double quote in a name).
fs::path probe_in(const devices_test::TestFolder& folder) {
    const fs::path copy = folder.path() / "with space's (folder)" / "probe.exe";
    fs::create_directories(copy.parent_path());
    fs::copy_file(probe(), copy);
    return copy;
}

bool has_ended(DWORD pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) {
        return true;
    }
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

TEST(WindowsProcess, ArgumentsArriveWholeAndTheOutputAndExitCodeComeBack) {
    const devices_test::TestFolder folder("process");
    // Windows' own splitting rules: backslashes count only before a quote,
    // and a quoted argument ending in backslashes keeps them.
    const std::vector<std::string> arguments = {
        "a \"quoted\" path with 'both' kinds; $(no) %PATH%",
        "",
        "two words",
        "C:\\folder with space\\",
        "back\\\\\"slash\\",
        "plain\\path\\",
        "tab\there",
        "na\xc3\xafve \xc3\xbcnicode",
    };
    // The variable set here under another case is replaced, not doubled.
    SetEnvironmentVariableW(L"QUARN_PROBE", L"inherited");
    std::vector<std::string> told = {"tell"};
    told.insert(told.end(), arguments.begin(), arguments.end());
    const ProcessOutcome outcome =
        run_process({probe_in(folder), told, {{"Quarn_Probe", "set"}}, {}}, 60s, Output::Capture);
    SetEnvironmentVariableW(L"QUARN_PROBE", nullptr);
    EXPECT_EQ(outcome.end, ProcessEnd::Exited) << outcome.error;
    EXPECT_EQ(outcome.exit_code, 7);
    std::string expected;
    for (const std::string& argument : arguments) {
        expected += "[" + argument + "]\n";
    }
    EXPECT_EQ(outcome.output, expected + "set\n");
}

TEST(WindowsProcess, TheWorkingFolderIsTheOneAsked) {
    const devices_test::TestFolder folder("process");
    const ProcessOutcome outcome = run_process({probe(), {"where"}, {}, folder.path()}, 60s, Output::Capture);
    EXPECT_TRUE(fs::equivalent(fs::u8path(outcome.output), folder.path())) << outcome.output;
}

// The program's own child is in its job too: both go at the deadline.
TEST(WindowsProcess, AProgramRunningPastItsDeadlineIsKilledWithWhatItStarted) {
    const ProcessOutcome outcome = run_process({probe(), {"hang"}, {}, {}}, 5s, Output::Capture);
    EXPECT_EQ(outcome.end, ProcessEnd::Killed);
    EXPECT_EQ(outcome.exit_code, 1);
    ASSERT_EQ(outcome.output.rfind("started ", 0), 0u) << "the probe did not start its child in time";
    const DWORD child = static_cast<DWORD>(std::stoul(outcome.output.substr(8)));
    EXPECT_TRUE(has_ended(child));
}

TEST(WindowsProcess, AMissingProgramDoesNotStart) {
    const devices_test::TestFolder folder("process");
    const fs::path missing = folder.path() / "nothing.exe";
    const ProcessOutcome outcome = run_process({missing, {}, {}, {}}, 60s, Output::Capture);
    EXPECT_EQ(outcome.end, ProcessEnd::NotStarted);
    EXPECT_FALSE(outcome.error.empty());
    std::string error;
    EXPECT_FALSE(start_process({missing, {}, {}, {}}, error));
    EXPECT_FALSE(error.empty());
}

TEST(WindowsProcess, AStartedProgramRunsOnItsOwn) {
    std::string error;
    ASSERT_TRUE(start_process({probe(), {"done"}, {}, {}}, error)) << error;
    EXPECT_TRUE(error.empty());
}

// The probe that is waited for ends when its input closes; the wait must
// outlast it. Ids of ended processes and texts that are no id end the wait
// at once; every case clears the variable.
TEST(WindowsProcess, TheWaitForAnEarlierProcessEndsWithItAndClearsTheVariable) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE input_read = nullptr;
    HANDLE input_write = nullptr;
    ASSERT_TRUE(CreatePipe(&input_read, &input_write, &inheritable, 0));
    SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input_read;
    std::wstring line = L"probe rest-until-input";
    PROCESS_INFORMATION waited{};
    ASSERT_TRUE(CreateProcessW(probe().c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &waited));
    CloseHandle(input_read);
    CloseHandle(waited.hThread);

    _putenv_s("QUARN_WAIT_PID", std::to_string(waited.dwProcessId).c_str());
    bool ended_first = false;
    std::thread waiter([&] {
        wait_for_process_in_environment(600s);
        ended_first = WaitForSingleObject(waited.hProcess, 0) == WAIT_OBJECT_0;
    });
    CloseHandle(input_write);
    waiter.join();
    EXPECT_TRUE(ended_first);
    EXPECT_EQ(std::getenv("QUARN_WAIT_PID"), nullptr);
    EXPECT_EQ(GetEnvironmentVariableW(L"QUARN_WAIT_PID", nullptr, 0), 0u);

    // Its handle is still open here, so its id names it, ended.
    for (const std::string& value :
         {std::to_string(waited.dwProcessId), std::string("999999999"), std::string("not a number")}) {
        _putenv_s("QUARN_WAIT_PID", value.c_str());
        wait_for_process_in_environment(600s);
        EXPECT_EQ(std::getenv("QUARN_WAIT_PID"), nullptr) << value;
    }
    CloseHandle(waited.hProcess);
}

} // namespace
