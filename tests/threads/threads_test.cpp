// Compute from many threads at once: 64 moments (each with its own frame, place and options) computed on 8
// threads give the records that the same moments give one by one; so do the events of Compute_Events. Built
// also with ThreadSanitizer, which reports any state that two computations share.
#include <gtest/gtest.h>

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

std::string Records_Text(const Job& j) {
    const zorev::Result r = zorev::Compute(j.moment, j.observer, j.options);
    std::string text(zorev::Status_Text(r.status));
    for (const zorev::Record& rec : r.records) {
        text += '\n';
        zorev::Append_Json(text, rec);
    }
    return text;
}

TEST(Threads, SixtyFourMomentsOnEightThreadsEqualThemOneByOne) {
    const std::vector<Job> jobs = Jobs();
    std::vector<std::string> alone;
    for (const Job& j : jobs) alone.push_back(Records_Text(j));

    constexpr int thread_count = 8;
    std::vector<std::string> together(jobs.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            // Each thread takes every eighth moment, twice over in opposite orders, so that the moments of
            // the threads interleave.
            for (std::size_t k = t; k < jobs.size(); k += thread_count) together[k] = Records_Text(jobs[k]);
            for (std::size_t k = jobs.size() - thread_count + t;; k -= thread_count) {
                EXPECT_EQ(Records_Text(jobs[k]), together[k]) << k;
                if (k < thread_count) break;
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        EXPECT_EQ(together[k], alone[k]) << "moment " << k;
        EXPECT_EQ(together[k].rfind("ok", 0), 0u) << together[k];
    }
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
    constexpr int days = 16, thread_count = 4;
    std::vector<std::string> alone, together(days);
    for (int k = 0; k < days; ++k) alone.push_back(Events_Text(k));
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t)
        threads.emplace_back([&, t] {
            for (int k = t; k < days; k += thread_count) together[k] = Events_Text(k);
        });
    for (std::thread& th : threads) th.join();
    for (int k = 0; k < days; ++k) {
        EXPECT_EQ(together[k], alone[k]) << "day " << k;
        EXPECT_EQ(together[k].rfind("ok", 0), 0u) << together[k];
    }
}

}  // namespace
