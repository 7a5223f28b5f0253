#pragma once

namespace zorev::cli {
// The usage text in two pages with a prompt between them; ends the program with exit code 0. In the CSV and
// JSON forms only a message on standard error, and exit code 2.

[[noreturn]] void Usage();
// Reads one line: "Q"/"q" or a control character first ends the program; Enter or end of input returns.
void Page_Prompt();
// The line "zorev <version>"; ends the program with exit code 0.
[[noreturn]] void Version();
}  // namespace zorev::cli
