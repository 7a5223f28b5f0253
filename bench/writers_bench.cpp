// The rows of one moment of the K4 table (the moment of 'd1.1.2027 t0 K4 NE', the default place: the Sun,
// the planets, Pluto, the Moon): computed into records (the series and the reductions), and written by each
// writer (the table, CSV, JSON Lines) into the output buffer, whose text is discarded. Reports times; never
// fails.
#include <benchmark/benchmark.h>

#include <cmath>

#include "context/context.h"
#include "coords/angles.h"
#include "rows/rows.h"
#include "timecal/time_scales.h"
#include "writers/record_writer.h"
#include "writers/table_writer.h"
#include "writers/text_sink.h"

using namespace zorev::internal;

namespace {

// 2027 January 1, 0:00 in the used time of the season rule (1 h): 2026 December 31, 23:00 UT.
constexpr double jd_new_year = 2461405.5 + 23.0 / 24;

// The context of the moment jd_ut at the program's default place and air.
Moment_Context K4_Context(double jd_ut) {
    Observer_Place place;
    place.lon_rad = Deg_To_Rad(16.6);
    place.lat_rad = Deg_To_Rad(49.2);
    const double day_jd = std::floor(jd_ut - 0.5) + 0.5;
    const double ut = (jd_ut - day_jd) * 24;
    return Make_Context(jd_ut, Delta_T_Days(jd_ut), Sidereal_Time(day_jd, ut, place.lon_rad), place,
                        Calendar::Standard);
}

// The options of the table run 'K4 NE': the table prints no discs, so the run does not compute them (the
// records' forms do; main_program.cpp sets disc from the output form).
Row_Options K4_Options() {
    Row_Options opt;
    opt.frame = Frame::Topocentric_Horizontal;
    opt.disc = false;
    return opt;
}

// The text of a writer, dropped at every few kilobytes as the program's output writer writes it out.
class Discarded_Text final : public Text_Sink {
  public:
    void Text(std::string_view text) override { Keep(text); }
    void Line(std::string_view text) override {
        Keep(text);
        Keep("\r\n");
    }
    using Text_Sink::Line;
    std::string_view Line_End() const override { return "\r\n"; }

  private:
    void Keep(std::string_view text) {
        text_.append(text);
        if (text_.size() >= 1 << 16) text_.clear();
    }
    std::string text_;
};

void BM_Row_Records_One_Moment(benchmark::State& state) {
    const Row_Options opt = K4_Options();
    double jd = jd_new_year;
    for (auto _ : state) {
        Moment_Rows rows = Compute_Moment_Rows(K4_Context(jd), opt);
        benchmark::DoNotOptimize(rows);
        jd += 0.01;  // no call repeats the previous moment
    }
}
BENCHMARK(BM_Row_Records_One_Moment);

void BM_Table_Writer_One_Moment(benchmark::State& state) {
    Discarded_Text out;
    const Moment_Rows rows = Compute_Moment_Rows(K4_Context(jd_new_year), K4_Options());
    Table_Form form;
    form.frame = Frame::Topocentric_Horizontal;
    Table_Writer table(form, out);
    for (auto _ : state) {
        table.Rows(rows.planets);
        table.Moon_Rows(*rows.moon);
    }
}
BENCHMARK(BM_Table_Writer_One_Moment);

template <typename Write>
void Write_Records(benchmark::State& state, Write write) {
    Discarded_Text out;
    const Moment_Rows rows = Compute_Moment_Rows(K4_Context(jd_new_year), K4_Options());
    Record_Writer writer(Calendar::Standard, out);
    for (auto _ : state) {
        for (const Row& row : rows.planets) write(writer, row.record);
        write(writer, rows.moon->record);
    }
}

void BM_Csv_Writer_One_Moment(benchmark::State& state) {
    Write_Records(state, [](Record_Writer& w, const zorev::Record& rec) { w.Csv(rec); });
}
BENCHMARK(BM_Csv_Writer_One_Moment);

void BM_Json_Writer_One_Moment(benchmark::State& state) {
    Write_Records(state, [](Record_Writer& w, const zorev::Record& rec) { w.Json(rec); });
}
BENCHMARK(BM_Json_Writer_One_Moment);

}  // namespace
