// The CSV and JSON Lines writers: one record per row, every number in full precision.
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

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

constexpr std::size_t field_count = std::size(record_field_names);

// One field of a record: absent, a number, a text or a truth value.
struct Field {
    enum Kind { Absent, Number, Text, Truth } kind = Absent;
    double number = 0.0;
    const char* text = nullptr;
    bool truth = false;
};

Field Num(double x) { return {Field::Number, x, nullptr, false}; }
Field Num(const std::optional<double>& x) { return x ? Num(*x) : Field{}; }
Field Txt(const char* s) { return {Field::Text, 0.0, s, false}; }
Field Bool(const std::optional<bool>& b) { return b ? Field{Field::Truth, 0.0, nullptr, *b} : Field{}; }

// The fields of a record in the order of record_field_names; utc is the record's ISO text, which the
// fields point into.
std::array<Field, field_count> Fields_Of(const Row_Record& rec, const std::string& utc) {
    std::array<Field, field_count> f{};
    f[0] = Num(rec.jd_ut);
    f[1] = Num(rec.jd_tt);
    f[2] = Txt(utc.c_str());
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
void Append_Csv_Text(std::string& out, const char* s) {
    if (std::strpbrk(s, ",\"\r\n") == nullptr) {
        out += s;
        return;
    }
    out += '"';
    for (const char* c = s; *c != 0; ++c) {
        if (*c == '"') out += '"';
        out += *c;
    }
    out += '"';
}

// A JSON string: the record texts are plain ASCII names; quotes, backslashes and control characters are
// escaped all the same.
void Append_Json_Text(std::string& out, const char* s) {
    out += '"';
    const char* plain = s;  // the run of characters that need no escape, appended at once
    while (*plain != 0 && *plain != '"' && *plain != '\\' && static_cast<unsigned char>(*plain) >= 0x20)
        ++plain;
    out.append(s, plain);
    for (const char* c = plain; *c != 0; ++c) {
        auto u = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += *c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += *c;
        }
    }
    out += '"';
}

// The shortest decimal text that reads back as x (finite x).
void Append_Shortest(std::string& out, double x) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    out.append(buffer, result.ptr);
}

// A field as CSV (absent: empty) or JSON (absent: null) text.
void Append_Value(std::string& out, const Field& f, bool json) {
    switch (f.kind) {
        case Field::Number:
            if (!std::isfinite(f.number)) break;
            Append_Shortest(out, f.number);
            return;
        case Field::Text:
            if (json) {
                Append_Json_Text(out, f.text);
            } else {
                Append_Csv_Text(out, f.text);
            }
            return;
        case Field::Truth:
            out += f.truth ? "true" : "false";
            return;
        case Field::Absent:
            break;
    }
    if (json) out += "null";
}

// The record line being built, kept from record to record: once grown, a record allocates no line.
std::string record_line;

// The ISO text of a record's moment; the records of one moment share it, so it is formed once per moment.
const std::string& Utc_Text(double jd_ut) {
    static bool formed = false;
    static double text_jd = 0.0;
    static std::string text;
    if (!formed || std::memcmp(&jd_ut, &text_jd, sizeof jd_ut) != 0) {
        text = Iso_Utc_Text(jd_ut);
        text_jd = jd_ut;
        formed = true;
    }
    return text;
}

}  // namespace

std::string Shortest_Text(double x) {
    if (!std::isfinite(x)) return "null";
    std::string text;
    Append_Shortest(text, x);
    return text;
}

void Write_Csv_Header() {
    record_line.clear();
    for (std::size_t k = 0; k < field_count; ++k) {
        if (k > 0) record_line += ',';
        record_line += record_field_names[k];
    }
    Out_Line(record_line);
}

void Write_Csv_Record(const Row_Record& rec) {
    const std::string& utc = Utc_Text(rec.jd_ut);
    record_line.clear();
    bool first = true;
    for (const Field& f : Fields_Of(rec, utc)) {
        if (!first) record_line += ',';
        first = false;
        Append_Value(record_line, f, false);
    }
    Out_Line(record_line);
}

void Write_Json_Record(const Row_Record& rec) {
    const std::string& utc = Utc_Text(rec.jd_ut);
    const std::array<Field, field_count> fields = Fields_Of(rec, utc);
    record_line = "{";
    for (std::size_t k = 0; k < field_count; ++k) {
        if (k > 0) record_line += ',';
        Append_Json_Text(record_line, record_field_names[k]);
        record_line += ':';
        Append_Value(record_line, fields[k], true);
    }
    record_line += '}';
    Out_Line(record_line);
}
