#pragma once
// The progress of a long run on standard error: "zorev: 1200 of 32768 moments, 2 min 10 s left", one line
// rewritten in place at most four times a second, from the first second of the run on, and cleared when the
// run ends (also by a message or an error). Only where someone watches it: standard error a terminal and
// standard output not one (whose lines the progress line would cut); never into a pipe or a file, never on
// standard output.
#include <functional>
#include <string>
#include <string_view>

namespace zorev::cli {
class Progress {
  public:
    // A run of total steps of unit ("moments", "days").
    Progress(const char* unit, long total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // After done of the total steps.
    void Done(long done);

  private:
    void Show(const std::string& text);
    const char* unit_;
    long total_;
    bool watched_;
    double start_s_, shown_s_ = -1;
    std::size_t shown_length_ = 0;
};

// The seams of the progress line: the monotonic clock (seconds), whether it is watched (the terminals), and
// where its text goes (standard error). Empty values restore the defaults.
struct Progress_Seams {
    std::function<double()> clock;
    std::function<bool()> watched;
    std::function<void(std::string_view)> sink;
};
void Set_Progress_Seams(Progress_Seams seams);

// "2 min 10 s", "45 s", "3 h 05 min" for a duration in seconds.
std::string Duration_Text(double seconds);
}  // namespace zorev::cli
