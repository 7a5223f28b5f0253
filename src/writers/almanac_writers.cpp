// The almanac's table and records.
#include "writers/almanac_writers.h"

#include "base/numtext.h"
#include "writers/event_writers.h"
#include "writers/record_writer.h"
#include "writers/table_writer.h"

namespace zorev::internal {
namespace {

using zorev::Almanac_Event;
using Kind = zorev::Almanac_Event_Kind;

// The events' names in the records and in the table, in the order of zorev::Almanac_Event_Kind, and the
// unit of their values.
enum class Unit { Degrees, Au, Km };
struct Kind_Names {
    const char* key;
    const char* shown;
    Unit unit;
};
// clang-format off
const Kind_Names kind_names[] = {
    {"new_moon",                 "new Moon",              Unit::Degrees},
    {"first_quarter",            "first quarter",         Unit::Degrees},
    {"full_moon",                "full Moon",             Unit::Degrees},
    {"last_quarter",             "last quarter",          Unit::Degrees},
    {"march_equinox",            "March equinox",         Unit::Degrees},
    {"june_solstice",            "June solstice",         Unit::Degrees},
    {"september_equinox",        "September equinox",     Unit::Degrees},
    {"december_solstice",        "December solstice",     Unit::Degrees},
    {"perihelion",               "perihelion",            Unit::Au},
    {"aphelion",                 "aphelion",              Unit::Au},
    {"perigee",                  "perigee",               Unit::Km},
    {"apogee",                   "apogee",                Unit::Km},
    {"ascending_node",           "ascending node",        Unit::Degrees},
    {"descending_node",          "descending node",       Unit::Degrees},
    {"conjunction",              "conjunction",           Unit::Degrees},
    {"inferior_conjunction",     "inferior conjunction",  Unit::Degrees},
    {"superior_conjunction",     "superior conjunction",  Unit::Degrees},
    {"opposition",               "opposition",            Unit::Degrees},
    {"greatest_elongation_east", "greatest elongation E", Unit::Degrees},
    {"greatest_elongation_west", "greatest elongation W", Unit::Degrees},
    {"station_retrograde",       "station, retrograde",   Unit::Degrees},
    {"station_direct",           "station, direct",       Unit::Degrees},
};
// clang-format on
constexpr int kind_count = static_cast<int>(sizeof kind_names / sizeof kind_names[0]);

const Kind_Names* Names_Of(Kind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < kind_count ? &kind_names[k] : nullptr;
}

struct Almanac_Field {
    const char* name;
    bool text;
    std::string (*value)(const Almanac_Event& e);  // empty: absent
};

// The almanac record fields, in the order of the CSV columns and the JSON keys.
// clang-format off
const Almanac_Field almanac_fields[] = {
    {"date",  true,  [](const Almanac_Event& e) { return e.date; }},
    {"body",  true,  [](const Almanac_Event& e) { return std::string(zorev::Body_Key(e.body)); }},
    {"event", true,  [](const Almanac_Event& e) { return std::string(zorev::Almanac_Event_Key(e.kind)); }},
    {"jd_ut", false, [](const Almanac_Event& e) { return Field_Number(e.jd_ut); }},
    {"jd_tt", false, [](const Almanac_Event& e) { return Field_Number(e.jd_tt); }},
    {"utc",   true,  [](const Almanac_Event& e) { return e.utc; }},
    {"value", false, [](const Almanac_Event& e) { return Field_Number(e.value); }},
};
// clang-format on

void Comment_Line(Text_Sink& out, const Almanac_Table_Form& form, const std::string& text) {
    out.Line(form.comment_prefix + text);
}

// The value with its unit: "123.456 deg", "0.983306 AU", "356512 km".
std::string Value_Text(const Almanac_Event& e) {
    const Kind_Names* names = Names_Of(e.kind);
    if (!e.value || !names) return "";
    switch (names->unit) {
        case Unit::Au:
            return Fixed(*e.value, 11, 6) + " AU";
        case Unit::Km:
            return Fixed(*e.value, 11, 0) + " km";
        default:
            return Fixed(*e.value, 11, 3) + " deg";
    }
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

void Write_Almanac_Header(Text_Sink& out, const Almanac_Table_Form& form) {
    Comment_Line(out, form, "Almanac: " + form.kinds_text);
    Comment_Line(out, form,
                 "from " + form.first_date + " to " + form.last_date + " (" + std::to_string(form.days) +
                     (form.days == 1 ? " day" : " days") + "), times of the used time,");
    Comment_Line(out, form,
                 "which is " + Fixed(form.ut_offset, 5, 2) + " h ahead of the UTC" + form.zone_note + ":");
    for (const std::string& line : form.source_lines) Comment_Line(out, form, line);
    out.Line();
    Comment_Line(out, form, "Date        hh:mm  Body     Event                        Value");
}

void Write_Almanac_Line(Text_Sink& out, const Almanac_Event& event, double day_start_jd) {
    const Kind_Names* names = Names_Of(event.kind);
    std::string line = event.date + "  " + Event_Time_Text(event.jd_ut, day_start_jd) + "  " +
                       Padded(Display_Name(event.body), 9) + Padded(names ? names->shown : "", 21) +
                       Value_Text(event);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.Line(line);
}

void Write_Almanac_Legend(Text_Sink& out, const Almanac_Table_Form& form) {
    out.Line();
    Comment_Line(out, form, "> hh:mm <  of the used time, to the minute: 30 s and more round up;");
    Comment_Line(out, form, "   apparent geocentric places, the true ecliptic and equinox of date");
    Comment_Line(out, form,
                 "> Value <  phases, nodes: the Moon's longitude; equinoxes, solstices: the Sun's;");
    Comment_Line(out, form, "   stations: the planet's longitude; conjunctions, oppositions: the planet's");
    Comment_Line(out, form, "   angle from the Sun; greatest elongations: that angle at its greatest;");
    Comment_Line(out, form, "   perihelion, aphelion: the distance from the Sun (AU); perigee, apogee: the");
    Comment_Line(out, form, "   Moon's from the Earth's centre (km); E, W: east and west of the Sun");
}
}  // namespace zorev::internal

namespace zorev {
using namespace internal;

const std::vector<std::string_view>& Almanac_Field_Names() {
    static const std::vector<std::string_view> names = Field_Names(almanac_fields);
    return names;
}

std::string Almanac_Csv_Header() { return Csv_Header_Of(almanac_fields); }

void Append_Almanac_Csv(std::string& out, const Almanac_Event& event) {
    Append_Fields_Csv(out, almanac_fields, event);
}

void Append_Almanac_Json(std::string& out, const Almanac_Event& event) {
    Append_Fields_Json(out, almanac_fields, event);
}

std::string_view Almanac_Event_Key(Almanac_Event_Kind kind) {
    const Kind_Names* names = Names_Of(kind);
    return names ? names->key : "unknown";
}
}  // namespace zorev
