// The texts of the CSV and JSON Lines records: shortest numbers, nulls and empty fields, escaped and quoted
// texts, every key in the field order, and lines longer than the writer's gathering of characters (texts of
// every length up to and past it) appended after what the string held before.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "zorev/zorev.h"

namespace {

zorev::Record Sample_Record(const std::string& utc) {
    zorev::Record r;
    r.jd_ut = 2461406.5;
    r.jd_tt = 2461406.5008007409;
    r.utc = utc;
    r.time_used = utc + "+";  // the used time's text, written as the utc text is
    r.body = zorev::Body::Mars;
    r.frame = zorev::Frame::Geocentric_Ecliptic;
    r.lon = -2.2250738585072014e-308;  // a shortest text of the greatest length, 24 characters
    r.lat = 0.1;
    r.distance_au = 1e23;
    r.magnitude = -0.0;
    r.topocentric = true;
    return r;
}

// The JSON string and the CSV field of a text, formed character by character.
std::string Json_String(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[c & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Csv_Field(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// (the text of the utc field, repeated to each length; time_used is it with a "+")
const char* const texts[] = {"2027-01-01T00:00:00Z", "a \"quoted\" text", "back\\slash, comma",
                             "tab\tline\nend\r", "x"};
const std::size_t lengths[] = {1, 20, 255, 256, 257, 511, 512, 513, 1500};

std::string Repeated(const char* text, std::size_t length) {
    std::string s;
    while (s.size() < length) s += text;
    s.resize(length);
    return s;
}

// The text of one field of Sample_Record(utc) in a JSON (true) or CSV (false) record.
std::string Expected_Value(std::string_view name, const std::string& utc, bool json) {
    auto text = [json](const char* s) { return json ? "\"" + std::string(s) + "\"" : std::string(s); };
    if (name == "jd_ut") return "2461406.5";
    if (name == "jd_tt") return "2461406.500800741";
    if (name == "utc") return json ? Json_String(utc) : Csv_Field(utc);
    if (name == "time_used") return json ? Json_String(utc + "+") : Csv_Field(utc + "+");
    if (name == "body") return text("mars");
    if (name == "frame") return text("geocentric_ecliptic");
    if (name == "lon") return "-2.2250738585072014e-308";
    if (name == "lat") return "0.1";
    if (name == "distance_au") return "1e+23";
    if (name == "magnitude") return "-0";
    if (name == "topocentric") return "true";
    if (name == "ephemeris") return text("series");  // the default of a record
    return json ? "null" : "";
}

// Both forms, appended after what the string held: JSON Lines (every key in the field order, nulls,
// escaped texts) and CSV (the fields in the header's order, empty fields, quoted texts), with the utc text
// of every length.
TEST(Record_Text, BothFormsWithTheirTextsAtEveryLength) {
    struct Form {
        const char* name;
        void (*append)(std::string& out, const zorev::Record& record);
        bool json;
    };
    const Form forms[] = {{"JSON Lines", zorev::Append_Json, true}, {"CSV", zorev::Append_Csv, false}};
    for (const Form& form : forms) {
        for (const char* text : texts) {
            for (std::size_t length : lengths) {
                std::string utc = Repeated(text, length);
                std::string out = "before|";
                form.append(out, Sample_Record(utc));
                std::string expected = form.json ? "before|{" : "before|";
                for (std::string_view name : zorev::Record_Field_Names()) {
                    if (name != zorev::Record_Field_Names().front()) expected += ',';
                    if (form.json) expected += "\"" + std::string(name) + "\":";
                    expected += Expected_Value(name, utc, form.json);
                }
                if (form.json) expected += '}';
                ASSERT_EQ(out, expected) << form.name << " " << text << " " << length;
            }
        }
    }
}

}  // namespace
