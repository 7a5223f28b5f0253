// The Python module zorev: the library's records and events over NumPy arrays of moments, through the public
// header alone (docs/python.md). The moments are turned into the library's Moment values with the GIL held;
// the computation runs with the GIL released, writing into buffers of its own, which become the NumPy arrays
// without a copy afterwards.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <zorev/zorev.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The failures that become the module's own exceptions (EphemerisError, RangeError).
struct Ephemeris_Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct Range_Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- Names ----

constexpr zorev::Body all_bodies[] = {zorev::Body::Sun,    zorev::Body::Mercury, zorev::Body::Venus,
                                      zorev::Body::Earth,  zorev::Body::Mars,    zorev::Body::Jupiter,
                                      zorev::Body::Saturn, zorev::Body::Uranus,  zorev::Body::Neptune,
                                      zorev::Body::Pluto,  zorev::Body::Moon};
constexpr zorev::Frame all_frames[] = {zorev::Frame::Heliocentric_Ecliptic, zorev::Frame::Geocentric_Ecliptic,
                                       zorev::Frame::Geocentric_Equatorial,
                                       zorev::Frame::Topocentric_Horizontal,
                                       zorev::Frame::Topocentric_Hour_Angle};

std::string Upper(std::string_view key) {
    std::string name(key);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::string_view Key_Of(zorev::Body b) { return zorev::Body_Key(b); }
std::string_view Key_Of(zorev::Frame f) { return zorev::Frame_Key(f); }

// A member of an enumeration given as itself or as its record name ("mars", "topocentric_horizontal").
template <typename Enum, std::size_t count>
Enum Enum_Of(const py::handle& value, const Enum (&members)[count], const char* what) {
    if (py::isinstance<Enum>(value)) return value.cast<Enum>();
    if (py::isinstance<py::str>(value)) {
        const std::string key = value.cast<std::string>();
        for (Enum e : members)
            if (Key_Of(e) == key) return e;
    }
    std::string names;
    for (Enum e : members) names += (names.empty() ? "\"" : ", \"") + std::string(Key_Of(e)) + "\"";
    throw py::value_error("unknown " + std::string(what) + " " + py::repr(value).cast<std::string>() +
                          ": a zorev." + Upper(what).substr(0, 1) + (what + 1) + " or one of " + names);
}

zorev::Body Body_Of(const py::handle& value) { return Enum_Of(value, all_bodies, "body"); }
zorev::Frame Frame_Of(const py::handle& value) { return Enum_Of(value, all_frames, "frame"); }

zorev::Calendar Calendar_Of(const std::string& name) {
    if (name == "standard") return zorev::Calendar::Standard;
    if (name == "julian") return zorev::Calendar::Julian;
    if (name == "gregorian") return zorev::Calendar::Gregorian;
    throw py::value_error("unknown calendar \"" + name + "\": \"standard\", \"julian\" or \"gregorian\"");
}

std::vector<zorev::Body> Bodies_Of(const py::object& bodies) {
    std::vector<zorev::Body> list;
    if (bodies.is_none()) return list;
    if (py::isinstance<py::str>(bodies) || py::isinstance<zorev::Body>(bodies)) return {Body_Of(bodies)};
    for (const py::handle& b : bodies) list.push_back(Body_Of(b));
    return list;
}

// ---- Checks of the inputs (the ranges of the public header), with the parameter's name ----

void Check_Range(const char* name, double value, double low, double high, bool open = false) {
    const bool inside = open ? (value > low && value < high) : (value >= low && value <= high);
    if (!inside) {
        const std::string text = py::repr(py::float_(value)).cast<std::string>();
        throw py::value_error(std::string(name) + " = " + text + " is outside " + (open ? "(" : "[") +
                              py::repr(py::float_(low)).cast<std::string>() + ", " +
                              py::repr(py::float_(high)).cast<std::string>() + (open ? ")" : "]"));
    }
}

zorev::Observer Make_Observer(double longitude_deg, double latitude_deg, double height_m,
                              double pressure_ratio, double temperature_c, double humidity_percent) {
    Check_Range("longitude_deg", longitude_deg, -360, 360);
    Check_Range("latitude_deg", latitude_deg, -90, 90);
    Check_Range("height_m", height_m, -12000, 100000, true);
    Check_Range("pressure_ratio", pressure_ratio, 0, 2);
    Check_Range("temperature_c", temperature_c, -100, 100);
    Check_Range("humidity_percent", humidity_percent, 0, 100);
    zorev::Observer o;
    o.longitude_deg = longitude_deg;
    o.latitude_deg = latitude_deg;
    o.height_m = height_m;
    o.pressure_ratio = pressure_ratio;
    o.temperature_c = temperature_c;
    o.humidity_percent = humidity_percent;
    return o;
}

zorev::Observer Observer_Of(const py::object& observer) {
    if (observer.is_none()) return zorev::Observer();
    if (!py::isinstance<zorev::Observer>(observer))
        throw py::type_error("observer must be a zorev.Observer or None, not " +
                             py::str(observer.get_type().attr("__name__")).cast<std::string>());
    return observer.cast<zorev::Observer>();
}

// An ephemeris opened once and shared (by the calls and the threads that use it).
struct Shared_Ephemeris {
    std::shared_ptr<const zorev::Ephemeris> file;
    std::string path;
};

Shared_Ephemeris Open_Ephemeris(const py::object& path) {
    Shared_Ephemeris e;
    e.path = py::str(py::module_::import("os").attr("fspath")(path)).cast<std::string>();
    {
        py::gil_scoped_release release;
        e.file = std::make_shared<const zorev::Ephemeris>(e.path);
    }
    if (!e.file->Ok()) throw Ephemeris_Failure(e.file->Message());
    return e;
}

// The ephemeris argument of compute and events: None, a zorev.Ephemeris or a path to open for the call.
std::shared_ptr<const zorev::Ephemeris> Ephemeris_Of(const py::object& ephemeris) {
    if (ephemeris.is_none()) return nullptr;
    if (py::isinstance<Shared_Ephemeris>(ephemeris)) return ephemeris.cast<const Shared_Ephemeris&>().file;
    return Open_Ephemeris(ephemeris).file;
}

// ---- Moments ----

// A civil date from a Julian day number, in the Julian calendar or the Gregorian one.
struct Civil_Date {
    long long year;
    int month, day;
};
Civil_Date Civil_Of_Day_Number(long long jdn, bool gregorian) {
    long long c;
    long long b = 0;
    if (gregorian) {
        const long long a = jdn + 32044;
        b = (4 * a + 3) / 146097;
        c = a - 146097 * b / 4;
    } else {
        c = jdn + 32082;
    }
    const long long d = (4 * c + 3) / 1461;
    const long long e = c - 1461 * d / 4;
    const long long m = (5 * e + 2) / 153;
    Civil_Date date;
    date.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    date.month = static_cast<int>(m + 3 - 12 * (m / 10));
    date.year = 100 * b + d - 4800 + m / 10;
    return date;
}

// The first Julian day number of the Gregorian calendar (15 October 1582) in the standard calendar.
constexpr long long first_gregorian_day = 2299161;
// The Julian day number of 1970-01-01, NumPy's epoch.
constexpr long long epoch_day_number = 2440588;
constexpr std::int64_t us_per_day = 86400000000LL;

// The civil date in `calendar` of a day counted from NumPy's epoch (a datetime64[D] value).
Civil_Date Civil_Of_Numpy_Day(std::int64_t days, zorev::Calendar calendar) {
    const long long jdn = epoch_day_number + days;
    const bool gregorian = calendar == zorev::Calendar::Gregorian ||
                           (calendar == zorev::Calendar::Standard && jdn >= first_gregorian_day);
    return Civil_Of_Day_Number(jdn, gregorian);
}

// A civil year beyond this is outside every computable year, and beyond an int's range soon after.
constexpr long long far_year = 1000000;

// The moments of a call: UTC instants (microseconds since 1970, from datetime64 or ISO texts), or Julian
// dates of UT or TT. The Moment of each is formed as the program forms it from a date and a time of day.
struct Moment_Inputs {
    enum class Kind { Instants, Jd_Ut, Jd_Tt } kind = Kind::Instants;
    std::vector<std::int64_t> instants_us;
    std::vector<double> jd;
    std::size_t Size() const { return kind == Kind::Instants ? instants_us.size() : jd.size(); }
};

struct Time_Settings {
    zorev::Calendar calendar = zorev::Calendar::Standard;
    std::optional<double> tt_minus_ut_seconds;
    double dut1_seconds = 0.0;
    bool precise = false;
};

// TT - UT in seconds at a Julian date of UT: the given value, or the mode's model.
double Tt_Minus_Ut(double jd_ut, const Time_Settings& t) {
    if (t.tt_minus_ut_seconds) return *t.tt_minus_ut_seconds;
    return t.precise ? zorev::Precise_Tt_Minus_Utc_Seconds(jd_ut) : zorev::Tt_Minus_Ut_Seconds(jd_ut);
}

zorev::Moment Moment_Of(const Moment_Inputs& in, std::size_t i, const Time_Settings& t) {
    zorev::Moment m;
    if (in.kind == Moment_Inputs::Kind::Instants) {
        const std::int64_t us = in.instants_us[i];
        std::int64_t days = us / us_per_day, rest = us % us_per_day;
        if (rest < 0) rest += us_per_day, days -= 1;
        const Civil_Date date = Civil_Of_Numpy_Day(days, t.calendar);
        // The hours of the day as the program sums its time of day: seconds, minutes, hours.
        const std::int64_t seconds_of_day = rest / 1000000;
        const double seconds =
            static_cast<double>(seconds_of_day % 60) + static_cast<double>(rest % 1000000) / 1e6;
        const double hours = (seconds / 60 + static_cast<double>(seconds_of_day / 60 % 60)) / 60 +
                             static_cast<double>(seconds_of_day / 3600);
        if (date.year < -far_year || date.year > far_year) return zorev::Moment_From_Jd(nan);
        m = zorev::Moment_From_Utc(static_cast<int>(date.year), date.month, date.day, hours,
                                   t.tt_minus_ut_seconds, t.calendar);
        if (t.precise && !t.tt_minus_ut_seconds)
            m.tt_minus_ut_days = zorev::Precise_Tt_Minus_Utc_Seconds(m.jd_ut) / 86400;
    } else {
        double jd_ut = in.jd[i];
        if (in.kind == Moment_Inputs::Kind::Jd_Tt) {
            // TT - UT is a function of UT: two steps from the TT date reach the UT date whose TT it is.
            jd_ut = in.jd[i] - Tt_Minus_Ut(in.jd[i], t) / 86400;
            jd_ut = in.jd[i] - Tt_Minus_Ut(jd_ut, t) / 86400;
        }
        m = zorev::Moment_From_Jd(jd_ut, Tt_Minus_Ut(jd_ut, t), t.calendar);
    }
    m.dut1_seconds = t.dut1_seconds;
    return m;
}

// The moments of `times` (a scalar or an array of any shape), flattened; `flat` receives them as NumPy
// values (datetime64[us] or float64), which the messages name.
Moment_Inputs Read_Times(const py::object& times, const py::object& scale, py::object& flat) {
    py::module_ np = py::module_::import("numpy");
    py::object arr = np.attr("asarray")(times);
    const std::string kind = py::str(arr.attr("dtype").attr("kind")).cast<std::string>();
    Moment_Inputs in;
    if (kind == "i" || kind == "u" || kind == "f") {
        const std::string s = scale.is_none() ? "" : scale.cast<std::string>();
        if (s == "ut")
            in.kind = Moment_Inputs::Kind::Jd_Ut;
        else if (s == "tt")
            in.kind = Moment_Inputs::Kind::Jd_Tt;
        else
            throw py::value_error("times as numbers are Julian dates: give scale=\"ut\" or scale=\"tt\"");
        flat = np.attr("ascontiguousarray")(arr.attr("ravel")(), "float64");
        auto values = flat.cast<py::array_t<double>>();
        in.jd.assign(values.data(), values.data() + values.size());
        return in;
    }
    if (!scale.is_none())
        throw py::value_error("scale applies to Julian dates only: these times are UTC moments");
    if (kind == "U" || kind == "S" || kind == "O") {
        // ISO 8601 texts of UTC; a final Z (UTC) is what they all mean.
        py::object texts = arr.attr("ravel")();
        if (kind != "O") texts = np.attr("char").attr("rstrip")(np.attr("char").attr("strip")(texts), "Z");
        try {
            flat = np.attr("asarray")(texts, "datetime64[us]");
        } catch (py::error_already_set&) {
            const std::size_t n = py::len(texts);
            for (std::size_t i = 0; i < n; ++i) {
                try {
                    np.attr("datetime64")(texts[py::int_(i)], "us");
                } catch (py::error_already_set&) {
                    throw py::value_error("times[" + std::to_string(i) +
                                          "] = " + py::repr(texts[py::int_(i)]).cast<std::string>() +
                                          " is not a UTC moment (ISO 8601: 2027-01-04T19:30:00)");
                }
            }
            throw py::value_error("times are not UTC moments (datetime64, ISO 8601 texts or Julian dates)");
        }
    } else if (kind == "M") {
        flat = arr.attr("ravel")().attr("astype")("datetime64[us]");
    } else {
        throw py::type_error("times must be datetime64, ISO 8601 texts or Julian dates (with scale), not " +
                             py::str(arr.attr("dtype")).cast<std::string>());
    }
    py::array_t<std::int64_t> us = np.attr("ascontiguousarray")(flat.attr("view")("int64"));
    in.instants_us.assign(us.data(), us.data() + us.size());
    for (std::size_t i = 0; i < in.instants_us.size(); ++i)
        if (in.instants_us[i] == std::numeric_limits<std::int64_t>::min())
            throw py::value_error("times[" + std::to_string(i) + "] is NaT (not a time)");
    return in;
}

// "times[i] = <the moment>" for a message (a UTC moment to the second when it has no fraction).
std::string Entry_Text(const py::object& flat, const Moment_Inputs& in, std::size_t i) {
    py::object value = flat[py::int_(i)];
    if (in.kind == Moment_Inputs::Kind::Instants && in.instants_us[i] % 1000000 == 0)
        value = value.attr("astype")("datetime64[s]");
    return "times[" + std::to_string(i) + "] = " + py::str(value).cast<std::string>();
}

// Raises the exception of a status: RangeError for a moment outside the years or the ephemeris file's
// span, EphemerisError for a file that cannot give the places, ValueError for bad input.
[[noreturn]] void Raise_Status(zorev::Status status, const std::string& message, const std::string& where) {
    const std::string text = message.empty() ? std::string(zorev::Status_Text(status)) : message;
    const std::string full = where.empty() ? text : where + ": " + text;
    switch (status) {
        case zorev::Status::Outside_Computable_Years:
            throw Range_Failure(full);
        case zorev::Status::Ephemeris_Unusable:
            if (message.find("outside the span") != std::string::npos ||
                message.find("falls in a gap") != std::string::npos)
                throw Range_Failure(full);
            throw Ephemeris_Failure(full);
        case zorev::Status::Invalid_Input:
            throw py::value_error(full);
        default:
            throw std::runtime_error(full);
    }
}

// ---- Records as columns ----

using Optional_Number = std::optional<double> zorev::Record::*;
struct Number_Field {
    const char* name;
    Optional_Number member;
};
const Number_Field optional_fields[] = {
    {"lon", &zorev::Record::lon},
    {"lat", &zorev::Record::lat},
    {"ra", &zorev::Record::ra},
    {"dec", &zorev::Record::dec},
    {"az", &zorev::Record::az},
    {"alt", &zorev::Record::alt},
    {"ha", &zorev::Record::ha},
    {"distance_au", &zorev::Record::distance_au},
    {"distance_earth_radii", &zorev::Record::distance_earth_radii},
    {"l_minus_ls", &zorev::Record::l_minus_ls},
    {"magnitude", &zorev::Record::magnitude},
    {"faintness", &zorev::Record::faintness},
    {"air_mass", &zorev::Record::air_mass},
    {"illuminance_lux", &zorev::Record::illuminance_lux},
    {"moon_age_days", &zorev::Record::moon_age_days},
    {"b", &zorev::Record::b},
    {"pa", &zorev::Record::pa},
    {"cm", &zorev::Record::cm},
    {"cm_ii", &zorev::Record::cm_ii},
    {"phase_angle", &zorev::Record::phase_angle},
    {"colongitude", &zorev::Record::colongitude},
    {"angular_diameter_arcsec", &zorev::Record::angular_diameter_arcsec},
    {"illuminated_fraction", &zorev::Record::illuminated_fraction},
};
constexpr std::size_t optional_count = sizeof(optional_fields) / sizeof(optional_fields[0]);
// The column after the optional numbers: topocentric, 1.0 or 0.0.
constexpr std::size_t topocentric_column = optional_count;
constexpr std::size_t column_count = optional_count + 1;

// A column of doubles, allocated (NaN-filled) when its first value arrives: a field that a body never has
// costs no memory.
struct Column {
    std::vector<double> values;
    void Set(std::size_t i, std::size_t n, double v) {
        if (values.empty()) values.assign(n, nan);
        values[i] = v;
    }
};

py::array Own_Array(std::vector<double>&& values) {
    auto* heap = new std::vector<double>(std::move(values));
    py::capsule owner(heap, [](void* p) { delete static_cast<std::vector<double>*>(p); });
    return py::array_t<double>(static_cast<py::ssize_t>(heap->size()), heap->data(), owner);
}

// The utc (and time_used) texts as a NumPy array of fixed-width strings (UCS-4), filled without the GIL.
struct Text_Column {
    std::size_t width = 21;  // "-4712-01-01T12:00:00Z"; time_used 26: "-4712-01-01T12:00:00+05:30"
    std::vector<char32_t> chars;
    void Set(std::size_t i, std::size_t n, const std::string& text) {
        if (chars.empty()) chars.assign(n * width, U'\0');
        for (std::size_t k = 0; k < text.size() && k < width; ++k)
            chars[i * width + k] = static_cast<unsigned char>(text[k]);
    }
};

py::array Own_Texts(Text_Column&& column, std::size_t n) {
    auto* heap = new std::vector<char32_t>(std::move(column.chars));
    if (heap->empty()) heap->assign(std::max<std::size_t>(n, 1) * column.width, U'\0');
    py::capsule owner(heap, [](void* p) { delete static_cast<std::vector<char32_t>*>(p); });
    py::dtype type("<U" + std::to_string(column.width));
    return py::array(type, {static_cast<py::ssize_t>(n)}, {}, heap->data(), owner);
}

struct Body_Columns {
    zorev::Body body;
    Column columns[column_count];
};

// The records of every moment as columns, computed with the GIL released. On a failure, the index of the
// moment and its status and message.
struct Computed {
    std::vector<Body_Columns> bodies;
    Column jd_ut, jd_tt;
    Text_Column utc, time_used{26, {}};
    std::string ephemeris_name = "series";
    bool failed = false;
    std::size_t failed_index = 0;
    zorev::Status status = zorev::Status::Ok;
    std::string message;
};

void Compute_All(const Moment_Inputs& in, const Time_Settings& t, const zorev::Observer& observer,
                 const zorev::Options& options, const zorev::Ephemeris* ephemeris, Computed& out) {
    const std::size_t n = in.Size();
    for (std::size_t i = 0; i < n; ++i) {
        const zorev::Moment moment = Moment_Of(in, i, t);
        zorev::Result result = ephemeris ? zorev::Compute(moment, observer, options, *ephemeris)
                                         : zorev::Compute(moment, observer, options);
        if (result.status != zorev::Status::Ok) {
            out.failed = true, out.failed_index = i, out.status = result.status;
            out.message = result.message;
            return;
        }
        if (i == 0) {
            for (const zorev::Record& r : result.records) out.bodies.push_back(Body_Columns{r.body, {}});
            if (!result.records.empty()) out.ephemeris_name = result.records[0].ephemeris;
        }
        if (result.records.size() != out.bodies.size()) {
            out.failed = true, out.failed_index = i, out.status = zorev::Status::Internal_Limit;
            out.message = "the bodies of the records changed between moments";
            return;
        }
        for (std::size_t k = 0; k < result.records.size(); ++k) {
            const zorev::Record& r = result.records[k];
            Body_Columns& b = out.bodies[k];
            if (k == 0) {
                out.jd_ut.Set(i, n, r.jd_ut);
                out.jd_tt.Set(i, n, r.jd_tt);
                out.utc.Set(i, n, r.utc);
                out.time_used.Set(i, n, r.time_used);
            }
            for (std::size_t f = 0; f < optional_count; ++f) {
                const std::optional<double>& v = r.*(optional_fields[f].member);
                if (v) b.columns[f].Set(i, n, *v);
            }
            if (r.topocentric) b.columns[topocentric_column].Set(i, n, *r.topocentric ? 1.0 : 0.0);
        }
    }
}

// A column shaped as the times: an array, or a NumPy scalar for a scalar time. A field without values is
// a read-only view of one NaN.
py::object Shaped(py::object array, const py::object& shape, bool scalar) {
    py::object a = array.attr("reshape")(shape);
    return scalar ? a[py::tuple()] : a;
}

py::object Nan_Column(const py::object& shape, bool scalar) {
    py::module_ np = py::module_::import("numpy");
    if (scalar) return np.attr("float64")(nan);
    return np.attr("broadcast_to")(np.attr("float64")(nan), shape);
}

py::object Read_Only(py::object array) {
    array.attr("flags").attr("writeable") = false;
    return array;
}

py::dict Records_Of(Computed&& c, std::size_t n, const py::object& shape, bool scalar, zorev::Frame frame) {
    py::object jd_ut = Read_Only(Shaped(Own_Array(std::move(c.jd_ut.values)), shape, false));
    py::object jd_tt = Read_Only(Shaped(Own_Array(std::move(c.jd_tt.values)), shape, false));
    py::object utc = Read_Only(Shaped(Own_Texts(std::move(c.utc), n), shape, false));
    py::object time_used = Read_Only(Shaped(Own_Texts(std::move(c.time_used), n), shape, false));
    if (scalar) {
        jd_ut = jd_ut[py::tuple()], jd_tt = jd_tt[py::tuple()], utc = utc[py::tuple()];
        time_used = time_used[py::tuple()];
    }
    py::dict result;
    for (Body_Columns& b : c.bodies) {
        py::dict fields;
        for (std::string_view name : zorev::Record_Field_Names()) {
            const py::str key(name.data(), name.size());
            if (name == "jd_ut")
                fields[key] = jd_ut;
            else if (name == "jd_tt")
                fields[key] = jd_tt;
            else if (name == "utc")
                fields[key] = utc;
            else if (name == "time_used")
                fields[key] = time_used;
            else if (name == "body")
                fields[key] = py::str(std::string(zorev::Body_Key(b.body)));
            else if (name == "frame")
                fields[key] = py::str(std::string(zorev::Frame_Key(frame)));
            else if (name == "ephemeris")
                fields[key] = py::str(c.ephemeris_name);
        }
        for (std::size_t f = 0; f < column_count; ++f) {
            const char* name = f == topocentric_column ? "topocentric" : optional_fields[f].name;
            std::vector<double>& v = b.columns[f].values;
            fields[name] =
                v.empty() ? Nan_Column(shape, scalar) : Shaped(Own_Array(std::move(v)), shape, scalar);
        }
        // In the record fields' order.
        py::dict ordered;
        for (std::string_view name : zorev::Record_Field_Names()) {
            const py::str key(name.data(), name.size());
            if (fields.contains(key)) ordered[key] = fields[key];
        }
        result[py::str(std::string(zorev::Body_Key(b.body)))] = ordered;
    }
    return result;
}

Time_Settings Time_Settings_Of(const std::string& calendar, const py::object& tt_minus_ut_seconds,
                               double dut1_seconds, bool precise) {
    Time_Settings t;
    t.calendar = Calendar_Of(calendar);
    if (!tt_minus_ut_seconds.is_none()) {
        const double tt = tt_minus_ut_seconds.cast<double>();
        if (!std::isfinite(tt)) throw py::value_error("tt_minus_ut_seconds must be finite");
        t.tt_minus_ut_seconds = tt;
    }
    if (!(std::fabs(dut1_seconds) < 0.9))
        throw py::value_error("dut1_seconds = " + py::repr(py::float_(dut1_seconds)).cast<std::string>() +
                              " is outside (-0.9, 0.9)");
    t.dut1_seconds = dut1_seconds;
    t.precise = precise;
    return t;
}

py::dict Compute_Py(const py::object& times, const py::object& observer, const py::object& frame,
                    const py::object& bodies, const py::object& ephemeris, const py::object& scale,
                    const std::string& calendar, const py::object& tt_minus_ut_seconds, double dut1_seconds,
                    bool topocentric_moon, bool moon_age, bool illuminance,
                    const py::object& surface_azimuth_deg, const py::object& surface_height_deg,
                    int zenith_extinction_cmag) {
    const zorev::Observer o = Observer_Of(observer);
    zorev::Options options;
    options.frame = Frame_Of(frame);
    options.bodies = Bodies_Of(bodies);
    options.topocentric_moon = topocentric_moon;
    options.moon_age = moon_age;
    options.illuminance = illuminance;
    if (!surface_azimuth_deg.is_none() || !surface_height_deg.is_none()) {
        options.surface_horizontal = false;
        if (!surface_azimuth_deg.is_none()) options.surface_azimuth_deg = surface_azimuth_deg.cast<double>();
        if (!surface_height_deg.is_none()) options.surface_height_deg = surface_height_deg.cast<double>();
        Check_Range("surface_azimuth_deg", options.surface_azimuth_deg, -360, 360);
        Check_Range("surface_height_deg", options.surface_height_deg, -90, 90);
    }
    if (zenith_extinction_cmag < 15 || zenith_extinction_cmag > 500)
        throw py::value_error("zenith_extinction_cmag = " + std::to_string(zenith_extinction_cmag) +
                              " is outside [15, 500]");
    options.zenith_extinction_cmag = zenith_extinction_cmag;
    const std::shared_ptr<const zorev::Ephemeris> file = Ephemeris_Of(ephemeris);
    const Time_Settings t = Time_Settings_Of(calendar, tt_minus_ut_seconds, dut1_seconds, file != nullptr);

    py::object flat;
    const Moment_Inputs in = Read_Times(times, scale, flat);
    py::object shape = py::module_::import("numpy").attr("shape")(times);
    const bool scalar = py::len(shape) == 0;
    const std::size_t n = in.Size();
    if (n == 0) throw py::value_error("times is empty");
    Computed c;
    {
        py::gil_scoped_release release;
        Compute_All(in, t, o, options, file.get(), c);
    }
    if (c.failed) Raise_Status(c.status, c.message, Entry_Text(flat, in, c.failed_index));
    for (zorev::Body asked : options.bodies) {
        bool found = false;
        for (const Body_Columns& b : c.bodies) found = found || b.body == asked;
        if (!found)
            throw py::value_error(
                std::string(zorev::Body_Key(asked)) + " has no records in the frame " +
                std::string(zorev::Frame_Key(options.frame)) +
                " (the Earth only in the heliocentric one, the Sun and the Moon not there)");
    }
    if (c.bodies.empty())
        throw py::value_error("no records in the frame " + std::string(zorev::Frame_Key(options.frame)));
    return Records_Of(std::move(c), n, shape, scalar, options.frame);
}

// ---- Events ----

// Dates (datetime64, datetime.date or ISO 8601 texts, of NumPy's proleptic Gregorian calendar) as a flat
// datetime64[D] array; the messages begin with `not_dates` (another type) or `bad_dates` (a bad text).
py::object Numpy_Days(const py::object& arr, const std::string& not_dates, const std::string& bad_dates) {
    const std::string kind = py::str(arr.attr("dtype").attr("kind")).cast<std::string>();
    if (kind != "M" && kind != "U" && kind != "S" && kind != "O")
        throw py::type_error(not_dates + ": datetime64, datetime.date or ISO 8601 texts (2027-01-04)");
    try {
        return py::module_::import("numpy").attr("ravel")(arr).attr("astype")("datetime64[D]");
    } catch (py::error_already_set& e) {
        throw py::value_error(bad_dates + ": " + e.what());
    }
}

py::dict Events_Py(const py::object& days, const py::object& observer, const py::object& bodies,
                   const py::object& ephemeris, bool twilight, double horizon_height_deg,
                   bool refraction_from_air, double ut_offset_hours, const std::string& calendar,
                   const py::object& tt_minus_ut_seconds, double dut1_seconds) {
    const zorev::Observer o = Observer_Of(observer);
    zorev::Event_Options options;
    options.bodies = Bodies_Of(bodies);
    options.twilight = twilight;
    Check_Range("horizon_height_deg", horizon_height_deg, -10, 10);
    options.horizon_height_deg = horizon_height_deg;
    options.refraction_from_air = refraction_from_air;
    Check_Range("ut_offset_hours", ut_offset_hours, -24, 24);
    const std::shared_ptr<const zorev::Ephemeris> file = Ephemeris_Of(ephemeris);
    const Time_Settings t = Time_Settings_Of(calendar, tt_minus_ut_seconds, dut1_seconds, file != nullptr);

    py::module_ np = py::module_::import("numpy");
    const py::object flat = Numpy_Days(np.attr("asarray")(days), "days must be dates", "days are not dates");
    py::array_t<std::int64_t> numbers = np.attr("ascontiguousarray")(flat.attr("view")("int64"));
    std::vector<zorev::Event_Day> event_days;
    for (py::ssize_t i = 0; i < numbers.size(); ++i) {
        const std::int64_t d = numbers.data()[i];
        if (d == std::numeric_limits<std::int64_t>::min())
            throw py::value_error("days[" + std::to_string(i) + "] is NaT (not a date)");
        const Civil_Date date = Civil_Of_Numpy_Day(d, t.calendar);
        if (date.year < -far_year || date.year > far_year)
            throw Range_Failure("days[" + std::to_string(i) + "]: " +
                                std::string(zorev::Status_Text(zorev::Status::Outside_Computable_Years)));
        zorev::Event_Day day;
        day.year = static_cast<int>(date.year), day.month = date.month, day.day = date.day;
        day.ut_offset_hours = ut_offset_hours;
        day.tt_minus_ut_seconds = t.tt_minus_ut_seconds;
        day.calendar = t.calendar;
        day.dut1_seconds = t.dut1_seconds;
        event_days.push_back(day);
    }
    std::vector<zorev::Event> events;
    zorev::Event_Result failure;
    std::size_t failed_index = 0;
    {
        py::gil_scoped_release release;
        for (std::size_t i = 0; i < event_days.size(); ++i) {
            zorev::Event_Result r = file ? zorev::Compute_Events(event_days[i], o, options, *file)
                                         : zorev::Compute_Events(event_days[i], o, options);
            if (r.status != zorev::Status::Ok) {
                failure = std::move(r);
                failed_index = i;
                break;
            }
            for (zorev::Event& e : r.events) events.push_back(std::move(e));
        }
    }
    if (failure.status != zorev::Status::Ok)
        Raise_Status(failure.status, failure.message,
                     "days[" + std::to_string(failed_index) +
                         "] = " + py::str(flat[py::int_(failed_index)]).cast<std::string>());
    py::list date, body, event, utc, time_used;
    std::vector<double> jd_ut, az, alt;
    for (const zorev::Event& e : events) {
        date.append(e.date);
        body.append(std::string(zorev::Body_Key(e.body)));
        event.append(std::string(zorev::Event_Key(e.kind)));
        utc.append(e.utc);
        time_used.append(e.time_used);
        jd_ut.push_back(e.jd_ut.value_or(nan));
        az.push_back(e.az.value_or(nan));
        alt.push_back(e.alt.value_or(nan));
    }
    auto texts = [&](const py::list& list) { return np.attr("array")(list, "U"); };
    py::dict columns;
    for (std::string_view name : zorev::Event_Field_Names()) {
        const py::str key(name.data(), name.size());
        if (name == "date")
            columns[key] = events.empty() ? np.attr("array")(date, "U10") : texts(date);
        else if (name == "body")
            columns[key] = events.empty() ? np.attr("array")(body, "U7") : texts(body);
        else if (name == "event")
            columns[key] = events.empty() ? np.attr("array")(event, "U26") : texts(event);
        else if (name == "utc")
            columns[key] = events.empty() ? np.attr("array")(utc, "U21") : texts(utc);
        else if (name == "time_used")
            columns[key] = events.empty() ? np.attr("array")(time_used, "U26") : texts(time_used);
        else if (name == "jd_ut")
            columns[key] = Own_Array(std::move(jd_ut));
        else if (name == "az")
            columns[key] = Own_Array(std::move(az));
        else if (name == "alt")
            columns[key] = Own_Array(std::move(alt));
    }
    return columns;
}

// ---- The almanac ----

// The kinds of almanac event as the argument kinds names them: the program's YP, YS, YM and YC.
struct Almanac_Kind {
    const char* name;
    bool zorev::Almanac_Options::*member;
};
const Almanac_Kind almanac_kinds[] = {
    {"phases", &zorev::Almanac_Options::moon_phases}, {"seasons", &zorev::Almanac_Options::seasons},
    {"moon", &zorev::Almanac_Options::moon_orbit},    {"planets", &zorev::Almanac_Options::planet_phenomena},
    {"eclipses", &zorev::Almanac_Options::eclipses},  {"transits", &zorev::Almanac_Options::transits},
};

std::string Almanac_Kind_Names() {
    std::string names;
    for (const Almanac_Kind& k : almanac_kinds)
        names += (names.empty() ? "\"" : ", \"") + std::string(k.name) + "\"";
    return names;
}

// The planets of the phenomena: Mercury .. Pluto but the Earth.
bool Planet_Of_Phenomena(zorev::Body b) {
    return b != zorev::Body::Sun && b != zorev::Body::Earth && b != zorev::Body::Moon;
}

// The kinds (None: all of them; one name or a list of names) and the planets of the phenomena (None: all).
zorev::Almanac_Options Almanac_Options_Of(const py::object& kinds, const py::object& bodies) {
    zorev::Almanac_Options options;
    if (!kinds.is_none()) {
        std::vector<py::handle> names;
        if (py::isinstance<py::str>(kinds)) {
            names.push_back(kinds);
        } else if (py::isinstance<py::iterable>(kinds)) {
            for (const py::handle& k : kinds) names.push_back(k);
        } else {
            throw py::type_error("kinds must be a kind's name or a list of them (" + Almanac_Kind_Names() +
                                 "), not " + py::repr(kinds).cast<std::string>());
        }
        if (names.empty())
            throw py::value_error("kinds is empty: give some of " + Almanac_Kind_Names() +
                                  ", or None for all of them");
        for (const Almanac_Kind& k : almanac_kinds) options.*(k.member) = false;
        for (const py::handle& name : names) {
            bool known = false;
            for (const Almanac_Kind& k : almanac_kinds) {
                if (!py::isinstance<py::str>(name) || name.cast<std::string>() != k.name) continue;
                options.*(k.member) = known = true;
            }
            if (!known)
                throw py::value_error("unknown kind " + py::repr(name).cast<std::string>() + ": one of " +
                                      Almanac_Kind_Names());
        }
    }
    if (!bodies.is_none()) {
        options.bodies = Bodies_Of(bodies);
        if (options.bodies.empty())
            throw py::value_error(
                "bodies is empty: give some planets (\"mercury\" .. \"pluto\"), or None "
                "for all of them");
        if (!options.planet_phenomena)
            throw py::value_error("bodies picks the planets of the phenomena, and kinds has no \"planets\"");
        for (zorev::Body b : options.bodies)
            if (!Planet_Of_Phenomena(b))
                throw py::value_error(
                    std::string(zorev::Body_Key(b)) +
                    " has no phenomena: the planets are \"mercury\", \"venus\", \"mars\" .. "
                    "\"pluto\" (not \"earth\", whose perihelion is among the seasons)");
    }
    return options;
}

// A whole number (a Python int, a NumPy integer: what has __index__), saturated to a long long's range; none
// for anything else.
std::optional<long long> Whole_Number(const py::handle& value) {
    if (!py::hasattr(value, "__index__")) return std::nullopt;
    const py::object index = py::module_::import("operator").attr("index")(value);
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
    if (overflow != 0)
        return overflow > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    return n;
}

// The first day of the span into `span`: a date as events takes its days (datetime64, datetime.date or an
// ISO 8601 text, on NumPy's proleptic Gregorian calendar, taken in the span's calendar), or a (year, month,
// day) tuple of the span's calendar. Returned: the start as the messages name it.
std::string Read_Start(const py::object& start, zorev::Almanac_Span& span) {
    if (py::isinstance<py::tuple>(start)) {
        const py::tuple t = start.cast<py::tuple>();
        const std::string text = py::repr(start).cast<std::string>();
        long long ymd[3] = {0, 0, 0};
        bool whole = py::len(t) == 3;
        for (std::size_t k = 0; whole && k < 3; ++k) {
            const std::optional<long long> n = Whole_Number(t[k]);
            whole = n.has_value();
            ymd[k] = n.value_or(0);
        }
        if (!whole)
            throw py::value_error("start = " + text + " is not a (year, month, day) of whole numbers");
        if (ymd[1] < 1 || ymd[1] > 12 || ymd[2] < 1 || ymd[2] > 31)
            throw py::value_error("start = " + text + " is not a date: the month 1..12, the day 1..31");
        if (ymd[0] < -far_year || ymd[0] > far_year)
            throw Range_Failure("start = " + text + ": " +
                                std::string(zorev::Status_Text(zorev::Status::Outside_Computable_Years)));
        span.year = static_cast<int>(ymd[0]), span.month = static_cast<int>(ymd[1]);
        span.day = static_cast<int>(ymd[2]);
        return text;
    }
    py::module_ np = py::module_::import("numpy");
    const py::object arr = np.attr("asarray")(start);
    if (py::len(arr.attr("shape")) != 0)
        throw py::value_error("start is one date, not " + py::repr(start).cast<std::string>() +
                              " (the span runs from it for `days` days)");
    const py::object flat =
        Numpy_Days(arr, "start must be a date or a (year, month, day)", "start is not a date");
    const std::int64_t d = flat.attr("view")("int64")[py::int_(0)].cast<std::int64_t>();
    if (d == std::numeric_limits<std::int64_t>::min()) throw py::value_error("start is NaT (not a date)");
    const std::string text = py::str(flat[py::int_(0)]).cast<std::string>();
    const Civil_Date date = Civil_Of_Numpy_Day(d, span.calendar);
    if (date.year < -far_year || date.year > far_year)
        throw Range_Failure("start = " + text + ": " +
                            std::string(zorev::Status_Text(zorev::Status::Outside_Computable_Years)));
    span.year = static_cast<int>(date.year), span.month = date.month, span.day = date.day;
    return text;
}

constexpr long long max_almanac_days = 32768;
constexpr double max_tt_minus_ut_seconds = 16 * 86400.0;

// The almanac events as columns, filled with the GIL released (texts of fixed width, numbers, NaN for a
// value the event has not).
// The eclipses' and transits' fields of the almanac records: texts (the kind, the contacts) and numbers.
struct Almanac_Text_Field {
    const char* name;
    std::string zorev::Almanac_Event::*member;
    std::size_t width;
};
#define ZOREV_CONTACT(m) \
    { #m, &zorev::Almanac_Event::m, 21 }
const Almanac_Text_Field almanac_text_fields[] = {
    {"time_used", &zorev::Almanac_Event::time_used, 26},
    {"kind", &zorev::Almanac_Event::eclipse_kind, 9},
    ZOREV_CONTACT(c1),
    ZOREV_CONTACT(c2),
    ZOREV_CONTACT(c3),
    ZOREV_CONTACT(c4),
    ZOREV_CONTACT(p1),
    ZOREV_CONTACT(u1),
    ZOREV_CONTACT(u2),
    ZOREV_CONTACT(u3),
    ZOREV_CONTACT(u4),
    ZOREV_CONTACT(p4),
    ZOREV_CONTACT(t1),
    ZOREV_CONTACT(t2),
    ZOREV_CONTACT(t3),
    ZOREV_CONTACT(t4),
};
#undef ZOREV_CONTACT
struct Almanac_Number_Field {
    const char* name;
    std::optional<double> zorev::Almanac_Event::*member;
};
#define ZOREV_NUMBER(m) \
    { #m, &zorev::Almanac_Event::m }
const Almanac_Number_Field almanac_number_fields[] = {
    ZOREV_NUMBER(gamma),
    ZOREV_NUMBER(magnitude),
    ZOREV_NUMBER(obscuration),
    ZOREV_NUMBER(umbral_magnitude),
    ZOREV_NUMBER(penumbral_magnitude),
    ZOREV_NUMBER(lat),
    ZOREV_NUMBER(lon),
    ZOREV_NUMBER(sun_alt_c1),
    ZOREV_NUMBER(sun_alt_c2),
    ZOREV_NUMBER(sun_alt_c3),
    ZOREV_NUMBER(sun_alt_c4),
    ZOREV_NUMBER(sun_alt_max),
    ZOREV_NUMBER(separation_arcsec),
};
#undef ZOREV_NUMBER
constexpr std::size_t almanac_text_count = std::size(almanac_text_fields);
constexpr std::size_t almanac_number_count = std::size(almanac_number_fields);

struct Almanac_Columns {
    Text_Column date, body, event, utc;
    std::vector<double> jd_ut, jd_tt, value;
    Text_Column texts[almanac_text_count];
    std::vector<double> numbers[almanac_number_count];
};

std::size_t Widest_Event_Key() {
    std::size_t width = 1;
    for (int k = 0;
         k < 64 && zorev::Almanac_Event_Key(static_cast<zorev::Almanac_Event_Kind>(k)) != "unknown"; ++k)
        width = std::max(width, zorev::Almanac_Event_Key(static_cast<zorev::Almanac_Event_Kind>(k)).size());
    return width;
}

std::size_t Widest_Body_Key() {
    std::size_t width = 1;
    for (zorev::Body b : all_bodies) width = std::max(width, zorev::Body_Key(b).size());
    return width;
}

void Fill_Almanac_Columns(const std::vector<zorev::Almanac_Event>& events, Almanac_Columns& c) {
    const std::size_t n = events.size();
    c.date.width = 11;  // "-4712-01-01"
    c.body.width = Widest_Body_Key();
    c.event.width = Widest_Event_Key();
    for (std::size_t i = 0; i < n; ++i) {
        const zorev::Almanac_Event& e = events[i];
        c.date.Set(i, n, e.date);
        c.body.Set(i, n, std::string(zorev::Body_Key(e.body)));
        c.event.Set(i, n, std::string(zorev::Almanac_Event_Key(e.kind)));
        c.utc.Set(i, n, e.utc);
        c.jd_ut.push_back(e.jd_ut);
        c.jd_tt.push_back(e.jd_tt);
        c.value.push_back(e.value.value_or(nan));
        for (std::size_t f = 0; f < almanac_text_count; ++f) {
            c.texts[f].width = almanac_text_fields[f].width;
            c.texts[f].Set(i, n, e.*(almanac_text_fields[f].member));
        }
        for (std::size_t f = 0; f < almanac_number_count; ++f)
            c.numbers[f].push_back((e.*(almanac_number_fields[f].member)).value_or(nan));
    }
    for (std::size_t f = 0; f < almanac_text_count; ++f) c.texts[f].width = almanac_text_fields[f].width;
}

py::dict Almanac_Py(const py::object& start, const py::object& days, const py::object& kinds,
                    const py::object& bodies, const py::object& ephemeris, double ut_offset_hours,
                    const std::string& calendar, const py::object& tt_minus_ut_seconds, double dut1_seconds,
                    const py::object& observer) {
    zorev::Almanac_Options options = Almanac_Options_Of(kinds, bodies);
    if (!observer.is_none()) options.observer = Observer_Of(observer);
    Check_Range("ut_offset_hours", ut_offset_hours, -24, 24);
    const std::shared_ptr<const zorev::Ephemeris> file = Ephemeris_Of(ephemeris);
    const Time_Settings t = Time_Settings_Of(calendar, tt_minus_ut_seconds, dut1_seconds, file != nullptr);
    if (t.tt_minus_ut_seconds)
        Check_Range("tt_minus_ut_seconds", *t.tt_minus_ut_seconds, -max_tt_minus_ut_seconds,
                    max_tt_minus_ut_seconds);
    zorev::Almanac_Span span;
    span.ut_offset_hours = ut_offset_hours;
    span.tt_minus_ut_seconds = t.tt_minus_ut_seconds;
    span.calendar = t.calendar;
    span.dut1_seconds = t.dut1_seconds;
    std::string where = "start = " + Read_Start(start, span);
    if (!days.is_none()) {
        const std::optional<long long> whole = Whole_Number(days);
        if (!whole)
            throw py::type_error("days must be a whole number of days, not " +
                                 py::repr(days).cast<std::string>());
        const long long n = *whole;
        if (n < 1 || n > max_almanac_days)
            throw py::value_error(
                "days = " + py::str(py::module_::import("operator").attr("index")(days)).cast<std::string>() +
                " is outside [1, " + std::to_string(max_almanac_days) + "]");
        span.days = static_cast<int>(n);
        where += ", days = " + std::to_string(n);
    }
    zorev::Almanac_Result result;
    Almanac_Columns c;
    {
        py::gil_scoped_release release;
        result = file ? zorev::Compute_Almanac(span, options, *file) : zorev::Compute_Almanac(span, options);
        if (result.status == zorev::Status::Ok) Fill_Almanac_Columns(result.events, c);
    }
    if (result.status == zorev::Status::Outside_Computable_Years)
        result.message = std::string(zorev::Status_Text(result.status)) +
                         " (a moment of the span, or of the days the search reads beyond its ends)";
    if (result.status != zorev::Status::Ok) Raise_Status(result.status, result.message, where);
    const std::size_t n = result.events.size();
    py::dict columns;
    for (std::string_view name : zorev::Almanac_Field_Names()) {
        const py::str key(name.data(), name.size());
        if (name == "date")
            columns[key] = Own_Texts(std::move(c.date), n);
        else if (name == "body")
            columns[key] = Own_Texts(std::move(c.body), n);
        else if (name == "event")
            columns[key] = Own_Texts(std::move(c.event), n);
        else if (name == "utc")
            columns[key] = Own_Texts(std::move(c.utc), n);
        else if (name == "jd_ut")
            columns[key] = Own_Array(std::move(c.jd_ut));
        else if (name == "jd_tt")
            columns[key] = Own_Array(std::move(c.jd_tt));
        else if (name == "value")
            columns[key] = Own_Array(std::move(c.value));
        for (std::size_t f = 0; f < almanac_text_count; ++f)
            if (name == almanac_text_fields[f].name) columns[key] = Own_Texts(std::move(c.texts[f]), n);
        for (std::size_t f = 0; f < almanac_number_count; ++f)
            if (name == almanac_number_fields[f].name) columns[key] = Own_Array(std::move(c.numbers[f]));
    }
    return columns;
}

// ---- Records back to the program's CSV and JSON Lines ----

// The records of compute as the program writes them: moment by moment, the bodies in the table's order,
// each line through the library's Append_Csv or Append_Json (the CSV with its header and CR LF).
std::string Records_Text(const py::dict& records, bool json) {
    py::module_ np = py::module_::import("numpy");
    auto column = [&](const py::handle& fields, const char* name) {
        return np.attr("ascontiguousarray")(np.attr("ravel")(fields[py::str(name)]), "float64")
            .cast<py::array_t<double>>();
    };
    struct Body_Input {
        zorev::Record base;
        std::vector<py::array_t<double>> numbers;
        py::array_t<double> topocentric;
    };
    std::vector<Body_Input> inputs;
    py::array_t<double> jd_ut, jd_tt;
    py::object utc, time_used;
    for (const auto& item : records) {
        const py::handle fields = item.second;
        Body_Input b;
        b.base.body = Body_Of(item.first);
        b.base.frame = Frame_Of(fields[py::str("frame")]);
        b.base.ephemeris = fields[py::str("ephemeris")].cast<std::string>();
        for (const Number_Field& f : optional_fields) b.numbers.push_back(column(fields, f.name));
        b.topocentric = column(fields, "topocentric");
        if (inputs.empty()) {
            jd_ut = column(fields, "jd_ut"), jd_tt = column(fields, "jd_tt");
            utc = np.attr("ravel")(fields[py::str("utc")]);
            if (fields.contains(py::str("time_used")))
                time_used = np.attr("ravel")(fields[py::str("time_used")]);
        }
        inputs.push_back(std::move(b));
    }
    std::string text = json ? "" : zorev::Csv_Header() + "\r\n";
    const py::ssize_t n = inputs.empty() ? 0 : jd_ut.size();
    for (py::ssize_t i = 0; i < n; ++i) {
        const std::string utc_text = py::str(utc[py::int_(i)]).cast<std::string>();
        const std::string time_used_text =
            time_used ? py::str(time_used[py::int_(i)]).cast<std::string>() : std::string();
        for (Body_Input& b : inputs) {
            zorev::Record r = b.base;
            r.jd_ut = jd_ut.at(i), r.jd_tt = jd_tt.at(i), r.utc = utc_text, r.time_used = time_used_text;
            for (std::size_t f = 0; f < optional_count; ++f) {
                const double v = b.numbers[f].at(b.numbers[f].size() == 1 ? 0 : i);
                if (!std::isnan(v)) r.*(optional_fields[f].member) = v;
            }
            const double t = b.topocentric.at(b.topocentric.size() == 1 ? 0 : i);
            if (!std::isnan(t)) r.topocentric = t != 0;
            if (json) {
                zorev::Append_Json(text, r);
                text += "\n";
            } else {
                zorev::Append_Csv(text, r);
                text += "\r\n";
            }
        }
    }
    return text;
}

// The docstring of to_json_lines and to_csv.
std::string Records_Text_Doc(const std::string& form, const std::string& option, const std::string& lines,
                             const std::string& line_end) {
    return "The records of compute as the program's " + form + " (``zorev " + option +
           "``).\n\nParameters\n----------\nrecords : dict\n    The result of ``zorev.compute``.\n\n"
           "Returns\n-------\nstr\n    " +
           lines + ", moment by moment and the bodies in the table's order, each line ended by\n    \"" +
           line_end + "\": the text that ``zorev " + option + "`` writes for the same moments and options.\n";
}

py::list Names_List(const std::vector<std::string_view>& names) {
    py::list list;
    for (std::string_view n : names) list.append(py::str(n.data(), n.size()));
    return list;
}

// ---- Docstrings (NumPy style) ----

const char* module_doc =
    R"doc(Zorev: the places of the Sun, the planets, Pluto and the Moon, their risings and settings, and the
almanac of the Moon's phases, the seasons and the planets' phenomena.

The records are those of the program's CSV and JSON Lines forms (``zorev OC``, ``zorev OJ``), computed by
the C++ library for NumPy arrays of moments:

>>> import numpy as np, zorev
>>> r = zorev.compute(np.datetime64("2027-01-04T19:00"), frame="topocentric_horizontal", bodies=["mars"])
>>> float(r["mars"]["alt"])  # doctest: +SKIP

Two modes: without an ephemeris, geometric places of date from the program's analytic series (TT - UT from
the program's model); with ``ephemeris=zorev.Ephemeris("de405.bsp")``, apparent places of date from a JPL
SPK file (UT is UTC, TT - UTC from the leap seconds). See docs/python.md.
)doc";

const char* compute_doc = R"doc(The records of the bodies at the moments `times`.

Parameters
----------
times : datetime64, str, float or array_like of them
    The moments: NumPy ``datetime64`` values or ISO 8601 texts of UTC ("2027-01-04T19:30:00", a final
    "Z" allowed), or Julian dates with `scale`. Any shape; a scalar gives scalars.
observer : zorev.Observer, optional
    The observing place and its air; by default ``zorev.Observer()`` (16.6 E, 49.2 N).
frame : str or zorev.Frame, optional
    The records' frame: "heliocentric_ecliptic", "geocentric_ecliptic" (default), "geocentric_equatorial",
    "topocentric_horizontal" or "topocentric_hour_angle".
bodies : list of str or zorev.Body, optional
    The bodies ("sun", "mercury" .. "pluto", "moon"); by default every body the frame has.
ephemeris : zorev.Ephemeris or path, optional
    The precise mode: apparent places from this JPL SPK file. A path is opened for this call only.
scale : {"ut", "tt"}, optional
    For Julian dates only: their time scale (UT is UTC in the precise mode).
calendar : {"standard", "julian", "gregorian"}, optional
    The calendar of the records' utc texts: Julian before 1582-10-15 and Gregorian after (standard).
tt_minus_ut_seconds : float, optional
    TT - UT for every moment; by default the mode's model (``tt_minus_ut_seconds(jd)`` or
    ``precise_tt_minus_utc_seconds(jd)``).
dut1_seconds : float, optional
    UT1 - UTC, |dut1_seconds| < 0.9, for the Earth's rotation of the precise mode.
topocentric_moon : bool, optional
    The Moon reduced to the observer in the geocentric and hour-angle frames (default True).
moon_age : bool, optional
    Also the field moon_age_days of the Moon.
illuminance : bool, optional
    Also the field illuminance_lux.
surface_azimuth_deg, surface_height_deg : float, optional
    The normal of the illuminated surface (from South, positive West; height above the horizon); by
    default the surface is horizontal.
zenith_extinction_cmag : int, optional
    The extinction of the faintness, centimagnitudes per air mass, 15..500 (default 20).

Returns
-------
dict
    Body name ("mars") -> a dict of the record fields in their order (``zorev.record_field_names()``):
    each number field a float64 array of the shape of `times` (NaN where the record holds null; a field
    the body never has in these records is a read-only NaN view), topocentric 1.0 or 0.0 (NaN but for the
    Moon), utc and time_used the ISO 8601 texts (str arrays; time_used with +00:00, as the library's
    moments here are of UTC), body, frame and ephemeris one str each. jd_ut, jd_tt, utc and time_used are
    one read-only array each, shared by the bodies.

Raises
------
ValueError
    A bad argument, or a moment the library refuses; the message names the entry ("times[3] = ...").
    NaT names its entry too.
zorev.RangeError
    A moment outside the computable years -4712..8499 or outside the ephemeris file's span (the message
    gives the span). A subclass of ValueError.
zorev.EphemerisError
    The ephemeris file cannot be used (does not open, lacks a body asked for).

Notes
-----
Units: angles in degrees, distances in AU (distance_earth_radii for the Moon), times as Julian dates.
Frames: ecliptic and equator of date; az from South, positive West; alt refracted with the observer's air.
Time scales: datetime64 and ISO texts are UTC instants on NumPy's proleptic Gregorian calendar, to the
microsecond; the time of day is summed as the program sums its hours, minutes and seconds, so that the
records equal the program's ``OJ`` records for the same moment bit for bit. The series' mode takes UT as
UTC. The GIL is released while the library computes.
)doc";

const char* events_doc = R"doc(The rising, transit, setting (and twilight) of the bodies on civil days.

Parameters
----------
days : datetime64[D], datetime.date, str or array_like of them
    The civil days (ISO 8601 "2027-01-04"); each from 0 h to 24 h of UTC + `ut_offset_hours`.
observer : zorev.Observer, optional
    The observing place; its air gives the refracted altitude at transit.
bodies : list of str or zorev.Body, optional
    The bodies; by default every body but the Earth.
ephemeris : zorev.Ephemeris or path, optional
    The precise mode: the search over the apparent places of this JPL SPK file (the days of UTC).
twilight : bool, optional
    Also the Sun's civil, nautical and astronomical twilight.
horizon_height_deg : float, optional
    The height of the local horizon added to the standard one, -10..10 degrees.
refraction_from_air : bool, optional
    The refraction at the horizon from the observer's air instead of the standard 34'.
ut_offset_hours : float, optional
    The days' time minus UTC, -24..24 hours.
calendar : {"standard", "julian", "gregorian"}, optional
    The calendar of the events' date and utc texts.
tt_minus_ut_seconds : float, optional
    TT - UT for every moment of the search; by default the mode's model at each moment.
dut1_seconds : float, optional
    UT1 - UTC for the precise mode.

Returns
-------
dict
    The event record fields (``zorev.event_field_names()``: date, body, event, jd_ut, utc, time_used, az,
    alt; time_used in the days' time of ut_offset_hours), each a
    NumPy array over the events of all days in order (day by day, then as ``Compute_Events`` orders them):
    texts as str arrays, jd_ut, az and alt float64 (NaN for the classifications such as "above_all_day").
    ``pandas.DataFrame(zorev.events(...))`` makes a table of it.

Notes
-----
Conventions: the Sun's centre 50' below the horizon at rising and setting, the Moon's upper limb 34', the
planets' centre 34'; transit the upper culmination; twilights at -6, -12, -18 degrees. az from South,
positive West, degrees; alt in degrees; times found to 1 second. The GIL is released during the search.
)doc";

const char* almanac_doc =
    R"doc(The almanac of a span of days: the Moon's phases, the seasons, the Moon's perigee, apogee and nodes,
and the planets' phenomena, in the order of time.

Parameters
----------
start : datetime64[D], datetime.date, str or tuple
    The first day of the span, as `events` takes its days (ISO 8601 "2027-01-01", on NumPy's proleptic
    Gregorian calendar), or a (year, month, day) tuple of `calendar` (astronomical years), as the
    program's D reads it. The span runs from 0 h of UTC + `ut_offset_hours` of that day.
days : int, optional
    The length of the span, 1..32768 days (the program's N + 1); by default one year: to the same date a
    year later.
kinds : str or list of str, optional
    Some of "phases" (the Moon's phases, the program's YP), "seasons" (the equinoxes and solstices, the
    Earth's perihelion and aphelion, YS), "moon" (the Moon's perigee, apogee and nodes, YM) and "planets"
    (the planets' phenomena, YC), "eclipses" (the solar and lunar eclipses, YE: with `observer` the solar
    eclipses seen there too) and "transits" (Mercury's and Venus's across the Sun, YT); by default all of
    them (Y).
bodies : list of str or zorev.Body, optional
    The planets of "planets" ("mercury", "venus", "mars" .. "pluto", or zorev.Body members; the
    program's C list); by default all eight.
ephemeris : zorev.Ephemeris or path, optional
    The precise mode: the apparent places of this JPL SPK file (the span's times of UTC). The file must
    cover the span and 17 days on either side, which the search reads.
ut_offset_hours : float, optional
    The span's time minus UTC, -24..24 hours: the span's ends and the events' dates.
calendar : {"standard", "julian", "gregorian"}, optional
    The calendar of a tuple `start` and of the events' date and utc texts.
tt_minus_ut_seconds : float, optional
    TT - UT for every moment, within 16 days; by default the mode's model at each moment.
dut1_seconds : float, optional
    UT1 - UTC, |dut1_seconds| < 0.9, for the precise mode.
observer : zorev.Observer, optional
    Where the solar eclipses are also seen (the "local_solar_eclipse" events: contacts c1..c4, magnitude,
    obscuration, the Sun's altitudes); the program's Y always has one (L, F, --height).

Returns
-------
dict
    The almanac record fields (``zorev.almanac_field_names()``: date, body, event, jd_ut, jd_tt, utc,
    value, then the eclipses' and transits' kind, gamma, magnitude, obscuration, umbral_magnitude,
    penumbral_magnitude, lat, lon, contacts c1..c4, p1, u1..u4, p4, t1..t4, sun_alt_c1..sun_alt_c4,
    sun_alt_max, separation_arcsec), each a NumPy array over the events in the order of time: the texts
    as str arrays (empty where absent), the numbers float64 (NaN where absent). ``pandas.DataFrame(zorev.almanac(...))`` makes a table of it;
    a span without events gives the same columns, empty.

    The events and their value (body: "moon" for the Moon's kinds, "sun" for the equinoxes and
    solstices, "earth" for its perihelion and aphelion, the planet for its phenomena):

    - new_moon, first_quarter, full_moon, last_quarter: the Moon's longitude less the Sun's is 0, 90,
      180, 270 degrees; value the Moon's longitude.
    - march_equinox, june_solstice, september_equinox, december_solstice: the Sun's longitude is 0, 90,
      180, 270; value the Sun's longitude.
    - perihelion, aphelion: the least and greatest distance of the body's centre from the Sun's (the
      Earth with "seasons", a planet with "planets"); value that distance, AU.
    - perigee, apogee: the least and greatest distance of the Moon from the Earth's centre (to the Moon
      where its light left it); value that distance, km.
    - ascending_node, descending_node: the Moon's latitude crosses 0 northward, southward; value the
      Moon's longitude.
    - conjunction, opposition (Mars .. Pluto), inferior_conjunction, superior_conjunction (Mercury and
      Venus, nearer or farther than the Sun): the planet's longitude less the Sun's is 0, 180; value the
      angular distance of the planet from the Sun.
    - greatest_elongation_east, greatest_elongation_west: Mercury's and Venus's greatest angular
      distances from the Sun, in the evening (east of the Sun) and the morning sky; value that angle.
    - station_retrograde, station_direct: the planet's longitude stops increasing, decreasing; value the
      planet's longitude.

Raises
------
ValueError
    A bad argument (an unknown kind, a body without phenomena, days out of range, ...).
zorev.RangeError
    A span (with the days the search reads beyond its ends) outside the years -4712..8499 or outside the
    ephemeris file's span (the message gives the span).
zorev.EphemerisError
    The ephemeris file cannot be used (does not open, lacks a body asked for).

Notes
-----
The places are apparent geocentric of date (light time, aberration, nutation; in the precise mode the
file's, with the Sun's deflection); longitudes and latitudes of the true ecliptic and equinox of date, in
degrees. jd_ut and jd_tt are Julian dates of UT (UTC in the precise mode) and TT; utc is to the second.
Times are found to 0.01 s of the places (the flat extremes, perigee, apogee, elongations and stations, to
about 0.1 s). The events equal the program's ``Y`` records (``zorev ... Y OJ``). The GIL is released
during the search: a century of every kind takes well under a second.
)doc";

}  // namespace

PYBIND11_MODULE(zorev, m) {
    m.doc() = module_doc;
    m.attr("__version__") = std::string(zorev::Version());
    py::register_exception<Ephemeris_Failure>(m, "EphemerisError", PyExc_RuntimeError);
    py::register_exception<Range_Failure>(m, "RangeError", PyExc_ValueError);
    m.attr("EphemerisError").attr("__doc__") =
        "The ephemeris file cannot be used: the library's message says why.";
    m.attr("RangeError").attr("__doc__") =
        "A moment outside the computable years or outside the ephemeris file's span (a ValueError).";

    py::enum_<zorev::Body> body(m, "Body",
                                "The bodies, numbered as the program's option C (0 the Sun .. 10 the Moon).");
    for (zorev::Body b : all_bodies) body.value(Upper(zorev::Body_Key(b)).c_str(), b);
    body.def_property_readonly(
        "key", [](zorev::Body b) { return std::string(zorev::Body_Key(b)); }, "The record name: \"mars\".");
    py::enum_<zorev::Frame> frame(m, "Frame",
                                  "The records' frames, numbered as the program's option K (1..5).");
    for (zorev::Frame f : all_frames) frame.value(Upper(zorev::Frame_Key(f)).c_str(), f);
    frame.def_property_readonly(
        "key", [](zorev::Frame f) { return std::string(zorev::Frame_Key(f)); },
        "The record name: \"topocentric_horizontal\".");

    py::class_<zorev::Observer>(m, "Observer", R"doc(The observing place and its air.

Parameters
----------
longitude_deg : float
    East positive, -360..360 degrees.
latitude_deg : float
    North positive, -90..90 degrees.
height_m : float, optional
    Height above the WGS84 ellipsoid, metres, in (-12000, 100000); used only in the precise mode.
pressure_ratio : float, optional
    Air pressure relative to 1013.25 hPa, 0..2 (default 0.97).
temperature_c : float, optional
    Degrees Celsius, -100..100 (default 10).
humidity_percent : float, optional
    Relative humidity, 0..100 (default 70).

Notes
-----
The air gives the refraction of the topocentric frames. Without arguments: the program's place, 16.6 E,
49.2 N. A value out of its range raises ValueError naming it.
)doc")
        .def(py::init(&Make_Observer), py::arg("longitude_deg") = zorev::Observer().longitude_deg,
             py::arg("latitude_deg") = zorev::Observer().latitude_deg, py::arg("height_m") = 0.0,
             py::arg("pressure_ratio") = zorev::Observer().pressure_ratio,
             py::arg("temperature_c") = zorev::Observer().temperature_c,
             py::arg("humidity_percent") = zorev::Observer().humidity_percent)
        .def_readonly("longitude_deg", &zorev::Observer::longitude_deg)
        .def_readonly("latitude_deg", &zorev::Observer::latitude_deg)
        .def_readonly("height_m", &zorev::Observer::height_m)
        .def_readonly("pressure_ratio", &zorev::Observer::pressure_ratio)
        .def_readonly("temperature_c", &zorev::Observer::temperature_c)
        .def_readonly("humidity_percent", &zorev::Observer::humidity_percent)
        .def("__repr__", [](const zorev::Observer& o) {
            return "zorev.Observer(longitude_deg=" +
                   py::repr(py::float_(o.longitude_deg)).cast<std::string>() +
                   ", latitude_deg=" + py::repr(py::float_(o.latitude_deg)).cast<std::string>() +
                   ", height_m=" + py::repr(py::float_(o.height_m)).cast<std::string>() +
                   ", pressure_ratio=" + py::repr(py::float_(o.pressure_ratio)).cast<std::string>() +
                   ", temperature_c=" + py::repr(py::float_(o.temperature_c)).cast<std::string>() +
                   ", humidity_percent=" + py::repr(py::float_(o.humidity_percent)).cast<std::string>() + ")";
        });

    py::class_<Shared_Ephemeris>(m, "Ephemeris", R"doc(A JPL SPK file opened for the precise mode.

Parameters
----------
path : str or os.PathLike
    The file (de405.bsp of make de405, de421.bsp, de440s.bsp, de440.bsp).

Raises
------
zorev.EphemerisError
    The file does not open, is not an SPK file, is truncated or lacks the Sun or the Earth.

Notes
-----
Opened once: the records are read on demand, and one Ephemeris may serve any number of threads at once.
)doc")
        .def(py::init(&Open_Ephemeris), py::arg("path"))
        .def_property_readonly(
            "name", [](const Shared_Ephemeris& e) { return e.file->Name(); },
            "The file's name without its directories (the records' field ephemeris).")
        .def_property_readonly(
            "path", [](const Shared_Ephemeris& e) { return e.path; }, "The path it was opened from.")
        .def("__repr__", [](const Shared_Ephemeris& e) {
            return "zorev.Ephemeris(" + py::repr(py::str(e.path)).cast<std::string>() + ")";
        });

    m.def("compute", &Compute_Py, compute_doc, py::arg("times"), py::arg("observer") = py::none(),
          py::arg("frame") = "geocentric_ecliptic", py::arg("bodies") = py::none(),
          py::arg("ephemeris") = py::none(), py::kw_only(), py::arg("scale") = py::none(),
          py::arg("calendar") = "standard", py::arg("tt_minus_ut_seconds") = py::none(),
          py::arg("dut1_seconds") = 0.0, py::arg("topocentric_moon") = true, py::arg("moon_age") = false,
          py::arg("illuminance") = false, py::arg("surface_azimuth_deg") = py::none(),
          py::arg("surface_height_deg") = py::none(), py::arg("zenith_extinction_cmag") = 20);
    m.def("events", &Events_Py, events_doc, py::arg("days"), py::arg("observer") = py::none(),
          py::arg("bodies") = py::none(), py::arg("ephemeris") = py::none(), py::kw_only(),
          py::arg("twilight") = false, py::arg("horizon_height_deg") = 0.0,
          py::arg("refraction_from_air") = false, py::arg("ut_offset_hours") = 0.0,
          py::arg("calendar") = "standard", py::arg("tt_minus_ut_seconds") = py::none(),
          py::arg("dut1_seconds") = 0.0);
    m.def("almanac", &Almanac_Py, almanac_doc, py::arg("start"), py::arg("days") = py::none(),
          py::arg("kinds") = py::none(), py::arg("bodies") = py::none(), py::arg("ephemeris") = py::none(),
          py::kw_only(), py::arg("ut_offset_hours") = 0.0, py::arg("calendar") = "standard",
          py::arg("tt_minus_ut_seconds") = py::none(), py::arg("dut1_seconds") = 0.0,
          py::arg("observer") = py::none());

    static const std::string json_doc =
        Records_Text_Doc("JSON Lines", "OJ", "One JSON object a record", "\\n");
    static const std::string csv_doc =
        Records_Text_Doc("CSV", "OC", "The header and one line a record", "\\r\\n");
    m.def(
        "to_json_lines", [](const py::dict& records) { return Records_Text(records, true); },
        py::arg("records"), json_doc.c_str());
    m.def(
        "to_csv", [](const py::dict& records) { return Records_Text(records, false); }, py::arg("records"),
        csv_doc.c_str());
    m.def(
        "record_field_names", [] { return Names_List(zorev::Record_Field_Names()); },
        "The names of the record fields in their order, as the CSV header and the JSON keys have them.");
    m.def(
        "event_field_names", [] { return Names_List(zorev::Event_Field_Names()); },
        "The names of the event record fields in their order: date, body, event, jd_ut, utc, time_used, az, "
        "alt.");
    m.def(
        "almanac_field_names", [] { return Names_List(zorev::Almanac_Field_Names()); },
        "The names of the almanac record fields in their order: date, body, event, jd_ut, jd_tt, utc, "
        "value, then the eclipses' and transits' fields (kind .. separation_arcsec).");
    m.def("tt_minus_ut_seconds", &zorev::Tt_Minus_Ut_Seconds, py::arg("jd_ut"),
          "The program's model of TT - UT (whole seconds) at a Julian date of UT: the series' mode.");
    m.def("precise_tt_minus_utc_seconds", &zorev::Precise_Tt_Minus_Utc_Seconds, py::arg("jd_utc"),
          "TT - UTC of the precise mode at a Julian date of UTC, seconds (leap seconds from 1960 to 2100).");
    m.def("leap_seconds_expire_jd", &zorev::Leap_Seconds_Expire_Jd,
          "The first Julian date of UTC past the validity of the leap-second table of the precise mode.");
}
