// Compute from many threads at once: 64 moments (each with its own frame, place and options) computed on 8
// threads give the records that the same moments give one by one, in the series and in the precise mode
// with one Ephemeris (the committed DE405 excerpt, ZOREV_EXCERPT) shared by the threads; so do the events
// of Compute_Events. Built also with ThreadSanitizer, which reports any state that two computations share.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "zorev/zorev.h"

namespace {

struct Job {
    zorev::Moment moment;
    zorev::Observer observer;
    zorev::Options options;
};

std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    for (int k = 0; k < 64; ++k) {
        Job j;
        // Moments spread over four centuries, several sharing a day (and so the caches' keys) with others.
        j.moment = zorev::Moment_From_Utc(1850 + 5 * (k % 60), 1 + k % 12, 1 + (k * 7) % 28, (k % 8) * 3.1);
        j.observer.longitude_deg = -170 + 5.3 * k;
        j.observer.latitude_deg = -80 + 2.5 * k;
        j.observer.temperature_c = -20 + k;
        j.options.frame = static_cast<zorev::Frame>(1 + k % 5);
        j.options.moon_age = k % 3 == 0;
        j.options.illuminance = k % 4 == 1;
        j.options.topocentric_moon = k % 2 == 0;
        jobs.push_back(j);
    }
    return jobs;
}

// The status, the message and the JSON Lines of a result, appended to text.
void Append_Result(std::string& text, const zorev::Result& r) {
    text += zorev::Status_Text(r.status);
    text += r.message;
    for (const zorev::Record& rec : r.records) {
        text += '\n';
        zorev::Append_Json(text, rec);
    }
}

std::string Records_Text(const Job& j) {
    std::string text;
    Append_Result(text, zorev::Compute(j.moment, j.observer, j.options));
    return text;
}

// The texts of count computations, text(k), first one by one, then on thread_count threads, thread t taking
// the computations t, t + thread_count, ...; with twice, each thread then computes its share again in the
// opposite order, so that the computations of the threads interleave, and checks it against its first.
// Every text computed on the threads equals the one computed alone and starts with the status "ok";
// what names a computation in a failure.
void Expect_Threads_Give_The_Texts_Alone(std::size_t count, std::size_t thread_count,
                                         const std::function<std::string(std::size_t)>& text, bool twice,
                                         const char* what) {
    std::vector<std::string> alone;
    for (std::size_t k = 0; k < count; ++k) alone.push_back(text(k));
    std::vector<std::string> together(count);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::size_t> share;
            for (std::size_t k = t; k < count; k += thread_count) share.push_back(k);
            for (std::size_t k : share) together[k] = text(k);
            if (!twice) return;
            for (auto k = share.rbegin(); k != share.rend(); ++k) EXPECT_EQ(text(*k), together[*k]) << *k;
        });
    }
    for (std::thread& th : threads) th.join();
    for (std::size_t k = 0; k < count; ++k) {
        EXPECT_EQ(together[k], alone[k]) << what << " " << k;
        EXPECT_EQ(together[k].rfind("ok", 0), 0u) << together[k].substr(0, 200);
    }
}

// Each thread takes every eighth moment, twice over in opposite orders.
TEST(Threads, SixtyFourMomentsOnEightThreadsEqualThemOneByOne) {
    const std::vector<Job> jobs = Jobs();
    Expect_Threads_Give_The_Texts_Alone(
        jobs.size(), 8, [&](std::size_t k) { return Records_Text(jobs[k]); }, true, "moment");
}

// The precise mode: 40 computations at the excerpt's ten moments (the cutting script's TDB dates, taken as
// UTC: 0.35 days of records lie before each and 0.05 after, more than TT - UTC and the light time need),
// each with its own frame, place, height and DUT1, from one Ephemeris on 8 threads, and the RA/Dec line.
TEST(Threads, OneEphemerisSharedByEightThreadsGivesTheRecordsOneByOne) {
    const zorev::Ephemeris ephemeris(ZOREV_EXCERPT);
    ASSERT_TRUE(ephemeris.Ok()) << ephemeris.Message();
    const double moments[] = {2437300.8, 2440587.8, 2444239.3, 2447892.6, 2451545.0,
                              2453371.1, 2455197.9, 2458849.4, 2462502.2, 2469807.7};
    std::vector<Job> jobs;
    for (int k = 0; k < 40; ++k) {
        Job j;
        const double jd = moments[k % 10] - 0.001 * (k / 10);
        j.moment = zorev::Moment_From_Jd(jd, zorev::Precise_Tt_Minus_Utc_Seconds(jd));
        j.moment.dut1_seconds = -0.8 + 0.04 * k;
        j.observer.longitude_deg = -170 + 8.3 * k;
        j.observer.latitude_deg = -80 + 4 * k;
        j.observer.height_m = 100.0 * k;
        j.options.frame = static_cast<zorev::Frame>(1 + k % 5);
        j.options.topocentric_moon = k % 2 == 0;
        jobs.push_back(j);
    }
    const auto text = [&](const Job& j) {
        std::string t;
        Append_Result(t, zorev::Compute(j.moment, j.observer, j.options, ephemeris));
        Append_Result(t, zorev::Compute_Radec(j.moment, j.observer, zorev::Body::Moon, ephemeris));
        return t;
    };
    Expect_Threads_Give_The_Texts_Alone(
        jobs.size(), 8, [&](std::size_t k) { return text(jobs[k]); }, false, "computation");
}

// The events of 16 days, each at its own place and with its own options, as JSON lines.
std::string Events_Text(int k) {
    zorev::Event_Day day;
    day.year = 1960 + 7 * k;
    day.month = 1 + k % 12;
    day.day = 1 + (k * 5) % 28;
    day.ut_offset_hours = k % 5 - 2;
    zorev::Observer observer;
    observer.longitude_deg = -175 + 23.0 * k;
    observer.latitude_deg = -78 + 10.0 * k;
    zorev::Event_Options options;
    options.twilight = k % 2 == 0;
    options.horizon_height_deg = k % 3 - 1;
    options.refraction_from_air = k % 4 == 1;
    const zorev::Event_Result r = zorev::Compute_Events(day, observer, options);
    std::string text(zorev::Status_Text(r.status));
    for (const zorev::Event& e : r.events) {
        text += '\n';
        zorev::Append_Event_Json(text, e);
    }
    return text;
}

TEST(Threads, SixteenDaysOfEventsOnFourThreadsEqualThemOneByOne) {
    Expect_Threads_Give_The_Texts_Alone(
        16, 4, [](std::size_t k) { return Events_Text(static_cast<int>(k)); }, false, "day");
}

// The almanac of 8 spans, each with its own kinds and planets, in either mode where the excerpt covers
// nothing (the series), as JSON lines.
std::string Almanac_Text(int k) {
    zorev::Almanac_Span span;
    span.year = 1800 + 37 * k;
    span.month = 1 + k % 12;
    span.days = 60 + 40 * k;
    span.ut_offset_hours = k % 5 - 2;
    zorev::Almanac_Options options;
    options.moon_phases = k % 2 == 0;
    options.moon_orbit = k % 3 != 0;
    if (k % 4 == 1) options.bodies = {zorev::Body::Mercury, zorev::Body::Mars};
    const zorev::Almanac_Result r = zorev::Compute_Almanac(span, options);
    std::string text(zorev::Status_Text(r.status));
    for (const zorev::Almanac_Event& e : r.events) {
        text += '\n';
        zorev::Append_Almanac_Json(text, e);
    }
    return text;
}

TEST(Threads, EightAlmanacsOnFourThreadsEqualThemOneByOne) {
    Expect_Threads_Give_The_Texts_Alone(
        8, 4, [](std::size_t k) { return Almanac_Text(static_cast<int>(k)); }, false, "span");
}

}  // namespace
