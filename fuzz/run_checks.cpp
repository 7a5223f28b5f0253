#include "run_checks.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "base/number_conv.h"
#include "cli/moment.h"
#include "cli/output.h"
#include "cli/request.h"
#include "rows/rows.h"
#include "timecal/calendar.h"
#include "writers/table_writer.h"
#include "zorev/zorev.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

// ---- The column grid -------------------------------------------------------------------------------------

enum class Form {
    number,       // w:d, right-aligned: blanks, an optional "-", digits, and "." with d decimals when d > 0
    wide_number,  // w:d that may widen: at least w characters
    column,       // w:d of a table column: a text that fills w characters or needs more has one blank before
                  // it (the field widens), so that it never touches the field before it
    literal,      // exactly the text
    pattern,      // one of the templates: 'd' a digit, 'b' a blank or digit, 'm' a blank, digit or "-",
                  // 's' a sign, any other character itself
    sign          // a zodiac sign's three letters
};

enum class Role { none, latitude, illuminance };  // latitude-like fields stay within +-90 degrees

struct Field {
    Form form;
    int width;
    int decimals = 0;
    std::vector<std::string_view> texts = {};  // the literal, or the alternative templates
    Role role = Role::none;
};

using Grid = std::vector<Field>;

Field Num(int width, int decimals, Role role = Role::none) {
    return {Form::number, width, decimals, {}, role};
}
Field Col(int width, int decimals, Role role = Role::none) {
    return {Form::column, width, decimals, {}, role};
}
Field Lit(std::string_view text) { return {Form::literal, static_cast<int>(text.size()), 0, {text}}; }

const Field sexa{Form::pattern, 8, 0, {"bd:bd:bd"}};
const Field hour_min{Form::pattern, 5, 0, {"md:bd"}};
const Field deg_min{Form::pattern, 6, 0, {"mmd:bd"}};
const Field zodiac{Form::sign, 3};
const Field illumination{Form::pattern,
                         9,
                         0,
                         {"   0     ", "  d.dEsd ", "  d.dEsdd", " dd.dEsd ", " dd.dEsdd"},
                         Role::illuminance};

const std::array<std::string_view, 12> sign_names = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir",
                                                     "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"};
const std::array<std::string_view, 9> planet_names = {"Mercury", "Venus  ", "Earth  ", "Mars   ", "Jupiter",
                                                      "Saturn ", "Uranus ", "Neptune", "Pluto  "};

// The options that shape the rows, as the run ended with them.
struct Layout {
    int k = 2;
    bool babylonian = true, zodiac = false, mjd = false, illumination = false, air = false, age = false;
};

Layout Current_Layout(const Settings& settings) {
    Layout o;
    o.k = Frame_No(settings.frame);
    o.babylonian = settings.babylonian_wanted;
    o.zodiac = settings.zodiac_signs && o.k == 2;
    o.mjd = settings.mjd_mode;
    o.illumination = settings.illuminance_wanted;
    o.air = settings.air_mass_wanted;
    o.age = settings.moon_age_wanted;
    return o;
}

void Append(Grid& g, std::initializer_list<Field> fields) { g.insert(g.end(), fields); }

void Longitude_Part(Grid& g, const Layout& o, std::string_view lead) {
    if (!o.babylonian) {
        Append(g, {Lit(" "), Num(7, 2)});
    } else if (o.k == 1) {
        Append(g, {Lit(":"), Num(7, 2), Lit(" = "), hour_min});
    } else if (o.zodiac) {
        Append(g, {Lit(lead), Num(7, 2), Lit(" "), zodiac, Num(6, 2)});
    } else {
        Append(g, {Lit(":"), Num(7, 2), Lit(" ="), sexa});
    }
}

void Latitude_Part(Grid& g, const Layout& o) {
    g.push_back(Col(7, 2, Role::latitude));
    if (o.babylonian) Append(g, {Lit(o.k == 1 ? " = " : " ="), deg_min});
}

Grid First_Column(const Layout& o, std::string_view name) {
    if (o.mjd) return {Field{Form::wide_number, 8, 3}};
    return {Lit(name)};
}

Grid Planet_Grid(const Layout& o, std::string_view name) {
    Grid g = First_Column(o, name);
    Longitude_Part(g, o, " ");
    Latitude_Part(g, o);
    g.push_back(Col(7, 2));
    if (o.k == 1) return g;
    Append(g, {Col(5, 0), o.illumination ? illumination : Col(5, 1), Col(6, 1), Col(6, 1)});
    bool mars = name == "Mars   ", jupiter = name == "Jupiter";
    g.push_back(mars || jupiter ? Col(4, 0) : Lit("    "));
    if (jupiter) g.push_back(Col(4, 0));
    if (name == "Mercury" || name == "Venus  " || mars) g.push_back(Col(5, 0));
    return g;
}

Grid Sun_Grid(const Layout& o) {
    Grid g = First_Column(o, "SUN    ");
    Longitude_Part(g, o, " ");
    if (o.k == 2) {
        Append(g, {Lit(o.babylonian ? "                " : "        "), Col(6, 2)});
    } else {
        Latitude_Part(g, o);
        g.push_back(Col(7, 2));
    }
    if (o.illumination) {
        Append(g, {Lit("     "), illumination});
    } else {
        g.push_back(Col(10, 1));
    }
    Append(g, {Col(6, 1), Col(6, 1), Col(6, 1)});
    return g;
}

Grid Moon_Grid(const Layout& o) {
    Grid g = First_Column(o, "Moon   ");
    Longitude_Part(g, o, ":");
    Latitude_Part(g, o);
    Append(g, {Col(6, 1), Col(6, 0)});
    if (o.age) {
        Append(g, {Col(5, 1), Lit("d")});
        if (o.illumination) g.push_back(Lit("    "));
    } else if (o.illumination) {
        Append(g, {illumination, Lit(" ")});
    } else if (o.air) {
        Append(g, {Col(5, 1), Lit(" ")});
    } else {
        g.push_back(Col(6, 1));
    }
    Append(g, {Col(5, 1), Col(6, 1), Col(5, 1), Col(6, 1)});
    return g;
}

// The Moon's note line: its azimuth widens for -100 and beyond.
Grid Note_Grid() {
    return {Lit("    (lunar coordinates are topocentric;  Azimuth = "), Field{Form::wide_number, 6, 2},
            Lit(",  Height = "), Num(6, 2, Role::latitude), Lit(")")};
}

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// The end of the w:d text that starts at pos (blanks, "-", digits, "." and d decimals), or npos.
std::size_t Number_End(std::string_view text, std::size_t pos, int decimals) {
    std::size_t i = pos, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i < n && text[i] == '-') ++i;
    std::size_t digits = i;
    while (i < n && Is_Digit(text[i])) ++i;
    if (i == digits) return std::string_view::npos;
    if (decimals > 0) {
        if (i >= n || text[i] != '.') return std::string_view::npos;
        std::size_t first = ++i;
        while (i < n && Is_Digit(text[i])) ++i;
        if (i - first != static_cast<std::size_t>(decimals)) return std::string_view::npos;
    }
    return i;
}

bool Template_Fits(std::string_view field, std::string_view form) {
    if (field.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        char c = field[i];
        bool ok;
        switch (form[i]) {
            case 'd':
                ok = Is_Digit(c);
                break;
            case 'b':
                ok = c == ' ' || Is_Digit(c);
                break;
            case 'm':
                ok = c == ' ' || c == '-' || Is_Digit(c);
                break;
            case 's':
                ok = c == '-' || c == '+';
                break;
            default:
                ok = c == form[i];
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Field_Fits(const Field& f, std::string_view field) {
    switch (f.form) {
        case Form::number:
        case Form::wide_number:
            return Number_End(field, 0, f.decimals) == field.size();
        case Form::column:
            return Number_End(field, 0, f.decimals) == field.size() && !field.empty() && field[0] == ' ';
        case Form::literal:
            return field == f.texts[0];
        case Form::sign:
            for (std::string_view s : sign_names)
                if (field == s) return true;
            return false;
        case Form::pattern:
            for (std::string_view t : f.texts)
                if (Template_Fits(field, t)) return true;
            return false;
    }
    return false;
}

double Field_Value(std::string_view field) {
    std::size_t first = field.find_first_not_of(' ');
    double value = 0.0;
    if (first != std::string_view::npos) Convert_Real(field.substr(first), value);
    return value;
}

std::string Quote(std::string_view text) { return "\"" + Shown_Text(text) + "\""; }

// The fault of line against grid, or empty; `at` receives the position reached (to choose among grids).
std::string Grid_Fault(std::string_view line, const Grid& grid, std::size_t& at) {
    std::size_t pos = 0;
    for (const Field& f : grid) {
        std::size_t width = static_cast<std::size_t>(f.width);
        if (f.form == Form::wide_number || f.form == Form::column) {
            std::size_t end = Number_End(line, pos, f.decimals);
            // A column widens by its one blank and a text of its width or more, never by more blanks.
            bool widens = f.form == Form::wide_number || (pos + 1 < line.size() && line[pos + 1] != ' ');
            if (end != std::string_view::npos && end - pos > width && widens) width = end - pos;
        }
        at = pos;
        std::string_view field = pos < line.size() ? line.substr(pos, width) : std::string_view();
        const char* fault = nullptr;
        if (field.find_first_of("NI?") != std::string_view::npos &&
            (field.find("NaN") != std::string_view::npos || field.find("Inf") != std::string_view::npos ||
             field.find('?') != std::string_view::npos)) {
            fault = " is not a number";
        } else if (f.role == Role::illuminance && field.find_first_not_of(' ') < field.size() &&
                   field[field.find_first_not_of(' ')] == '-') {
            fault = " is a negative illuminance";
        } else if (field.size() < width || !Field_Fits(f, field)) {
            fault = " leaves the column grid";
        } else if (f.role == Role::latitude && std::fabs(Field_Value(field)) > 90) {
            fault = " is an altitude or latitude beyond 90 degrees";
        }
        if (fault)
            return "field at " + std::to_string(pos) + ".." + std::to_string(pos + width) + " " +
                   Quote(field) + fault;
        pos += width;
    }
    at = pos;
    if (pos != line.size())
        return "row is " + std::to_string(line.size()) + " characters, its grid " + std::to_string(pos);
    return {};
}

// A row of the MJD mode: the MJD first (blanks, an optional "-", digits, "." and three decimals).
bool Mjd_Row(std::string_view line) {
    std::size_t end = Number_End(line, 0, 3);
    return end != std::string_view::npos && (end == line.size() || line[end] == ' ' || line[end] == ':');
}

bool Starts_With(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// ---- The whole output ------------------------------------------------------------------------------------

const std::string_view usage_first_line = "             Coordinates of all (or selected) planets:";
const std::string_view usage_prompt = " (press Q <Enter> to quit, just <Enter> to see the next page)";

std::vector<std::string_view> Cut_Lines(std::string_view text, std::string_view& rest) {
    std::vector<std::string_view> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string_view::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    rest = text.substr(start);
    return lines;
}

// The prompt of the usage text is followed by a carriage return, 76 blanks and a carriage return that
// erase it; the line goes on with the first line of page two.
std::string_view Without_Prompt_Erase(std::string_view line) {
    static const std::string erase = std::string(usage_prompt) + "\r" + std::string(76, ' ') + "\r";
    return Starts_With(line, erase) ? line.substr(erase.size()) : line;
}

bool Legend_Line(const Settings& settings, std::string_view line) {
    std::string_view prefix = settings.comment_prefix;
    if (!Starts_With(line, prefix)) return false;
    line.remove_prefix(prefix.size());
    return Starts_With(line, "> ") || Starts_With(line, "   (> far <");
}

// The RA/Dec line of option C: RA in [0, 360], Dec within +-90 degrees.
std::string Radec_Fault(std::string_view line) {
    std::size_t de = line.find(" De");
    if (de == std::string_view::npos) return "RA line without its declination";
    std::string_view ra = line.substr(2, de - 2), dec = line.substr(de + 3);
    if (Number_End(ra, 0, 3) != ra.size() || Number_End(dec, 0, 3) != dec.size())
        return "RA line with a field that is not a number";
    double ra_value = Field_Value(ra), dec_value = Field_Value(dec);
    if (ra_value < 0 || ra_value > 360) return "RA outside 0..360 degrees";
    if (std::fabs(dec_value) > 90) return "declination beyond 90 degrees";
    return {};
}

// The grids of one layout: index 0 the Sun, 1..9 the planets, 10 the Moon, 11 the Moon's note line.
using Grids = std::array<Grid, 12>;

const Grids& Layout_Grids(const Layout& o) {
    static std::map<std::array<int, 7>, Grids> known;
    std::array<int, 7> key = {o.k, o.babylonian, o.zodiac, o.mjd, o.illumination, o.air, o.age};
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    Grids g;
    g[0] = Sun_Grid(o);
    for (std::size_t b = 1; b <= 9; ++b) g[b] = Planet_Grid(o, planet_names[b - 1]);
    g[10] = Moon_Grid(o);
    g[11] = Note_Grid();
    return known.emplace(key, std::move(g)).first->second;
}

// The fault of one table row (a Sun, planet or Moon row or the Moon's note line) against its grid; empty
// when it fits or the line is no row.
std::string Row_Fault(const Settings& settings, std::string_view line, const Grids& grids, bool mjd) {
    std::vector<const Grid*> candidates;
    if (mjd && Mjd_Row(line)) {
        // The MJD does not name the body: the row must fit the grid of one of the selected bodies.
        for (std::size_t b = 0; b <= 10; ++b)
            if (settings.selected_bodies.test(b)) candidates.push_back(&grids[b]);
        if (candidates.empty()) return "a row in the MJD mode with no body selected";
    } else if (Starts_With(line, "SUN    ")) {
        candidates.push_back(&grids[0]);
    } else if (Starts_With(line, "Moon   ")) {
        candidates.push_back(&grids[10]);
    } else if (Starts_With(line, "    (lunar")) {
        candidates.push_back(&grids[11]);
    } else {
        for (std::size_t b = 1; b <= 9; ++b)
            if (Starts_With(line, planet_names[b - 1])) candidates.push_back(&grids[b]);
    }
    std::string best;
    std::size_t best_at = 0;
    for (const Grid* g : candidates) {
        std::size_t at = 0;
        std::string fault = Grid_Fault(line, *g, at);
        if (fault.empty()) return {};
        if (best.empty() || at > best_at) best = fault, best_at = at;
    }
    return best;
}

}  // namespace

std::string Shown_Text(std::string_view text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            shown += code;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

namespace {

std::string Named_Fault(std::string_view name, std::string_view value, const std::string& what) {
    return std::string(name) + " " + Quote(value) + " " + what;
}

// ---- The CSV and JSON Lines records ----------------------------------------------------------------------

// The fault of one record value: no NaN or Inf text; the altitude within +-90 degrees, the illuminance not
// negative. Empty and null values are absent ones.
std::string Value_Fault(std::string_view name, std::string_view value) {
    if (value.empty() || value == "null") return {};
    for (std::string_view bad : {"nan", "inf", "NaN", "Inf"})
        if (value.find(bad) != std::string_view::npos)
            return Named_Fault(name, value, "holds " + std::string(bad));
    double x = 0.0;
    if (name == "alt" || name == "illuminance_lux") {
        if (Convert_Real(value, x) != 0) return Named_Fault(name, value, "is not a number");
        if (name == "alt" && std::fabs(x) > 90)
            return Named_Fault(name, value, "is an altitude beyond 90 degrees");
        if (name == "illuminance_lux" && x < 0) return Named_Fault(name, value, "is a negative illuminance");
    }
    return {};
}

// The comma-separated values of one CSV line (the record texts hold no commas or quotes).
std::vector<std::string_view> Csv_Values(std::string_view line) {
    std::vector<std::string_view> values;
    std::size_t start = 0, comma;
    while ((comma = line.find(',', start)) != std::string_view::npos) {
        values.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    values.push_back(line.substr(start));
    return values;
}

// One CSV record line (CR LF cut off): the field count of the header, each value sound.
std::string Csv_Fault(std::string_view line) {
    const std::vector<std::string_view> values = Csv_Values(line);
    const std::vector<std::string_view>& names = zorev::Record_Field_Names();
    if (values.size() != names.size())
        return std::to_string(values.size()) + " fields, not " + std::to_string(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string fault = Value_Fault(names[i], values[i]);
        if (!fault.empty()) return fault;
    }
    return {};
}

// The values of one JSON Lines object whose keys are names, in their order; the fault when it is not such
// an object. The values are numbers, null, true, false or strings without quotes inside.
std::string Json_Values(std::string_view line, const std::vector<std::string_view>& names,
                        std::vector<std::string_view>& values) {
    if (line.size() < 2 || line.front() != '{' || line.back() != '}') return "not one object";
    std::size_t pos = 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string key = std::string(i ? "," : "") + "\"" + std::string(names[i]) + "\":";
        if (line.compare(pos, key.size(), key) != 0) return "key " + std::string(names[i]) + " missing";
        pos += key.size();
        std::size_t end = line[pos] == '"' ? line.find('"', pos + 1) + 1 : line.find_first_of(",}", pos);
        if (end == std::string_view::npos || end == 0) return "a value without its end";
        values.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return pos + 1 == line.size() ? std::string() : "text after the last key";
}

// One JSON Lines object: the keys in their order, each value sound. The values are numbers, null, true,
// false or strings without quotes inside (names of bodies and frames, the ISO moment).
std::string Json_Fault(std::string_view line) {
    std::vector<std::string_view> values;
    const std::string fault = Json_Values(line, zorev::Record_Field_Names(), values);
    // The values before a key out of its place are judged first.
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string value_fault = Value_Fault(zorev::Record_Field_Names()[i], values[i]);
        if (!value_fault.empty()) return value_fault;
    }
    return fault;
}

// --version writes its one line, ended by LF alone, in every form.
bool Version_Output(const Run_Record& run) {
    std::string_view text = run.output;
    return run.exit_code == 0 && Starts_With(text, "zorev ") &&
           text.find_first_of("\r\n") + 1 == text.size() && text.back() == '\n';
}

// A run in the CSV or JSON Lines form: the header line (CSV), then records, every line ended as its form
// ends them; rejected options write to standard error only. A cut run is not judged on its last line.
// line_fault judges each record line (CR LF or LF cut off); what: the name of the lines in the report.
template <class Line_Fault>
std::string Record_Lines_Fault(const Run_Record& run, const std::string& header, const char* what,
                               Line_Fault line_fault) {
    const bool csv = Current_Output_Form() == Output_Form::Csv;
    const std::string_view end = csv ? "\r\n" : "\n";
    std::string_view text = run.output;
    for (std::size_t no = 1; !text.empty(); ++no) {
        std::size_t stop = text.find(end);
        if (stop == std::string_view::npos)
            return run.cut ? std::string() : std::string(what) + " line without its line end";
        std::string_view line = text.substr(0, stop);
        text.remove_prefix(stop + end.size());
        auto where = [&] {
            return std::string(what) + " line " + std::to_string(no) + " " + Quote(line) + ": ";
        };
        if (line.find_first_of("\r\n") != std::string_view::npos) return where() + "a lone CR or LF";
        if (csv && no == 1) {
            if (line != header) return where() + "not the header line";
            continue;
        }
        std::string fault = line_fault(line);
        if (!fault.empty()) return where() + fault;
    }
    return {};
}

std::string Records_Fault(const Run_Record& run) {
    const bool csv = Current_Output_Form() == Output_Form::Csv;
    return Record_Lines_Fault(run, zorev::Csv_Header(), "record", [csv](std::string_view line) {
        return csv ? Csv_Fault(line) : Json_Fault(line);
    });
}

// ---- The events of option E ------------------------------------------------------------------------------

// A time field "hh:mm" of the event tables: blank-padded hours 0..24 and minutes 0..59 (24 only as 24: 0);
// false for any other text.
bool Event_Time(std::string_view t, int& minutes) {
    if (t.size() != 5 || t[2] != ':') return false;
    const auto two = [](std::string_view f, int& v) {
        if (f[1] < '0' || f[1] > '9' || (f[0] != ' ' && (f[0] < '0' || f[0] > '9'))) return false;
        v = (f[0] == ' ' ? 0 : f[0] - '0') * 10 + (f[1] - '0');
        return true;
    };
    int h = 0, m = 0;
    if (!two(t.substr(0, 2), h) || !two(t.substr(3, 2), m) || m > 59 || h > 24 || (h == 24 && m != 0))
        return false;
    minutes = h * 60 + m;
    return true;
}

// An angle field of 7 characters (7:1) within +-limit degrees, or blank.
bool Event_Angle(std::string_view f, double limit, bool& blank) {
    blank = f.find_first_not_of(' ') == std::string_view::npos;
    if (blank) return true;
    std::size_t start = f.find_first_not_of(' ');
    if (Number_End(f, start, 1) != f.size()) return false;
    return std::fabs(Field_Value(f.substr(start))) <= limit;
}

// The columns of a row of the event tables: (start, width) of the times, and of their angles (width 0: none).
struct Event_Column {
    std::size_t time, angle;
    double limit;
};
constexpr Event_Column rise_set_columns[3] = {{10, 15, 180}, {25, 30, 90}, {40, 45, 180}};
constexpr Event_Column twilight_columns[6] = {{10, 0, 0}, {17, 0, 0}, {24, 0, 0},
                                              {31, 0, 0}, {38, 0, 0}, {45, 0, 0}};

// One body's rows (its first line and its continuation lines) of the rise and set block or the twilight
// block: every field in its place, the marks only on the first line and only as the search sets them
// (++:++ and --:-- in both crossing columns of a level at once, ..:.. only beside a time of the level), the
// times of each column in order.
std::string Event_Rows_Fault(const std::vector<std::string_view>& rows, bool twilight) {
    const Event_Column* columns = twilight ? twilight_columns : rise_set_columns;
    const std::size_t n = twilight ? 6 : 3;
    std::array<int, 6> last{-1, -1, -1, -1, -1, -1};
    std::array<std::string, 6> first{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string row = std::string(rows[r]) + std::string(60, ' ');
        for (std::size_t c = 0; c < n; ++c) {
            const std::string_view t = std::string_view(row).substr(columns[c].time, 5);
            if (row.compare(columns[c].time - 2, 2, "  ") != 0) return "a time field off its column";
            int minutes = 0;
            const bool blank = t == "     ";
            if (r == 0) first[c] = std::string(t);
            if (Event_Time(t, minutes)) {
                if (minutes < last[c]) return "the times of a column out of order";
                last[c] = minutes;
            } else if (!(blank && r > 0) && !(r == 0 && (t == "++:++" || t == "--:--" || t == "..:.."))) {
                return "a time field " + Quote(t) + " that is no time, mark or blank";
            }
            if (columns[c].angle) {
                bool angle_blank = false;
                if (!Event_Angle(std::string_view(row).substr(columns[c].angle, 7), columns[c].limit,
                                 angle_blank))
                    return "an angle beyond its range or no number";
                if (angle_blank != (blank || t[0] == '+' || t[0] == '-' || t[0] == '.'))
                    return "an angle without its time or a time without its angle";
            }
        }
    }
    // The crossing columns of each level: rise and set (0, 2) or dawn and dusk (0, 1), (2, 3), (4, 5).
    const std::array<std::pair<std::size_t, std::size_t>, 3> levels =
        twilight ? std::array<std::pair<std::size_t, std::size_t>, 3>{{{0, 1}, {2, 3}, {4, 5}}}
                 : std::array<std::pair<std::size_t, std::size_t>, 3>{{{0, 2}, {0, 2}, {0, 2}}};
    for (const auto& [up, down] : levels) {
        const std::string& a = first[up];
        const std::string& b = first[down];
        const bool all_day_a = a == "++:++" || a == "--:--", all_day_b = b == "++:++" || b == "--:--";
        if ((all_day_a || all_day_b) && a != b) return "an all-day mark beside another field";
        if (a == "..:.." && b == "..:..") return "no crossing and no all-day mark";
    }
    return {};
}

// A run of the event tables: the block titles, the column headers and the legend are text; the rows are
// checked by Event_Rows_Fault.
std::string Event_Table_Fault(const Settings& settings, const std::vector<std::string_view>& lines) {
    const std::string& prefix = settings.comment_prefix;
    bool twilight = false;
    std::vector<std::string_view> rows;
    std::string fault;
    const auto flush = [&] {
        if (!rows.empty() && fault.empty()) fault = Event_Rows_Fault(rows, twilight);
        rows.clear();
    };
    for (std::string_view line : lines) {
        for (std::string_view bad : {"NaN", "Inf", "nan", "inf"})
            if (line.find(bad) != std::string_view::npos)
                return "line " + Quote(line) + " holds " + Quote(bad);
        const bool row = line.size() > 8 && line[7] == ':' && !Starts_With(line, prefix + "Planet") &&
                         (prefix.empty() || !Starts_With(line, prefix));
        if (row && Starts_With(line, "       :")) {
            if (rows.empty()) return "a continuation line without its body";
            rows.push_back(line);
            continue;
        }
        flush();
        if (row) {
            rows.push_back(line);
            continue;
        }
        std::string_view text = line;
        if (Starts_With(text, prefix)) text.remove_prefix(prefix.size());
        if (Starts_With(text, "Rising, transit")) twilight = false;
        if (Starts_With(text, "Twilight  civil")) twilight = true;
    }
    flush();
    return fault;
}

// The line of option C with E: "R" time " T" time " S" time, marks only in the rise and set places (both
// alike when all day).
std::string Event_Line_Fault(std::string_view line) {
    if (line.size() != 20 || line.compare(6, 2, " T") != 0 || line.compare(13, 2, " S") != 0)
        return "an event line off its form";
    int m = 0;
    const std::string_view r = line.substr(1, 5), t = line.substr(8, 5), s = line.substr(15, 5);
    for (std::string_view f : {r, t, s})
        if (!Event_Time(f, m) && f != "++:++" && f != "--:--" && f != "..:..")
            return "an event line field " + Quote(f);
    if ((r == "++:++" || r == "--:--" || s == "++:++" || s == "--:--") && r != s)
        return "an all-day mark alone";
    if (t == "++:++" || t == "--:--") return "an all-day mark in the transit";
    return {};
}

// One event record's values: the key order of Event_Field_Names, jd_ut, utc and time_used all present or all
// absent, jd_ut within the civil day of its date in the used time (in the run's calendar), az within +-180
// and alt within +-90 degrees.
std::string Event_Record_Fault(const Settings& settings, const std::vector<std::string_view>& values,
                               double& jd, std::string& group) {
    const std::vector<std::string_view>& names = zorev::Event_Field_Names();
    if (values.size() != names.size())
        return std::to_string(values.size()) + " fields, not " + std::to_string(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string fault = Value_Fault(names[i], values[i]);
        if (!fault.empty()) return fault;
    }
    const auto absent = [](std::string_view v) { return v.empty() || v == "null"; };
    if (absent(values[3]) != absent(values[4]) || absent(values[3]) != absent(values[5]))
        return "jd_ut, utc and time_used not all present";
    std::string_view date = values[0];
    if (!date.empty() && date.front() == '"') date = date.substr(1, date.size() - 2);
    std::string_view event = values[2];
    if (!event.empty() && event.front() == '"') event = event.substr(1, event.size() - 2);
    group = std::string(values[1]) + " " + std::string(event.substr(0, event.find('_')));
    if (event == "rise" || event == "set" || event == "transit") group = std::string(values[1]) + " horizon";
    jd = std::numeric_limits<double>::quiet_NaN();
    if (absent(values[3])) return {};
    double az = 0, alt = 0;
    if (Convert_Real(values[3], jd) != 0) return "jd_ut is not a number";
    if (Convert_Real(values[6], az) != 0 || std::fabs(az) > 180) return "az beyond 180 degrees";
    if (Convert_Real(values[7], alt) != 0 || std::fabs(alt) > 90) return "alt beyond 90 degrees";
    int y = 0, mo = 0, d = 0;
    if (date.size() < 10 ||
        std::sscanf(std::string(date).c_str() + (date[0] == '-' ? 1 : 0), "%d-%d-%d", &y, &mo, &d) != 3)
        return "a date that is no ISO date";
    if (date[0] == '-') y = -y;
    // With a time zone (UTZ) each day has its own offset, which the settings do not keep.
    if (settings.zone_wanted) return {};
    zorev::Moment day_start =
        zorev::Moment_From_Utc(y, mo, d, -settings.ut_offset, 0.0, Calendar_Rule(settings));
    if (!(jd >= day_start.jd_ut - 1e-9 && jd < day_start.jd_ut + 1 + 1e-9))
        return "jd_ut outside the civil day of its date";
    return {};
}

// A run of event records: the header (CSV), then records whose times run in order within each body, day
// and kind of event (horizon, civil, nautical, astronomical).
std::string Event_Records_Fault(const Run_Record& run) {
    const Settings& settings = *run.settings;
    const bool csv = Current_Output_Form() == Output_Form::Csv;
    std::map<std::string, double> last;
    return Record_Lines_Fault(run, zorev::Event_Csv_Header(), "event record", [&](std::string_view line) {
        std::vector<std::string_view> values;
        if (csv) {
            values = Csv_Values(line);
        } else {
            const std::string fault = Json_Values(line, zorev::Event_Field_Names(), values);
            if (!fault.empty()) return fault;
        }
        double jd = 0;
        std::string group;
        std::string fault = Event_Record_Fault(settings, values, jd, group);
        if (!fault.empty()) return fault;
        const std::string key = std::string(values[0]) + " " + group;
        if (!std::isnan(jd)) {
            if (last.count(key) && jd < last[key]) return std::string("times out of order");
            last[key] = jd;
        }
        return std::string();
    });
}

// Whether the run wrote the events of option E: their table, their C line, or their records.
bool Event_Output(std::string_view text, const std::string& prefix) {
    if (Current_Output_Form() == Output_Form::Csv) return Starts_With(text, zorev::Event_Csv_Header());
    if (Current_Output_Form() == Output_Form::Json) return Starts_With(text, "{\"date\":");
    return Starts_With(text, prefix + "Rising, transit and setting") ||
           (text.size() == 22 && text[0] == 'R' && text[1] != 'A');
}

// Whether the run wrote the almanac of option Y: its table or its records (the JSON's fourth key is jd_ut
// and its fifth jd_tt, where an event record's is utc).
bool Almanac_Output(std::string_view text, const std::string& prefix) {
    if (Current_Output_Form() == Output_Form::Csv) return Starts_With(text, zorev::Almanac_Csv_Header());
    if (Current_Output_Form() == Output_Form::Json) {
        const std::string_view first = text.substr(0, text.find('\n'));
        return Starts_With(first, "{\"date\":") && first.find(",\"jd_tt\":") != std::string_view::npos;
    }
    return Starts_With(text, prefix + "Almanac: ");
}

// A run of almanac records: the header (CSV), then records with the keys of Almanac_Field_Names, a known
// event, and moments (jd_tt) in the order of time.
std::string Almanac_Records_Fault(const Run_Record& run) {
    const bool csv = Current_Output_Form() == Output_Form::Csv;
    double last = -HUGE_VAL;
    const std::vector<std::string_view>& names = zorev::Almanac_Field_Names();
    return Record_Lines_Fault(run, zorev::Almanac_Csv_Header(), "almanac record", [&](std::string_view line) {
        std::vector<std::string_view> values;
        if (csv) {
            values = Csv_Values(line);
        } else {
            const std::string fault = Json_Values(line, names, values);
            if (!fault.empty()) return fault;
        }
        if (values.size() != names.size())
            return std::to_string(values.size()) + " fields, not " + std::to_string(names.size());
        std::string_view event = values[2];
        if (!event.empty() && event.front() == '"') event = event.substr(1, event.size() - 2);
        if (event.empty() || event == "unknown") return std::string("an unknown event");
        double jd = 0;
        if (Convert_Real(values[4], jd) != 0) return std::string("jd_tt is not a number");
        if (jd < last) return std::string("times out of order");
        last = jd;
        return std::string();
    });
}

}  // namespace

std::string Run_Fault(const Run_Record& run) {
    const Settings& settings = *run.settings;
    bool code_known = run.exit_code == 0 || run.exit_code == 1 || run.exit_code == 2;
    if (run.cut ? run.exit_code != 74 : !code_known)
        return "exit code " + std::to_string(run.exit_code) + (run.cut ? " after the output cap" : "");
    if (Version_Output(run)) return {};
    if (Almanac_Output(run.output, settings.comment_prefix)) {
        if (Current_Output_Form() != Output_Form::Table) return Almanac_Records_Fault(run);
        std::string_view rest;
        Cut_Lines(run.output, rest);
        if (!rest.empty() && !run.cut) return "last line " + Quote(rest) + " without CR LF";
        return {};
    }
    if (Event_Output(run.output, settings.comment_prefix)) {
        if (Current_Output_Form() != Output_Form::Table) return Event_Records_Fault(run);
        std::string_view rest;
        std::vector<std::string_view> lines = Cut_Lines(run.output, rest);
        if (!rest.empty() && !run.cut) return "last line " + Quote(rest) + " without CR LF";
        if (lines.size() == 1 && lines[0].size() == 20 && lines[0][0] == 'R')
            return Event_Line_Fault(lines[0]);
        return Event_Table_Fault(settings, lines);
    }
    if (Current_Output_Form() != Output_Form::Table) return Records_Fault(run);

    std::string_view rest;
    std::vector<std::string_view> lines = Cut_Lines(run.output, rest);
    // The usage text follows the messages of rejected options, which echo the argument: such a run is not
    // judged on its content, nor are the number readers' messages.
    const Layout layout = Current_Layout(settings);
    const Grids& grids = Layout_Grids(layout);
    bool usage = false, table = false;
    for (std::string_view line : lines) usage = usage || line == usage_first_line;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = Without_Prompt_Erase(lines[i]);
        auto where = [&] { return "line " + std::to_string(i + 1) + " " + Quote(line) + ": "; };
        if (line.find_first_of("\r\n") != std::string_view::npos) return where() + "a lone CR or LF";
        if (usage || Starts_With(line, "Parameter \"") || Starts_With(line, " - the ")) continue;
        if (Starts_With(line, "an argument of Bas_Int") && run.exit_code == 0)
            return where() + "a computation limit reported with exit code 0";
        std::string_view after_prefix = line;
        if (Starts_With(after_prefix, settings.comment_prefix))
            after_prefix.remove_prefix(settings.comment_prefix.size());
        for (std::string_view bad : {"NaN", "Inf", "?"})
            if (after_prefix.find(bad) != std::string_view::npos) return where() + "holds " + Quote(bad);
        if (Starts_With(after_prefix, settings.first_column_title)) table = true;
        if (Starts_With(line, "RA") && !table) {
            std::string fault = Radec_Fault(line);
            if (!fault.empty()) return where() + fault;
            continue;
        }
        // The Moon's note line may carry the comment prefix; the rows never do.
        std::string_view row = Starts_With(after_prefix, "    (lunar") ? after_prefix : line;
        std::string fault = Row_Fault(settings, row, grids, layout.mjd);
        if (!fault.empty()) return where() + fault;
    }

    if (run.cut) return {};  // the last line is cut: not judged, and the table has no end to check
    if (!rest.empty()) {
        bool legend_end =
            Legend_Line(settings, rest) && Starts_With(rest.substr(settings.comment_prefix.size()), "> col.");
        if (!legend_end && rest != usage_prompt) return "last line " + Quote(rest) + " without CR LF";
        for (std::string_view bad : {"NaN", "Inf", "?"})
            if (legend_end && rest.find(bad, settings.comment_prefix.size()) != std::string_view::npos)
                return "legend holds " + Quote(bad);
    }
    if (run.exit_code == 0 && table && settings.legend_wanted && !usage) {
        std::string_view last = rest.empty() ? (lines.empty() ? rest : lines.back()) : rest;
        if (!Legend_Line(settings, last)) return "the table ends with exit code 0 but without its legend";
    }
    return {};
}

// ---- A run's last moment against a direct run ------------------------------------------------------------

namespace {

constexpr double hundredths_per_day = 8640000.0;

// The record lines of a JSON Lines output (LF cut off).
std::vector<std::string_view> Json_Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t end;
    while ((end = text.find('\n')) != std::string_view::npos) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The whole hundredths of a second in x hundredths, or false when x is not within 1e-3 of a whole number.
bool Whole_Hundredths(double x, long long& whole) {
    if (!std::isfinite(x) || std::fabs(x) > 1e15) return false;
    whole = std::llround(x);
    return std::fabs(x - static_cast<double>(whole)) < 1e-3;
}

bool Angle_Field(std::string_view name) {
    for (std::string_view a : {"lon", "lat", "ra", "dec", "az", "alt", "ha", "l_minus_ls", "b", "pa", "cm",
                               "cm_ii", "phase_angle", "colongitude"})
        if (name == a) return true;
    return false;
}

// Whether two values of the field name agree within the rounding of the moment (see run_checks.h).
bool Values_Agree(std::string_view name, std::string_view a, std::string_view b) {
    double x = 0, y = 0;
    if (Convert_Real(a, x) != 0 || Convert_Real(b, y) != 0) return a == b;
    double difference = std::fabs(x - y);
    if (name == "jd_ut" || name == "jd_tt") return difference <= 1e-7;
    if (Angle_Field(name)) return std::fmin(difference, std::fabs(difference - 360)) <= 1e-5;
    return difference <= 1e-9 + 1e-6 * std::fabs(x);
}

}  // namespace

std::vector<std::string> Direct_Run_Arguments(const std::vector<std::string>& args, const Run_Record& run) {
    const Settings& settings = *run.settings;
    if (run.cut || run.exit_code != 0 || Current_Output_Form() != Output_Form::Json || settings.radec_only ||
        settings.step_count <= 0 || Event_Output(run.output, settings.comment_prefix))
        return {};
    const std::vector<std::string_view> lines = Json_Lines(run.output);
    std::vector<std::string_view> values;
    if (lines.empty() || !Json_Values(lines.front(), zorev::Record_Field_Names(), values).empty()) return {};
    double first_jd = 0;
    long long first = 0, step = 0;
    if (Convert_Real(values[0], first_jd) != 0 ||
        !Whole_Hundredths((first_jd - 0.5) * hundredths_per_day, first) ||
        !Whole_Hundredths(settings.time_step * hundredths_per_day, step))
        return {};
    // The last moment in hundredths of a second since the midnight of JD 0.5, then its civil date and time.
    const long long last = first + settings.step_count * step;
    const long long per_day = static_cast<long long>(hundredths_per_day);
    long long days = last / per_day, rest = last % per_day;
    if (rest < 0) {
        rest += per_day;
        --days;
    }
    const Civil_Moment date = Cal_Date(static_cast<double>(days) + 0.75, 0.0, Calendar_Rule(settings));
    // A zone of UTZ holds over a later UT#: the direct run names the zone of UTC instead.
    std::vector<std::string> direct = args;
    direct.insert(
        direct.end(),
        {"N0", settings.zone_wanted ? "UTZ=Etc/UTC" : "UT0",
         "d" + std::to_string(date.day) + "." + std::to_string(date.month) + "." + std::to_string(date.year),
         "t" + std::to_string(rest / 360000) + "." + std::to_string(rest / 6000 % 60) + "." +
             std::to_string(rest / 100 % 60) + "." + std::to_string(rest % 100)});
    return direct;
}

std::string Last_Moment_Fault(const Run_Record& run, const Run_Record& direct) {
    if (direct.exit_code != 0 || direct.cut) return {};
    const std::vector<std::string_view> ours = Json_Lines(run.output), theirs = Json_Lines(direct.output);
    if (theirs.size() > ours.size())
        return "the direct run of the last moment writes " + std::to_string(theirs.size()) +
               " records, the run " + std::to_string(ours.size());
    const std::vector<std::string_view>& names = zorev::Record_Field_Names();
    const std::size_t offset = ours.size() - theirs.size();
    for (std::size_t r = 0; r < theirs.size(); ++r) {
        std::vector<std::string_view> a, b;
        if (!Json_Values(ours[offset + r], names, a).empty() || !Json_Values(theirs[r], names, b).empty())
            return "a record of the last moment that is not one";
        for (std::size_t i = 0; i < names.size(); ++i) {
            // utc is jd_ut rounded to the second: the last bits of two equal moments may round apart; the
            // direct run's time_used is of UTC, the run's of its own used time.
            if (names[i] == "utc" || names[i] == "time_used" || Values_Agree(names[i], a[i], b[i])) continue;
            return "the last moment's " + std::string(names[i]) + " " + Quote(a[i]) +
                   " differs from a direct run's " + Quote(b[i]) + " (record " +
                   std::to_string(offset + r + 1) + ")";
        }
    }
    return {};
}
