#include "api/moment_records.h"

namespace zorev::internal {
Moment_Rows Compute_Records(const Moment_Context& ctx, const Row_Options& options) {
    return Compute_Moment_Rows(ctx, options);
}

Row Compute_Radec_Record(const Moment_Context& ctx, const Row_Options& options, Body body) {
    return Radec_Record(ctx, options, body);
}
}  // namespace zorev::internal
