/*
 * Brings a console's copy of the game up to date over one FTP connection, then starts it and
 * watches its log. A run first reads the old manifest and the console's state, then builds a plan
 * of uploads, sends the plan in order, writes the new manifest and sends the payload. The planning
 * steps share two manifests: the old one says what the console was given before, the new one
 * collects skipped files during planning and sent files during uploading. Planning must therefore
 * finish before the first upload, and the log sizes must be taken before the payload goes.
 */
#include "ps5_transfer.hpp"

#include "ps5_ftp.hpp"
#include "ps5_manifest.hpp"

#include <sync/quarnsha.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <thread>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn::ps5 {

std::chrono::milliseconds log_poll_interval{2000};

namespace {

using Clock = std::chrono::steady_clock;

// One planned upload. Its bytes come from the file at local, or from data when local is empty.
struct UploadItem {
    fs::path local;
    std::string data;
    std::string remote;
    // Stays -1 when the file's size can't be read; the totals count that as 0 bytes.
    int64_t size = -1;
    // Empty for items that get no manifest entry, such as the ROM and the setup files.
    std::string hash;
    // Further manifest keys that get the same hash and size once the upload succeeds.
    std::vector<std::string> extra_keys;
    // A failed upload ends the whole transfer when this is set; otherwise it just clears
    // rom_setup_ok.
    bool app_file = false;
    // Whether the item takes part in the file and byte totals; the builder_done marker does not.
    bool counted = false;
    // The game file's name below the app folder.
    std::string name;
};

int64_t local_size(const fs::path& file) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    return error ? -1 : static_cast<int64_t>(size);
}

bool regular_file(const fs::path& file) {
    std::error_code error;
    return !file.empty() && fs::is_regular_file(file, error);
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Decimal megabytes with one digit after the point: 2340000 bytes gives "2.3".
std::string megabytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(bytes) / 1000000.0);
    return text;
}

// The old entry for the key agrees with the hash, or there is none.
bool manifest_allows(const Manifest& manifest, const std::string& key, const std::string& hash) {
    const auto found = manifest.find(key);
    return found == manifest.end() || found->second.hash == hash;
}

// Words for the log line about a failed login. Whole seconds are shown, so a time-out of 1500 ms
// reads "1 s". An error of 0 means the socket layer reported nothing, and is worded as a missing
// greeting.
std::string login_failure(int error, int timeout_ms) {
    if (error == ETIMEDOUT) {
        return "nothing answered in " + std::to_string(timeout_ms / 1000) + " s";
    }
    if (error == ECONNREFUSED) {
        return "refused: nothing listening";
    }
    return error != 0 ? "error " + std::to_string(error) : "no FTP greeting";
}

std::vector<fs::path> game_files(const fs::path& app_dir) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator walk(app_dir, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        std::error_code kind_error;
        if (walk->is_regular_file(kind_error)) {
            files.push_back(walk->path());
        }
    }
    // Directory order is unspecified, so sorting makes the sending order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The state of one transfer. The job, progress and log are references, so the caller's objects
// must outlive run().
class Transfer {
public:
    Transfer(const Job& job, Progress& progress, const Log& log) : job_(job), progress_(progress), log_(log) {}

    Result run();

private:
    std::string manifest_path() const { return job_.remote_app_dir + "/.velmor_manifest"; }
    void read_old_manifest();
    void plan_game_files();
    void plan_rom();
    void plan_season_pack();
    void plan_setup();
    // False when a game file failed: the transfer stops there.
    bool upload(const UploadItem& item);
    void watch_the_game_log(int64_t log_size, int64_t previous_log_size);
    // The common way out for a run that ends early: progress goes back to idle and the connection
    // closes.
    Result stop(Result result) {
        progress_.set_phase(Progress::idle);
        ftp_.close();
        return result;
    }

    const Job& job_;
    Progress& progress_;
    const Log& log_;
    Ftp ftp_;
    // Both manifests are keyed by the full remote path. This one is what the console held at the
    // start; planning compares against it.
    Manifest old_;
    // Replaces the console's manifest as a whole, so a file left out of it is sent again next
    // time.
    Manifest new_;
    bool manifest_read_ = false;
    std::vector<UploadItem> plan_;
    Result result_;
};

void Transfer::read_old_manifest() {
    std::string text;
    // A manifest that arrives but can't be parsed counts as none; clearing old_ drops whatever
    // entries parsing had already added.
    manifest_read_ = ftp_.get(manifest_path(), manifest_limit, text) && read_manifest(text, old_);
    if (!manifest_read_) {
        old_.clear();
        log_("no manifest on the console yet: every file of the app goes once");
    }
}

// A file is skipped only when the manifest and the console's own size both
// agree with it: a file changed on the console behind the manifest's back
// goes again.
void Transfer::plan_game_files() {
    int unchanged = 0;
    for (const fs::path& file : game_files(job_.app_dir)) {
        // Forward slashes on every system, as the remote path needs them: media/a.bin below the
        // app folder becomes /data/homebrew/PPSA00417/media/a.bin with the default job.
        const std::string name = file.lexically_relative(job_.app_dir).generic_string();
        const std::string remote = job_.remote_app_dir + "/" + name;
        const int64_t size = local_size(file);
        const std::string hash = file_sha256(file);
        const auto known = old_.find(remote);
        // The console is asked for the size last, so a file whose hash or size already differs
        // costs no FTP request.
        if (known != old_.end() && known->second.hash == hash && known->second.size == size &&
            ftp_.size(remote) == size) {
            // Carried over because the new manifest starts empty; without this the file would be
            // sent again next time.
            new_[remote] = known->second;
            unchanged++;
            continue;
        }
        plan_.push_back({file, {}, remote, size, hash, {}, true, true, name});
    }
    if (unchanged > 0) {
        log_(std::to_string(unchanged) + " app files unchanged on the console: skipped");
    }
}

// The ROM is judged by presence and size alone, and its empty hash keeps it out of the manifest. A
// stored ROM under rom_name wins whatever its size; otherwise a copy of equal size in the drop
// folder is enough.
void Transfer::plan_rom() {
    if (!regular_file(job_.rom)) {
        return;
    }
    const int64_t size = local_size(job_.rom);
    const std::string drop = job_.remote_drop_dir + "/quarn.z64";
    if (!job_.rom_name.empty() && ftp_.exists(job_.remote_data_dir + "/" + job_.rom_name)) {
        log_("ROM skipped: the console has its own stored");
    } else if (ftp_.size(drop) == size) {
        log_("ROM skipped: already there, waiting to be taken in");
    } else {
        plan_.push_back({job_.rom, {}, drop, size, {}, {}, false, true, {}});
    }
}

// The pack can sit in two places: installed under paks, or waiting in the drop folder. Size must
// match in either, and a manifest entry with another hash overrules that: a new pack of the same
// size as the old one is still sent.
void Transfer::plan_season_pack() {
    if (!regular_file(job_.season_pak)) {
        return;
    }
    const std::string name = job_.season_pak.filename().string();
    const std::string installed = job_.remote_data_dir + "/paks/" + name;
    const std::string drop = job_.remote_drop_dir + "/" + name;
    const int64_t size = local_size(job_.season_pak);
    const std::string hash = file_sha256(job_.season_pak);
    if (ftp_.size(installed) == size && manifest_allows(old_, installed, hash)) {
        log_("season pak skipped: the console has this one installed");
        new_[installed] = {hash, size};
    } else if (ftp_.size(drop) == size && manifest_allows(old_, drop, hash)) {
        log_("season pak skipped: already there, waiting to be installed");
        // Recorded under the installed path too, so a later send can compare the hash there once
        // the pack has moved.
        new_[installed] = {hash, size};
        new_[drop] = {hash, size};
    } else {
        plan_.push_back({job_.season_pak, {}, drop, size, hash, {installed}, false, true, {}});
    }
}

// A console with its own settings keeps them: the setup and the marker that
// would make the game take them in are not sent.
void Transfer::plan_setup() {
    if (result_.kept_setup) {
        std::string list;
        for (const fs::path& file : job_.setup_files) {
            list += (list.empty() ? "" : ", ") + file.filename().string();
        }
        list = list.empty() ? "nothing" : list + " and builder_done";
        log_("kept the console's own setup (" + job_.remote_data_dir + "/general.json is there): " + list +
             " not sent");
        return;
    }
    for (const fs::path& file : job_.setup_files) {
        if (regular_file(file)) {
            plan_.push_back({file,
                             {},
                             job_.remote_drop_dir + "/" + file.filename().string(),
                             local_size(file),
                             {},
                             {},
                             false,
                             true,
                             {}});
        }
    }
    // Planned last, so the marker goes after the setup files. The empty local path makes upload()
    // send the two bytes of data.
    plan_.push_back({{}, "1\n", job_.remote_drop_dir + "/builder_done", 2, {}, {}, false, false, {}});
}

bool Transfer::upload(const UploadItem& item) {
    const size_t slash = item.remote.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : item.remote.substr(0, slash);
    // Trailing slashes go, but a lone "/" stays, as it names the root.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    ftp_.make_dirs(folder);
    const bool uploaded = item.local.empty() ? ftp_.put_data(item.remote, item.data)
                                             : ftp_.put_file(item.remote, item.local,
                                                             [this](uint64_t count) { progress_.add_bytes(count); });
    if (!uploaded) {
        log_("stopped at " + item.remote);
        if (item.app_file) {
            result_.status = stopped_at_game_file;
            result_.detail = item.name;
            return false;
        }
        // The ROM, the season pack and the setup are not needed for the game files to be complete,
        // so the remaining items still go.
        result_.rom_setup_ok = false;
        return true;
    }
    // Entries are added after the upload succeeded, so a failed item gets none from here.
    if (!item.hash.empty()) {
        new_[item.remote] = {item.hash, item.size};
        for (const std::string& key : item.extra_keys) {
            new_[key] = {item.hash, item.size};
        }
    }
    if (item.counted) {
        progress_.file_done();
        result_.files_sent += 1;
        // An unknown size of -1 must become 0 before the cast, or it would add a huge unsigned
        // number.
        result_.bytes_sent += static_cast<uint64_t>(std::max<int64_t>(item.size, 0));
    }
    return true;
}

// The game's log shrinks (a new run starts a new one) or its previous log
// changes when the game starts again.
void Transfer::watch_the_game_log(int64_t log_size, int64_t previous_log_size) {
    // From here 0 means watched without change; the initial -1 stays for runs that never get to
    // watch.
    result_.log_moved = 0;
    // With the default 20 s and a 2000 ms interval this gives about ten looks at most.
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(job_.wait_s * 1000.0));
    std::string outcome = "the game's log didn't move: the copy already running stayed";
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(log_poll_interval);
        const int64_t now_size = ftp_.size(job_.remote_data_dir + "/quarn.log");
        const int64_t now_previous = ftp_.size(job_.remote_data_dir + "/quarn.prev.log");
        if (now_size == -2 && now_previous == -2) {
            result_.log_moved = -1;
            outcome = "lost the FTP connection: can't tell whether the game started again";
            break;
        }
        // The unsigned comparison turns a negative size into a huge number, so a log whose size
        // can't be had doesn't count as shrunk. With 5000 bytes before, 1200 now means a new run,
        // while -1 does not.
        if (static_cast<uint64_t>(now_size) < static_cast<uint64_t>(log_size) || now_previous != previous_log_size) {
            result_.log_moved = 1;
            outcome = "the game started again";
            break;
        }
    }
    log_(outcome);
}

Result Transfer::run() {
    const auto start = Clock::now();
    progress_.set_phase(Progress::connecting);
    if (!ftp_.login(job_.address, job_.ftp_port, job_.timeout_ms)) {
        const int error = ftp_.last_error();
        Result failed;
        failed.status = error == ECONNREFUSED ? refused : no_login;
        log_("no FTP at " + job_.address + ":" + std::to_string(job_.ftp_port) + " (" +
             login_failure(error, job_.timeout_ms) + ")");
        return stop(failed);
    }
    progress_.set_phase(Progress::checking);
    read_old_manifest();
    // Must be known before plan_setup(), which decides by it.
    result_.kept_setup = ftp_.exists(job_.remote_data_dir + "/general.json");
    // The sizes before the payload goes are the baseline for the watch; taken later, they could
    // already belong to the new run.
    const int64_t log_size = ftp_.size(job_.remote_data_dir + "/quarn.log");
    const int64_t previous_log_size = ftp_.size(job_.remote_data_dir + "/quarn.prev.log");
    // The order of planning is the order of sending: a game file that fails stops the run before
    // the ROM, the pack or the setup goes.
    plan_game_files();
    plan_rom();
    plan_season_pack();
    plan_setup();

    int32_t files = 0;
    uint64_t bytes = 0;
    bool any_game_file = false;
    for (const UploadItem& item : plan_) {
        any_game_file = any_game_file || item.app_file;
        if (item.counted) {
            files++;
            bytes += static_cast<uint64_t>(std::max<int64_t>(item.size, 0));
        }
    }
    log_("to send: " + std::to_string(files) + " files, " + megabytes(bytes) + " MB");
    progress_.start_sending(files, bytes);
    const auto sending_start = Clock::now();
    // Until the end, the console's manifest vouches for no file that is
    // being replaced: a send that stops half-way sends those again.
    if (manifest_read_ && any_game_file) {
        // So far new_ holds just the skipped files; uploads add their entries as they succeed.
        ftp_.put_data(manifest_path(), manifest_text(new_));
    }
    for (const UploadItem& item : plan_) {
        // Stopping here passes by the final manifest write, so game files already sent in this run
        // go again next time.
        if (!upload(item)) {
            Result stopped = result_;
            stopped.seconds = 0.0;
            return stop(stopped);
        }
    }
    if (!ftp_.put_data(manifest_path(), manifest_text(new_))) {
        log_("couldn't write the manifest (the next send sends everything again)");
    }
    // Sending time alone, for the summary line; the value returned on success is replaced below by
    // the time of the whole run.
    result_.seconds = seconds_since(sending_start);
    char summary[96];
    std::snprintf(summary, sizeof(summary), "sent %.1f MB in %.0f s (%d files)",
                  static_cast<double>(result_.bytes_sent) / 1000000.0, result_.seconds, result_.files_sent);
    log_(summary);
    if (!job_.payload.empty()) {
        progress_.set_phase(Progress::starting);
        result_.started = send_payload(job_, job_.loader_port, job_.payload, job_.timeout_ms, log_);
        // Without a log beforehand there is nothing to compare with, and log_moved stays -1.
        if (result_.started && log_size >= 0) {
            watch_the_game_log(log_size, previous_log_size);
        }
    }
    ftp_.close();
    result_.seconds = seconds_since(start);
    progress_.set_phase(Progress::idle);
    return result_;
}

} // namespace

std::string file_sha256(const fs::path& file) {
    quarnsha::Sha256 hash;
    std::ifstream in(file, std::ios::binary);
    std::string block(262144, '\0');
    // A short last read ends the loop but its bytes still count: 300000 bytes are hashed as 262144
    // and then 37856. A file that didn't open skips the loop.
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        hash.update(block.data(), static_cast<size_t>(in.gcount()));
    }
    uint8_t digest[32];
    hash.final(digest);
    return quarnsha::hex(digest, sizeof digest);
}

Result send(const Job& job, Progress& progress, const Log& log) { return Transfer(job, progress, log).run(); }

} // namespace quarn::ps5
