// The CSV and JSON Lines writers: one record per row, every number in full precision.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "base/output.h"
#include "report/rows.h"
#include "timecal/calendar.h"

const char* const record_field_names[] = {
    "jd_ut",
    "jd_tt",
    "utc",
    "body",
    "frame",
    "lon",
    "lat",
    "ra",
    "dec",
    "az",
    "alt",
    "ha",
    "distance_au",
    "distance_earth_radii",
    "l_minus_ls",
    "magnitude",
    "faintness",
    "air_mass",
    "illuminance_lux",
    "moon_age_days",
    "b",
    "pa",
    "cm",
    "cm_ii",
    "phase_angle",
    "colongitude",
    "topocentric",
};
const int record_field_count = static_cast<int>(std::size(record_field_names));

namespace {

const char* const body_keys[body_count] = {"sun",    "mercury", "venus",   "earth", "mars", "jupiter",
                                           "saturn", "uranus",  "neptune", "pluto", "moon"};
const char* const frame_keys[6] = {"",
                                   "heliocentric_ecliptic",
                                   "geocentric_ecliptic",
                                   "geocentric_equatorial",
                                   "topocentric_horizontal",
                                   "topocentric_hour_angle"};

// One field of a record: absent, a number, a text or a truth value.
struct Field {
    enum Kind { Absent, Number, Text, Truth } kind = Absent;
    double number = 0.0;
    std::string text;
    bool truth = false;
};

Field Num(double x) { return {Field::Number, x, {}, false}; }
Field Num(const std::optional<double>& x) { return x ? Num(*x) : Field{}; }
Field Txt(std::string s) { return {Field::Text, 0.0, std::move(s), false}; }
Field Bool(const std::optional<bool>& b) { return b ? Field{Field::Truth, 0.0, {}, *b} : Field{}; }

// The fields of a record in the order of record_field_names.
std::vector<Field> Fields_Of(const Row_Record& rec) {
    std::vector<Field> f(static_cast<std::size_t>(record_field_count));
    f[0] = Num(rec.jd_ut);
    f[1] = Num(rec.jd_tt);
    f[2] = Txt(Iso_Utc_Text(rec.jd_ut));
    f[3] = Txt(body_keys[Body_No(rec.body)]);
    int frame = rec.frame >= 1 && rec.frame <= 5 ? rec.frame : 2;
    f[4] = Txt(frame_keys[frame]);
    // The printed pair under the names of its frame: lon lat (1, 2), ra dec (3), az alt (4), ha dec (5).
    static const int pair_slots[6][2] = {{5, 6}, {5, 6}, {5, 6}, {7, 8}, {9, 10}, {11, 8}};
    f[static_cast<std::size_t>(pair_slots[frame][0])] = Num(rec.lon);
    f[static_cast<std::size_t>(pair_slots[frame][1])] = Num(rec.lat);
    f[12] = Num(rec.distance_au);
    f[13] = Num(rec.distance_earth_radii);
    f[14] = Num(rec.l_minus_ls);
    f[15] = Num(rec.magnitude);
    f[16] = Num(rec.faintness);
    f[17] = Num(rec.air_mass);
    f[18] = Num(rec.illuminance_lux);
    f[19] = Num(rec.moon_age_days);
    f[20] = Num(rec.b);
    f[21] = Num(rec.pa);
    f[22] = Num(rec.cm);
    f[23] = Num(rec.cm_ii);
    f[24] = Num(rec.phase_angle);
    f[25] = Num(rec.colongitude);
    f[26] = Bool(rec.topocentric);
    return f;
}

// A CSV field, quoted (with inner quotes doubled) only when it holds a comma, a quote or a line end.
std::string Csv_Text(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string quoted = "\"";
    for (char c : s) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// A JSON string: the record texts are plain ASCII names; quotes, backslashes and control characters are
// escaped all the same.
std::string Json_Text(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A field as CSV (absent: empty) or JSON (absent: null) text.
std::string Value_Text(const Field& f, bool json) {
    switch (f.kind) {
        case Field::Number:
            if (std::isfinite(f.number)) return Shortest_Text(f.number);
            break;
        case Field::Text:
            return json ? Json_Text(f.text) : Csv_Text(f.text);
        case Field::Truth:
            return f.truth ? "true" : "false";
        case Field::Absent:
            break;
    }
    return json ? "null" : "";
}

}  // namespace

std::string Shortest_Text(double x) {
    if (!std::isfinite(x)) return "null";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

void Write_Csv_Header() {
    std::string line;
    for (int k = 0; k < record_field_count; ++k) {
        if (k > 0) line += ',';
        line += record_field_names[k];
    }
    Out_Line(line);
}

void Write_Csv_Record(const Row_Record& rec) {
    std::string line;
    bool first = true;
    for (const Field& f : Fields_Of(rec)) {
        if (!first) line += ',';
        first = false;
        line += Value_Text(f, false);
    }
    Out_Line(line);
}

void Write_Json_Record(const Row_Record& rec) {
    std::vector<Field> fields = Fields_Of(rec);
    std::string line = "{";
    for (int k = 0; k < record_field_count; ++k) {
        if (k > 0) line += ',';
        line +=
            Json_Text(record_field_names[k]) + ':' + Value_Text(fields[static_cast<std::size_t>(k)], true);
    }
    Out_Line(line + "}");
}
