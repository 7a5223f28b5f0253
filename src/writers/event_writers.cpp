// The event tables, the line of option C and the event records.
#include "writers/event_writers.h"

#include <algorithm>
#include <cmath>

#include "base/numtext.h"
#include "rows/rows.h"
#include "timecal/calendar.h"
#include "writers/record_writer.h"
#include "writers/table_writer.h"

namespace zorev::internal {
namespace {

using zorev::Event;
using zorev::Event_Kind;

// clang-format off
const char* const event_keys[] = {
    "rise", "transit", "set",
    "civil_dawn", "civil_dusk", "nautical_dawn", "nautical_dusk", "astronomical_dawn", "astronomical_dusk",
    "above_all_day", "below_all_day",
    "civil_above_all_day", "civil_below_all_day", "nautical_above_all_day", "nautical_below_all_day",
    "astronomical_above_all_day", "astronomical_below_all_day",
};
// clang-format on
constexpr int event_kind_count = static_cast<int>(sizeof event_keys / sizeof event_keys[0]);

// One field of an event record: a text (quoted or escaped where it needs: a library caller's Event may hold
// any text) or a number, either absent.
struct Event_Field {
    const char* name;
    bool text;
    std::string (*value)(const Event& e);  // empty: absent
};

// The event record fields, in the order of the CSV columns and the JSON keys.
// clang-format off
const Event_Field event_fields[] = {
    {"date",  true,  [](const Event& e) { return e.date; }},
    {"body",  true,  [](const Event& e) { return std::string(zorev::Body_Key(e.body)); }},
    {"event", true,  [](const Event& e) { return std::string(zorev::Event_Key(e.kind)); }},
    {"jd_ut", false, [](const Event& e) { return Field_Number(e.jd_ut); }},
    {"utc",   true,  [](const Event& e) { return e.utc; }},
    {"time_used", true, [](const Event& e) { return e.time_used; }},
    {"az",    false, [](const Event& e) { return Field_Number(e.az); }},
    {"alt",   false, [](const Event& e) { return Field_Number(e.alt); }},
};
// clang-format on

void Comment_Line(Text_Sink& out, const Event_Table_Form& form, const std::string& text) {
    out.Line(form.comment_prefix + text);
}

// A row without its trailing blanks.
void Row_Line(Text_Sink& out, std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.Line(line);
}

// The events of one body and the marks of its day.
struct Body_Day {
    std::vector<const Event*> up, transit, down;
    bool above_all_day = false, below_all_day = false;
};

// The mark of a column without an event: the side of the whole day, or no such event on this day.
const char* Mark(const Body_Day& d) {
    return d.above_all_day ? "++:++" : d.below_all_day ? "--:--" : "..:..";
}

// The events of one body in one level: up and down are the kinds of its crossings, above and below those of
// its classifications.
Body_Day Events_Of(const std::vector<Event>& events, Body body, Event_Kind up, Event_Kind down,
                   Event_Kind above, Event_Kind below) {
    Body_Day d;
    for (const Event& e : events) {
        if (e.body != body) continue;
        if (e.kind == up) d.up.push_back(&e);
        if (e.kind == down) d.down.push_back(&e);
        if (e.kind == Event_Kind::Transit && up == Event_Kind::Rise) d.transit.push_back(&e);
        if (e.kind == above) d.above_all_day = true;
        if (e.kind == below) d.below_all_day = true;
    }
    return d;
}

// A time field of `width` characters ("hh:mm" right-aligned), the k-th event's or, on the first line, the
// mark; blank on a continuation line.
std::string Time_Field(const std::vector<const Event*>& list, std::size_t k, const char* mark, int width,
                       double day_start_jd) {
    std::string text;
    if (k < list.size()) {
        text = Event_Time_Text(*list[k]->jd_ut, day_start_jd);
    } else if (k == 0) {
        text = mark;
    } else {
        text = "     ";
    }
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// The angle field (7:1) of the k-th event: its azimuth or altitude; blank without one.
std::string Angle_Field(const std::vector<const Event*>& list, std::size_t k, bool altitude) {
    if (k >= list.size()) return std::string(7, ' ');
    const std::optional<double>& x = altitude ? list[k]->alt : list[k]->az;
    return x ? Fixed(*x, 7, 1) : std::string(7, ' ');
}

std::string Name_Field(Body body, std::size_t line) {
    return (line == 0 ? std::string(Display_Name(body)) : std::string(7, ' ')) + ":";
}

std::size_t Line_Count(std::initializer_list<std::size_t> counts) {
    std::size_t n = 1;
    for (std::size_t c : counts) n = std::max(n, c);
    return n;
}

bool Has_Body(const std::vector<Event>& events, Body body) {
    for (const Event& e : events)
        if (e.body == body) return true;
    return false;
}

bool Has_Twilight(const std::vector<Event>& events) {
    for (const Event& e : events)
        if (e.kind >= Event_Kind::Civil_Dawn && e.kind != Event_Kind::Above_All_Day &&
            e.kind != Event_Kind::Below_All_Day)
            return true;
    return false;
}

void Rise_Set_Rows(Text_Sink& out, const std::vector<Event>& events, double day_start_jd) {
    for (int number = 0; number < body_count; ++number) {
        const Body body = Body_Of(number);
        if (!Has_Body(events, body)) continue;
        const Body_Day d = Events_Of(events, body, Event_Kind::Rise, Event_Kind::Set,
                                     Event_Kind::Above_All_Day, Event_Kind::Below_All_Day);
        const std::size_t lines = Line_Count({d.up.size(), d.transit.size(), d.down.size()});
        for (std::size_t k = 0; k < lines; ++k) {
            Row_Line(out,
                     Name_Field(body, k) + Time_Field(d.up, k, Mark(d), 7, day_start_jd) +
                         Angle_Field(d.up, k, false) + Time_Field(d.transit, k, "..:..", 8, day_start_jd) +
                         Angle_Field(d.transit, k, true) + Time_Field(d.down, k, Mark(d), 8, day_start_jd) +
                         Angle_Field(d.down, k, false));
        }
    }
}

// The kinds of twilight: crossings and classifications.
struct Twilight_Kinds {
    Event_Kind dawn, dusk, above, below;
};
constexpr Twilight_Kinds twilight_kinds[3] = {
    {Event_Kind::Civil_Dawn, Event_Kind::Civil_Dusk, Event_Kind::Civil_Above_All_Day,
     Event_Kind::Civil_Below_All_Day},
    {Event_Kind::Nautical_Dawn, Event_Kind::Nautical_Dusk, Event_Kind::Nautical_Above_All_Day,
     Event_Kind::Nautical_Below_All_Day},
    {Event_Kind::Astronomical_Dawn, Event_Kind::Astronomical_Dusk, Event_Kind::Astronomical_Above_All_Day,
     Event_Kind::Astronomical_Below_All_Day},
};

void Twilight_Block(Text_Sink& out, const Event_Table_Form& form, const std::vector<Event>& events,
                    double day_start_jd) {
    out.Line();
    Comment_Line(out, form, "Twilight  civil         nautical      astronomical");
    Comment_Line(out, form, "           dawn   dusk   dawn   dusk   dawn   dusk");
    Comment_Line(out, form, "          hh:mm  hh:mm  hh:mm  hh:mm  hh:mm  hh:mm");
    Body_Day days[3];
    std::size_t lines = 1;
    for (int k = 0; k < 3; ++k) {
        const Twilight_Kinds& t = twilight_kinds[k];
        days[k] = Events_Of(events, Body::Sun, t.dawn, t.dusk, t.above, t.below);
        lines = std::max({lines, days[k].up.size(), days[k].down.size()});
    }
    for (std::size_t line = 0; line < lines; ++line) {
        std::string row = Name_Field(Body::Sun, line);
        for (const Body_Day& d : days)
            row += Time_Field(d.up, line, Mark(d), 7, day_start_jd) +
                   Time_Field(d.down, line, Mark(d), 7, day_start_jd);
        Row_Line(out, row);
    }
}

// An angle in arcminutes, signed when signed: "-50'", "+40'", "33.7'".
std::string Arcmin_Text(double degrees, bool sign) {
    const double minutes = degrees * 60;
    const bool whole = std::fabs(minutes - std::round(minutes)) < 0.05;
    std::string text = Fixed(minutes, 0, whole ? 0 : 1);
    if (sign && minutes >= 0.05) text = "+" + text;
    return text + "'";
}

}  // namespace

std::string Event_Time_Text(double jd_ut, double day_start_jd) {
    // A Julian date holds the moment to about 40 microseconds: a 30-second mark within that rounds up.
    const double minutes = std::floor((jd_ut - day_start_jd) * 1440 + 0.5 + 1e-6);
    const auto m = static_cast<std::int64_t>(std::fmin(std::fmax(minutes, 0.0), 1440.0));
    return Int_Text(2, m / 60) + ":" + Int_Text(2, m % 60);
}

void Write_Event_Day(Text_Sink& out, const Event_Table_Form& form, const std::vector<zorev::Event>& events,
                     int year, int month, int day, double day_start_jd) {
    Comment_Line(out, form,
                 "Rising, transit and setting (Long.=" + Fixed(form.lon_deg, 7, 3) +
                     ", Lat.=" + Fixed(form.lat_deg, 7, 3) + " degrees)");
    std::string weekday = weekday_name_en[Week_Day(day_start_jd, form.ut_offset) - 1];
    while (!weekday.empty() && weekday.back() == ' ') weekday.pop_back();
    Comment_Line(out, form,
                 "on " + std::to_string(year) + "-" + Int_Text(2, month) + "-" + Int_Text(2, day) + "  (" +
                     weekday + "), times of the used time, which is " + Fixed(form.ut_offset, 5, 2) +
                     " h ahead of the UTC" + form.zone_note + ":");
    for (const std::string& line : form.source_lines) Comment_Line(out, form, line);
    out.Line();
    Comment_Line(out, form, "Planet    rises  azim.  transit height   sets  azim.");
    Comment_Line(out, form, "          hh:mm  degr.   hh:mm  degr.   hh:mm  degr.");
    Rise_Set_Rows(out, events, day_start_jd);
    if (Has_Twilight(events)) Twilight_Block(out, form, events, day_start_jd);
}

void Write_Event_Legend(Text_Sink& out, const Event_Table_Form& form, bool twilight) {
    const double line = form.horizon_height - form.horizon_refraction;
    const std::string horizon =
        form.horizon_height != 0
            ? "the local horizon at " + Fixed(form.horizon_height, 0, 2) + " degrees (EH)"
            : "the horizon";
    out.Line();
    Comment_Line(out, form,
                 "> rises <, > sets <: Sun's centre at " + Arcmin_Text(line - 16.0 / 60, true) +
                     ", Moon's upper limb at " + Arcmin_Text(line, true) + " (topocentric),");
    Comment_Line(out, form,
                 "   planets' and Pluto's centre at " + Arcmin_Text(line, true) +
                     "; > azim. <  from South, positive toward West;");
    Comment_Line(out, form,
                 "   the line: " + horizon + " less " + Arcmin_Text(form.horizon_refraction, false) +
                     " of refraction" + (form.refraction_from_air ? " (from the air: ER)" : "") + ",");
    Comment_Line(out, form, "   and for the Sun less 16' of semidiameter");
    Comment_Line(out, form,
                 "> transit <  the topocentric hour angle passes 0; > height <  refracted altitude there");
    Comment_Line(out, form, "> ++:++ <  above the horizon all day, > --:-- <  below it all day,");
    Comment_Line(out, form, "> ..:.. <  no such event on this day (it falls on the day before or after);");
    Comment_Line(out, form, "   a second event of one kind on one day stands on a line with a blank name;");
    Comment_Line(out, form, "   times of the used time, to the minute: 30 s and more round up");
    if (!twilight) return;
    Comment_Line(out, form, "> dawn <, > dusk <: the Sun's centre at -6 (civil), -12 (nautical)");
    Comment_Line(out, form, "   and -18 degrees (astronomical), without refraction");
}

std::string Event_Line(const std::vector<zorev::Event>& events, Body body, double day_start_jd) {
    const Body_Day d = Events_Of(events, body, Event_Kind::Rise, Event_Kind::Set, Event_Kind::Above_All_Day,
                                 Event_Kind::Below_All_Day);
    return "R" + Time_Field(d.up, 0, Mark(d), 5, day_start_jd) + " T" +
           Time_Field(d.transit, 0, "..:..", 5, day_start_jd) + " S" +
           Time_Field(d.down, 0, Mark(d), 5, day_start_jd);
}
}  // namespace zorev::internal

namespace zorev {
using namespace internal;

const std::vector<std::string_view>& Event_Field_Names() {
    static const std::vector<std::string_view> names = Field_Names(event_fields);
    return names;
}

std::string Event_Csv_Header() { return Csv_Header_Of(event_fields); }

void Append_Event_Csv(std::string& out, const Event& event) { Append_Fields_Csv(out, event_fields, event); }

void Append_Event_Json(std::string& out, const Event& event) { Append_Fields_Json(out, event_fields, event); }

std::string_view Event_Key(Event_Kind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < event_kind_count ? event_keys[k] : "unknown";
}

}  // namespace zorev
