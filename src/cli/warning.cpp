#include "cli/warning.h"

#include <cstdio>

namespace zorev::cli {
namespace {

Warning_Sink warning_sink;

}  // namespace

void Warn(const std::string& text) {
    std::string line = "zorev: " + Printable_Text(text) + "\n";
    if (warning_sink) {
        warning_sink(line);
        return;
    }
    // A warning that cannot be written is lost; it must not change the run.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string Printable_Text(std::string_view text) {
    std::string printable(text);
    for (char& c : printable) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = '?';
    }
    return printable;
}

void Set_Warning_Sink(Warning_Sink sink) { warning_sink = std::move(sink); }
}  // namespace zorev::cli
