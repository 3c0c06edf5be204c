// The Linux bodies of the app-folder, resource and dialog functions: the
// folders as /proc, the environment and the XDG rules give them, and GTK's
// chooser.
#include "file_platform.hpp"

#include <dideveui/file.hpp>

// The default settings store is chosen through GIO's back-end interface.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dideveui::file {

namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

fs::path home_folder() {
    if (const char* home = environment("HOME"))
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

// GTK's messages go into the log as they are written, in UTF-8: GLib's own
// writer turns them into the characters of the process's locale, which the
// program keeps at "C", where every quotation mark became "?".
GLogWriterOutput write_in_utf8(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    std::string_view domain;
    std::string_view message;
    for (gsize i = 0; i < count; ++i) {
        const auto* value = static_cast<const char*>(fields[i].value);
        const std::string_view text =
            fields[i].length < 0 ? std::string_view(value) : std::string_view(value, size_t(fields[i].length));
        if (std::string_view(fields[i].key) == "GLIB_DOMAIN")
            domain = text;
        else if (std::string_view(fields[i].key) == "MESSAGE")
            message = text;
    }
    if (g_log_writer_default_would_drop(level, domain.empty() ? nullptr : std::string(domain).c_str()))
        return G_LOG_WRITER_HANDLED;
    const char* kind = (level & G_LOG_LEVEL_ERROR)      ? "ERROR"
                       : (level & G_LOG_LEVEL_CRITICAL) ? "CRITICAL"
                       : (level & G_LOG_LEVEL_WARNING)  ? "WARNING"
                       : (level & G_LOG_LEVEL_MESSAGE)  ? "Message"
                       : (level & G_LOG_LEVEL_INFO)     ? "INFO"
                                                        : "DEBUG";
    std::fprintf(stderr, "[gtk] %.*s%s%s: %.*s\n", int(domain.size()), domain.data(), domain.empty() ? "" : "-", kind,
                 int(message.size()), message.data());
    return G_LOG_WRITER_HANDLED;
}

} // namespace

fs::path program_folder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

fs::path environment_folder(const char* name) {
    const char* value = environment(name);
    return value != nullptr ? fs::path(value) : fs::path();
}

// The XDG data home; relative ones are invalid and ignored.
fs::path user_data_folder() {
    if (const char* data_home = environment("XDG_DATA_HOME"); data_home != nullptr && fs::path(data_home).is_absolute())
        return data_home;
    if (const fs::path home = home_folder(); !home.empty())
        return home / ".local" / "share";
    return {};
}

// GIO picks the settings store once, at its first use, by GSETTINGS_BACKEND:
// set only for that pick, the variable does not reach the programs started
// later (the file browser, a web browser), which keep the desktop's store.
void keep_dialog_settings_in_memory() {
    if (environment("GSETTINGS_BACKEND") != nullptr)
        return;
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    g_object_unref(g_settings_backend_get_default());
    ::unsetenv("GSETTINGS_BACKEND");
}

// GTK's own chooser, which hands over to the desktop's portal where one
// runs. GTK is set up once, on the dialog thread, which alone drives it;
// it must not set the process's locale, which the rest of the program
// reads numbers in.
std::optional<std::vector<fs::path>> run_file_chooser(const FileChooserRequest& request) {
    static const bool gtk_up = [] {
        g_log_set_writer_func(write_in_utf8, nullptr, nullptr);
        gtk_disable_setlocale();
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    if (!gtk_up)
        return std::nullopt;
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new(request.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, request.multiple ? TRUE : FALSE);
    if (!request.patterns.empty()) {
        GtkFileFilter* offered = gtk_file_filter_new();
        gtk_file_filter_set_name(offered, request.filter_name.c_str());
        for (const std::string& pattern : request.patterns)
            gtk_file_filter_add_pattern(offered, pattern.c_str());
        gtk_file_chooser_add_filter(chooser, offered);
        GtkFileFilter* every = gtk_file_filter_new();
        gtk_file_filter_set_name(every, "All files");
        gtk_file_filter_add_pattern(every, "*");
        gtk_file_chooser_add_filter(chooser, every);
    }
    std::vector<fs::path> paths;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        GSList* names = gtk_file_chooser_get_filenames(chooser);
        for (GSList* name = names; name != nullptr; name = name->next) {
            paths.emplace_back(static_cast<const char*>(name->data));
            g_free(name->data);
        }
        g_slist_free(names);
    }
    g_object_unref(dialog);
    // The closed dialog's window leaves the screen once GTK has handled
    // what its closing queued and the display server has been sent it:
    // nothing else on this thread talks to the display until the next
    // dialog, so the last requests would wait for that.
    while (gtk_events_pending())
        gtk_main_iteration();
    gdk_display_flush(gdk_display_get_default());
    return paths;
}

} // namespace dideveui::file
