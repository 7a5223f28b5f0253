#pragma once
// Checks of what one whole run of the program wrote: the table rows lie in the column grid of their header
// (a column that widens keeps one blank before it, so no two fields touch),
// no field holds "NaN", "Inf" or "?", altitudes stay within +-90 degrees, illuminances are not negative,
// every line ends with CR LF (the final legend line and the usage prompt aside), the exit code is one the
// program documents, and a table that ends with exit code 0 ends with its legend. The grid follows the
// settings the run ended with (the request that Run_Zorev leaves in its ended_with).
#include <string>
#include <string_view>
#include <vector>

namespace zorev::cli {
struct Settings;
}  // namespace zorev::cli
using zorev::cli::Settings;

struct Run_Record {
    std::string_view output;  // standard output, at most the cap
    bool cut = false;         // the output reached the cap: its last line is not judged
    int exit_code = 0;
    const Settings* settings = nullptr;  // the settings the run ended with; Run_Fault and
                                         // Direct_Run_Arguments need them
};

// The first fault found in the run, as a readable text; empty when the run is sound.
std::string Run_Fault(const Run_Record& run);

// The text with its quotes, backslashes and the bytes outside printable ASCII written as C escapes.
std::string Shown_Text(std::string_view text);

// The check of a run's last moment: its records must be those of a direct run that starts at that moment.
// The arguments of that direct run: args with N0, UT0 (UTZ=Etc/UTC after a UTZ) and the last moment's UTC
// date and time appended (the later options hold), after a run in the JSON Lines form with N > 0 whose first
// moment and step fall on whole hundredths of a second, as D and T can name them. Empty for any other run.
// run.settings: the settings the run ended with.
std::vector<std::string> Direct_Run_Arguments(const std::vector<std::string>& args, const Run_Record& run);

// The fault when the last moment's records of run differ from the records of the direct run: the same
// bodies and texts, the numbers equal within the rounding of the moment's Julian date (1e-7 days for the
// dates, 1e-5 degrees for the angles, 1e-6 relative for the rest); empty when they agree or the direct run
// was refused (exit code not 0).
std::string Last_Moment_Fault(const Run_Record& run, const Run_Record& direct);
