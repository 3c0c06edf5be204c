/*
 * Turns a backup's file name into display text by scanning the time after its prefix.
 */
#include <saves/reset.hpp>

#include <algorithm>
#include <cstdio>

std::string quarn::backup_date(const std::string& file_name) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string prefix = "Velmor Backup ";
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The scan ends at the seconds, so a " (2).zip" tail is ignored.
    if (file_name.compare(0, prefix.size(), prefix) != 0 ||
        std::sscanf(file_name.c_str() + prefix.size(), "%d-%d-%d %d.%d.%d", &year, &month, &day, &hour, &minute,
                    &second) != 6)
        return file_name;
    // Hour 0 becomes 12, 15 becomes 3.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[64];
    // The scan accepts month 0 or 13; clamping keeps the index inside the table.
    std::snprintf(text, sizeof(text), "%s %d, %d, %d:%02d %s", months[std::clamp(month, 1, 12) - 1], day, year, hour12,
                  minute, hour < 12 ? "AM" : "PM");
    return text;
}
