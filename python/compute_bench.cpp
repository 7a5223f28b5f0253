// The C++ library's cost of a moment through the public header, for the Python module's side-by-side
// figure (python/bench.py): Compute over COUNT moments an hour apart from 2027-01-01 0h UTC, the
// topocentric horizontal records of every body for 16.6 E, 49.2 N, in the series' mode or with the SPK file.
//   zorev_compute_bench COUNT [SPK]
// Prints the best of three wall times per moment, in seconds.
#include <zorev/zorev.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 0;
    if (count <= 0 || argc > 3) {
        std::fprintf(stderr, "usage: zorev_compute_bench COUNT [SPK]\n");
        return 2;
    }
    std::unique_ptr<zorev::Ephemeris> ephemeris;
    if (argc == 3) {
        ephemeris = std::make_unique<zorev::Ephemeris>(argv[2]);
        if (!ephemeris->Ok()) {
            std::fprintf(stderr, "zorev_compute_bench: %s\n", ephemeris->Message().c_str());
            return 1;
        }
    }
    zorev::Options options;
    options.frame = zorev::Frame::Topocentric_Horizontal;
    const zorev::Observer observer;
    double best = 1e30, checksum = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < count; ++i) {
            zorev::Moment moment = zorev::Moment_From_Utc(2027, 1, 1, static_cast<double>(i));
            if (ephemeris)
                moment.tt_minus_ut_days = zorev::Precise_Tt_Minus_Utc_Seconds(moment.jd_ut) / 86400;
            const zorev::Result result = ephemeris ? zorev::Compute(moment, observer, options, *ephemeris)
                                                   : zorev::Compute(moment, observer, options);
            if (result.status != zorev::Status::Ok) {
                std::fprintf(stderr, "zorev_compute_bench: %s\n", result.message.c_str());
                return 1;
            }
            checksum += *result.records[0].alt;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        if (wall.count() < best) best = wall.count();
    }
    std::printf("%.9f %.6f\n", best / static_cast<double>(count), checksum);
    return 0;
}
