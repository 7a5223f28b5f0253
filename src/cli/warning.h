#pragma once
// Warnings: one line on standard error, "zorev: " and the text with its control characters shown as "?"
// (Printable_Text: a text may echo what the user typed). They never change standard output or the exit code.
#include <functional>
#include <string>
#include <string_view>

namespace zorev::cli {
void Warn(const std::string& text);

// The text with every control character (codes below 32, and 127) written as "?", so that no escape
// sequence of an argument reaches the terminal.
std::string Printable_Text(std::string_view text);

// Where warnings go: by default standard error. An empty sink restores it.
using Warning_Sink = std::function<void(std::string_view)>;
void Set_Warning_Sink(Warning_Sink sink);
}  // namespace zorev::cli
