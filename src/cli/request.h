#pragma once
// The request of a command line: what its options ask for (the settings: observer, row options, table form,
// moments), the civil moment they give, the long options of the precise mode and the output form. Read from
// the arguments once, checked, then handed to the run by reference; the run moves its moment from step to
// step.
#include "cli/moment.h"
#include "cli/output.h"
#include "cli/precise_run.h"
#include "cli/settings.h"

namespace zorev::cli {
struct Request {
    Settings settings;
    Moment moment;
    Precise_Settings precise;
    Output_Form form = Output_Form::Table;  // option OT, OC or OJ (the last valid one)
};
}  // namespace zorev::cli
