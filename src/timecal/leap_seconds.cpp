#include "timecal/leap_seconds.h"

#include <erfa.h>

#include <sys/stat.h>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zorev::internal {
namespace {

// The Julian date of 1900-01-01 0 h UTC, the origin of the NTP seconds; 1960-01-01, the first date of
// ERFA's table.
constexpr double ntp_epoch_jd = 2415020.5;
constexpr double erfa_first_jd = 2436934.5;
constexpr double seconds_per_day = 86400;
// The system's list, and the most of it that is read (the file is about 5 kB).
constexpr const char* system_list_path = "/usr/share/zoneinfo/leap-seconds.list";
constexpr std::size_t max_list_bytes = 1 << 20;

// A whole number of at most 18 digits at the start of text (after blanks); advances text past it.
std::optional<std::int64_t> Read_Count(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t first = i;
    std::int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 18) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    if (i == first || (i < text.size() && text[i] >= '0' && text[i] <= '9')) return std::nullopt;
    text.remove_prefix(i);
    return value;
}

bool Only_Blanks_Or_Comment(std::string_view rest) {
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '#') return true;
        if (rest[i] != ' ' && rest[i] != '\t' && rest[i] != '\r') return false;
    }
    return true;
}

}  // namespace

std::optional<Leap_List> Parse_Leap_Seconds_List(std::string_view text) {
    Leap_List list;
    bool expiry_seen = false;
    std::int64_t last_ntp = -1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.substr(0, 2) == "#@") {
            line.remove_prefix(2);
            const std::optional<std::int64_t> ntp = Read_Count(line);
            if (!ntp || expiry_seen || !Only_Blanks_Or_Comment(line)) return std::nullopt;
            list.expires_jd = ntp_epoch_jd + static_cast<double>(*ntp) / seconds_per_day;
            expiry_seen = true;
            continue;
        }
        if (line.empty() || line[0] == '#' || Only_Blanks_Or_Comment(line)) continue;
        const std::optional<std::int64_t> ntp = Read_Count(line);
        const std::optional<std::int64_t> offset = ntp ? Read_Count(line) : std::nullopt;
        if (!offset || !Only_Blanks_Or_Comment(line) || *ntp % 86400 != 0 || *ntp <= last_ntp)
            return std::nullopt;
        const int expected = list.steps.empty() ? 10 : list.steps.back().tai_minus_utc + 1;
        if (*offset != expected) return std::nullopt;
        list.steps.push_back({ntp_epoch_jd + static_cast<double>(*ntp / 86400), expected});
        last_ntp = *ntp;
    }
    if (!expiry_seen || list.steps.empty() || list.expires_jd <= list.steps.back().jd) return std::nullopt;
    return list;
}

double Tai_Minus_Utc_Seconds(double jd_utc, const Leap_List* list) {
    if (list && !list->steps.empty() && jd_utc >= list->steps.front().jd) {
        int offset = list->steps.front().tai_minus_utc;
        for (const Leap_Step& step : list->steps) {
            if (step.jd > jd_utc) break;
            offset = step.tai_minus_utc;
        }
        return offset;
    }
    int year, month, day;
    double fraction, tai_minus_utc = 0;
    // Past the table's validity eraDat returns status 1 ("dubious year") with the table's last value.
    if (eraJd2cal(jd_utc, 0, &year, &month, &day, &fraction) != 0 ||
        eraDat(year, month, day, fraction, &tai_minus_utc) < 0 || jd_utc < erfa_first_jd)
        return 0;
    return tai_minus_utc;
}

double Erfa_Leap_Table_Expires_Jd() {
    static const double expires = [] {
        double d, jd0, jd1 = 0;
        int year = 1961;
        while (year < 9999 && eraDat(year, 1, 1, 0, &d) == 0) ++year;
        eraCal2jd(year, 1, 1, &jd0, &jd1);
        return jd0 + jd1;
    }();
    return expires;
}

const Leap_List* System_Leap_List() {
    static const std::optional<Leap_List> list = []() -> std::optional<Leap_List> {
        // Only a regular file: a FIFO or a device there would block the read.
        struct stat info {};
        if (stat(system_list_path, &info) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<std::size_t>(info.st_size) > max_list_bytes)
            return std::nullopt;
        // Read with the C library's streams: the C++ file streams would bring their locale machinery into
        // the program, whose symbols the loader binds at every start.
        std::FILE* in = std::fopen(system_list_path, "rb");
        if (in == nullptr) return std::nullopt;
        std::string text(static_cast<std::size_t>(info.st_size), '\0');
        const std::size_t got = std::fread(text.data(), 1, text.size(), in);
        const bool failed = std::ferror(in) != 0;
        std::fclose(in);
        if (failed) return std::nullopt;
        text.resize(got);
        std::optional<Leap_List> parsed = Parse_Leap_Seconds_List(text);
        if (!parsed || parsed->expires_jd <= Erfa_Leap_Table_Expires_Jd()) return std::nullopt;
        return parsed;
    }();
    return list ? &*list : nullptr;
}

double Leap_Table_Expires_Jd() {
    const Leap_List* list = System_Leap_List();
    return list ? list->expires_jd : Erfa_Leap_Table_Expires_Jd();
}
}  // namespace zorev::internal
