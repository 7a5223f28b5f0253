#pragma once

namespace zorev::internal {
// The failure of the maths code: a value left the range in which the reductions are defined (Bas_Int's
// limits). It is thrown, never written: where a computation is asked for it becomes a status (the
// library's Status::Internal_Limit), and the program turns that into its message and exit code.

struct Internal_Limit {
    double value;  // the value out of range
};
}  // namespace zorev::internal
