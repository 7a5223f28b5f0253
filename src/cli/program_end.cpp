#include "cli/program_end.h"

#include "cli/output.h"

namespace zorev::cli {
void End_Program(int code) {
    Out_Flush();
    throw Program_End{code};
}
}  // namespace zorev::cli
