#include "cli/progress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace zorev::cli {
namespace {

Progress_Seams seams;

double Clock_Seconds() {
    if (seams.clock) return seams.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Watched() {
    if (seams.watched) return seams.watched();
    return isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) != 1;
}

void Put(std::string_view text) {
    if (seams.sink) {
        seams.sink(text);
        return;
    }
    // A progress line that cannot be written is lost; it must not change the run.
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    (void)written;
}

constexpr double quiet_s = 1.0;      // no line before the run has gone on this long
constexpr double interval_s = 0.25;  // between two lines

}  // namespace

void Set_Progress_Seams(Progress_Seams s) { seams = std::move(s); }

std::string Duration_Text(double seconds) {
    const long s = std::lround(std::fmax(seconds, 0.0));
    if (s < 60) return std::to_string(s) + " s";
    if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    const long minutes = s / 60 % 60;
    return std::to_string(s / 3600) + " h " + (minutes < 10 ? "0" : "") + std::to_string(minutes) + " min";
}

Progress::Progress(const char* unit, long total)
    : unit_(unit),
      total_(total),
      watched_(total > 0 && Watched()),
      start_s_(watched_ ? Clock_Seconds() : 0) {}

Progress::~Progress() {
    if (shown_length_ > 0) Put("\r" + std::string(shown_length_, ' ') + "\r");
}

void Progress::Done(long done) {
    if (!watched_ || done <= 0) return;
    const double now = Clock_Seconds(), elapsed = now - start_s_;
    if (elapsed < quiet_s || now - shown_s_ < interval_s) return;
    shown_s_ = now;
    const double left = elapsed / static_cast<double>(done) * static_cast<double>(total_ - done);
    Show("zorev: " + std::to_string(done) + " of " + std::to_string(total_) + " " + unit_ + ", " +
         Duration_Text(left) + " left");
}

void Progress::Show(const std::string& text) {
    std::string line = "\r" + text;
    if (text.size() < shown_length_) line += std::string(shown_length_ - text.size(), ' ');
    shown_length_ = std::max(shown_length_, text.size());
    Put(line);
}
}  // namespace zorev::cli
