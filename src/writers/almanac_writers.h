#pragma once
// The writers of the almanac: its table (a header, a line per event, the legend) and its CSV and JSON Lines
// records (the zorev::Almanac_Event fields).
#include <string>
#include <vector>

#include "writers/text_sink.h"
#include "zorev/zorev.h"

namespace zorev::internal {
// The form of the almanac's table, as the options chose it.
struct Almanac_Table_Form {
    std::string comment_prefix;             // before every line that is not an event's
    std::string kinds_text;                 // what is listed: "the Moon's phases, the seasons"
    std::string first_date, last_date;      // the span's first and last civil days, ISO 8601
    int days = 0;                           // their number
    double ut_offset = 0.0;                 // the used time minus UTC at the span's start, hours
    std::string zone_note;                  // after the offset: " (America/New_York)" of UTZ, or empty
    std::vector<std::string> source_lines;  // the places: the series', or the ephemeris file's
    bool eclipses = false;                  // the legend explains the eclipses' lines
};

// The header: what is listed, the span, the used time, the places, the column headers.
void Write_Almanac_Header(Text_Sink& out, const Almanac_Table_Form& form);
// One event's line: its civil date, its time of the used time to the minute (as the event tables round:
// 30 s and more up, 23:59:30 giving 24: 0) from the start of its day day_start_jd (JD of UT), the body, the
// event, the value with its unit; after an eclipse's or a transit's the lines of its circumstances, the
// contacts' times of the used time, ut_offset hours ahead of UTC, to the second.
void Write_Almanac_Line(Text_Sink& out, const zorev::Almanac_Event& event, double day_start_jd,
                        double ut_offset);
// The legend of the table.
void Write_Almanac_Legend(Text_Sink& out, const Almanac_Table_Form& form);
}  // namespace zorev::internal
