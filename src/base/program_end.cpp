#include "base/program_end.h"

#include "base/output.h"

void End_Program(int code) {
    Out_Flush();
    throw Program_End{code};
}
