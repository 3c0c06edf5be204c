/*
 * Decides whether Cloud Sync is asked about and keeps the answer in the general options.
 * cloud_moment() judges the saved count, refusal and version and caches its verdict;
 * cloud_answer() and cloud_record_current_version() rewrite the record, and saving it drops that
 * cache so the next call judges afresh.
 */
#include "firstrun_flow.hpp"

#include <setup/firstrun_services.hpp>

namespace quarn::firstrun {

namespace {

struct Record {
    int32_t count = 0;
    bool never = false;
    std::string version;
};

Record cloud_record() {
    return {static_cast<int32_t>(number_option("cloud_ask_count")), flag("cloud_ask_never"),
            text_option("cloud_ask_version")};
}

void cloud_record_save(const Record& record) {
    set_number_option("cloud_ask_count", record.count);
    set_flag("cloud_ask_never", record.never);
    set_text_option("cloud_ask_version", record.version);
    save_general();
    module().cloud_moment_cached = -1;
}

} // namespace

int32_t cloud_moment() {
    Module& m = module();
    const bool welcomed = flag("welcomed");
    // The verdict is reused while welcomed is unchanged, so a change in cloud_available() or
    // cloud_on() goes unnoticed until the cache is set back to -1.
    if (m.cloud_moment_cached >= 0 && welcomed == m.cloud_moment_welcomed)
        return m.cloud_moment_cached;
    m.cloud_moment_welcomed = welcomed;
    const Record record = cloud_record();
    const bool available = firstrun_services().cloud_available();
    const bool on = available && firstrun_services().cloud_on();
    int32_t moment = 0;
    const char* word = "no";
    // Each test alone rules the question out. Example: count 2, never unset, an older version and
    // the service available but off give a welcomed user 2; that answer raises the count to 3, and
    // later versions get 0.
    if (!available || on || record.never || record.count > 2 || record.version == app_version) {
        // A welcomed user who was never asked in this version is not asked
        // after it either: the version is recorded.
        if (welcomed && !record.never && record.version != app_version) {
            set_text_option("cloud_ask_version", app_version);
            save_general();
        }
    } else {
        moment = welcomed ? 2 : 1;
        word = welcomed ? "update" : "first-run";
    }
    m.cloud_moment_cached = moment;
    log("cloud ask=%s asked=%d never=%d at=%s version=%s available=%d on=%d", word, record.count, record.never,
        record.version.empty() ? "-" : record.version.c_str(), app_version, available, on);
    return moment;
}

void cloud_answer(int32_t answer) {
    // Indexed by the answer, so callers must pass 0, 1 or 2.
    static constexpr const char* words[] = {"yes", "not-now", "never"};
    Record record = cloud_record();
    // An answer given before welcomed is set does not use up one of the three asks.
    if (flag("welcomed") && record.count <= 2)
        ++record.count;
    if (answer == cloud_never)
        record.never = true;
    record.version = app_version;
    cloud_record_save(record);
    log("cloud answer=%s asked=%d never=%d", words[answer], record.count, record.never);
}

void cloud_record_current_version() {
    Record record = cloud_record();
    if (record.version == app_version)
        return;
    record.version = app_version;
    cloud_record_save(record);
}

} // namespace quarn::firstrun
