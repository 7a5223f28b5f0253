// The fundamental arguments shared by the planetary and lunar series.
#include <limits>

#include "base/mathx.h"
#include "sources/series.h"
#include "sources/series_terms.h"

namespace zorev::internal {
thread_local Fund_Arg_Set fund_args;

void Fund_Args(double jd) {
    Fund_Arg_Set& s = fund_args;
    if (jd == s.jd) return;  // the bodies of one moment share one set; NaN never matches
    s.jd = std::numeric_limits<double>::quiet_NaN();  // no valid set until every argument is formed
    double d = jd - j2000_jd;
    s.days_j2000 = d;
    s.cent_1900 = d / 36525 + 1;
    s.arg_lm = Mean_Longitude(131.76396464, 2183.1624, d);
    s.arg_l2 = Mean_Longitude(16.021687212, 1819.7928, d);
    s.arg_g2 = Anomaly(0.00445036173, 0.140023, d);
    s.arg_f2 = Anomaly(0.00445040017, 0.292498, d);
    s.arg_g4 = Anomaly(0.00145561327, 0.053856, d);
    s.arg_g5 = Anomaly(0.00023080893, 0.056531, d);
    s.arg_g6 = Anomaly(0.00009294371, 0.882987, d);
    s.arg_l7 = Mean_Longitude(0.117699768, 3132.6084, d);
    s.arg_g7 = Anomaly(0.00003269438, 0.400589, d);
    s.arg_g8 = Anomaly(0.00001672092, 0.725368, d);
    s.arg_ls = Mean_Longitude(9.856473516, 2804.6592, d);
    s.arg_gs = Anomaly(0.0027377785, 0.993126, d);
    for (Shared_Multiple_Set& m : s.multiples) m.top = 0;  // none formed yet for this date
    s.jd = jd;
}
}  // namespace zorev::internal
