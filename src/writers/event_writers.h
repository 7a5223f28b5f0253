#pragma once
// The writers of the events (rising, transit, setting, twilight): the table blocks of a day, the line of
// option C, and the CSV and JSON Lines records (the zorev::Event fields).
#include <string>
#include <vector>

#include "base/bodies.h"
#include "writers/text_sink.h"

namespace zorev::internal {
// The form of the event tables, as the options chose it.
struct Event_Table_Form {
    double lon_deg = 0.0, lat_deg = 0.0;    // the place, for the title
    double ut_offset = 0.0;                 // the used time minus UTC, hours
    std::string zone_note;                  // after the offset: " (America/New_York, EDT)" of UTZ, or empty
    std::string comment_prefix;             // before every line that is not a row
    double horizon_height = 0.0;            // degrees (option EH)
    double horizon_refraction = 34.0 / 60;  // degrees
    bool refraction_from_air = false;       // option ER
    std::vector<std::string> source_lines;  // after the date line: the ephemeris file and its reductions
};

// The time of day of jd_ut in the used time of the day that starts at day_start_jd, to the minute, "hh:mm"
// with blank-padded fields (" 8: 1"); 30 seconds and more round up, so that 23:59:30 gives "24: 0".
std::string Event_Time_Text(double jd_ut, double day_start_jd);

// One day's block into out (title, date line, column headers, a row per body with continuation lines), and
// with twilight events of the Sun the twilight block after it. events: Compute_Events' records of the day;
// year, month, day: its civil date; day_start_jd: its start (JD of UT).
void Write_Event_Day(Text_Sink& out, const Event_Table_Form& form, const std::vector<zorev::Event>& events,
                     int year, int month, int day, double day_start_jd);
// The legend of the event tables; twilight: with the twilight lines.
void Write_Event_Legend(Text_Sink& out, const Event_Table_Form& form, bool twilight);
// The line of option C for the first body's events: "R 8: 1 T12: 6 S16:10", the first event of each kind
// or its mark (++:++, --:--, ..:..), without a line end.
std::string Event_Line(const std::vector<zorev::Event>& events, Body body, double day_start_jd);
}  // namespace zorev::internal
