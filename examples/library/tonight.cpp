// Tonight's apparent altitude of the planets, in degrees, for a place:
//   tonight [YYYY-MM-DD [HOURS_UTC [LONGITUDE_E LATITUDE_N]]]
// Without a date: 21:00 UTC today, or tomorrow once that has passed; without a place the library's
// default observer (16.6 E, 49.2 N). Build: see docs/library.md, or CMakeLists.txt beside this file.
#include <zorev/zorev.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

static const char usage[] = "usage: tonight [YYYY-MM-DD [HOURS_UTC [LONGITUDE_E LATITUDE_N]]]\n";

static double Number(const char* text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0') std::fputs(usage, stderr), std::exit(2);
    return value;
}

int main(int argc, char** argv) {
    std::time_t now = std::time(nullptr);
    std::tm utc = *std::gmtime(&now);
    int year = utc.tm_year + 1900, month = utc.tm_mon + 1, day = utc.tm_mday + (utc.tm_hour >= 21);
    char end = '\0';
    if (argc == 4 || argc > 5 ||
        (argc > 1 && std::sscanf(argv[1], "%d-%d-%d%c", &year, &month, &day, &end) != 3))
        return std::fputs(usage, stderr), 2;
    zorev::Observer observer;
    if (argc == 5) observer.longitude_deg = Number(argv[3]), observer.latitude_deg = Number(argv[4]);
    zorev::Options options;
    options.frame = zorev::Frame::Topocentric_Horizontal;
    using B = zorev::Body;
    options.bodies = {B::Mercury, B::Venus, B::Mars, B::Jupiter, B::Saturn, B::Uranus, B::Neptune};
    // A day past the month's end (tomorrow of the 31st) carries into the next month.
    zorev::Moment moment = zorev::Moment_From_Utc(year, month, day, argc > 2 ? Number(argv[2]) : 21.0);
    zorev::Result result = zorev::Compute(moment, observer, options);
    if (result.status != zorev::Status::Ok) {
        std::string_view why = zorev::Status_Text(result.status);
        return std::fprintf(stderr, "tonight: %.*s\n", int(why.size()), why.data()), 1;
    }
    std::printf("%s  %.4f E  %.4f N\n", result.records[0].utc.c_str(), observer.longitude_deg,
                observer.latitude_deg);
    for (const zorev::Record& record : result.records) {
        std::string_view name = zorev::Body_Key(record.body);
        std::printf("%-8.*s %11.6f\n", int(name.size()), name.data(), *record.alt);
    }
}
