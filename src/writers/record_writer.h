#pragma once
// The CSV and JSON Lines records of the rows.
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "timecal/calendar.h"
#include "writers/text_sink.h"
#include "zorev/zorev.h"

namespace zorev::internal {
// Writes records as CSV or JSON lines into a text sink; keeps its line buffer and the text of the fields
// of the last moment (the records of one moment share them). The utc and time_used texts are formed here
// from jd_ut in the writer's calendar and the used time's offset, once per moment (a record's own utc and
// time_used are not read).
class Record_Writer {
  public:
    Record_Writer(Calendar calendar, Text_Sink& out) : calendar_(calendar), out_(out) {}
    // The used time minus UTC, hours, of the records that follow (0 until given).
    void Used_Time_Offset(double hours);
    void Csv_Header();
    void Csv(const zorev::Record& record);
    void Json(const zorev::Record& record);

  private:
    void Write(const zorev::Record& record, bool json);
    Calendar calendar_;
    Text_Sink& out_;
    double offset_hours_ = 0.0;
    zorev::Record
        moment_;  // the moment's fields of the last record: jd_ut, jd_tt, its utc and time_used texts
    bool utc_formed_ = false;
    std::string moment_text_;  // the text of the fields the rows of a moment share, for these dates and form
    bool moment_text_json_ = false;
    bool moment_text_formed_ = false;
    std::string line_;
};

// The names of a table of fields (each with its name), in the table's order, and the CSV header line of
// them: the records' and the events' field tables alike.
template <class Field, std::size_t n>
std::vector<std::string_view> Field_Names(const Field (&fields)[n]) {
    std::vector<std::string_view> names;
    for (const Field& f : fields) names.emplace_back(f.name);
    return names;
}
template <class Field, std::size_t n>
std::string Csv_Header_Of(const Field (&fields)[n]) {
    std::string line;
    for (const Field& f : fields) {
        if (!line.empty()) line += ',';
        line += f.name;
    }
    return line;
}

// Appends the text s to out as one CSV field (quoted, with inner quotes doubled, only when it holds a comma,
// a quote or a line end) or as a JSON string (quotes, backslashes and control characters escaped).
void Append_Csv_Text(std::string& out, std::string_view s);
void Append_Json_Text(std::string& out, std::string_view s);

// Appends an item of a table of text-valued fields ({name, text, value(item)}: a text to quote or escape,
// or a number's text; empty: absent) as one CSV line or one JSON object, without a line end: the events'
// and the almanac's records alike.
template <class Field, std::size_t n, class Item>
void Append_Fields_Csv(std::string& out, const Field (&fields)[n], const Item& item) {
    bool first = true;
    for (const Field& f : fields) {
        if (!first) out += ',';
        first = false;
        if (f.text) {
            Append_Csv_Text(out, f.value(item));
        } else {
            out += f.value(item);
        }
    }
}
template <class Field, std::size_t n, class Item>
void Append_Fields_Json(std::string& out, const Field (&fields)[n], const Item& item) {
    out += '{';
    bool first = true;
    for (const Field& f : fields) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += f.name;
        out += "\":";
        const std::string value = f.value(item);
        if (value.empty()) {
            out += "null";
        } else if (f.text) {
            Append_Json_Text(out, value);
        } else {
            out += value;
        }
    }
    out += '}';
}

// The shortest decimal text that reads back as the same double ("0.1", "1e-07", "-0"); "null" if not finite.
std::string Shortest_Text(double x);
// A field's number: its shortest text, or empty (absent) for none or a value that is not finite.
inline std::string Field_Number(const std::optional<double>& x) {
    return x && std::isfinite(*x) ? Shortest_Text(*x) : "";
}
}  // namespace zorev::internal
