#pragma once
// The CSV and JSON Lines records of the rows.
#include <string>
#include <string_view>

#include "rows/rows.h"
#include "writers/text_sink.h"

// A record of the library (the CSV and JSON fields) from a row; utc in the context's calendar.
zorev::Record Library_Record(const Row_Record& row, Calendar calendar);
// The same without the utc text (left as it was).
void Fill_Library_Record(const Row_Record& row, zorev::Record& record);

// Writes records as CSV or JSON lines into a text sink; keeps its line buffer and the utc text of
// the last moment (the records of one moment share it).
class Record_Writer {
  public:
    Record_Writer(Calendar calendar, Text_Sink& out) : calendar_(calendar), out_(out) {}
    void Csv_Header();
    void Csv(const Row_Record& row);
    void Json(const Row_Record& row);

  private:
    const zorev::Record& Record_Of(const Row_Record& row);
    void Write(const Row_Record& row, bool json);
    Calendar calendar_;
    Text_Sink& out_;
    zorev::Record record_;
    double utc_jd_ = 0.0;
    bool utc_formed_ = false;
    std::string moment_text_;  // the text of the fields the rows of a moment share, for these dates and form
    double moment_text_jd_ut_ = 0.0;
    double moment_text_jd_tt_ = 0.0;
    bool moment_text_json_ = false;
    bool moment_text_formed_ = false;
    std::string line_;
};

// Appends the text s to out as one CSV field (quoted, with inner quotes doubled, only when it holds a comma,
// a quote or a line end) or as a JSON string (quotes, backslashes and control characters escaped).
void Append_Csv_Text(std::string& out, std::string_view s);
void Append_Json_Text(std::string& out, std::string_view s);

// The shortest decimal text that reads back as the same double ("0.1", "1e-07", "-0"); "null" if not finite.
std::string Shortest_Text(double x);
