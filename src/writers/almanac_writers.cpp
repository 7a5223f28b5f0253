// The almanac's table and records.
#include "writers/almanac_writers.h"

#include <cmath>
#include <optional>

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
enum class Unit { Degrees, Au, Km, Magnitude, Arcsec };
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
    {"solar_eclipse",            "solar eclipse",         Unit::Magnitude},
    {"local_solar_eclipse",      "solar eclipse here",    Unit::Magnitude},
    {"lunar_eclipse",            "lunar eclipse",         Unit::Magnitude},
    {"transit",                  "transit of the Sun",    Unit::Arcsec},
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
#define ZOREV_NUMBER(member)                                                          \
    {                                                                                 \
#member, false, [](const Almanac_Event& e) { return Field_Number(e.member); } \
    }
#define ZOREV_TEXT(member)                                             \
    {                                                                  \
#member, true, [](const Almanac_Event& e) { return e.member; } \
    }
// clang-format off
const Almanac_Field almanac_fields[] = {
    {"date",  true,  [](const Almanac_Event& e) { return e.date; }},
    {"body",  true,  [](const Almanac_Event& e) { return std::string(zorev::Body_Key(e.body)); }},
    {"event", true,  [](const Almanac_Event& e) { return std::string(zorev::Almanac_Event_Key(e.kind)); }},
    {"jd_ut", false, [](const Almanac_Event& e) { return Field_Number(e.jd_ut); }},
    {"jd_tt", false, [](const Almanac_Event& e) { return Field_Number(e.jd_tt); }},
    {"utc",   true,  [](const Almanac_Event& e) { return e.utc; }},
    ZOREV_NUMBER(value),
    {"kind",  true,  [](const Almanac_Event& e) { return e.eclipse_kind; }},
    ZOREV_NUMBER(gamma), ZOREV_NUMBER(magnitude), ZOREV_NUMBER(obscuration), ZOREV_NUMBER(umbral_magnitude),
    ZOREV_NUMBER(penumbral_magnitude), ZOREV_NUMBER(lat), ZOREV_NUMBER(lon),
    ZOREV_TEXT(c1), ZOREV_TEXT(c2), ZOREV_TEXT(c3), ZOREV_TEXT(c4),
    ZOREV_TEXT(p1), ZOREV_TEXT(u1), ZOREV_TEXT(u2), ZOREV_TEXT(u3), ZOREV_TEXT(u4), ZOREV_TEXT(p4),
    ZOREV_TEXT(t1), ZOREV_TEXT(t2), ZOREV_TEXT(t3), ZOREV_TEXT(t4),
    ZOREV_NUMBER(sun_alt_c1), ZOREV_NUMBER(sun_alt_c2), ZOREV_NUMBER(sun_alt_c3), ZOREV_NUMBER(sun_alt_c4),
    ZOREV_NUMBER(sun_alt_max), ZOREV_NUMBER(separation_arcsec),
};
// clang-format on
#undef ZOREV_NUMBER
#undef ZOREV_TEXT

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
        case Unit::Magnitude:
            return e.eclipse_kind + ", magnitude " + Fixed(*e.value, 0, 4);
        case Unit::Arcsec:
            return "least distance " + Fixed(*e.value, 0, 1) + "\"";
        default:
            return Fixed(*e.value, 11, 3) + " deg";
    }
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The time of day (hh:mm:ss) in the used time ut_offset hours ahead of UTC of a record's ISO 8601 UTC text
// ("2027-08-02T08:48:12Z"); empty for an empty text.
std::string Used_Clock(const std::string& iso, double ut_offset) {
    if (iso.size() < 19) return "";
    const auto digits = [&](std::size_t at) { return (iso[at] - '0') * 10 + (iso[at + 1] - '0'); };
    long seconds = digits(11) * 3600L + digits(14) * 60L + digits(17) + std::lround(ut_offset * 3600);
    seconds = ((seconds % 86400) + 86400) % 86400;
    const auto two = [](long v) {
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    return Int_Text(2, seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

// Items on continuation lines under the event's name, per_line of them a line.
void Item_Lines(Text_Sink& out, const std::vector<std::string>& items, std::size_t per_line) {
    const std::string indent(21, ' ');
    for (std::size_t k = 0; k < items.size(); k += per_line) {
        std::string line = indent;
        for (std::size_t j = k; j < items.size() && j < k + per_line; ++j)
            line += (j > k ? "   " : "") + items[j];
        out.Line(line);
    }
}

// The Sun's altitude of a local contact: " (Sun  17.5)".
std::string Altitude_Text(const std::optional<double>& alt) {
    return alt ? " (Sun " + Fixed(*alt, 5, 1) + ")" : "";
}

// The circumstances of an eclipse or a transit, on the lines after its own.
void Eclipse_Lines(Text_Sink& out, const Almanac_Event& e, double ut_offset) {
    std::vector<std::string> items;
    std::size_t per_line = 3;
    std::string last;  // a line after the items
    const auto contact = [&](const char* name, const std::string& iso, const std::optional<double>& alt) {
        if (!iso.empty())
            items.push_back(std::string(name) + " " + Used_Clock(iso, ut_offset) + Altitude_Text(alt));
    };
    switch (e.kind) {
        case Kind::Solar_Eclipse:
            if (e.gamma && e.lat && e.lon)
                items.push_back("gamma " + Fixed(*e.gamma, 0, 4) + ", greatest at " +
                                Fixed(std::fabs(*e.lat), 0, 2) + (*e.lat < 0 ? " S, " : " N, ") +
                                Fixed(std::fabs(*e.lon), 0, 2) + (*e.lon < 0 ? " W" : " E"));
            break;
        case Kind::Local_Solar_Eclipse:
            contact("C1", e.c1, e.sun_alt_c1);
            contact("C2", e.c2, e.sun_alt_c2);
            contact("C3", e.c3, e.sun_alt_c3);
            contact("C4", e.c4, e.sun_alt_c4);
            per_line = 2;
            if (e.obscuration)
                last = "obscuration " + Fixed(*e.obscuration, 0, 4) + " at the maximum" +
                       Altitude_Text(e.sun_alt_max);
            break;
        case Kind::Lunar_Eclipse:
            contact("P1", e.p1, std::nullopt);
            contact("U1", e.u1, std::nullopt);
            contact("U2", e.u2, std::nullopt);
            contact("U3", e.u3, std::nullopt);
            contact("U4", e.u4, std::nullopt);
            contact("P4", e.p4, std::nullopt);
            if (e.penumbral_magnitude) last = "penumbral magnitude " + Fixed(*e.penumbral_magnitude, 0, 4);
            break;
        case Kind::Transit:
            contact("I", e.t1, std::nullopt);
            contact("II", e.t2, std::nullopt);
            contact("III", e.t3, std::nullopt);
            contact("IV", e.t4, std::nullopt);
            per_line = 4;
            break;
        default:
            return;
    }
    Item_Lines(out, items, per_line);
    if (!last.empty()) Item_Lines(out, {last}, 1);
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

void Write_Almanac_Line(Text_Sink& out, const Almanac_Event& event, double day_start_jd, double ut_offset) {
    const Kind_Names* names = Names_Of(event.kind);
    std::string line = event.date + "  " + Event_Time_Text(event.jd_ut, day_start_jd) + "  " +
                       Padded(Display_Name(event.body), 9) + Padded(names ? names->shown : "", 21) +
                       Value_Text(event);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.Line(line);
    Eclipse_Lines(out, event, ut_offset);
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
    if (!form.eclipses) return;
    Comment_Line(out, form,
                 "> eclipses <  at greatest eclipse (here: at the maximum) with the magnitude, the");
    Comment_Line(out, form,
                 "   contacts C1..C4 (here), P1, U1..U4, P4 (lunar), I..IV (transits) to the second,");
    Comment_Line(out, form,
                 "   the Sun's altitude at each (negative: below the horizon); transits seen from");
    Comment_Line(out, form, "   the Earth's centre, with the least distance of the centres");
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
