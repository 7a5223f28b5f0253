#pragma once

namespace zorev::cli {
// The one way the program ends before its normal end: the output is flushed and a Program_End carrying the
// exit code is thrown. Only the program's entry (Run_Zorev) and the test harness catch it, so a test can run
// the whole program in-process, read the exit code and run it again after resetting the state.

struct Program_End {
    int code;
};

// The exit code of a run that met an internal limit of the computation (the usual code of an internal
// software error): never 0, so that a half-written table is not taken for a result.
constexpr int internal_limit_exit_code = 70;

// Flushes the output writer and throws Program_End{code}.
[[noreturn]] void End_Program(int code);
}  // namespace zorev::cli
