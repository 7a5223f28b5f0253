// The CSV and JSON Lines forms: the field list, the numbers, the moment's ISO text, the streams and exit
// codes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rows/rows.h"
#include "test_support.h"
#include "timecal/calendar.h"
#include "writers/record_writer.h"
#include "zorev/zorev.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

using test_support::Captured;

Clock_Reading Christmas_Eve_Evening() { return {2026, 12, 24, 19, 0, 0, 0}; }  // the clock reads UTC

Captured Run_Form(const std::vector<std::string>& args) {
    Captured run = test_support::Run_Program(args, Christmas_Eve_Evening);
    Reset_Program_State();
    return run;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0, end;
    while ((end = text.find(separator, start)) != std::string::npos) {
        parts.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

TEST(Records, FieldNamesInTheirOrder) {
    const std::string expected =
        "jd_ut,jd_tt,utc,time_used,body,frame,lon,lat,ra,dec,az,alt,ha,distance_au,distance_earth_radii,l_"
        "minus_ls,"
        "magnitude,faintness,air_mass,illuminance_lux,moon_age_days,b,pa,cm,cm_ii,phase_angle,colongitude,"
        "topocentric,angular_diameter_arcsec,illuminated_fraction,ephemeris";
    Captured run = Run_Form({"OC", "C4"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.output.substr(0, run.output.find("\r\n")), expected);
    ASSERT_EQ(zorev::Record_Field_Names().size(), 31u);
    EXPECT_EQ(zorev::Csv_Header(), expected);
}

// CSV: CR LF after every line, the same number of fields on every line; JSON Lines: LF only, one object a
// line with every key, in the order of the CSV header.
TEST(Records, LineEndsAndFieldCounts) {
    Captured csv = Run_Form({"OC", "N2"});
    ASSERT_EQ(csv.code, 0);
    ASSERT_EQ(csv.output.substr(csv.output.size() - 2), "\r\n");
    std::vector<std::string> lines = Split(csv.output.substr(0, csv.output.size() - 2), "\r\n");
    ASSERT_EQ(lines.size(), 1u + 3 * 10);  // the header; Sun, 8 planets and the Moon at three moments
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(Split(line, ",").size(), zorev::Record_Field_Names().size()) << line;
    }

    Captured json = Run_Form({"OJ", "N2"});
    ASSERT_EQ(json.code, 0);
    EXPECT_EQ(json.output.find('\r'), std::string::npos);
    std::vector<std::string> objects = Split(json.output.substr(0, json.output.size() - 1), "\n");
    ASSERT_EQ(objects.size(), 30u);
    for (const std::string& object : objects) {
        ASSERT_EQ(object.front(), '{');
        ASSERT_EQ(object.back(), '}');
        std::size_t at = 0;
        for (std::string_view name : zorev::Record_Field_Names()) {
            std::size_t key = object.find("\"" + std::string(name) + "\":", at);
            ASSERT_NE(key, std::string::npos) << name << " in " << object;
            at = key;
        }
    }
}

// The records replace the whole table: no title, header, step line or legend, whatever the options ask.
TEST(Records, NothingButRecords) {
    Captured run = Run_Form({"OJ", "N3", "M", "CC#", "A", "C10"});
    EXPECT_EQ(run.code, 0);
    for (const std::string& line : Split(run.output.substr(0, run.output.size() - 1), "\n"))
        EXPECT_EQ(line.rfind("{\"jd_ut\":", 0), 0u) << line;
    EXPECT_EQ(Split(run.output, "\n").size(), 5u);
    EXPECT_TRUE(run.warnings.empty());
}

// 'C C4 OJ': the RA/Dec line as one record (body, moment, ra, dec and nothing else), exit code 0.
TEST(Records, RadecLineAsOneRecord) {
    Captured run = Run_Form({"C", "C4", "OJ"});
    EXPECT_EQ(run.code, 0);
    std::vector<std::string> lines = Split(run.output, "\n");
    ASSERT_EQ(lines.size(), 2u);
    const std::string& rec = lines[0];
    EXPECT_NE(rec.find("\"body\":\"mars\""), std::string::npos) << rec;
    EXPECT_NE(rec.find("\"frame\":\"geocentric_equatorial\""), std::string::npos) << rec;
    EXPECT_NE(rec.find("\"utc\":\"2026-12-24T19:00:00Z\""), std::string::npos) << rec;
    EXPECT_EQ(rec.find("\"ra\":null"), std::string::npos) << rec;
    EXPECT_EQ(rec.find("\"dec\":null"), std::string::npos) << rec;
    for (const char* absent : {"lon", "lat", "az", "alt", "ha", "distance_au", "magnitude", "b", "pa", "cm"})
        EXPECT_NE(rec.find("\"" + std::string(absent) + "\":null"), std::string::npos) << absent;
    // The same place as the table's RA/Dec line, there to 3 decimals.
    Captured line = Run_Form({"C", "C4"});
    EXPECT_EQ(line.code, 1);
    std::size_t ra = rec.find("\"ra\":") + 5, dec = rec.find("\"dec\":") + 6;
    char text[64];
    std::snprintf(text, sizeof text, "RA%.3f De%.3f\r\n", std::strtod(rec.c_str() + ra, nullptr),
                  std::strtod(rec.c_str() + dec, nullptr));
    EXPECT_EQ(line.output, text);
}

// In the CSV and JSON forms a message goes to standard error and an error ends with exit code 2; the O
// anywhere on the command line counts, also after the rejected option. A wrong O is refused in the table
// form.
TEST(Records, MessagesAndExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
        bool output_empty;
        const char* message;  // the first message line on standard error, or "" for none
    } cases[] = {
        {{"K9", "OJ"}, 2, true, "zorev: The /K parameter is outside [1..5]\n"},
        {{"OC", "ZM", "K2"},
         2,
         true,
         "zorev: Topocentric frame is needed to compute the air mass (k4 or k5)\n"},
        {{"OJ", "Dx"}, 2, true, "zorev: The D parameter is no valid Date.\n"},
        {{"OC", "?"}, 2, true, "zorev: the usage text is written in the table form only (option OT)\n"},
        {{"OJ", "OT"}, 0, false, ""},  // the last O counts: the table
        {{"OC", "N1", "S20000000"},
         2,
         true,
         "zorev: The N and S parameters lead outside the years"},  // after a moment
    };
    for (const Case& c : cases) {
        Captured run = Run_Form(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.output.empty(), c.output_empty) << c.args[1] << ": " << run.output;
        EXPECT_EQ(run.warnings.rfind(c.message, 0), 0u) << c.args[1] << ": " << run.warnings;
        if (*c.message == 0) {
            EXPECT_TRUE(run.warnings.empty()) << run.warnings;
        }
    }
    // Any other text after O: the message and the usage text on standard output, exit code 0.
    for (const char* wrong : {"O", "OX", "OCSV", "OJT"}) {
        Captured run = Run_Form({wrong});
        EXPECT_EQ(run.code, 0) << wrong;
        EXPECT_EQ(run.output.rfind("The O parameter (output form) is not T, C or J.\r\n", 0), 0u) << wrong;
        EXPECT_NE(run.output.find("Coordinates of all (or selected) planets"), std::string::npos) << wrong;
    }
}

TEST(Records, ShortestNumberTexts) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {{0.1, "0.1"},
                 {-0.0, "-0"},
                 {2461399.2916666665, "2461399.2916666665"},
                 {1e-7, "1e-07"},
                 {123456789012345680000.0, "123456789012345683968"},
                 {1.5e300, "1.5e+300"},
                 {0.0023627363602314187, "0.0023627363602314187"}};
    for (const Case& c : cases) EXPECT_EQ(Shortest_Text(c.x), c.text);
    EXPECT_EQ(Shortest_Text(std::nan("")), "null");
    // Every text reads back as the same double.
    for (double x : {1.0 / 3, 2.0 / 3 * 1e-300, 359.99999999999994, -271.3, 5e-324}) {
        EXPECT_EQ(std::strtod(Shortest_Text(x).c_str(), nullptr), x) << Shortest_Text(x);
    }
}

// The numbers of a record: jd_ut and jd_tt exactly (the shortest text that reads back as them), the others
// with 15 significant digits (record_number.h); absent and non-finite ones empty in CSV and null in JSON.
TEST(Records, NumberFields) {
    zorev::Record r;
    r.jd_ut = 2461399.2916666665;  // 17 digits
    r.jd_tt = 2461399.292662037;
    r.utc = "2026-12-24T19:00:00Z";
    r.time_used = "2026-12-24T20:00:00+01:00";
    r.body = zorev::Body::Mars;
    r.frame = zorev::Frame::Geocentric_Equatorial;
    r.ra = 161.54590685343817;
    r.dec = -0.0;
    r.distance_au = 1e-300;  // beyond the fast path: every bit
    r.magnitude = std::nan("");
    r.air_mass = 0.1;
    r.illuminance_lux = -9.784276916299065e-08;
    r.topocentric = false;
    r.ephemeris = "a \"quoted\", name";
    std::string csv, json;
    zorev::Append_Csv(csv, r);
    zorev::Append_Json(json, r);
    EXPECT_EQ(csv,
              "2461399.2916666665,2461399.292662037,2026-12-24T19:00:00Z,2026-12-24T20:00:00+01:00,mars,"
              "geocentric_equatorial,,,"
              "161.545906853438,-0,,,,1e-300,,,,,0.1,-9.78427691629907e-08,,,,,,,,false,,,"
              "\"a \"\"quoted\"\", name\"");
    EXPECT_EQ(
        json,
        "{\"jd_ut\":2461399.2916666665,\"jd_tt\":2461399.292662037,\"utc\":\"2026-12-24T19:00:00Z\","
        "\"time_used\":\"2026-12-24T20:00:00+01:00\",\"body\":\"mars\",\"frame\":\"geocentric_equatorial\","
        "\"lon\":null,\"lat\":null,"
        "\"ra\":161.545906853438,\"dec\":-0,\"az\":null,\"alt\":null,\"ha\":null,\"distance_au\":1e-300,"
        "\"distance_earth_radii\":null,\"l_minus_ls\":null,\"magnitude\":null,\"faintness\":null,"
        "\"air_mass\":0.1,\"illuminance_lux\":-9.78427691629907e-08,\"moon_age_days\":null,\"b\":null,"
        "\"pa\":null,\"cm\":null,\"cm_ii\":null,\"phase_angle\":null,\"colongitude\":null,"
        "\"topocentric\":false,\"angular_diameter_arcsec\":null,\"illuminated_fraction\":null,"
        "\"ephemeris\":\"a \\\"quoted\\\", name\"}");
    // Appended to what the string holds, which stays.
    std::string both = "x";
    zorev::Append_Csv(both, r);
    zorev::Append_Json(both, r);
    EXPECT_EQ(both, "x" + csv + json);
}

TEST(Records, IsoTextOfTheMoment) {
    struct Case {
        double jd;
        const char* text;
    } cases[] = {
        {2451545.0, "2000-01-01T12:00:00Z"},
        {2461399.2916666665, "2026-12-24T19:00:00Z"},
        {2299160.5, "1582-10-15T00:00:00Z"},   // the first Gregorian day
        {2299159.5, "1582-10-04T00:00:00Z"},   // the last Julian one
        {1705060.5, "-0044-03-15T00:00:00Z"},  // year 0 January 1 less 44 Julian years, plus 73 days
        {1721057.5, "0000-01-01T00:00:00Z"},
        {5373484.5, "+10000-01-01T00:00:00Z"},              // Gregorian
        {2451544.5 - 0.4 / 86400, "2000-01-01T00:00:00Z"},  // 0.4 s before midnight rounds up to it
        {2451544.5 - 0.6 / 86400, "1999-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(Iso_Utc_Text(c.jd, Calendar::Standard), c.text) << c.jd;
    // A forced calendar: the first Gregorian day in the Julian calendar, a day of 1500 in the Gregorian one.
    EXPECT_EQ(Iso_Utc_Text(2299160.5, Calendar::Julian), "1582-10-05T00:00:00Z");
    EXPECT_EQ(Iso_Utc_Text(2268982.5, Calendar::Gregorian), "1500-03-01T00:00:00Z");
    EXPECT_EQ(Iso_Utc_Text(2451545.0, Calendar::Gregorian), "2000-01-01T12:00:00Z");
}

// The moment in the used time with its offset: the utc text's second moved by a whole number of seconds,
// across the date; UT0 as +00:00 (not Z); an offset that is no whole number of seconds moves the moment
// before it is rounded, and is written to the minute.
TEST(Records, TimeUsedTextOfTheMoment) {
    struct Case {
        double jd, offset_hours;
        const char* text;
    } cases[] = {
        {2461411.625, -5, "2027-01-05T22:00:00-05:00"},  // 2027-01-06T03:00:00Z in New York's winter time
        {2461399.2916666665, 0, "2026-12-24T19:00:00+00:00"},
        {2461399.2916666665, -0.0, "2026-12-24T19:00:00+00:00"},
        {2461399.2916666665, 1, "2026-12-24T20:00:00+01:00"},
        {2461399.2916666665, 5.5, "2026-12-25T00:30:00+05:30"},     // into the next day
        {2461406.5, -10, "2026-12-31T14:00:00-10:00"},              // 2027-01-01T00:00Z, back over the year
        {2461399.2916666665, 5.5456, "2026-12-25T00:32:44+05:33"},  // 5 h 32 min 44.16 s ahead
        {2461399.2916666665, -0.01, "2026-12-24T18:59:24-00:01"},   // 36 s behind: -00:01 to the minute
        {2451544.5 - 0.4 / 86400, 2, "2000-01-01T02:00:00+02:00"},  // 0.4 s before midnight, rounded as utc
        {2451544.5 - 0.6 / 86400, 2, "2000-01-01T01:59:59+02:00"},
        {1721057.5, -1, "-0001-12-31T23:00:00-01:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso_Time_Used_Text(c.jd, c.offset_hours, Calendar::Standard), c.text)
            << c.jd << " " << c.offset_hours;
}

}  // namespace

// The record writer forms the text of the fields a moment's rows share once and keeps it for the rows that
// follow: a row of another moment (another jd_ut, or only another jd_tt), or of the other form, gets its own,
// and every line is the record's line as Append_Csv and Append_Json write it.
TEST(Records, WriterLinesAreTheRecordsLines) {
    auto row = [](double jd_ut, double jd_tt, Body body, const char* ephemeris) {
        zorev::Record r;
        r.jd_ut = jd_ut;
        r.jd_tt = jd_tt;
        r.body = body;
        r.frame = Frame::Topocentric_Horizontal;
        r.az = -178.33956663499595;
        r.alt = 1e-300;
        r.distance_au = 0.9832740038848583;
        r.air_mass = 0.0;
        r.topocentric = body == Body::Moon;
        r.ephemeris = ephemeris;
        return r;
    };
    // The record as Compute gives it: with the utc text of its jd_ut (the writer forms its own).
    const auto with_utc = [](zorev::Record r) {
        r.utc = Iso_Utc_Text(r.jd_ut, Calendar::Standard);
        r.time_used = Iso_Time_Used_Text(r.jd_ut, 0, Calendar::Standard);
        return r;
    };
    const zorev::Record rows[] = {
        row(2461406.4583333335, 2461406.459328704, Body::Sun, "series"),
        row(2461406.4583333335, 2461406.459328704, Body::Moon, "series"),
        row(2461406.4583333335, 2461406.5, Body::Moon, "series"),           // only jd_tt differs
        row(2461407.5, 2461406.5, Body::Mars, "a \"quoted\", file\\name"),  // only jd_ut differs
        row(-0.0, 0.0, Body::Pluto, "series"),
        row(0.0, 0.0, Body::Pluto, "series"),
    };
    struct Case {
        bool json;
        std::vector<int> order;
    } cases[] = {{false, {0, 1, 2, 3, 4, 5, 0}}, {true, {0, 1, 2, 3, 4, 5, 0}}, {false, {5, 4, 3, 2, 1}}};
    for (const Case& c : cases) {
        std::string expected;
        Text_Buffer written;
        Record_Writer writer(Calendar::Standard, written);
        for (int i : c.order) {
            if (c.json) {
                writer.Json(rows[i]);
                zorev::Append_Json(expected, with_utc(rows[i]));
            } else {
                writer.Csv(rows[i]);
                zorev::Append_Csv(expected, with_utc(rows[i]));
            }
            expected += "\r\n";
        }
        EXPECT_EQ(written.Str(), expected) << c.json;
    }
    // Both forms from one writer, alternately.
    std::string expected;
    Text_Buffer written;
    Record_Writer writer(Calendar::Standard, written);
    for (const zorev::Record& r : rows) {
        writer.Csv(r);
        writer.Json(r);
        zorev::Append_Csv(expected, with_utc(r));
        expected += "\r\n";
        zorev::Append_Json(expected, with_utc(r));
        expected += "\r\n";
    }
    EXPECT_EQ(written.Str(), expected);
    // Another offset of the used time, at the same moment: its time_used anew.
    Text_Buffer shifted;
    Record_Writer shifted_writer(Calendar::Standard, shifted);
    shifted_writer.Json(rows[0]);
    shifted_writer.Used_Time_Offset(-5);
    shifted_writer.Json(rows[0]);
    zorev::Record r = with_utc(rows[0]);
    std::string both;
    zorev::Append_Json(both, r);
    both += "\r\n";
    r.time_used = Iso_Time_Used_Text(r.jd_ut, -5, Calendar::Standard);
    zorev::Append_Json(both, r);
    both += "\r\n";
    EXPECT_EQ(shifted.Str(), both);
}
