#include "run_checks.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "base/number_conv.h"
#include "base/output.h"
#include "driver/settings.h"
#include "report/rows.h"
#include "zorev/zorev.h"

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

Layout Current_Layout() {
    Layout o;
    o.k = settings.coord_kind;
    o.babylonian = settings.babylonian_wanted;
    o.zodiac = settings.zodiac_signs && o.k == 2;
    o.mjd = settings.mjd_mode;
    o.illumination = settings.illumination_wanted;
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

bool Legend_Line(std::string_view line) {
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
std::string Row_Fault(std::string_view line, const Grids& grids, bool mjd) {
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

// One CSV record line (CR LF cut off): the field count of the header, each value sound.
std::string Csv_Fault(std::string_view line) {
    std::vector<std::string_view> values;
    std::size_t start = 0, comma;
    while ((comma = line.find(',', start)) != std::string_view::npos) {
        values.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    values.push_back(line.substr(start));
    const std::vector<std::string_view>& names = zorev::Record_Field_Names();
    if (values.size() != names.size())
        return std::to_string(values.size()) + " fields, not " + std::to_string(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string fault = Value_Fault(names[i], values[i]);
        if (!fault.empty()) return fault;
    }
    return {};
}

// One JSON Lines object: the keys in their order, each value sound. The values are numbers, null, true,
// false or strings without quotes inside (names of bodies and frames, the ISO moment).
std::string Json_Fault(std::string_view line) {
    if (line.size() < 2 || line.front() != '{' || line.back() != '}') return "not one object";
    std::size_t pos = 1;
    const std::vector<std::string_view>& names = zorev::Record_Field_Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string key = std::string(i ? "," : "") + "\"" + std::string(names[i]) + "\":";
        if (line.compare(pos, key.size(), key) != 0) return "key " + std::string(names[i]) + " missing";
        pos += key.size();
        std::size_t end = line[pos] == '"' ? line.find('"', pos + 1) + 1 : line.find_first_of(",}", pos);
        if (end == std::string_view::npos || end == 0) return "a value without its end";
        std::string fault = Value_Fault(names[i], line.substr(pos, end - pos));
        if (!fault.empty()) return fault;
        pos = end;
    }
    return pos + 1 == line.size() ? std::string() : "text after the last key";
}

// --version writes its one line, ended by LF alone, in every form.
bool Version_Output(const Run_Record& run) {
    std::string_view text = run.output;
    return run.exit_code == 0 && Starts_With(text, "zorev ") &&
           text.find_first_of("\r\n") + 1 == text.size() && text.back() == '\n';
}

// A run in the CSV or JSON Lines form: the header line (CSV), then records, every line ended as its form
// ends them; rejected options write to standard error only. A cut run is not judged on its last line.
std::string Records_Fault(const Run_Record& run) {
    const bool csv = Current_Output_Form() == Output_Form::Csv;
    const std::string_view end = csv ? "\r\n" : "\n";
    std::string_view text = run.output;
    const std::string header = zorev::Csv_Header();
    for (std::size_t no = 1; !text.empty(); ++no) {
        std::size_t stop = text.find(end);
        if (stop == std::string_view::npos)
            return run.cut ? std::string() : "record line without its line end";
        std::string_view line = text.substr(0, stop);
        text.remove_prefix(stop + end.size());
        auto where = [&] { return "record line " + std::to_string(no) + " " + Quote(line) + ": "; };
        if (line.find_first_of("\r\n") != std::string_view::npos) return where() + "a lone CR or LF";
        if (csv && no == 1) {
            if (line != header) return where() + "not the header line";
            continue;
        }
        std::string fault = csv ? Csv_Fault(line) : Json_Fault(line);
        if (!fault.empty()) return where() + fault;
    }
    return {};
}

}  // namespace

std::string Run_Fault(const Run_Record& run) {
    bool code_known = run.exit_code == 0 || run.exit_code == 1 || run.exit_code == 2;
    if (run.cut ? run.exit_code != 74 : !code_known)
        return "exit code " + std::to_string(run.exit_code) + (run.cut ? " after the output cap" : "");
    if (Version_Output(run)) return {};
    if (Current_Output_Form() != Output_Form::Table) return Records_Fault(run);

    std::string_view rest;
    std::vector<std::string_view> lines = Cut_Lines(run.output, rest);
    // The usage text follows the messages of rejected options, which echo the argument: such a run is not
    // judged on its content, nor are the number readers' messages.
    const Layout layout = Current_Layout();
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
        std::string fault = Row_Fault(row, grids, layout.mjd);
        if (!fault.empty()) return where() + fault;
    }

    if (run.cut) return {};  // the last line is cut: not judged, and the table has no end to check
    if (!rest.empty()) {
        bool legend_end =
            Legend_Line(rest) && Starts_With(rest.substr(settings.comment_prefix.size()), "> col.");
        if (!legend_end && rest != usage_prompt) return "last line " + Quote(rest) + " without CR LF";
        for (std::string_view bad : {"NaN", "Inf", "?"})
            if (legend_end && rest.find(bad, settings.comment_prefix.size()) != std::string_view::npos)
                return "legend holds " + Quote(bad);
    }
    if (run.exit_code == 0 && table && settings.legend_wanted && !usage) {
        std::string_view last = rest.empty() ? (lines.empty() ? rest : lines.back()) : rest;
        if (!Legend_Line(last)) return "the table ends with exit code 0 but without its legend";
    }
    return {};
}
