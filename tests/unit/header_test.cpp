// The run header, the per-moment date line and the legend, written for moments set up with the options
// from a fresh start (clock: Sunday 24 November 2019, 10:00 local time, 1 h ahead of UTC).
#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "cli/header.h"
#include "cli/main_program.h"
#include "cli/precise_run.h"
#include "cli/request.h"
#include "test_support.h"
#include "timecal/calendar.h"
#include "timecal/date_text.h"
#include "timecal/time_scales.h"

using namespace zorev::internal;
using namespace zorev::cli;

using test_support::Capture;
using test_support::Read_Options;

namespace {

using Args = std::vector<std::string>;

// The moment of the options, with the sidereal time fixed at 5:15 (its own computation is tested
// elsewhere); returns what Write_Header writes, and the request as the header leaves it in *after.
std::string Header_For(const Args& args, Request* after = nullptr) {
    // Held by value and not const: the two calls below change the request inside it, and every
    // call of this helper starts from a freshly read one.
    test_support::Read_Run options = Read_Options(args);
    // EXPECT and not ASSERT, because gtest's fatal assertions compile only in functions returning
    // void. Options that end the run therefore mark the test as failed, yet the header is still
    // written.
    EXPECT_FALSE(options.ended) << options.output;
    Request& rq = options.rq;
    // Comes before the header, whose UTC line and Julian date need the moment in UT: 0:30 on 1
    // December, 1 h ahead, becomes 23:30 on 30 November.
    Clock_To_UT(rq);
    // Set last before writing, so this is the value the header sees; 5.25 h prints as " 5:15: 0"
    // in moment_lines.
    rq.moment.lst_hours = 5.25;
    const std::string header = Capture([&] { Write_Header(rq); }).output;
    // Copied only after Write_Header has run, since writing the header also fills the weekday and
    // the local calendar date of the moment.
    if (after != nullptr) *after = rq;
    return header;
}

std::string Legend_For(const Args& args) {
    // Unlike the header, the legend is written straight from the options: no conversion to UT and
    // no sidereal time is set.
    const test_support::Read_Run options = Read_Options(args);
    EXPECT_FALSE(options.ended) << options.output;
    return Capture([&] { Write_Legend(options.rq); }).output;
}

// The step line of the request's moment, with its weekday as the run sets it.
std::string Step_Line_Of(Request& rq) {
    // The date is taken from jd_ut plus the offset of the used time, so the weekday is the local
    // one. It has to be worked out again whenever jd_ut has moved, because the step line prints
    // what the moment holds.
    rq.moment.weekday = Trimmed_Text(
        Apply_Civil(rq.moment, Cal_Date(rq.moment.jd_ut, rq.settings.ut_offset, Calendar_Rule(rq.settings))));
    return Capture([&] { Write_Step_Line(rq); }).output;
}

// "D1.12.2019 T0:30": 30 minutes after local midnight on the first of a month; UT is 23:30 on the 30th.
const Args first_of_december = {"D1.12.2019", "T0:30", "TT1h"};
const std::string moment_lines =
    "2019-11-30  at 23:30: 0, expressed in UTC, or\r\n"
    "2019-12- 1  at  0:30: 0  (Sunday)\r\n"
    " expressed in the used time, which is  1.00 h ahead of the UTC:\r\n"
    "\r\n"
    "Julian date :  2458818.4792   Local sidereal time :  5:15: 0\r\n"
    "Terrestric Time - UT assumed :   1.00 h\r\n"
    "\r\n";

// Every non-empty line of text with the prefix before it.
std::string Prefixed(const std::string& prefix, const std::string& text) {
    // Works line by line: with "#", "a\r\n\r\nb" becomes "#a\r\n\r\n#b". Empty lines stay bare,
    // and a last line without a line end gets none.
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // The last line may lack its line end, as the legend's Moon line does; it then runs to the
        // end of the text.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        result += (line.empty() ? "" : prefix) + line;
        // The line end is put back only where one was found, so the result differs from the text
        // by the prefixes alone.
        if (end < text.size()) result += "\r\n";
        // Skips the two characters of the line end. After an unterminated last line this lands
        // beyond the size, which ends the loop as well.
        start = end + 2;
    }
    return result;
}

}  // namespace

// The whole header is compared, so a stray or missing line anywhere fails. K4 and K5 share one
// title, which is the only one here to take two lines.
TEST(Header, TitleByKindOfCoordinates) {
    const std::string topocentric =
        "Planet topocentric (Long.= 16.600, Lat.= 49.200 degrees)\r\n"
        "coordinates on\r\n";
    struct Case {
        const char* kind;
        std::string title;
    };
    const Case cases[] = {
        {"K1", "Planet heliocentric ecliptic coordinates on\r\n"},
        {"K2", "Planet geocentric ecliptic coordinates on\r\n"},
        {"K3", "Planet geocentric equatorial coordinates on\r\n"},
        {"K4", topocentric},
        {"K5", topocentric},
    };
    for (const Case& c : cases) {
        Args args = first_of_december;
        args.push_back(c.kind);
        EXPECT_EQ(Header_For(args), c.title + moment_lines) << c.kind;

        // With a prefix every non-empty line starts with it, the second topocentric title line too.
        args.push_back("CC#");
        // The added option acts because Header_For reads the whole list anew; nothing is left over
        // from the header written above.
        EXPECT_EQ(Header_For(args), Prefixed("#", c.title + moment_lines)) << c.kind << " CC#";
    }
}

// Before the header (and before the rows of every output form) the frame settles two settings.
TEST(Header, TheFrameSettlesTheTopocentricMoonAndTheZodiacSigns) {
    struct Case {
        Args args;
        // The values expected after settling, not those the options set: Z is given in every row,
        // yet the signs survive only with K2.
        bool topocentric_moon, zodiac_signs;
    };
    // NT turns the topocentric Moon off, as the K2 and K3 rows show; the K1 row leaves NT out and
    // keeps it on.
    const Case cases[] = {
        {{"NT", "Z", "K4"}, true, false},  // K4 and K5 reduce the Moon to the observer after all
        {{"NT", "Z", "K5"}, true, false},  {{"NT", "Z", "K2"}, false, true},  // zodiac signs only for K2
        {{"NT", "Z", "K3"}, false, false}, {{"Z", "K1"}, true, false},
    };
    for (const Case& c : cases) {
        // A fresh request for each row, since settling changes the settings in place.
        test_support::Read_Run options = Read_Options(c.args);
        ASSERT_FALSE(options.ended) << options.output;
        Settings& settings = options.rq.settings;
        Settle_Frame_Settings(settings);
        EXPECT_EQ(settings.topocentric_moon, c.topocentric_moon) << c.args.back();
        EXPECT_EQ(settings.zodiac_signs, c.zodiac_signs) << c.args.back();
    }
}

// Negative coordinates: the minus sign takes the column that is blank in "Long.= 16.600", so the
// width of the title stays the same.
TEST(Header, ThePlaceInTheTopocentricTitle) {
    std::string header = Header_For({"K4", "L-71.06", "F-33.5"});
    EXPECT_EQ(header.substr(0, header.find("\r\n")),
              "Planet topocentric (Long.=-71.060, Lat.=-33.500 degrees)");
}

TEST(Header, SmallTerrestrialTimeDifferenceGivesAnEmptyLine) {
    // The limit is on the signed value: -100 s is larger than 0.001 day in size but still gives
    // the empty line.
    for (const char* tt : {"TT0", "TT86", "TT-100"}) {  // 86 s is less than 0.001 day
        Args args = first_of_december;
        // The list already holds TT1h, so this also relies on the later of two TT options winning.
        args.push_back(tt);
        std::string header = Header_For(args);
        // Compared from here to the end of the header, so the empty line must also be the last
        // thing written.
        EXPECT_EQ(header.substr(header.find("Julian date")),
                  "Julian date :  2458818.4792   Local sidereal time :  5:15: 0\r\n\r\n")
            << tt;
    }
    Args args = first_of_december;
    // Just over the limit: 86.5 / 86400 = 0.001001 day, which is 0.024 h and prints as 0.02.
    args.push_back("TT86.5");
    EXPECT_NE(Header_For(args).find("Terrestric Time - UT assumed :   0.02 h\r\n\r\n"), std::string::npos);
}

// The list comes after the empty line that closes the ordinary header and is in order of body
// number whatever the order of the option: C10:5:4 gives 4, 5, 10. The prefix goes before it too.
TEST(Header, MjdModeListsTheBodies) {
    struct Case {
        Args args;
        std::string list;  // the end of the header
    };
    const std::string lines = "Just planet number  0 (Sun),  4 (Mars) is displayed\r\n\r\n";
    const Case cases[] = {
        {{"M", "C0:4"}, "Terrestric Time - UT assumed :   1.00 h\r\n\r\n" + lines},
        {{"M", "C0:4", "CC#"}, "#Terrestric Time - UT assumed :   1.00 h\r\n\r\n#" + lines},
        {{"M", "C10:5:4"}, "Just planet number  4 (Mars),  5 (Jupiter), 10 (Moon) is displayed\r\n\r\n"},
        {{"C0:4"}, "Terrestric Time - UT assumed :   1.00 h\r\n\r\n"},  // no list without M
    };
    for (const Case& c : cases) {
        Args args = first_of_december;
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string header = Header_For(args);
        // Guards the subtraction below: the sizes are unsigned, so a header shorter than the
        // expected end would wrap round and make substr throw.
        ASSERT_GE(header.size(), c.list.size()) << c.args.back();
        EXPECT_EQ(header.substr(header.size() - c.list.size()), c.list) << c.args.back();
    }
}

// The moment is left with the local date, 1 December, although its UT falls on 30 November; the
// weekday carries no padding.
TEST(Header, TheLocalDateAndWeekdayComeFromTheMoment) {
    Request rq;
    Header_For(first_of_december, &rq);
    EXPECT_EQ(rq.moment.weekday, "Sunday");
    EXPECT_EQ(rq.moment.cal_year, 2019);
    EXPECT_EQ(rq.moment.cal_month, 12);
    EXPECT_EQ(rq.moment.cal_day, 1);
}

// Hour 24 of one day and hour 0 of the next must give the same lines. The other rows carry the
// date over a month or a year in either direction: 3:00 at 5.5 h ahead is 21:30 UT the day before,
// and 22:00 at 5 h behind is 3:00 UT the day after.
TEST(Header, MidnightIsTheStartOfTheNextDay) {
    struct Case {
        Args args;
        std::string utc_line, local_line;
    };
    const Case cases[] = {
        {{"D24.11.2019", "T0"},
         "2019-11-23  at 23: 0: 0, expressed in UTC, or",
         "2019-11-24  at  0: 0: 0  (Sunday)"},
        {{"D23.11.2019", "T24"},
         "2019-11-23  at 23: 0: 0, expressed in UTC, or",
         "2019-11-24  at  0: 0: 0  (Sunday)"},
        {{"D1.1.2019", "T0", "UT2"},
         "2018-12-31  at 22: 0: 0, expressed in UTC, or",
         "2019- 1- 1  at  0: 0: 0  (Tuesday)"},
        {{"D24.7.2019", "T24"},  // the season rule gives 2 h
         "2019- 7-24  at 22: 0: 0, expressed in UTC, or",
         "2019- 7-25  at  0: 0: 0  (Thursday)"},
        {{"D24.11.2019", "T1"},  // UTC midnight
         "2019-11-24  at  0: 0: 0, expressed in UTC, or",
         "2019-11-24  at  1: 0: 0  (Sunday)"},
        {{"D1.3.2024", "T0", "UT0"},
         "2024- 3- 1  at  0: 0: 0, expressed in UTC, or",
         "2024- 3- 1  at  0: 0: 0  (Friday)"},
        {{"D1.1.2020", "T3", "UT5.5"},  // UT the evening before, in the previous year
         "2019-12-31  at 21:30: 0, expressed in UTC, or",
         "2020- 1- 1  at  3: 0: 0  (Wednesday)"},
        {{"D31.12.2019", "T22", "UT-5"},  // UT after midnight, in the next year
         "2020- 1- 1  at  3: 0: 0, expressed in UTC, or",
         "2019-12-31  at 22: 0: 0  (Tuesday)"},
    };
    for (const Case& c : cases) {
        std::string header = Header_For(c.args);
        // Skips the title, which is one line here because no case asks for K4 or K5; with their
        // two-line title the lines picked out below would be the wrong ones.
        std::size_t first = header.find("\r\n") + 2;
        std::size_t second = header.find("\r\n", first);
        std::size_t third = header.find("\r\n", second + 2);
        EXPECT_EQ(header.substr(first, second - first), c.utc_line) << c.args[0] << " " << c.args[1];
        // Both bounds leave out the two characters of a line end: the start skips the one before
        // the line, and the length stops short of the one after.
        EXPECT_EQ(header.substr(second + 2, third - second - 2), c.local_line)
            << c.args[0] << " " << c.args[1];
    }
}

// Seconds are rounded before the hour is split up, so a carry can run through to the hour and past
// 24: 23.99999 h is 86399.96 s and gives 0:00:00, while 23.9998 h is 86399.28 s and stays at
// 23:59:59.
TEST(Header, LocalTimeText) {
    struct Case {
        double hours;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {23.9999999, " 0: 0: 0"}, {23.99999, " 0: 0: 0"}, {0.0, " 0: 0: 0"}, {23.99, "23:59:24"},
        {13.5, "13:30: 0"}, {9.999999, "10: 0: 0"}, {23.9998, "23:59:59"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(Local_Time_Text(c.hours), c.text) << c.hours;
}

TEST(Header, StepLine) {
    for (const char* prefix : {"", "#"}) {
        // With the empty prefix the option is a bare "CC", which must leave the line unprefixed.
        Request rq = Read_Options({"D6.3.2026", "T12:30", std::string("CC") + prefix}).rq;
        Clock_To_UT(rq);
        EXPECT_EQ(Step_Line_Of(rq),
                  std::string(prefix) + "2026- 3- 6  at 12:30: 0  (Friday) of the used time:\r\n");
    }
    // A step that reaches local midnight: the next day at 0:00 (with 2 h the hours come out a hair below 24).
    Request rq = Read_Options({"D23.11.2019", "T18", "S6h", "UT2"}).rq;
    Clock_To_UT(rq);
    // 18:00 at 2 h ahead is 16:00 UT; the step of 6 h, 0.25 day, brings it to 22:00 UT, local
    // midnight. The weekday has to move on with the date, which Step_Line_Of sees to.
    rq.moment.jd_ut += rq.settings.time_step;
    EXPECT_EQ(Step_Line_Of(rq), "2019-11-24  at  0: 0: 0  (Sunday) of the used time:\r\n");
}

// The leading empty line stays without the prefix.
TEST(Legend, HeliocentricIsOneLine) {
    EXPECT_EQ(Legend_For({"K1"}), "\r\n   (> far <  means distance of the planet from the Sun)\r\n");
    EXPECT_EQ(Legend_For({"K1", "CC#"}), "\r\n#   (> far <  means distance of the planet from the Sun)\r\n");
}

// The expected texts are put together from blocks in a fixed order: distances, age of the Moon,
// illumination, aspect, Jupiter, Moon. Each optional block depends on the bodies chosen or on the
// brightness option.
TEST(Legend, LinesBySelectedBodiesAndBrightness) {
    const std::string far_lines =
        "> far  <  gives distance of the body from the Earth (in Earth radii for Moon),\r\n"
        "> L-LS <  difference of the ecliptical longitude of the body\r\n"
        "           from that of the Sun (if positive, the body is east from the Sun),\r\n";
    // Expected only when the Moon (10) is among the bodies, as is moon_last; jupiter_line likewise
    // needs body 5.
    const std::string old_line = "> old  <  for Moon is  (L-LS / 360 degrees) *  29.53059 days\r\n";
    const std::string aspect_lines =
        "> b    <  planetographic latitude of the subterrestrial point\r\n"
        "> PA   <  position angle of the central meridian of the planet\r\n"
        "> long <  planetographic longitude of the subterrestrial point\r\n"
        "> PhA  <  \"phase angle\", i.e., angle Sun-body-Earth.\r\n";
    const std::string jupiter_line =
        "> (II) <  system II longit. of the central meridian (Jupiter, instead of PhA)\r\n";
    // Has no line end, so a legend that includes the Moon stops in mid-line.
    const std::string moon_last = "> col. <  for Moon is the so-called colongitudo (its PhA=abs(L-LS))";
    struct Case {
        Args args;
        std::string expected;
    };
    const Case cases[] = {
        {{}, far_lines + old_line + aspect_lines + jupiter_line + moon_last},
        {{"C0:4"}, "\r\n" + far_lines + aspect_lines},  // fewer than 3 bodies: an empty line first
        {{"C0:4:6"}, far_lines + aspect_lines},
        {{"C10"}, "\r\n" + far_lines + old_line + aspect_lines + moon_last},
        {{"C5", "K3"}, "\r\n" + far_lines + aspect_lines + jupiter_line},
        {{"C4", "I", "K4"},
         "\r\n" + far_lines + "> Illu.<  horizontal direct illumination by the object\r\n" + aspect_lines},
        {{"C4", "I", "K5"},
         "\r\n" + far_lines + "> Illu.<  horizontal direct illumination by the object\r\n" + aspect_lines},
        {{"C4", "I30:45", "K4"},
         "\r\n" + far_lines + "> Illu.<  direct ilumination of a surface oriented to:\r\n" +
             "          azimuth  30.0 degrees from South, angular height 45.0 degrees\r\n" + aspect_lines},
        {{"C4", "I-12.2:5", "K4"},
         "\r\n" + far_lines + "> Illu.<  direct ilumination of a surface oriented to:\r\n" +
             "          azimuth -12.2 degrees from South, angular height  5.0 degrees\r\n" + aspect_lines},
        {{"C4", "I", "K3"},
         "\r\n" + far_lines + "> bright<  as if viewed through no atmosphere\r\n" + aspect_lines},
        {{"C4", "I", "ZM", "K4"}, "\r\n" + far_lines + aspect_lines},  // ZM cleared the illumination
    };
    for (const Case& c : cases) {
        // The first row has no options, so args[0] may be read only after the check for an empty
        // list.
        EXPECT_EQ(Legend_For(c.args), c.expected) << (c.args.empty() ? "(none)" : c.args[0]);
        Args prefixed = c.args;
        prefixed.push_back("CC#");
        EXPECT_EQ(Legend_For(prefixed), Prefixed("#", c.expected))
            << "CC# " << (c.args.empty() ? "" : c.args[0]);
    }
}

namespace {

// The header line of the planets' places in the precise mode, for the codes of the files users bring.
struct Places_Case {
    const char* name;
    // Indexed by body number: 10 for the Sun comes first, 399 for the Earth is at 3, 301 for the
    // Moon at 10. Codes 1 to 9 are barycentres, those ending in 99 centres, and -1 marks a body
    // the file does not have.
    int codes[body_count];
    // One bit for each body, the lowest for the Sun: 0x17 is 10111 in binary, bodies 0, 1, 2 and
    // 4; 0x420 is bits 5 and 10, Jupiter and the Moon.
    unsigned long bodies;  // by Body_No
    const char* expected;
};
// DE405 (as make de405 writes it): barycentres 1..9; DE421: also the centres 199, 299, 499.
constexpr Places_Case places_cases[] = {
    {"de405, every body",
     {10, 1, 2, 399, 4, 5, 6, 7, 8, 9, 301},
     0x7FF,
     "Planets: centres: Mercury, Venus; system barycentres (their largest angle from the centre, mas): Mars "
     "0.001, Jupiter 79, Saturn 52, Uranus 3.6, Neptune 3.5, Pluto 102; polar motion left out (up to "
     "0.35\")"},
    {"de421, every body",
     {10, 199, 299, 399, 499, 5, 6, 7, 8, 9, 301},
     0x7FF,
     "Planets: centres: Mercury, Venus, Mars; system barycentres (their largest angle from the centre, mas): "
     "Jupiter 79, Saturn 52, Uranus 3.6, Neptune 3.5, Pluto 102; polar motion left out (up to 0.35\")"},
    {"de421, the inner planets only",
     {10, 199, 299, 399, 499, 5, 6, 7, 8, 9, 301},
     0x17,
     "Planets: centres: Mercury, Venus, Mars; polar motion left out (up to 0.35\")"},
    {"de405, Jupiter and the Moon",
     {10, 1, 2, 399, 4, 5, 6, 7, 8, 9, 301},
     0x420,
     "Planets: system barycentres (their largest angle from the centre, mas): Jupiter 79; polar motion left "
     "out (up to 0.35\")"},
    {"the Sun and the Moon",
     {10, 1, 2, 399, 4, 5, 6, 7, 8, 9, 301},
     0x401,
     "Planets: polar motion left out (up to 0.35\")"},
    {"a file without Pluto",
     {10, 1, 2, 399, 4, 5, 6, 7, 8, -1, 301},
     0x200,
     "Planets: polar motion left out (up to 0.35\")"},
};

// The text depends on the codes and the chosen bodies alone, so no ephemeris file is needed.
// Mercury and Venus count as centres even under codes 1 and 2; the Sun, the Earth and the Moon are
// not named, and a group without members is dropped, as is a chosen planet with code -1.
TEST(PreciseHeader, SaysForEachPlanetCentreOrBarycentre) {
    for (const Places_Case& c : places_cases)
        EXPECT_EQ(Precise_Places_Text(c.codes, std::bitset<body_count>(c.bodies)), c.expected) << c.name;
}

}  // namespace
