// zorev: a command-line ephemeris of the Sun, the planets, Pluto and the Moon.
#include <string>
#include <vector>

#include "cli/main_program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return zorev::cli::Run_Zorev(args);
}
