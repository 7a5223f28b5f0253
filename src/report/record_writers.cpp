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

// One field of a record: absent, a number, a text, a key (a text of the program's tables that needs no quotes
// or escapes: a plain identifier) or a truth value.
struct Field {
    enum Kind { Absent, Number, Text, Key, Truth } kind = Absent;
    double number = 0.0;
    const char* text = nullptr;
    bool truth = false;
};

Field Num(double x) { return {Field::Number, x, nullptr, false}; }
Field Num(const std::optional<double>& x) { return x ? Num(*x) : Field{}; }
Field Txt(const char* s) { return {Field::Text, 0.0, s, false}; }
Field Key(const char* s) { return {Field::Key, 0.0, s, false}; }
Field Bool(const std::optional<bool>& b) { return b ? Field{Field::Truth, 0.0, nullptr, *b} : Field{}; }

// The record fields: their names, in the order of the CSV columns and the JSON keys, and their values.
// The header, the records and the documents' field list are all made from this table.
struct Field_Def {
    const char* name;
    Field (*value)(const zorev::Record& r);
};
// clang-format off
constexpr Field_Def fields[] = {
    {"jd_ut",                [](const zorev::Record& r) { return Num(r.jd_ut); }},
    {"jd_tt",                [](const zorev::Record& r) { return Num(r.jd_tt); }},
    {"utc",                  [](const zorev::Record& r) { return Txt(r.utc.c_str()); }},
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
    {"ephemeris",            [](const zorev::Record& r) { return Txt(r.ephemeris.c_str()); }},
};
// clang-format on

// The characters of a line gathered on the stack and appended to the line's string in large pieces: the
// numbers are written by std::to_chars straight into the gathered characters, with no text in between.
// Room(n) makes room for n characters, which the unchecked puts then fill.
class Line_Chars {
  public:
    explicit Line_Chars(std::string& out) : out_(out) {}
    Line_Chars(const Line_Chars&) = delete;
    Line_Chars& operator=(const Line_Chars&) = delete;
    ~Line_Chars() { Flush(); }

    void Put(char c) {
        Room(1);
        chars_[count_++] = c;
    }
    void Put(const char* s, std::size_t length) {
        if (length > sizeof chars_ / 2) {
            Flush();
            out_.append(s, length);
            return;
        }
        Room(length);
        std::memcpy(chars_ + count_, s, length);
        count_ += length;
    }
    template <std::size_t N>
    void Put(const char (&literal)[N]) {
        Put(literal, N - 1);
    }
    void Room(std::size_t length) {
        if (count_ + length > sizeof chars_) Flush();
    }
    void Put_Unchecked(char c) { chars_[count_++] = c; }
    // The first `length` of the N characters at s; all N are copied (a copy of fixed size), so N must fit.
    template <std::size_t N>
    void Put_Unchecked(const char (&s)[N], std::size_t length) {
        std::memcpy(chars_ + count_, s, N);
        count_ += length;
    }
    // The shortest decimal text that reads back as x (finite x), in the room of shortest_room characters.
    void Shortest_Unchecked(double x) {
        count_ =
            static_cast<std::size_t>(std::to_chars(chars_ + count_, chars_ + sizeof chars_, x).ptr - chars_);
    }
    void Shortest(double x) {
        Room(shortest_room);
        Shortest_Unchecked(x);
    }
    void Flush() {
        out_.append(chars_, count_);
        count_ = 0;
    }

    static constexpr std::size_t shortest_room = 32;  // the longest shortest text of a double has 24

  private:
    std::string& out_;
    char chars_[2048];  // a whole record line of the program's rows
    std::size_t count_ = 0;
};

// A CSV field, quoted (with inner quotes doubled) only when it holds a comma, a quote or a line end.
void Put_Csv_Text(Line_Chars& out, const char* s) {
    if (std::strpbrk(s, ",\"\r\n") == nullptr) {
        out.Put(s, std::strlen(s));
        return;
    }
    out.Put('"');
    for (const char* c = s; *c != 0; ++c) {
        if (*c == '"') out.Put('"');
        out.Put(*c);
    }
    out.Put('"');
}

// A JSON string: the record texts are plain ASCII names; quotes, backslashes and control characters are
// escaped all the same.
void Put_Json_Text(Line_Chars& out, const char* s) {
    out.Put('"');
    const char* plain = s;  // the run of characters that need no escape, put at once
    while (*plain != 0 && *plain != '"' && *plain != '\\' && static_cast<unsigned char>(*plain) >= 0x20)
        ++plain;
    out.Put(s, static_cast<std::size_t>(plain - s));
    for (const char* c = plain; *c != 0; ++c) {
        auto u = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            out.Put('\\');
            out.Put(*c);
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out.Put("\\u00");
            out.Put(hex[u >> 4]);
            out.Put(hex[u & 15]);
        } else {
            out.Put(*c);
        }
    }
    out.Put('"');
}

// The shortest decimal text that reads back as x (finite x).
void Append_Shortest(std::string& out, double x) {
    Line_Chars chars(out);
    chars.Shortest(x);
}

// A field as CSV (absent: empty) or JSON (absent: null) text, in a room of at least shortest_room.
[[gnu::always_inline]] inline void Put_Value(Line_Chars& out, const Field& f, bool json) {
    switch (f.kind) {
        case Field::Number:
            if (!std::isfinite(f.number)) break;
            out.Shortest_Unchecked(f.number);  // the room of Put_Fields
            return;
        case Field::Text:
            if (json) {
                Put_Json_Text(out, f.text);
            } else {
                Put_Csv_Text(out, f.text);
            }
            return;
        case Field::Key:
            if (json) out.Put('"');
            out.Put(f.text, std::strlen(f.text));
            if (json) out.Put('"');
            return;
        case Field::Truth:
            if (f.truth) {
                out.Put("true");
            } else {
                out.Put("false");
            }
            return;
        case Field::Absent:
            break;
    }
    if (json) out.Put("null");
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

// The fields of a record from index `from` on, each after its separator (none before the first field) and,
// in JSON, its key.
void Put_Fields(Line_Chars& out, const zorev::Record& r, std::size_t from, bool json) {
    for (std::size_t i = from; i < std::size(fields); ++i) {
        out.Room(1 + max_key_length + Line_Chars::shortest_room);
        if (i != 0) out.Put_Unchecked(',');
        if (json) out.Put_Unchecked(json_keys[i].text, json_keys[i].length);
        Put_Value(out, fields[i].value(r), json);
    }
}

// The record fields that all the rows of a moment share (its two dates and their utc text) come first in the
// table; the record writer forms their text once per moment.
constexpr std::size_t moment_fields = 3;
constexpr bool Same_Name(const char* a, const char* b) {
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
}
static_assert(Same_Name(fields[0].name, "jd_ut") && Same_Name(fields[1].name, "jd_tt") &&
                  Same_Name(fields[2].name, "utc") && !Same_Name(fields[3].name, "utc"),
              "the moment's fields first in the field table");

}  // namespace

zorev::Record Library_Record(const Row_Record& row, Calendar calendar) {
    zorev::Record r;
    Fill_Library_Record(row, r);
    r.utc = Iso_Utc_Text(row.jd_ut, calendar);
    return r;
}

void Fill_Library_Record(const Row_Record& row, zorev::Record& r) {
    r.jd_ut = row.jd_ut;
    r.jd_tt = row.jd_tt;
    r.body = row.body;
    r.frame = row.frame;
    // The printed pair under the names of its frame: lon lat (1, 2), ra dec (3), az alt (4), ha dec (5).
    r.lon = r.lat = r.ra = r.dec = r.az = r.alt = r.ha = std::nullopt;
    switch (row.frame) {
        case Frame::Geocentric_Equatorial:
            r.ra = row.lon;
            r.dec = row.lat;
            break;
        case Frame::Topocentric_Horizontal:
            r.az = row.lon;
            r.alt = row.lat;
            break;
        case Frame::Topocentric_Hour_Angle:
            r.ha = row.lon;
            r.dec = row.lat;
            break;
        default:
            r.lon = row.lon;
            r.lat = row.lat;
            break;
    }
    r.distance_au = row.distance_au;
    r.distance_earth_radii = row.distance_earth_radii;
    r.l_minus_ls = row.l_minus_ls;
    r.magnitude = row.magnitude;
    r.faintness = row.faintness;
    r.air_mass = row.air_mass;
    r.illuminance_lux = row.illuminance_lux;
    r.moon_age_days = row.moon_age_days;
    r.b = row.b;
    r.pa = row.pa;
    r.cm = row.cm;
    r.cm_ii = row.cm_ii;
    r.phase_angle = row.phase_angle;
    r.colongitude = row.colongitude;
    r.topocentric = row.topocentric;
    r.angular_diameter_arcsec = row.angular_diameter_arcsec;
    r.illuminated_fraction = row.illuminated_fraction;
    if (r.ephemeris != row.ephemeris) r.ephemeris = row.ephemeris;
}

std::string Shortest_Text(double x) {
    if (!std::isfinite(x)) return "null";
    std::string text;
    Append_Shortest(text, x);
    return text;
}

namespace zorev {

const std::vector<std::string_view>& Record_Field_Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const Field_Def& f : fields) v.emplace_back(f.name);
        return v;
    }();
    return names;
}

std::string Csv_Header() {
    std::string line;
    for (const Field_Def& f : fields) {
        if (!line.empty()) line += ',';
        line += f.name;
    }
    return line;
}

void Append_Csv(std::string& out, const Record& record) {
    Line_Chars chars(out);
    Put_Fields(chars, record, 0, false);
}

void Append_Json(std::string& out, const Record& record) {
    Line_Chars chars(out);
    chars.Put('{');
    Put_Fields(chars, record, 0, true);
    chars.Put('}');
}

std::string_view Body_Key(Body body) { return Names_Of(body).key; }

std::string_view Frame_Key(Frame frame) { return Frame_Key_Text(frame); }

}  // namespace zorev

// The records of one moment share their utc text, which is formed once per moment.
const zorev::Record& Record_Writer::Record_Of(const Row_Record& row) {
    Fill_Library_Record(row, record_);
    if (!utc_formed_ || std::memcmp(&row.jd_ut, &utc_jd_, sizeof utc_jd_) != 0) {
        record_.utc = Iso_Utc_Text(row.jd_ut, calendar_);
        utc_jd_ = row.jd_ut;
        utc_formed_ = true;
    }
    return record_;
}

void Record_Writer::Csv_Header() { Out_Line(zorev::Csv_Header()); }

void Record_Writer::Csv(const Row_Record& row) { Write(row, false); }

void Record_Writer::Json(const Row_Record& row) { Write(row, true); }

// The line of a record: the moment's fields from the text formed for the last record when its dates and form
// are the same (compared bit for bit), then the row's own fields.
void Record_Writer::Write(const Row_Record& row, bool json) {
    const zorev::Record& r = Record_Of(row);
    if (!moment_text_formed_ || json != moment_text_json_ ||
        std::memcmp(&r.jd_ut, &moment_text_jd_ut_, sizeof r.jd_ut) != 0 ||
        std::memcmp(&r.jd_tt, &moment_text_jd_tt_, sizeof r.jd_tt) != 0) {
        moment_text_.clear();
        Line_Chars chars(moment_text_);
        if (json) chars.Put('{');
        for (std::size_t i = 0; i < moment_fields; ++i) {
            chars.Room(1 + max_key_length + Line_Chars::shortest_room);
            if (i != 0) chars.Put_Unchecked(',');
            if (json) chars.Put_Unchecked(json_keys[i].text, json_keys[i].length);
            Put_Value(chars, fields[i].value(r), json);
        }
        moment_text_json_ = json;
        moment_text_jd_ut_ = r.jd_ut;
        moment_text_jd_tt_ = r.jd_tt;
        moment_text_formed_ = true;
    }
    line_.assign(moment_text_);
    {
        Line_Chars chars(line_);
        Put_Fields(chars, r, moment_fields, json);
        if (json) chars.Put('}');
    }
    Out_Line(line_);
}
