/*
 * Brings up a private D-Bus daemon and a GNOME Keyring on it, then points this process at that
 * bus. Each step feeds the next: the bus prints its address into a pipe, the keyring is started
 * with that address and given its password through a second pipe, and the environment changes only
 * once the keyring owns its name on the bus. A step that fails stores a reason and returns instead
 * of throwing, so the object is complete and its destructor still ends whatever was started.
 * Teardown goes the other way round: environment, keyring, bus, folder.
 */
#include "session_keyring.hpp"

#include <velmor_test/event_log.hpp>

#include <gio/gio.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace fs = std::filesystem;

namespace velmor_test {

namespace {

constexpr char keyring_password[] = "velmor-test";

// The current environment with the session's folders and bus.
std::vector<std::string> session_environment(const fs::path& folder, const std::string& address) {
    std::vector<std::string> entries;
    // The old values have to go before the new ones are added: with two entries of one name,
    // `getenv` typically finds the first, which would be the desktop's own.
    for (char** entry = environ; *entry != nullptr; entry++) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name != "HOME" && name != "XDG_DATA_HOME" && name != "XDG_RUNTIME_DIR" && name != "XDG_CONFIG_HOME" &&
            name != "DBUS_SESSION_BUS_ADDRESS")
            entries.push_back(text);
    }
    entries.push_back("HOME=" + folder.string());
    entries.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    entries.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    entries.push_back("XDG_RUNTIME_DIR=" + (folder / "run").string());
    entries.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    return entries;
}

// Starts `arguments` with its standard input and output on the given
// descriptors (or the test's own for -1).
pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment, int input, int output) {
    // Both vectors were taken by value because argv and envp need writable pointers; the strings
    // live in the parameters until the call is over. Each list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t child = -1;
    // The result is an error number, not -1, and the child's id is unspecified after a failure. It
    // is set back to -1, which the callers and `end()` take as "no process".
    if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The first line the bus prints: its address, once it listens.
std::string read_address(int from) {
    // Reads byte by byte so as to stop right at the line's end. The time limit applies to each
    // byte, not to the whole line. A timeout or an early end of the pipe leaves `c` at something
    // other than a newline, and the partial text is dropped for an empty string.
    std::string text;
    pollfd wait{from, POLLIN, 0};
    const int patience_ms = static_cast<int>(std::chrono::milliseconds(patient_timeout).count());
    char c = 0;
    while (::poll(&wait, 1, patience_ms) == 1 && ::read(from, &c, 1) == 1 && c != '\n')
        text += c;
    return c == '\n' ? text : std::string();
}

void on_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer appeared) {
    *static_cast<bool*>(appeared) = true;
}

gboolean on_time_out(gpointer timed_out) {
    *static_cast<bool*>(timed_out) = true;
    // The source is removed after firing once; the caller holds its own reference, so its later
    // destroy and unref remain valid.
    return G_SOURCE_REMOVE;
}

// Waits until `name` has an owner on the bus: the keyring has claimed it
// once it serves requests.
bool wait_for_name(const std::string& address, const char* name) {
    // A context of its own, made the thread's default before the watch is set up, has the
    // callbacks run inside the loop below and not in some other main loop.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    bool appeared = false;
    bool timed_out = false;
    if (bus != nullptr) {
        // The callback also comes when the name already has an owner, so a keyring that was
        // quicker than this watch is not missed.
        const guint watch = g_bus_watch_name_on_connection(bus, name, G_BUS_NAME_WATCHER_FLAGS_NONE, on_appeared,
                                                           nullptr, &appeared, nullptr);
        GSource* timer = g_timeout_source_new(static_cast<guint>(std::chrono::milliseconds(patient_timeout).count()));
        g_source_set_callback(timer, on_time_out, &timed_out, nullptr);
        // The iteration below blocks until something happens; without this timer a keyring that
        // never appears would hang the test.
        g_source_attach(timer, context);
        while (!appeared && !timed_out)
            g_main_context_iteration(context, TRUE);
        g_source_destroy(timer);
        g_source_unref(timer);
        g_bus_unwatch_name(watch);
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return appeared;
}

// The check matters: `kill` with -1 signals every process the user may signal, and with 0 the
// whole process group. Waiting for the child's end keeps it from writing into the folder while
// that is removed.
void end(pid_t child) {
    if (child <= 0)
        return;
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

SessionKeyring::SessionKeyring() {
    // The process id keeps test programs running side by side apart. Two of these objects in one
    // process would share the folder, so only one may live at a time.
    folder_ = fs::temp_directory_path() / ("velmor-session-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    for (const char* sub : {"data", "config", "run"})
        fs::create_directories(folder_ / sub);
    // The XDG rules require a runtime folder that only its owner can enter.
    fs::permissions(folder_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    // No service directories: nothing is started on demand, so only this
    // keyring can answer.
    std::ofstream(folder_ / "bus.conf") << "<busconfig>\n"
                                           "  <type>session</type>\n"
                                           "  <listen>unix:path="
                                        << (folder_ / "bus").string()
                                        << "</listen>\n"
                                           "  <policy context=\"default\">\n"
                                           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                           "    <allow eavesdrop=\"true\"/>\n"
                                           "    <allow own=\"*\"/>\n"
                                           "  </policy>\n"
                                           "</busconfig>\n";
    // Only for the daemon's own environment. The keyring and the tests use the address the daemon
    // prints, which also carries the bus's guid.
    const std::string planned = "unix:path=" + (folder_ / "bus").string();

    int printed[2];
    // Close-on-exec keeps the pipe's ends out of the children, apart from the copy placed on
    // standard input or output.
    if (::pipe2(printed, O_CLOEXEC) != 0) {
        problem_ = "no pipe";
        return;
    }
    // Closing the write end here, right after the start, lets `read_address` see the end of the
    // pipe if the daemon dies without printing.
    bus_ = spawn({"dbus-daemon", "--config-file=" + (folder_ / "bus.conf").string(), "--nofork", "--print-address=1"},
                 session_environment(folder_, planned), -1, printed[1]);
    ::close(printed[1]);
    address_ = bus_ > 0 ? read_address(printed[0]) : std::string();
    ::close(printed[0]);
    if (address_.empty()) {
        problem_ = "the session bus did not start";
        return;
    }

    int password[2];
    // Were the keyring to inherit the write end, it would hold its own input open and never reach
    // the end of the password.
    if (::pipe2(password, O_CLOEXEC) != 0) {
        problem_ = "no pipe";
        return;
    }
    keyring_ = spawn({"gnome-keyring-daemon", "--unlock", "--foreground", "--components=secrets"},
                     session_environment(folder_, address_), password[0], -1);
    ::close(password[0]);
    // The keyring reads its password up to the end of its input and makes
    // the "login" collection, the default one, with it.
    const bool told = ::write(password[1], keyring_password, sizeof(keyring_password) - 1) ==
                      static_cast<ssize_t>(sizeof(keyring_password) - 1);
    ::close(password[1]);
    if (keyring_ <= 0 || !told || !wait_for_name(address_, "org.freedesktop.secrets")) {
        problem_ = "the keyring did not start";
        return;
    }
    // The old value is copied before `setenv` replaces it. An empty optional records that the
    // variable was not set, so the destructor unsets it rather than leaving an empty string.
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        saved_address_ = old;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    address_set_ = true;
}

SessionKeyring::~SessionKeyring() {
    if (address_set_)
        saved_address_ ? ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_address_->c_str(), 1)
                       : ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    end(keyring_);
    end(bus_);
    // With an error code the removal reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

} // namespace velmor_test
