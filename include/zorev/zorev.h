#pragma once
// Zorev as a library: the places of the Sun, the planets, Pluto and the Moon for a moment and an observer,
// as the records that the program writes in its CSV and JSON Lines forms.
//
// Everything here is in namespace zorev. The computation holds no state between calls: Compute gives the
// same records for the same arguments whatever was computed before, and may be called from many threads at
// once. Nothing here writes output or ends the program; a failure is a Status.
//
// Units: angles in degrees, distances in AU (or Earth radii where named), times as Julian dates. Moments can
// be computed for the years -4712 to 8499, and the places come from one of two sources:
//   - without an Ephemeris, geometric places referred to the mean ecliptic or equator and equinox of date,
//     from short analytic series evaluated at Terrestrial Time; their accuracy is about an arcminute for the
//     planets over 1750-2149 (see docs/accuracy.md);
//   - with an Ephemeris (the overloads of Compute, Compute_Radec and Compute_Events that take one, the
//     program's --ephemeris FILE), apparent places of date from a JPL SPK file, reduced with ERFA (light
//     time, deflection, aberration, IAU 2006/2000A precession and nutation), within the file's span.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorev {

// The bodies, numbered as the program's option C: 0 the Sun .. 9 Pluto, 10 the Moon. The Earth has a row
// only in the heliocentric frame.
enum class Body : int { Sun, Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, Moon };
constexpr int body_count = 11;

// The frames of the records, numbered as the program's option K (1..5). Ecliptic and equator of date.
enum class Frame : int {
    Heliocentric_Ecliptic = 1,   // lon, lat seen from the Sun
    Geocentric_Ecliptic = 2,     // lon, lat seen from the Earth's centre
    Geocentric_Equatorial = 3,   // ra, dec
    Topocentric_Horizontal = 4,  // az (from South, positive West), alt (refracted)
    Topocentric_Hour_Angle = 5,  // ha, dec (refracted above the horizon)
};

// The calendar of dates: Julian before 15 October 1582 and Gregorian from then on (Standard), or one of the
// two throughout (the program's options FJ and FG). It applies to the dates that Moment_From_Utc reads and
// to the records' utc texts.
enum class Calendar { Standard, Julian, Gregorian };

// Why a computation gave no records.
enum class Status {
    Ok,
    Outside_Computable_Years,  // the moment lies outside the years -4712..8499
    Invalid_Input,             // a value of the observer, the options or the moment is out of its range
    Internal_Limit,            // an angle left the range of the program's reductions (not seen in its years)
    Ephemeris_Unusable,        // precise mode: the ephemeris file did not open, lacks a body the options
                               // ask for, or does not cover the moment (Result::message says which)
};
// A short English text for a status: "ok", "the moment is outside the years [-4712..8499]", ...
std::string_view Status_Text(Status status);

// The observing place and its air (the refraction of the topocentric frames). Defaults: the program's.
//   longitude_deg      East positive, -360..360
//   latitude_deg       North positive, -90..90
//   pressure_ratio     air pressure relative to 1013.25 hPa, 0..2
//   temperature_c      degrees Celsius, -100..100
//   humidity_percent   relative humidity, 0..100
//   height_m           height above the WGS84 ellipsoid, metres, in (-12000, 100000) (both ends excluded,
//                      as the program's --height); used only with an Ephemeris (the series' places are
//                      reduced to a spherical Earth's surface)
struct Observer {
    double longitude_deg = 16.6;
    double latitude_deg = 49.2;
    double pressure_ratio = 0.97;
    double temperature_c = 10.0;
    double humidity_percent = 70.0;
    double height_m = 0.0;
};

// What to compute.
//   frame                   the frame of the records
//   bodies                  the bodies, in any order (the records come in the table's order); empty: every
//                           body the frame has (the Earth only heliocentric, the Sun and Moon not there)
//   topocentric_moon        the Moon reduced to the observer (parallax) in the geocentric frames and the
//                           hour-angle frame when its geocentric direction stands above about -2.3 degrees
//                           (-0.04 rad) of altitude, in both modes; always so in the horizontal frame
//   moon_age                the record field moon_age_days of the Moon
//   illuminance             the record field illuminance_lux: on a surface facing the body outside the
//                           atmosphere (frames 2, 3), on the surface below (frames 4, 5)
//   surface_horizontal      the surface of the illuminance is horizontal; otherwise its normal points to
//                           surface_azimuth_deg (from South, positive West, -360..360) and
//                           surface_height_deg (-90..90, as the program's option I)
//   zenith_extinction_cmag  the extinction of the faintness, centimagnitudes per air mass, 15..500
struct Options {
    Frame frame = Frame::Geocentric_Ecliptic;
    std::vector<Body> bodies;
    bool topocentric_moon = true;
    bool moon_age = false;
    bool illuminance = false;
    bool surface_horizontal = true;
    double surface_azimuth_deg = 0.0;
    double surface_height_deg = 90.0;
    int zenith_extinction_cmag = 20;
};

// A moment: its UT as a Julian date, split into the Julian date of 0 h UT of its day and the hours of the
// day (from which the sidereal time is formed), TT - UT in days, and the calendar of its texts.
// With an Ephemeris, UT is UTC: tt_minus_ut_days is TT - UTC (Precise_Tt_Minus_Utc_Seconds gives the
// program's value), and dut1_seconds is UT1 - UTC, |dut1_seconds| < 0.9, from which the Earth's rotation
// is formed (the series' places ignore it).
struct Moment {
    double jd_ut = 2451545.0;
    double day_jd = 2451544.5;
    double ut_hours = 12.0;
    double tt_minus_ut_days = 0.0;
    Calendar calendar = Calendar::Standard;
    double dut1_seconds = 0.0;
};

// The moment of a UTC date and time.
// Given:
//   year, month, day     civil date in the calendar (astronomical years: 0 precedes 1); a day 0 or past the
//                        month's end carries into the neighbouring month
//   hours                hours of UTC; outside [0, 24) the whole days carry into the date
//   tt_minus_ut_seconds  TT - UT; by default the program's model (Tt_Minus_Ut_Seconds)
//   calendar             the calendar of the date
// Returned: the moment. A non-finite or huge value gives a moment that Compute answers with Invalid_Input.
Moment Moment_From_Utc(int year, int month, int day, double hours,
                       std::optional<double> tt_minus_ut_seconds = std::nullopt,
                       Calendar calendar = Calendar::Standard);
// The moment of a Julian date of UT; the other arguments as above.
Moment Moment_From_Jd(double jd_ut, std::optional<double> tt_minus_ut_seconds = std::nullopt,
                      Calendar calendar = Calendar::Standard);
// The program's model of TT - UT for a Julian date of UT, whole seconds (the same in every calendar).
double Tt_Minus_Ut_Seconds(double jd_ut);
// TT - UTC of the precise mode for a Julian date of UTC, seconds, as the program's --ephemeris runs take it:
// from 1960 to 2100, 32.184 s + TAI - UTC of the table of leap seconds (ERFA's, with the drifting UTC of
// 1960-1971; or the system's /usr/share/zoneinfo/leap-seconds.list where that is valid for longer), held at
// the table's last value past its validity (Leap_Seconds_Expire_Jd); before 1960 and from 2100 on, TT - UT
// of Espenak and Meeus (2006).
double Precise_Tt_Minus_Utc_Seconds(double jd_utc);
// The first Julian date of UTC past the validity of the leap-second table that Precise_Tt_Minus_Utc_Seconds
// uses (added with the held TAI - UTC): from it on a leap second announced since the table was made would be
// missed, so a caller may warn.
double Leap_Seconds_Expire_Jd();

// One row of the table as values: the members carry the names of the CSV fields (docs/library.md lists
// them with their units and rows). Absent fields are std::nullopt; the position pair is in the members of
// the frame: lon, lat (frames 1, 2); ra, dec (3); az, alt (4); ha, dec (5).
struct Record {
    double jd_ut = 0.0, jd_tt = 0.0;
    std::string utc;  // ISO 8601, to the second: "2026-12-24T19:00:00Z"
    Body body = Body::Sun;
    Frame frame = Frame::Geocentric_Ecliptic;
    std::optional<double> lon, lat, ra, dec, az, alt, ha;
    std::optional<double> distance_au;           // from the Sun (frame 1), the Earth or the observer
    std::optional<double> distance_earth_radii;  // the Moon
    std::optional<double> l_minus_ls;            // ecliptic longitude less the Sun's, [-180, 180)
    std::optional<double> magnitude;             // outside the atmosphere (Saturn with its rings)
    std::optional<double> faintness;             // behind the atmosphere (frames 4, 5)
    std::optional<double> air_mass;              // frames 4, 5; 0 below the horizon limit
    std::optional<double> illuminance_lux;       // Options::illuminance
    std::optional<double> moon_age_days;         // the Moon, Options::moon_age
    std::optional<double> b, pa;      // planetocentric latitude of the Earth, pole's position angle
    std::optional<double> cm, cm_ii;  // central meridian (Jupiter: System I, and System II)
    std::optional<double> phase_angle;
    std::optional<double> colongitude;  // the Moon
    std::optional<bool> topocentric;    // the Moon: the topocentric correction was applied
    // The disc, frames 2..5: its equatorial diameter in arcseconds, seen from the Earth's
    // centre or the observer (IAU 2015 radii; Saturn without its rings; the Moon from its distance), and the
    // illuminated fraction of the disc, 0..1, (1 + cos phase_angle) / 2 (the Sun: 1).
    std::optional<double> angular_diameter_arcsec;
    std::optional<double> illuminated_fraction;
    std::string ephemeris = "series";  // the source of the places: "series", or the ephemeris file's name
};

struct Result {
    Status status = Status::Ok;
    std::vector<Record> records;  // in the order of the program's table; empty unless status is Ok
    std::string message;          // with Ephemeris_Unusable: why, as the program's message says it
};

// A JPL SPK file opened for the precise mode (de405.bsp of make de405, de421.bsp, de440s.bsp, de440.bsp):
// the places of Compute(..., ephemeris) come from it, as the program's with --ephemeris FILE.
// Opening reads the file's descriptors; the Chebyshev records are read on demand (pread). After opening it
// never changes: one Ephemeris may serve any number of threads at once. Movable, not copyable; a moved-from
// Ephemeris is not Ok.
//   Ok()        the file opened and has the Sun and the Earth
//   Message()   when not Ok: why ("cannot open ...", "... is not an SPK file", "... is truncated ...";
//               moved from: "the ephemeris was moved to another Ephemeris")
//   Name()      the file's name without its directories (the records' field ephemeris)
class Ephemeris {
  public:
    explicit Ephemeris(const std::string& path);
    ~Ephemeris();
    Ephemeris(Ephemeris&& other) noexcept;
    Ephemeris& operator=(Ephemeris&& other) noexcept;
    Ephemeris(const Ephemeris&) = delete;
    Ephemeris& operator=(const Ephemeris&) = delete;
    bool Ok() const;
    const std::string& Message() const;
    const std::string& Name() const;

    struct Opened;  // the library's own view of the opened file
    const Opened* Source() const { return opened_.get(); }

  private:
    std::unique_ptr<const Opened> opened_;
    std::string message_;
};

// The records of a moment.
// Given: the moment, the observer, the options.
// Returned: status Ok and one record per body row, in the table's order (Sun, Mercury .. Pluto, the Moon);
// or another status and no records.
// Notes: the same arguments give the same records, bit for bit, in any order of calls and from any thread;
// they equal the program's CSV and JSON Lines records for the same moment, place and options.
Result Compute(const Moment& moment, const Observer& observer, const Options& options);

// The records of a moment in the precise mode: apparent places of date from the ephemeris file (light time,
// deflection by the Sun, Jupiter and Saturn, aberration, IAU 2006/2000A, GAST from UT1 = UTC +
// moment.dut1_seconds, the observer at observer.height_m on the WGS84 ellipsoid; polar motion left out).
// Returned: as Compute; Ephemeris_Unusable with the message when the file is not Ok, lacks a body the
// options ask for, or does not cover the moment (or its light time back).
// Notes: they equal the program's records of --ephemeris FILE --dut1 S --height H for the same moment
// (TT - UTC from Precise_Tt_Minus_Utc_Seconds, or the program's option TT).
Result Compute(const Moment& moment, const Observer& observer, const Options& options,
               const Ephemeris& ephemeris);

// The right ascension and declination of date of one body (frame 3, the fields ra and dec only), as the
// program's option C writes them; the Moon topocentric (without refraction) unless topocentric_moon is
// false. The Earth has none: Invalid_Input.
Result Compute_Radec(const Moment& moment, const Observer& observer, Body body, bool topocentric_moon = true);

// The right ascension and declination of date of one body in the precise mode: as Compute_Radec, the place
// apparent from the ephemeris file as Compute(..., ephemeris) forms it (the program's option C with
// --ephemeris FILE). The Earth has none: Invalid_Input.
// Returned: as Compute(..., ephemeris); Ephemeris_Unusable with the message when the file is not Ok, lacks
// the body, or does not cover the moment (the message gives the file's span).
Result Compute_Radec(const Moment& moment, const Observer& observer, Body body, const Ephemeris& ephemeris,
                     bool topocentric_moon = true);

// The names of the record fields in their order, as the CSV header and the JSON keys have them.
const std::vector<std::string_view>& Record_Field_Names();
// The CSV header line (the field names, comma-separated), without a line end.
std::string Csv_Header();
// Appends a record as one CSV line without its line end: jd_ut and jd_tt as the shortest text that reads
// back as the same double, every other number with 15 significant digits (within 1e-14 of it, relatively;
// docs/library.md), absent fields empty, texts quoted only where needed.
void Append_Csv(std::string& out, const Record& record);
// Appends a record as one JSON object without a line end: the keys in the fields' order, absent fields null.
void Append_Json(std::string& out, const Record& record);

// The names of the records: "sun" .. "moon"; "heliocentric_ecliptic" .. "topocentric_hour_angle"; "unknown"
// for a value outside the enumeration.
std::string_view Body_Key(Body body);
std::string_view Frame_Key(Frame frame);

// ---- Rising, transit, setting and twilight ----
//
// The events of a civil day, found by a search over the places of Compute's Topocentric_Horizontal frame
// (the Moon topocentric), each place computed for its own moment (its own sidereal time and TT - UT).
// Conventions (the almanacs'): the Sun rises and sets when its centre stands 50' below the horizon (34'
// refraction and 16' semidiameter); the Moon when its upper limb stands 34' below it (its semidiameter from
// its distance to the observer); the planets and Pluto when their centre stands 34' below it. The heights are
// of the places without refraction, so that the 34' is the refraction at the horizon. The transit is the
// moment the topocentric hour angle passes 0 (the upper culmination). The twilights begin and end when the
// Sun's centre stands 6 (civil), 12 (nautical) or 18 degrees (astronomical) below the horizon, without
// refraction and whatever the height of the local horizon. Times are found to 1 second.

// The kinds of event. A body with neither a rising nor a setting on the day has one record of
// Above_All_Day or Below_All_Day instead (and with twilight, each kind of twilight that neither begins nor
// ends has one of its own: Civil_Above_All_Day means that the Sun stays above -6 degrees all day).
enum class Event_Kind : int {
    Rise,
    Transit,
    Set,
    Civil_Dawn,
    Civil_Dusk,
    Nautical_Dawn,
    Nautical_Dusk,
    Astronomical_Dawn,
    Astronomical_Dusk,
    Above_All_Day,
    Below_All_Day,
    Civil_Above_All_Day,
    Civil_Below_All_Day,
    Nautical_Above_All_Day,
    Nautical_Below_All_Day,
    Astronomical_Above_All_Day,
    Astronomical_Below_All_Day,
};

// The civil day of the events: from 0 h to 24 h of the used time, which is ut_offset_hours ahead of UTC (at
// the day's end end_ut_offset_hours, where given).
//   year, month, day     the civil date in the calendar (astronomical years); a day 0 or past the month's end
//                        carries into the neighbouring month
//   ut_offset_hours      the used time minus UTC, -24..24
//   tt_minus_ut_seconds  TT - UT for every moment of the search; by default the program's model at each
//                        moment
//   calendar             the calendar of the date and of the events' date and utc texts
//   dut1_seconds         UT1 - UTC, |dut1_seconds| < 0.9, for the Earth's rotation; used only with an
//                        Ephemeris (whose day is of UTC)
//   end_ut_offset_hours  (added) the used time minus UTC at the day's end where it differs from
//                        ut_offset_hours: a day with a change of daylight-saving time runs from 0 h at
//                        ut_offset_hours to 24 h at end_ut_offset_hours (23 or 25 hours; the two within
//                        3 hours of each other); by default the day's end has the offset of its start
struct Event_Day {
    int year = 2000, month = 1, day = 1;
    double ut_offset_hours = 0.0;
    std::optional<double> tt_minus_ut_seconds;
    Calendar calendar = Calendar::Standard;
    double dut1_seconds = 0.0;
    std::optional<double> end_ut_offset_hours = std::nullopt;
};

// What to search for.
//   bodies               the bodies (the records come in the table's order); empty: every body but the Earth,
//                        which has no events (asking for it is Invalid_Input)
//   twilight             also the Sun's civil, nautical and astronomical twilight
//   horizon_height_deg   the height of the local horizon, added to the standard one (a hill: 1.5; the sea
//                        seen from a cliff: negative), -10..10 degrees
//   refraction_from_air  the refraction at the horizon from the observer's air through the program's
//                        refraction formula (the refraction that lifts a body seen at the height of the
//                        local horizon), instead of the standard 34'
struct Event_Options {
    std::vector<Body> bodies;
    bool twilight = false;
    double horizon_height_deg = 0.0;
    bool refraction_from_air = false;
};

// One event, or the classification of a day without one. The members carry the names of the event record
// fields (Event_Field_Names).
//   date      the civil day, ISO 8601: "2027-01-01"
//   jd_ut     the moment, a Julian date of UT (absent for the classifications)
//   utc       the moment, ISO 8601 to the second (empty when jd_ut is absent)
//   az        the azimuth at the moment, from South, positive West, in (-180, 180]
//   alt       at a transit the apparent (refracted) altitude of the body's centre; at the other events the
//             altitude of the body's centre without refraction that the convention puts there (-0.8333 for
//             the Sun with the standard horizon, -6 at a civil dawn)
struct Event {
    std::string date;
    Body body = Body::Sun;
    Event_Kind kind = Event_Kind::Rise;
    std::optional<double> jd_ut;
    std::string utc;
    std::optional<double> az, alt;
};

struct Event_Result {
    Status status = Status::Ok;
    // Body by body in the table's order (Sun, Mercury .. Pluto, the Moon); for each, its rises, transits and
    // sets in the order of time (or its classification first, then its transits); with twilight, after the
    // Sun's, kind by kind (civil, nautical, astronomical) its dawns and dusks in the order of time, or the
    // kind's classification.
    std::vector<Event> events;
    long evaluations = 0;  // the places the search computed
    std::string message;   // with Ephemeris_Unusable: why, as the program's message says it
};

// The rising, transit, setting (and twilight) of the bodies on one civil day.
// Given: the day, the observer (its air gives the refracted altitude at transit, and with
// refraction_from_air the refraction at the horizon), the options.
// Returned: status Ok and the events; or another status and none.
// Notes: every crossing of the altitude curve within the day is found, to 1 second: a second rising of
// one day too, and a rising and setting a few minutes apart, down to passes whose altitude extreme lies
// beyond the horizon line by about 0.0001 degree. The search computes a bounded number of places per body
// and day (on average about 20). Like Compute, it holds no state and may be called from many threads.
Event_Result Compute_Events(const Event_Day& day, const Observer& observer, const Event_Options& options);

// The rising, transit, setting (and twilight) of the bodies on one civil day in the precise mode: the same
// search and conventions over the apparent topocentric places of the ephemeris file as Compute(...,
// ephemeris) forms them (light time, deflection, aberration, IAU 2006/2000A, each moment with its own
// nutation and sidereal time from UT1 = UTC + day.dut1_seconds, the observer at observer.height_m on the
// WGS84 ellipsoid). The day's times are of UTC; TT - UTC is Precise_Tt_Minus_Utc_Seconds unless
// day.tt_minus_ut_seconds gives it.
// Returned: as Compute_Events; Invalid_Input for a DUT1 or a height out of range; Ephemeris_Unusable with
// the message when the file is not Ok, lacks a body the options ask for, or does not cover the day (from
// 3 hours before it to 3 hours after it, and the light time back; the message gives the file's span).
// Notes: they equal the program's events of --ephemeris FILE --dut1 S --height H for the same day.
Event_Result Compute_Events(const Event_Day& day, const Observer& observer, const Event_Options& options,
                            const Ephemeris& ephemeris);

// The names of the event record fields in their order: date, body, event, jd_ut, utc, az, alt.
const std::vector<std::string_view>& Event_Field_Names();
// The CSV header line of the events, without a line end.
std::string Event_Csv_Header();
// Appends an event as one CSV line (numbers in full precision, absent fields empty), or as one JSON object
// (absent fields null), without a line end.
void Append_Event_Csv(std::string& out, const Event& event);
void Append_Event_Json(std::string& out, const Event& event);
// The names of the events: "rise", "transit", "set", "civil_dawn" .. "astronomical_dusk", "above_all_day",
// "below_all_day", "civil_above_all_day" .. "astronomical_below_all_day".
std::string_view Event_Key(Event_Kind kind);

// ---- The almanac (added) ----
//
// The Moon's phases, the seasons, the Moon's perigee, apogee and nodes, and the planets' phenomena of a
// span of days, from the apparent geocentric places of date (light time, aberration, nutation; in the
// precise mode the ephemeris file's, with the Sun's deflection of the light): the series' places with
// Compute_Almanac(span, options), the file's with Compute_Almanac(span, options, ephemeris). Longitudes and
// latitudes are of the true ecliptic and equinox of date. Times are found to 0.01 s of the places' own
// functions (the extremes, flat, to about 0.1 s); docs/library.md gives the accuracy against the peers.

// The kinds of almanac event, with the meaning of Almanac_Event::value for each:
//   New_Moon .. Last_Quarter             the Moon's longitude less the Sun's is 0, 90, 180, 270; value: the
//                                        Moon's longitude
//   March_Equinox .. December_Solstice   the Sun's longitude is 0, 90, 180, 270; value: the Sun's longitude
//   Perihelion, Aphelion                 the least and greatest distance of the body's centre from the Sun's
//                                        (the Earth with the seasons, a planet with its phenomena); value:
//                                        that distance, AU
//   Perigee, Apogee                      the least and greatest distance of the Moon from the Earth's centre
//                                        (to the Moon where its light left it); value: that distance, km
//   Ascending_Node, Descending_Node      the Moon's latitude crosses 0 northward, southward; value: the
//                                        Moon's longitude
//   Conjunction, Opposition              the planet's longitude less the Sun's is 0, 180 (Mars .. Pluto);
//   Inferior_/Superior_Conjunction       Mercury's and Venus's conjunctions, nearer or farther than the Sun;
//                                        value: the angular distance of the planet from the Sun
//   Greatest_Elongation_East, _West      Mercury's and Venus's greatest angular distances from the Sun, in
//                                        the evening (east of the Sun) and the morning sky; value: that angle
//   Station_Retrograde, Station_Direct   the planet's longitude stops increasing, decreasing; value: the
//                                        planet's longitude
enum class Almanac_Event_Kind : int {
    New_Moon,
    First_Quarter,
    Full_Moon,
    Last_Quarter,
    March_Equinox,
    June_Solstice,
    September_Equinox,
    December_Solstice,
    Perihelion,
    Aphelion,
    Perigee,
    Apogee,
    Ascending_Node,
    Descending_Node,
    Conjunction,
    Inferior_Conjunction,
    Superior_Conjunction,
    Opposition,
    Greatest_Elongation_East,
    Greatest_Elongation_West,
    Station_Retrograde,
    Station_Direct,
    // (added with the eclipses) The events of Almanac_Options::eclipses and transits, each at its greatest
    // eclipse (a local one at its maximum), with its circumstances in Almanac_Event's eclipse members:
    //   Solar_Eclipse        the Moon's shadow on the Earth; value: the magnitude of greatest eclipse
    //   Local_Solar_Eclipse  the same seen by Almanac_Options::observer; value: the magnitude there
    //   Lunar_Eclipse        the Earth's shadow on the Moon; value: the umbral magnitude
    //   Transit              Mercury or Venus across the Sun, seen from the Earth's centre; value: the least
    //                        distance of the centres, arcseconds
    Solar_Eclipse,
    Local_Solar_Eclipse,
    Lunar_Eclipse,
    Transit,
};

// The span: from 0 h of the used time of the first civil day, for `days` days.
//   year, month, day     the first day in the calendar (astronomical years; a day 0 or past the month's
//                        end carries into the neighbouring month)
//   ut_offset_hours      the used time minus UTC, -24..24: the span's ends and the events' date texts
//   days                 1..32768; by default one year: to the same date a year later
//   tt_minus_ut_seconds  TT - UT for every moment; by default the program's model (with an Ephemeris
//                        Precise_Tt_Minus_Utc_Seconds, UT being UTC)
//   calendar             the calendar of the dates and of the date and utc texts
//   dut1_seconds         UT1 - UTC, |dut1_seconds| < 0.9; used only with an Ephemeris
struct Almanac_Span {
    int year = 2000, month = 1, day = 1;
    double ut_offset_hours = 0.0;
    std::optional<int> days;
    std::optional<double> tt_minus_ut_seconds;
    Calendar calendar = Calendar::Standard;
    double dut1_seconds = 0.0;
};

// What to search for: the kinds, and the planets of the phenomena (Mercury .. Pluto; empty: all of them;
// another body is Invalid_Input).
//   (added) eclipses: the solar and lunar eclipses; transits: those of Mercury and Venus; observer: where
//   given, the solar eclipses as seen there too (Local_Solar_Eclipse; its longitude, latitude and height_m
//   in their ranges; the air is not read)
struct Almanac_Options {
    bool moon_phases = true;
    bool seasons = true;     // the equinoxes and solstices, the Earth's perihelion and aphelion
    bool moon_orbit = true;  // perigee, apogee, the nodes
    bool planet_phenomena = true;
    std::vector<Body> bodies;
    bool eclipses = true;
    bool transits = true;
    std::optional<Observer> observer;
};

// One event. The members carry the names of the almanac record fields (Almanac_Field_Names).
//   date    the civil day of the used time, ISO 8601
//   utc     the moment, ISO 8601 to the second
//   value   as Almanac_Event_Kind says
//   (added) the circumstances of an eclipse or a transit, absent for the other events and where they do not
//   apply (docs/eclipses.md gives the method and the constants):
//   eclipse_kind         the record's field kind: "total", "annular", "hybrid", "partial", "penumbral"
//   gamma                solar: the least distance of the shadow's axis from the Earth's centre, Earth
//                        equatorial radii, positive when the axis passes north of it
//   magnitude            solar: of greatest eclipse, or seen by the observer (the fraction of the Sun's
//                        diameter covered; a central eclipse's ratio of the discs)
//   obscuration          local: the fraction of the Sun's disc covered at the maximum
//   umbral_magnitude, penumbral_magnitude   lunar: at greatest eclipse (negative: that shadow not reached)
//   lat, lon             solar: the geodetic latitude and longitude (East positive) of greatest eclipse
//   c1 .. c4             local: the contacts (c2, c3 of a total or annular phase), ISO 8601 UTC to the second
//   p1, u1 .. u4, p4     lunar: the contacts with the penumbra and the umbra
//   t1 .. t4             transits: contacts I to IV (t2, t3 absent for a grazing transit)
//   sun_alt_c1 .. sun_alt_c4, sun_alt_max   local: the Sun's altitude (of its centre, without refraction)
//                        at each contact and at the maximum, degrees: negative below the horizon
//   separation_arcsec    transits: the least distance of the centres
struct Almanac_Event {
    std::string date;
    Body body = Body::Moon;
    Almanac_Event_Kind kind = Almanac_Event_Kind::New_Moon;
    double jd_ut = 0.0, jd_tt = 0.0;
    std::string utc;
    std::optional<double> value;
    std::string eclipse_kind;
    std::optional<double> gamma, magnitude, obscuration, umbral_magnitude, penumbral_magnitude, lat, lon;
    std::string c1, c2, c3, c4, p1, u1, u2, u3, u4, p4, t1, t2, t3, t4;
    std::optional<double> sun_alt_c1, sun_alt_c2, sun_alt_c3, sun_alt_c4, sun_alt_max;
    std::optional<double> separation_arcsec;
};

struct Almanac_Result {
    Status status = Status::Ok;
    std::vector<Almanac_Event> events;  // in the order of time
    long evaluations = 0;               // the places the search computed
    std::string message;                // with Ephemeris_Unusable: why, as the program's message says it
};

// The almanac events of a span from the series' places.
// Returned: status Ok and the events; Invalid_Input for a value out of its range; Outside_Computable_Years
// for a span beyond the years -4712..8499.
// Notes: a century of every kind takes well under a second; holds no state and may be called from many
// threads at once.
Almanac_Result Compute_Almanac(const Almanac_Span& span, const Almanac_Options& options);
// The same from the ephemeris file's apparent places (IAU 2006 precession, the nutation as above); the times
// are of UTC. Returned: as above; Ephemeris_Unusable with the message when the file is not Ok, lacks a body
// asked for, or does not cover the span (with 17 days on either side; the message gives the file's span).
Almanac_Result Compute_Almanac(const Almanac_Span& span, const Almanac_Options& options,
                               const Ephemeris& ephemeris);

// The names of the almanac record fields in their order: date, body, event, jd_ut, jd_tt, utc, value, then
// (added) the eclipses': kind, gamma, magnitude, obscuration, umbral_magnitude, penumbral_magnitude, lat,
// lon, c1 .. c4, p1, u1 .. u4, p4, t1 .. t4, sun_alt_c1 .. sun_alt_c4, sun_alt_max, separation_arcsec.
const std::vector<std::string_view>& Almanac_Field_Names();
// The CSV header line of the almanac, without a line end.
std::string Almanac_Csv_Header();
// Appends an event as one CSV line (numbers in full precision, absent fields empty), or as one JSON object
// (absent fields null), without a line end.
void Append_Almanac_Csv(std::string& out, const Almanac_Event& event);
void Append_Almanac_Json(std::string& out, const Almanac_Event& event);
// The names of the almanac events: "new_moon", "first_quarter", ..., "station_direct", "solar_eclipse",
// "local_solar_eclipse", "lunar_eclipse", "transit"; "unknown" for a value outside the enumeration.
std::string_view Almanac_Event_Key(Almanac_Event_Kind kind);

// The library's version, "1.0.0".
std::string_view Version();

}  // namespace zorev
