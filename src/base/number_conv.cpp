#include "base/number_conv.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace zorev::internal {
namespace {

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int Convert_Real(std::string_view text, double& value) {
    value = 0.0;
    std::size_t i = 0, n = text.size();
    auto position = [](std::size_t index) { return static_cast<int>(index) + 1; };
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && Is_Digit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && Is_Digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return position(i);
    bool negative_exponent = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) negative_exponent = text[i++] == '-';
        std::size_t exponent_digits = 0;
        while (i < n && Is_Digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return position(i);
    }
    if (i < n) return position(i);

    // The text is a number; from_chars takes no "+" sign.
    std::string_view body = text;
    if (body[0] == '+') body.remove_prefix(1);
    double parsed = 0.0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        if (!negative_exponent) return 1;  // too large for a double
        parsed = 0.0;                      // too small: it is zero
    } else if (result.ec != std::errc() || result.ptr != body.data() + body.size()) {
        return 1;
    }
    value = parsed;
    return 0;
}

int Convert_Int16(std::string_view text, int& value) {
    value = 0;
    std::size_t i = 0, n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) return static_cast<int>(i) + 1;
    long magnitude = 0;
    const long limit = negative ? 32768 : 32767;
    for (; i < n; ++i) {
        if (!Is_Digit(text[i])) return static_cast<int>(i) + 1;
        long next = magnitude * 10 + (text[i] - '0');
        if (next > limit) return static_cast<int>(i) + 1;
        magnitude = next;
        value = static_cast<int>(negative ? -magnitude : magnitude);
    }
    return 0;
}

bool Split_Fields(std::string_view text, std::string_view separators, int max_fields, int signed_field,
                  Number_Fields& fields) {
    fields = Number_Fields{};
    constexpr int field_limit = 32767;
    max_fields = std::min(max_fields, 4);
    std::size_t i = 0;
    for (;;) {
        if (fields.count == max_fields) return false;
        const int k = fields.count;
        if ((k == 0 || k == signed_field) && i < text.size() && (text[i] == '-' || text[i] == '+')) {
            fields.negative[k] = text[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        int value = 0;
        for (; i < text.size() && Is_Digit(text[i]); ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > field_limit) return false;
        }
        if (i == start) return false;
        fields.value[k] = value;
        fields.digits[k] = i - start;
        fields.count = k + 1;
        if (i == text.size()) return true;
        if (separators.find(text[i]) == std::string_view::npos) return false;
        ++i;
    }
}

std::string Text_After(std::string_view text, std::size_t n) {
    return n < text.size() ? std::string(text.substr(n)) : std::string();
}
}  // namespace zorev::internal
