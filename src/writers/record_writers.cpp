// The CSV and JSON Lines writers: one record per row; the numbers as record_number.h writes them, the dates
// (jd_ut, jd_tt) exactly.
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "base/bodies.h"
#include "base/record_number.h"
#include "timecal/calendar.h"
#include "writers/record_writer.h"

namespace zorev::internal {
namespace {

constexpr const char* frame_keys[6] = {"",
                                       "heliocentric_ecliptic",
                                       "geocentric_ecliptic",
                                       "geocentric_equatorial",
                                       "topocentric_horizontal",
                                       "topocentric_hour_angle"};

// The body and frame keys are written in the records without quotes or escapes (Field::Key).
constexpr bool Plain_Identifier(const char* s) {
    for (; *s != 0; ++s)
        if (!((*s >= 'a' && *s <= 'z') || (*s >= '0' && *s <= '9') || *s == '_')) return false;
    return true;
}
constexpr bool Keys_Are_Plain() {
    for (const Body_Names& names : body_names)
        if (!Plain_Identifier(names.key)) return false;
    for (const char* key : frame_keys)
        if (!Plain_Identifier(key)) return false;
    return true;
}
static_assert(Keys_Are_Plain(), "a body or frame key that is not a plain identifier");

const char* Frame_Key_Text(Frame frame) {
    int k = Frame_No(frame);
    return frame_keys[k >= 1 && k <= 5 ? k : 2];
}

// One field of a record: absent, a number, a date (jd_ut, jd_tt: a number written exactly), a text, a key (a
// text of the program's tables that needs no quotes or escapes: a plain identifier) or a truth value.
struct Field {
    enum Kind { Absent, Number, Date, Text, Key, Truth } kind = Absent;
    double number = 0.0;
    std::string_view text;
    bool truth = false;
};

Field Num(double x) { return {Field::Number, x, {}, false}; }
Field Num(const std::optional<double>& x) { return x ? Num(*x) : Field{}; }
Field Date(double x) { return {Field::Date, x, {}, false}; }
Field Txt(const std::string& s) { return {Field::Text, 0.0, s, false}; }
Field Key(const char* s) { return {Field::Key, 0.0, s, false}; }
Field Bool(const std::optional<bool>& b) { return b ? Field{Field::Truth, 0.0, {}, *b} : Field{}; }

// The record fields: their names, in the order of the CSV columns and the JSON keys, and their values.
// The header, the records and the documents' field list are all made from this table.
struct Field_Def {
    const char* name;
    Field (*value)(const zorev::Record& r);
};
// clang-format off
constexpr Field_Def fields[] = {
    {"jd_ut",                [](const zorev::Record& r) { return Date(r.jd_ut); }},
    {"jd_tt",                [](const zorev::Record& r) { return Date(r.jd_tt); }},
    {"utc",                  [](const zorev::Record& r) { return Txt(r.utc); }},
    {"time_used",            [](const zorev::Record& r) { return Txt(r.time_used); }},
    {"body",                 [](const zorev::Record& r) { return Key(Names_Of(r.body).key); }},
    {"frame",                [](const zorev::Record& r) { return Key(Frame_Key_Text(r.frame)); }},
    {"lon",                  [](const zorev::Record& r) { return Num(r.lon); }},
    {"lat",                  [](const zorev::Record& r) { return Num(r.lat); }},
    {"ra",                   [](const zorev::Record& r) { return Num(r.ra); }},
    {"dec",                  [](const zorev::Record& r) { return Num(r.dec); }},
    {"az",                   [](const zorev::Record& r) { return Num(r.az); }},
    {"alt",                  [](const zorev::Record& r) { return Num(r.alt); }},
    {"ha",                   [](const zorev::Record& r) { return Num(r.ha); }},
    {"distance_au",          [](const zorev::Record& r) { return Num(r.distance_au); }},
    {"distance_earth_radii", [](const zorev::Record& r) { return Num(r.distance_earth_radii); }},
    {"l_minus_ls",           [](const zorev::Record& r) { return Num(r.l_minus_ls); }},
    {"magnitude",            [](const zorev::Record& r) { return Num(r.magnitude); }},
    {"faintness",            [](const zorev::Record& r) { return Num(r.faintness); }},
    {"air_mass",             [](const zorev::Record& r) { return Num(r.air_mass); }},
    {"illuminance_lux",      [](const zorev::Record& r) { return Num(r.illuminance_lux); }},
    {"moon_age_days",        [](const zorev::Record& r) { return Num(r.moon_age_days); }},
    {"b",                    [](const zorev::Record& r) { return Num(r.b); }},
    {"pa",                   [](const zorev::Record& r) { return Num(r.pa); }},
    {"cm",                   [](const zorev::Record& r) { return Num(r.cm); }},
    {"cm_ii",                [](const zorev::Record& r) { return Num(r.cm_ii); }},
    {"phase_angle",          [](const zorev::Record& r) { return Num(r.phase_angle); }},
    {"colongitude",          [](const zorev::Record& r) { return Num(r.colongitude); }},
    {"topocentric",          [](const zorev::Record& r) { return Bool(r.topocentric); }},
    {"angular_diameter_arcsec", [](const zorev::Record& r) { return Num(r.angular_diameter_arcsec); }},
    {"illuminated_fraction", [](const zorev::Record& r) { return Num(r.illuminated_fraction); }},
    {"ephemeris",            [](const zorev::Record& r) { return Txt(r.ephemeris); }},
};
// clang-format on

// The characters of a line, written in place into a string whose whole size is room (it grows, never
// shrinks, while the line is formed): the numbers straight into it, with no text in between. Room(n) gives
// the place of n more characters; End marks where the written ones stop.
class Line_Chars {
  public:
    Line_Chars(std::string& storage, std::size_t from) : storage_(storage), count_(from) {}
    Line_Chars(const Line_Chars&) = delete;
    Line_Chars& operator=(const Line_Chars&) = delete;

    char* Room(std::size_t n) {
        if (storage_.size() - count_ < n) Grow(n);
        return storage_.data() + count_;
    }
    void End(const char* end) { count_ = static_cast<std::size_t>(end - storage_.data()); }
    void Put(char c) {
        *Room(1) = c;
        ++count_;
    }
    void Put(std::string_view s) {
        std::memcpy(Room(s.size()), s.data(), s.size());
        count_ += s.size();
    }
    std::size_t Size() const { return count_; }

  private:
    void Grow(std::size_t n) { storage_.resize(count_ + n + 256); }
    std::string& storage_;
    std::size_t count_;
};

// A CSV field, quoted (with inner quotes doubled) only when it holds a comma, a quote or a line end.
void Put_Csv_Text(Line_Chars& out, std::string_view s) {
    std::size_t plain = 0;
    while (plain < s.size() && s[plain] != ',' && s[plain] != '"' && s[plain] != '\r' && s[plain] != '\n')
        ++plain;
    if (plain == s.size()) {
        out.Put(s);
        return;
    }
    out.Put('"');
    for (char c : s) {
        if (c == '"') out.Put('"');
        out.Put(c);
    }
    out.Put('"');
}

// A JSON string: the record texts are plain ASCII names; quotes, backslashes and control characters are
// escaped all the same.
void Put_Json_Text(Line_Chars& out, std::string_view s) {
    out.Put('"');
    std::size_t plain = 0;  // the run of characters that need no escape, put at once
    while (plain < s.size() && s[plain] != '"' && s[plain] != '\\' &&
           static_cast<unsigned char>(s[plain]) >= 0x20)
        ++plain;
    out.Put(s.substr(0, plain));
    for (char c : s.substr(plain)) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.Put('\\');
            out.Put(c);
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out.Put("\\u00");
            out.Put(hex[u >> 4]);
            out.Put(hex[u & 15]);
        } else {
            out.Put(c);
        }
    }
    out.Put('"');
}

// Each field's JSON key with its colon, "name":, formed from the field table at compile time. The names
// are plain identifiers (checked here), so the key needs no escapes.
constexpr std::size_t max_key_length = 32;
struct Json_Key {
    char text[max_key_length] = {};
    std::size_t length = 0;
};
constexpr std::array<Json_Key, std::size(fields)> Json_Keys() {
    std::array<Json_Key, std::size(fields)> keys{};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        Json_Key& key = keys[i];
        key.text[key.length++] = '"';
        for (const char* c = fields[i].name; *c != 0; ++c) {
            bool plain = (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_';
            if (!plain) throw "a record field name that is not a plain identifier";
            if (key.length + 3 > max_key_length) throw "a record field name longer than max_key_length";
            key.text[key.length++] = *c;
        }
        key.text[key.length++] = '"';
        key.text[key.length++] = ':';
    }
    return keys;
}
constexpr auto json_keys = Json_Keys();

// Field I of a record after its separator (none before the first field) and, in JSON, its key: as CSV
// (absent: empty) or JSON (absent: null). Made for each field at compile time, so that the field's value and
// kind are known where it is written.
template <bool json, std::size_t I>
[[gnu::always_inline]] inline void Put_Field(Line_Chars& out, const zorev::Record& r) {
    char* p = out.Room(1 + max_key_length + record_number_room);
    if (I != 0) *p++ = ',';
    if (json) {
        std::memcpy(p, json_keys[I].text, max_key_length);
        p += json_keys[I].length;
    }
    const Field f = fields[I].value(r);
    switch (f.kind) {
        case Field::Number:
            if (!std::isfinite(f.number)) break;
            out.End(Put_Record_Number(p, f.number));
            return;
        case Field::Date:
            if (!std::isfinite(f.number)) break;
            out.End(Put_Shortest_Number(p, f.number));
            return;
        case Field::Text:
            out.End(p);
            if (json) {
                Put_Json_Text(out, f.text);
            } else {
                Put_Csv_Text(out, f.text);
            }
            return;
        case Field::Key:
            out.End(p);
            if (json) out.Put('"');
            out.Put(f.text);
            if (json) out.Put('"');
            return;
        case Field::Truth:
            if (f.truth) {
                std::memcpy(p, "true", 4);
                out.End(p + 4);
            } else {
                std::memcpy(p, "false", 5);
                out.End(p + 5);
            }
            return;
        case Field::Absent:
            break;
    }
    if (json) {
        std::memcpy(p, "null", 4);
        p += 4;
    }
    out.End(p);
}

// The fields of a record from the first index of the sequence on.
template <bool json, std::size_t... I>
void Put_Fields(Line_Chars& out, const zorev::Record& r, std::index_sequence<I...>) {
    (Put_Field<json, I>(out, r), ...);
}
template <std::size_t From, std::size_t... I>
constexpr std::index_sequence<From + I...> Offset(std::index_sequence<I...>) {
    return {};
}
template <std::size_t From, std::size_t To>
using Field_Range = decltype(Offset<From>(std::make_index_sequence<To - From>()));

// The record fields that all the rows of a moment share (its two dates, their utc text and the moment in the
// used time) come first in the table; the record writer forms their text once per moment.
constexpr std::size_t moment_fields = 4;
constexpr bool Same_Name(const char* a, const char* b) {
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
}
static_assert(Same_Name(fields[0].name, "jd_ut") && Same_Name(fields[1].name, "jd_tt") &&
                  Same_Name(fields[2].name, "utc") && Same_Name(fields[3].name, "time_used") &&
                  !Same_Name(fields[4].name, "utc"),
              "the moment's fields first in the field table");
using Moment_Fields = Field_Range<0, moment_fields>;
using Row_Fields = Field_Range<moment_fields, std::size(fields)>;
using All_Fields = Field_Range<0, std::size(fields)>;

// A whole record's line appended to out.
template <bool json>
void Append_Line(std::string& out, const zorev::Record& record) {
    Line_Chars chars(out, out.size());
    if (json) chars.Put('{');
    Put_Fields<json>(chars, record, All_Fields());
    if (json) chars.Put('}');
    out.resize(chars.Size());
}

}  // namespace

void Append_Csv_Text(std::string& out, std::string_view s) {
    Line_Chars chars(out, out.size());
    Put_Csv_Text(chars, s);
    out.resize(chars.Size());
}

void Append_Json_Text(std::string& out, std::string_view s) {
    Line_Chars chars(out, out.size());
    Put_Json_Text(chars, s);
    out.resize(chars.Size());
}

std::string Shortest_Text(double x) {
    if (!std::isfinite(x)) return "null";
    char text[record_number_room];
    return {text, Put_Shortest_Number(text, x)};
}
}  // namespace zorev::internal

namespace zorev {
using namespace internal;

const std::vector<std::string_view>& Record_Field_Names() {
    static const std::vector<std::string_view> names = Field_Names(fields);
    return names;
}

std::string Csv_Header() { return Csv_Header_Of(fields); }

void Append_Csv(std::string& out, const Record& record) { Append_Line<false>(out, record); }

void Append_Json(std::string& out, const Record& record) { Append_Line<true>(out, record); }

// A value outside the enumeration (a cast int) has no name: "unknown", as Status_Text says it.
std::string_view Body_Key(Body body) {
    return Body_No(body) >= 0 && Body_No(body) < body_count ? Names_Of(body).key : "unknown";
}

std::string_view Frame_Key(Frame frame) {
    return Frame_No(frame) >= 1 && Frame_No(frame) <= 5 ? Frame_Key_Text(frame) : "unknown";
}

}  // namespace zorev

namespace zorev::internal {

void Record_Writer::Csv_Header() { out_.Line(zorev::Csv_Header()); }

void Record_Writer::Csv(const zorev::Record& record) { Write(record, false); }

void Record_Writer::Json(const zorev::Record& record) { Write(record, true); }

void Record_Writer::Used_Time_Offset(double hours) {
    if (std::memcmp(&hours, &offset_hours_, sizeof hours) == 0) return;
    offset_hours_ = hours;
    utc_formed_ = moment_text_formed_ = false;
}

// The line of a record: the moment's fields from the text formed for the last record when its dates, the
// used time's offset and the form are the same (compared bit for bit; the utc and time_used texts anew only
// for another jd_ut or offset), then the record's own fields. The line is written into line_, whose whole
// size is room.
void Record_Writer::Write(const zorev::Record& r, bool json) {
    if (!moment_text_formed_ || json != moment_text_json_ ||
        std::memcmp(&r.jd_ut, &moment_.jd_ut, sizeof r.jd_ut) != 0 ||
        std::memcmp(&r.jd_tt, &moment_.jd_tt, sizeof r.jd_tt) != 0) {
        if (!utc_formed_ || std::memcmp(&r.jd_ut, &moment_.jd_ut, sizeof r.jd_ut) != 0) {
            moment_.utc = Iso_Utc_Text(r.jd_ut, calendar_);
            moment_.time_used = Iso_Time_Used_Text(r.jd_ut, offset_hours_, calendar_);
            utc_formed_ = true;
        }
        moment_.jd_ut = r.jd_ut;
        moment_.jd_tt = r.jd_tt;
        Line_Chars chars(moment_text_, 0);
        if (json) {
            chars.Put('{');
            Put_Fields<true>(chars, moment_, Moment_Fields());
        } else {
            Put_Fields<false>(chars, moment_, Moment_Fields());
        }
        moment_text_.resize(chars.Size());
        moment_text_json_ = json;
        moment_text_formed_ = true;
    }
    Line_Chars chars(line_, 0);
    chars.Put(moment_text_);
    if (json) {
        Put_Fields<true>(chars, r, Row_Fields());
        chars.Put('}');
    } else {
        Put_Fields<false>(chars, r, Row_Fields());
    }
    out_.Line(std::string_view(line_.data(), chars.Size()));
}
}  // namespace zorev::internal
