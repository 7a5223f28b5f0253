#pragma once
// Checks of what one whole run of the program wrote: the table rows lie in the column grid of their header
// (a column that widens keeps one blank before it, so no two fields touch),
// no field holds "NaN", "Inf" or "?", altitudes stay within +-90 degrees, illuminances are not negative,
// every line ends with CR LF (the final legend line and the usage prompt aside), the exit code is one the
// program documents, and a table that ends with exit code 0 ends with its legend. The grid follows the
// settings the run ended with (the program's own state after Run_Zorev).
#include <string>
#include <string_view>

struct Run_Record {
    std::string_view output;  // standard output, at most the cap
    bool cut = false;         // the output reached the cap: its last line is not judged
    int exit_code = 0;
};

// The first fault found in the run, as a readable text; empty when the run is sound.
std::string Run_Fault(const Run_Record& run);

// The text with its quotes, backslashes and the bytes outside printable ASCII written as C escapes.
std::string Shown_Text(std::string_view text);
