#pragma once
// The records of one moment as the library computes them: zorev::Compute and zorev::Compute_Radec wrap these
// entries (with their checks of the inputs and the status of a failure), and the command line's table and
// records call them directly, for the rows' table-only fields beside the record values.
#include "base/bodies.h"
#include "context/context.h"
#include "rows/rows.h"

namespace zorev::internal {
// The rows of the moment of ctx in the table's order (rows/rows.h). A range limit of the reductions throws
// Internal_Limit; a state the ephemeris file cannot give, Ephemeris_Failure (base/status.h).
Moment_Rows Compute_Records(const Moment_Context& ctx, const Row_Options& options);
// The record of the RA/Dec line of body (not the Earth): right ascension and declination of date.
Row Compute_Radec_Record(const Moment_Context& ctx, const Row_Options& options, Body body);
}  // namespace zorev::internal
