// The table: the short scientific form, the coordinate forms, the column headers for the option mixes, the
// brightness column, and whole runs for the Moon's row.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/output.h"
#include "base/settings.h"
#include "coords/angles.h"
#include "coords/atmosphere.h"
#include "driver/main_program.h"
#include "report/rows.h"
#include "test_support.h"
#include "timecal/clock.h"

namespace {

// Collects the program's output for one test.
class Captured_Output : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset_Program_State();
        Set_Output_Sink([this](std::string_view text) {
            out.append(text);
            return true;
        });
    }
    void TearDown() override {
        Set_Output_Sink(nullptr);
        Set_Clock_Source(nullptr);
        Reset_Program_State();
    }
    std::string Flushed() {
        Out_Flush();
        return out;
    }
    std::string out;
};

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

using CoordinateForms = Captured_Output;

TEST_F(CoordinateForms, ZodiacSignsAndPlaceWithinTheSign) {
    settings.zodiac_signs = true;
    EXPECT_EQ(Longitude_Part(359.99), "  359.99 Psc 29.99");
    EXPECT_EQ(Longitude_Part(0.0), "    0.00 Ari  0.00");
    EXPECT_EQ(Longitude_Part(30.0), "   30.00 Tau  0.00");
    EXPECT_EQ(Longitude_Part(104.08), "  104.08 Cnc 14.08");
    // The Moon's form: a colon in front, and the sign of its ecliptic longitude.
    EXPECT_EQ(Longitude_Part(104.08, 104.08, ':'), ": 104.08 Cnc 14.08");
}

TEST_F(CoordinateForms, BabylonianAndPlainForms) {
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
        settings.coord_kind = c.kind;
        settings.babylonian_wanted = c.babylonian;
        EXPECT_EQ(Longitude_Part(c.lon), c.lon_text) << c.kind << " " << c.lon;
        EXPECT_EQ(Latitude_Part(c.lat), c.lat_text) << c.kind << " " << c.lat;
    }
}

TEST_F(CoordinateForms, FirstColumnIsTheNameOrTheMjd) {
    EXPECT_EQ(First_Column("Mercury"), "Mercury");
    settings.mjd_mode = true;
    EXPECT_EQ(First_Column("Mercury"), "51544.500");  // J2000.0, the moment at start-up
}

using ColumnHeaders = Captured_Output;

TEST_F(ColumnHeaders, EveryKindAndOptionMix) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"defaults",
         [] {},
         {"Planet      longitude       latitude       far  L-LS faint   b   PA  long. PhA",
          "         ---------------- --------------  ----- ---- ----- ---- ----- --- II",
          "         degrees hh:mm:ss degrees  dd:mm   AU   degr. mag      d e g r e e"}},
        {"K4 I",
         [] {
             settings.coord_kind = 4;
             settings.babylonian_wanted = false;
             settings.illumination_wanted = true;
         },
         {"Planet from S  ang.height far L-LS  illumin.  b   PA  long. PhA",
          "       -------- -------  ---- ----  ------- ----- ----- --- II",
          "       degrees  degrees   AU  degr.   lux        d e g r e e"}},
        {"K1, Jupiter selected: no brightness titles, no II",
         [] { settings.coord_kind = 1; },
         {"Planet      longitude       latitude       far ",
          "         ---------------- --------------  -----",
          "         degrees  hh:mm   degrees  dd:mm   AU"}},
        {"K1 NB",
         [] {
             settings.coord_kind = 1;
             settings.babylonian_wanted = false;
         },
         {"Planet longit.  latitude  far", "       -------- -------  ----", "       degrees  degrees   AU"}},
        {"K3 without Jupiter",
         [] {
             settings.coord_kind = 3;
             settings.selected_bodies.reset(5);
         },
         {"Planet   right ascension   declination     far  L-LS faint   b   PA  long. PhA",
          "         ---------------- --------------  ----- ---- ----- ---- ----- --- ",
          "         degrees hh:mm:ss degrees  dd:mm   AU   degr. mag      d e g r e e"}},
        {"K2 Z",
         [] { settings.zodiac_signs = true; },
         {"Planet      longitude       latitude       far  L-LS faint   b   PA  long. PhA",
          "         ---------------- --------------  ----- ---- ----- ---- ----- --- II",
          "         degrees -in Sign degrees  dd:mm   AU   degr. mag      d e g r e e"}},
        {"K5 ZM",
         [] {
             settings.coord_kind = 5;
             settings.babylonian_wanted = false;
             settings.air_mass_wanted = true;
         },
         {"Planet h.a.  declination  far L-LS  Air    b   PA  long. PhA",
          "       -------- -------  ---- ---- ----- ---- ----- --- II",
          "       degrees  degrees   AU  degr. masses   d e g r e e"}},
        {"K2 I (bright, outside the atmosphere)",
         [] {
             settings.babylonian_wanted = false;
             settings.illumination_wanted = true;
         },
         {"Planet longit.  latitude  far L-LS   bright    b   PA  long. PhA",
          "       -------- -------  ---- ----  ------- ----- ----- --- II",
          "       degrees  degrees   AU  degr.  lm/m^2      d e g r e e"}},
        {"K4 Babylonian, CC#, M",
         [] {
             settings.coord_kind = 4;
             settings.comment_prefix = "#";
             settings.mjd_mode = true;
             settings.first_column_title = " MJD  ";
         },
         {"# MJD       azimuth from S   angul.height     far  L-LS faint   b   PA  long. PhA",
          "#           ---------------- --------------  ----- ---- ----- ---- ----- --- II",
          "#           degrees hh:mm:ss degrees  dd:mm   AU   degr. mag      d e g r e e"}},
    };
    for (const Case& c : cases) {
        Reset_Program_State();
        out.clear();
        c.set();
        row_state.header_just_printed = false;
        Column_Headers();
        EXPECT_EQ(Lines(Flushed()), c.lines) << c.what;
        EXPECT_TRUE(row_state.header_just_printed) << c.what;
    }
}

using BrightnessColumn = Captured_Output;

TEST_F(BrightnessColumn, FaintnessAddsTheZenithExtinctionPerAirMass) {
    settings.coord_kind = 4;
    atmosphere_state.air_mass = 2;
    row_state.brightness = -1.5;
    Brightness_Column();
    EXPECT_NEAR(row_state.brightness, -1.1, 1e-12);  // ZE 20: 0.2 mag per air mass

    settings.coord_kind = 3;  // outside the atmosphere: no extinction
    row_state.brightness = -1.5;
    Brightness_Column();
    EXPECT_EQ(row_state.brightness, -1.5);

    settings.coord_kind = 5;
    settings.air_mass_wanted = true;  // ZM: the air mass replaces the magnitude
    row_state.brightness = -1.5;
    Brightness_Column();
    EXPECT_EQ(row_state.brightness, 2.0);
}

TEST_F(BrightnessColumn, IlluminationTexts) {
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
        settings.coord_kind = c.kind;
        settings.illumination_wanted = true;
        settings.horizontal_surface = c.horizontal;
        Dir_To_Vec(Deg_To_Rad(c.surface_az), Deg_To_Rad(c.surface_h), settings.surface_normal);
        atmosphere_state.air_mass = c.extinction_air_mass;
        row_state.hor_az = c.az;
        row_state.hor_alt = c.alt;
        row_state.brightness = 0;
        Brightness_Column();
        EXPECT_EQ(row_state.brightness_text, c.text) << c.what;
    }
}

TEST_F(BrightnessColumn, TwoDigitExponentsKeepTheNineCharacterField) {
    settings.coord_kind = 2;
    settings.illumination_wanted = true;
    row_state.brightness = 14.6;  // Pluto: 2.54e-6 * 10^-5.84 = 3.7e-12
    Brightness_Column();
    EXPECT_EQ(row_state.brightness_text, "  3.7E-12");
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
