// The table: the short scientific form, the coordinate forms, the column headers for the option mixes, the
// brightness column, and whole runs for the Moon's row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/clock.h"
#include "cli/main_program.h"
#include "context/context.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "rows/rows.h"
#include "test_support.h"
#include "timecal/time_scales.h"
#include "writers/record_writer.h"
#include "writers/table_writer.h"
#include "writers/text_sink.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

using test_support::Lines;

Clock_Reading Christmas_Eve_Noon() { return {2026, 12, 24, 11, 0, 0, 0}; }  // UTC; noon used time

// The whole program in-process at 24 December 2026, 12:00 (UT 11:00); returns its lines.
std::vector<std::string> Run_Table(const std::vector<std::string>& args, int& code) {
    test_support::Captured run = test_support::Run_Program(args, Christmas_Eve_Noon);
    code = run.code;
    return Lines(run.output);
}

const std::string* Row_Of(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& line : lines) {
        if (line.rfind(name, 0) == 0) return &line;
    }
    return nullptr;
}

// The whitespace-separated fields of a row.
std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

}  // namespace

TEST(SciText, WorkedExamples) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {2.54e-6, " 2.5E-6"}, {123456, " 1.2E+5"}, {3.0e-12, " 3.0E-12"}, {1, " 1.0E+0"},
        {9.96e-5, "10.0E-5"}, {1.33e5, " 1.3E+5"}, {0.25, " 2.5E-1"},     {9.94e-5, " 9.9E-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sci_Text(1, c.x), c.text) << c.x;
    EXPECT_EQ(Sci_Text(2, 2.54e-6), " 2.54E-6");
}

TEST(CoordinateForms, ZodiacSignsAndPlaceWithinTheSign) {
    Table_Form form;
    form.zodiac_signs = true;
    EXPECT_EQ(Longitude_Part(form, 359.99), "  359.99 Psc 29.99");
    EXPECT_EQ(Longitude_Part(form, 0.0), "    0.00 Ari  0.00");
    EXPECT_EQ(Longitude_Part(form, 30.0), "   30.00 Tau  0.00");
    EXPECT_EQ(Longitude_Part(form, 104.08), "  104.08 Cnc 14.08");
    // The Moon's form: a colon in front, and the sign of its ecliptic longitude.
    EXPECT_EQ(Longitude_Part(form, 104.08, 104.08, ':'), ": 104.08 Cnc 14.08");
}

TEST(CoordinateForms, BabylonianAndPlainForms) {
    struct Case {
        int kind;
        bool babylonian;
        double lon, lat;
        const char* lon_text;
        const char* lat_text;
    } cases[] = {
        {2, true, 272.98, -1.15, ": 272.98 =18:11:55", "  -1.15 = -1: 9"},
        {3, true, 90.0, 49.2, ":  90.00 = 6: 0: 0", "  49.20 = 49:12"},
        {4, true, -93.59, 31.29, ": -93.59 =17:45:38", "  31.29 = 31:17"},  // reduced before the hours
        {1, true, 90.0, -0.5, ":  90.00 =  6: 0", "  -0.50 =  -0:30"},
        {1, true, 359.99, 0.0, ": 359.99 = 24: 0", "   0.00 =   0: 0"},
        {2, false, 272.98, -1.15, "  272.98", "  -1.15"},
        {1, false, 5.0, 1.0, "    5.00", "   1.00"},
    };
    for (const Case& c : cases) {
        Table_Form form;
        form.frame = Frame_Of(c.kind);
        form.babylonian = c.babylonian;
        EXPECT_EQ(Longitude_Part(form, c.lon), c.lon_text) << c.kind << " " << c.lon;
        EXPECT_EQ(Latitude_Part(form, c.lat), c.lat_text) << c.kind << " " << c.lat;
    }
}

TEST(CoordinateForms, FirstColumnIsTheNameOrTheMjd) {
    Table_Form form;
    EXPECT_EQ(First_Column(form, 2451545.0, "Mercury"), "Mercury");
    form.mjd_mode = true;
    EXPECT_EQ(First_Column(form, 2451545.0, "Mercury"), "51544.500");  // J2000.0
    EXPECT_EQ(First_Column(form, 2461399.25, "Mercury"), "61398.750");
}

TEST(ColumnHeaders, EveryKindAndOptionMix) {
    struct Case {
        const char* what;
        std::function<void(Table_Form&)> set;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"defaults",
         [](Table_Form&) {},
         {"Planet      longitude       latitude       far  L-LS faint   b   PA  long. PhA",
          "         ---------------- --------------  ----- ---- ----- ---- ----- --- II",
          "         degrees hh:mm:ss degrees  dd:mm   AU   degr. mag      d e g r e e"}},
        {"K4 I",
         [](Table_Form& f) {
             f.frame = Frame::Topocentric_Horizontal;
             f.babylonian = false;
             f.illuminance = true;
         },
         {"Planet from S  ang.height far L-LS  illumin.  b   PA  long. PhA",
          "       -------- -------  ---- ----  ------- ----- ----- --- II",
          "       degrees  degrees   AU  degr.   lux        d e g r e e"}},
        {"K1, Jupiter selected: no brightness titles, no II",
         [](Table_Form& f) { f.frame = Frame::Heliocentric_Ecliptic; },
         {"Planet      longitude       latitude       far ",
          "         ---------------- --------------  -----",
          "         degrees  hh:mm   degrees  dd:mm   AU"}},
        {"K1 NB",
         [](Table_Form& f) {
             f.frame = Frame::Heliocentric_Ecliptic;
             f.babylonian = false;
         },
         {"Planet longit.  latitude  far", "       -------- -------  ----", "       degrees  degrees   AU"}},
        {"K3 without Jupiter",
         [](Table_Form& f) {
             f.frame = Frame::Geocentric_Equatorial;
             f.jupiter_selected = false;
         },
         {"Planet   right ascension   declination     far  L-LS faint   b   PA  long. PhA",
          "         ---------------- --------------  ----- ---- ----- ---- ----- --- ",
          "         degrees hh:mm:ss degrees  dd:mm   AU   degr. mag      d e g r e e"}},
        {"K2 Z",
         [](Table_Form& f) { f.zodiac_signs = true; },
         {"Planet      longitude       latitude       far  L-LS faint   b   PA  long. PhA",
          "         ---------------- --------------  ----- ---- ----- ---- ----- --- II",
          "         degrees -in Sign degrees  dd:mm   AU   degr. mag      d e g r e e"}},
        {"K5 ZM",
         [](Table_Form& f) {
             f.frame = Frame::Topocentric_Hour_Angle;
             f.babylonian = false;
             f.air_mass = true;
         },
         {"Planet h.a.  declination  far L-LS  Air    b   PA  long. PhA",
          "       -------- -------  ---- ---- ----- ---- ----- --- II",
          "       degrees  degrees   AU  degr. masses   d e g r e e"}},
        {"K2 I (bright, outside the atmosphere)",
         [](Table_Form& f) {
             f.babylonian = false;
             f.illuminance = true;
         },
         {"Planet longit.  latitude  far L-LS   bright    b   PA  long. PhA",
          "       -------- -------  ---- ----  ------- ----- ----- --- II",
          "       degrees  degrees   AU  degr.  lm/m^2      d e g r e e"}},
        {"K4 Babylonian, CC#, M",
         [](Table_Form& f) {
             f.frame = Frame::Topocentric_Horizontal;
             f.comment_prefix = "#";
             f.mjd_mode = true;
             f.first_column_title = " MJD  ";
         },
         {"# MJD       azimuth from S   angul.height     far  L-LS faint   b   PA  long. PhA",
          "#           ---------------- --------------  ----- ---- ----- ---- ----- --- II",
          "#           degrees hh:mm:ss degrees  dd:mm   AU   degr. mag      d e g r e e"}},
    };
    for (const Case& c : cases) {
        Table_Form form;
        c.set(form);
        Text_Buffer written;
        Table_Writer table(form, written);
        EXPECT_FALSE(table.header_just_printed) << c.what;
        table.Column_Headers();
        EXPECT_EQ(Lines(written.Str()), c.lines) << c.what;
        EXPECT_TRUE(table.header_just_printed) << c.what;
    }
}

TEST(BrightnessColumn, FaintnessAddsTheZenithExtinctionPerAirMass) {
    Row_Options opt;
    opt.frame = Frame::Topocentric_Horizontal;
    zorev::Record rec;
    Fill_Brightness(opt, rec, -1.5, 2, 0, 30);
    EXPECT_EQ(rec.magnitude, -1.5);
    ASSERT_TRUE(rec.faintness && rec.air_mass);
    EXPECT_NEAR(*rec.faintness, -1.1, 1e-12);  // ZE 20: 0.2 mag per air mass
    EXPECT_EQ(*rec.air_mass, 2.0);
    EXPECT_FALSE(rec.illuminance_lux);

    opt.zenith_extinction_cmag = 50;  // ZE 50: 0.5 mag per air mass
    rec = zorev::Record();
    Fill_Brightness(opt, rec, -1.5, 2, 0, 30);
    ASSERT_TRUE(rec.faintness);
    EXPECT_NEAR(*rec.faintness, -0.5, 1e-12);

    opt.frame = Frame::Geocentric_Equatorial;  // outside the atmosphere: no extinction, no air mass
    rec = zorev::Record();
    Fill_Brightness(opt, rec, -1.5, 2, 0, 30);
    EXPECT_EQ(rec.magnitude, -1.5);
    EXPECT_FALSE(rec.faintness);
    EXPECT_FALSE(rec.air_mass);
}

TEST(BrightnessColumn, IlluminanceTexts) {
    struct Case {
        const char* what;
        int kind;
        double az, alt;  // degrees, azimuth from South
        double extinction_air_mass;
        bool horizontal;
        double surface_az, surface_h;
        const char* text;
    } cases[] = {
        {"magnitude 0 at the zenith, no extinction", 4, 0, 90, 0, true, 0, 90, "  2.5E-6 "},
        {"below the horizon", 4, 30, -0.01, 0, true, 0, 90, "   0     "},
        {"I90:0 (facing West), body in the East", 4, -90, 20, 0, false, 90, 0, "   0     "},
        {"I90:0, body in the West at altitude 0.001", 4, 90, 0.001, 0, false, 90, 0, "  2.5E-6 "},
        {"I0:90 is the horizontal surface", 4, 40, 30, 0, false, 0, 90, "  1.3E-6 "},
        {"horizontal surface, altitude 30", 4, 40, 30, 0, true, 0, 90, "  1.3E-6 "},
        {"air mass 5 with ZE 20: one magnitude fainter", 4, 0, 90, 5, true, 0, 90, "  1.0E-6 "},
        {"K3: no altitude, no extinction", 3, 0, -50, 5, true, 0, 90, "  2.5E-6 "},
    };
    for (const Case& c : cases) {
        Row_Options opt;
        opt.frame = Frame_Of(c.kind);
        opt.illuminance = true;
        opt.surface_horizontal = c.horizontal;
        Dir_To_Vec(Deg_To_Rad(c.surface_az), Deg_To_Rad(c.surface_h), opt.surface_normal);
        zorev::Record rec;
        Fill_Brightness(opt, rec, 0, c.extinction_air_mass, c.az, c.alt);
        ASSERT_TRUE(rec.illuminance_lux) << c.what;
        EXPECT_EQ(Illuminance_Text(*rec.illuminance_lux), c.text) << c.what;
    }
}

TEST(BrightnessColumn, TwoDigitExponentsKeepTheNineCharacterField) {
    Row_Options opt;
    opt.frame = Frame::Geocentric_Ecliptic;
    opt.illuminance = true;
    zorev::Record rec;
    Fill_Brightness(opt, rec, 14.6, 0, 0, 0);  // Pluto: 2.54e-6 * 10^-5.84 = 3.7e-12
    EXPECT_EQ(Illuminance_Text(*rec.illuminance_lux), "  3.7E-12");
}

// The table's illumination column takes a short way for most values: it must hold Illuminance_Text of
// every value, those beside the ways' limits too (exact powers of ten and their neighbours, mantissas of
// d.d5 and d.d4999..., 9.95 and 9.9999999 that round up to 10.0, two- and three-digit exponents, values
// beyond the short way's range, 0 and the subnormal ones).
TEST(IlluminanceColumn, HoldsTheShortScientificText) {
    std::vector<double> luxes = {
        0,       1e-28,    1e-29,           9.99999e-29,     1e28,    9.9e27,  1e30,
        2.55e-6, 2.45e-6,  2.5499999999e-6, 2.5500000001e-6, 9.95e-5, 9.94e-5, 9.9999999e-5,
        1e-5,    1.05e-12, 3.7e-12,         5e-324,          1e-310,  123456.0};
    for (int k = -28; k <= 27; ++k) {
        const double power = std::pow(10.0, k);
        luxes.push_back(power);
        luxes.push_back(std::nextafter(power, 0.0));
        luxes.push_back(std::nextafter(power, 1e300));
        luxes.push_back(2.55 * power);
        luxes.push_back(9.95 * power);
    }
    std::uint64_t state = 0x9e3779b97f4a7c15u;  // xorshift: reproducible spread of values
    for (int i = 0; i < 3000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        luxes.push_back(static_cast<double>(state >> 11) / 9007199254740992.0 *
                        std::pow(10.0, static_cast<int>(state % 60) - 30));
    }
    Table_Form form;
    form.frame = Frame::Geocentric_Equatorial;
    form.babylonian = false;
    form.illuminance = true;
    std::vector<Row> rows;
    for (double lux : luxes) {
        Row row;
        zorev::Record& rec = row.record;
        rec.body = Body::Sun;
        rec.frame = form.frame;
        Set_Pair(row, 10, 20);
        rec.distance_au = 1;
        rec.b = rec.pa = rec.cm = 0;
        rec.illuminance_lux = lux;
        rows.push_back(row);
    }
    Text_Buffer written;
    Table_Writer table(form, written);
    table.Rows(rows);
    const std::vector<std::string> lines = Lines(written.Str());
    ASSERT_EQ(lines.size(), luxes.size());
    const std::string zero_field = "     " + Illuminance_Text(0);
    const std::size_t at = lines[0].find(zero_field);
    ASSERT_NE(at, std::string::npos) << lines[0];
    for (std::size_t i = 0; i < luxes.size(); ++i) {
        std::string expected = lines[0];
        expected.replace(at, zero_field.size(), "     " + Illuminance_Text(luxes[i]));
        EXPECT_EQ(lines[i], expected) << luxes[i];
    }
}

// Whole runs at 24 December 2026, 12:00 (UT 11:00): the Moon is below the horizon limit at Kelvora, Pluto
// above it.
TEST(MoonRow, BelowTheHorizonTheMoonHasNoAirMassOfItsOwn) {
    int code;
    auto lines = Run_Table({"K5", "ZM", "NB", "NE"}, code);
    ASSERT_EQ(code, 0);
    const std::string* pluto = Row_Of(lines, "Pluto");
    const std::string* moon = Row_Of(lines, "Moon");
    ASSERT_TRUE(pluto && moon);
    auto pluto_fields = Fields(*pluto), moon_fields = Fields(*moon);
    ASSERT_GE(pluto_fields.size(), 6u);
    ASSERT_GE(moon_fields.size(), 6u);
    EXPECT_NE(pluto_fields[5], "0.0") << *pluto;  // the last planet row leaves an air mass behind
    EXPECT_EQ(moon_fields[5], "0.0") << *moon;
    // Without ZM the Moon's faintness is its magnitude outside the atmosphere (the geocentric place stays
    // below the limit, as with NT in K2).
    auto faintness = Run_Table({"K5", "NB", "NE"}, code);
    auto magnitude = Run_Table({"K2", "NT", "NB", "NE"}, code);
    ASSERT_TRUE(Row_Of(faintness, "Moon") && Row_Of(magnitude, "Moon"));
    EXPECT_EQ(Fields(*Row_Of(faintness, "Moon"))[5], Fields(*Row_Of(magnitude, "Moon"))[5]);
}

TEST(MoonRow, RightAscensionIsReducedIntoTheCircle) {
    // At these moments the topocentric hour angle exceeds the sidereal time, so the unreduced difference
    // is negative.
    for (const char* date : {"d1.12.2026", "d12.12.2026", "d24.12.2026"}) {
        int code;
        auto lines = Run_Table({date, "t20", "C10", "C"}, code);
        EXPECT_EQ(code, 1);
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines[0];
        ASSERT_EQ(line.rfind("RA", 0), 0u) << line;
        double ra = std::stod(line.substr(2, line.find(" De") - 2));
        EXPECT_GE(ra, 0.0) << line;
        EXPECT_LT(ra, 360.0) << line;
        // K3 shows the topocentric right ascension in the table, there with refraction (about 0.03 degrees
        // of right ascension at these altitudes), which the RA/Dec line leaves out.
        auto table = Run_Table({date, "t20", "K3", "NB", "C10", "NE"}, code);
        const std::string* moon = Row_Of(table, "Moon");
        ASSERT_TRUE(moon);
        EXPECT_NEAR(std::stod(Fields(*moon)[1]), ra, 0.06) << *moon;
    }
}

TEST(MoonRow, AgeAndOwnHeaderLine) {
    int code;
    auto lines = Run_Table({"A", "NB", "C10", "N2", "NE"}, code);
    // One column header and the Moon's line after it; the further moments show no Moon header.
    int moon_headers = 0;
    for (const std::string& line : lines) moon_headers += line.find("Ea.R.       old") != std::string::npos;
    EXPECT_EQ(moon_headers, 1);
    const std::string* moon = Row_Of(lines, "Moon");
    ASSERT_TRUE(moon);
    // 24 December 2026, 11:00 UT, about 8 hours after full Moon: the age is about half a synodic month.
    auto fields = Fields(*moon);
    ASSERT_GE(fields.size(), 6u);
    EXPECT_EQ(fields[5].back(), 'd');
    double age = std::stod(fields[5]);
    EXPECT_NEAR(age, 29.53059 / 2, 0.6) << *moon;
}

namespace {

// The records of a CSV run as maps from field name to text, in order.
std::vector<std::map<std::string, std::string>> Csv_Records(const std::vector<std::string>& args) {
    test_support::Captured run = test_support::Run_Program(args, Christmas_Eve_Noon);
    EXPECT_EQ(run.code, 0) << run.output;
    std::vector<std::map<std::string, std::string>> records;
    std::vector<std::string> lines = Lines(run.output);
    if (lines.empty()) return records;
    auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        std::string field;
        while (std::getline(in, field, ',')) fields.push_back(field);
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        return fields;
    };
    std::vector<std::string> names = split(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> values = split(lines[i]);
        std::map<std::string, std::string> rec;
        for (std::size_t k = 0; k < names.size() && k < values.size(); ++k) rec[names[k]] = values[k];
        records.push_back(rec);
    }
    return records;
}

double Turn(double a) { return std::remainder(a, 360.0); }

}  // namespace

// With option TT the rotation of Mars, Jupiter, the Sun and the Moon follows the TT the positions use: one
// hour more of TT - UT turns Mars's meridian by 14.62 degrees (not by nothing, as the model TT - UT would).
// (The Moon turns as fast as it moves along its orbit, so its meridian shows the change only as libration.)
TEST(CentralMeridian, FollowsTheTerrestrialTimeOfOptionTT) {
    auto base = Csv_Records({"OC", "C0:4:5:10", "TT0"});
    auto later = Csv_Records({"OC", "C0:4:5:10", "TT1h"});
    ASSERT_EQ(base.size(), 4u);
    ASSERT_EQ(later.size(), 4u);
    struct Case {
        std::size_t row;
        const char* field;
        double per_hour;  // rotation per hour; the body's own motion in an hour adds a little
    } cases[] = {
        {0, "cm", -14.18439716 / 24},
        {1, "cm", 350.891986 / 24},
        {2, "cm", 877.9 / 24},
        {2, "cm_ii", 870.27 / 24},
    };
    for (const Case& c : cases) {
        double turned = Turn(std::stod(later[c.row][c.field]) - std::stod(base[c.row][c.field]));
        EXPECT_NEAR(turned, c.per_hour, 0.05) << base[c.row]["body"] << " " << c.field;
    }
}

namespace {

// The context of a moment of UT, ut hours after 0 h of the day day_jd, at the default place (Kelvora) and
// air, as the program forms it.
Moment_Context Kelvora_Context(double day_jd, double ut) {
    Observer_Place place;
    place.lon_rad = Deg_To_Rad(16.6);
    place.lat_rad = Deg_To_Rad(49.2);
    const double jd = Jd_Of_Day(day_jd, ut);
    return Make_Context(jd, Delta_T_Days(jd), Sidereal_Time(day_jd, ut, place.lon_rad), place,
                        Calendar::Standard);
}

// The CSV lines of the rows, as the record writer writes them.
std::string Csv_Lines(const Moment_Rows& rows) {
    Text_Buffer written;
    Record_Writer writer(Calendar::Standard, written);
    writer.Used_Time_Offset(1.0);  // the used time of the season rule in December
    for (const Row& row : rows.planets) writer.Csv(row.record);
    if (rows.moon) writer.Csv(rows.moon->record);
    return written.Str();
}

}  // namespace

// The rows of a moment come from its context and the row options alone: computed straight away, before or
// after the rows of other moments and frames, they are the program's records of that moment, bit for bit.
TEST(MomentRows, FromTheContextAloneInAnyOrder) {
    struct Case {
        std::vector<std::string> args;
        Frame frame;
        bool moon_age;
    } cases[] = {
        {{"OC"}, Frame::Geocentric_Ecliptic, false},
        {{"OC", "K1"}, Frame::Heliocentric_Ecliptic, false},
        {{"OC", "K3", "A"}, Frame::Geocentric_Equatorial, true},
        {{"OC", "K4"}, Frame::Topocentric_Horizontal, false},
        {{"OC", "K5"}, Frame::Topocentric_Hour_Angle, false},
    };
    const double christmas_eve = 2461398.5;  // 0 h UT of 24 December 2026; the runs are at 11:00 UT
    for (const Case& c : cases) {
        test_support::Captured run = test_support::Run_Program(c.args, Christmas_Eve_Noon);
        ASSERT_EQ(run.code, 0) << c.args.back();
        const std::string program = run.output.substr(run.output.find("\r\n") + 2);  // after the header
        Row_Options opt;
        opt.frame = c.frame;
        opt.moon_age = c.moon_age;
        Reset_Program_State();  // nothing of the run is left for the rows to read
        const std::string first = Csv_Lines(Compute_Moment_Rows(Kelvora_Context(christmas_eve, 11.0), opt));
        EXPECT_EQ(first, program) << c.args.back();
        // Another moment and another frame in between change nothing.
        Row_Options other;
        other.frame = Frame::Topocentric_Horizontal;
        Moment_Rows between = Compute_Moment_Rows(Kelvora_Context(christmas_eve - 40000, 3.5), other);
        EXPECT_FALSE(between.planets.empty());
        EXPECT_EQ(Csv_Lines(Compute_Moment_Rows(Kelvora_Context(christmas_eve, 11.0), opt)), first)
            << c.args.back();
    }
}

// A Moon left geocentric (below the horizon limit at Kelvora on 24 December 2026, 11:00 UT) carries its
// geocentric direction's horizontal place in degrees, as a topocentric one does: the altitude below the
// limit of about -2.3 degrees, not the -0.04 of radians.
TEST(MoonRow, LeftGeocentricItsHorizontalPlaceIsInDegrees) {
    const double christmas_eve = 2461398.5;
    for (Frame frame :
         {Frame::Geocentric_Ecliptic, Frame::Geocentric_Equatorial, Frame::Topocentric_Hour_Angle}) {
        Row_Options opt;
        opt.frame = frame;
        const Moment_Rows rows = Compute_Moment_Rows(Kelvora_Context(christmas_eve, 11.0), opt);
        ASSERT_TRUE(rows.moon);
        EXPECT_FALSE(rows.moon->record.topocentric.value_or(true)) << Frame_No(frame);
        EXPECT_LT(rows.moon->hor_alt, -2.3) << Frame_No(frame);
        EXPECT_GT(rows.moon->hor_alt, -90.0) << Frame_No(frame);
        EXPECT_GT(rows.moon->hor_az, -180.0) << Frame_No(frame);
        EXPECT_LE(rows.moon->hor_az, 180.0) << Frame_No(frame);
    }
}
