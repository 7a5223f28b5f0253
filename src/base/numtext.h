#pragma once
// Number texts: fixed-point fields, padded integers, the scientific field, and the sexagesimal texts of the
// header and the table. Every width pads with blanks on the left, never with zeros, and a value that needs
// more room than its width widens the field. Nothing here depends on the locale.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zorev::internal {
// A line of text formed in place: the fields are written by index into storage that keeps its room from
// line to line, so that forming a line allocates nothing once the storage has grown to the longest line
// and no field passes through a string of its own.
class Text_Line {
  public:
    void Clear() { size_ = 0; }
    std::string_view View() const { return {text_.data(), size_}; }
    std::size_t Size() const { return size_; }
    // The place to write up to n more characters; End then marks where the written text stops.
    char* Room(std::size_t n) {
        if (text_.size() - size_ < n) Grow(n);
        return &text_[size_];
    }
    // The room there is already after the text, and where it begins.
    std::size_t Free() const { return text_.size() - size_; }
    char* Tail() { return &text_[size_]; }
    void End(const char* end) { size_ = static_cast<std::size_t>(end - text_.data()); }
    void Add(char c) {
        *Room(1) = c;
        ++size_;
    }
    void Add(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void Add_Blanks(std::size_t n) {
        std::memset(Room(n), ' ', n);
        size_ += n;
    }

  private:
    void Grow(std::size_t n);
    std::string text_;  // its whole size is room; the line is its first size_ characters
    std::size_t size_ = 0;
};

// x in fixed-point notation with `decimals` decimals (no point when 0), right-aligned in `width` characters.
// The digits are those of the shortest decimal text that reads back as x, rounded half away from zero.
std::string Fixed(double x, int width, int decimals);
// The same text appended to out (no allocation once out has room).
void Append_Fixed(std::string& out, double x, int width, int decimals);
// A column of the table: the text of Append_Fixed, with one blank before it when it fills its width or needs
// more, so that a field never touches the one before it (only that row shifts).
void Append_Column(std::string& out, double x, int width, int decimals);
// The text of Append_Fixed (or with lead_blank Append_Column) added to a line.
void Add_Fixed_Field(Text_Line& line, double x, int width, int decimals, bool lead_blank);
// The same for the decimals 0 to 3, each its own routine (Add_Fixed and Add_Column choose them where the
// decimals are known when the program is built).
template <int decimals, bool lead_blank>
void Add_Short_Field(Text_Line& line, double x, int width);
template <bool lead_blank>
inline void Add_Field_Of(Text_Line& line, double x, int width, int decimals) {
    switch (decimals) {
        case 0:
            return Add_Short_Field<0, lead_blank>(line, x, width);
        case 1:
            return Add_Short_Field<1, lead_blank>(line, x, width);
        case 2:
            return Add_Short_Field<2, lead_blank>(line, x, width);
        case 3:
            return Add_Short_Field<3, lead_blank>(line, x, width);
        default:
            return Add_Fixed_Field(line, x, width, decimals, lead_blank);
    }
}
// The texts of Append_Fixed and Append_Column added to a line.
inline void Add_Fixed(Text_Line& line, double x, int width, int decimals) {
    Add_Field_Of<false>(line, x, width, decimals);
}
inline void Add_Column(Text_Line& line, double x, int width, int decimals) {
    Add_Field_Of<true>(line, x, width, decimals);
}
// The same text formed through the shortest decimal text itself, for every x (the definition that Fixed
// keeps; Fixed takes a faster way wherever that gives the same digits).
std::string Fixed_By_Text(double x, int width, int decimals);

// n right-aligned in at least `width` characters.
std::string Int_Text(int width, std::int64_t n);
// The same text appended to out.
void Append_Int(std::string& out, int width, std::int64_t n);
void Add_Int(Text_Line& line, int width, std::int64_t n);

// x in scientific notation right-aligned in `width` characters: a sign place (blank or "-"), one digit,
// ".", 14 decimals, "E", the exponent's sign and four exponent digits, e.g. " 2.54000000000000E-0006".
std::string Sci_Field(double x, int width = 23);

// Nearest integer, halves upward: 2.5 -> 3, -2.5 -> -2, -2.51 -> -3 (saturates like Trunc_Int).
std::int64_t Nearest_Int(double x);

// Hours (or degrees) as "hh:mm:ss", blank-padded fields, seconds rounded and carried: 13.5 -> "13:30: 0",
// 23.99999 -> "24: 0: 0" (no reduction). Negative values give every field the sign.
std::string Sexa_Text(double x);
void Add_Sexa(Text_Line& line, double x);
// The three fields of Sexa_Text(x).
void Sexa_Fields(double x, std::int64_t& h, std::int64_t& m, std::int64_t& s);

// Hours as fields with hundredths of a second (truncated seconds, rounded hundredths with their carries);
// returns the same text as Sexa_Text(x).
std::string Sexa_Split(double x, int& h, int& m, int& s, int& hs);

// Degrees as hours and minutes of time, "hh:mm" (15 degrees per hour): 123.5 -> " 8:14", -7.5 -> "-0:30".
std::string Hour_Min_Text(double x);
void Add_Hour_Min(Text_Line& line, double x);

// Degrees as "ddd:mm": 49.2 -> " 49:12", -0.5 -> " -0:30".
std::string Deg_Min_Text(double x);
void Add_Deg_Min(Text_Line& line, double x);
}  // namespace zorev::internal
