// TT - UT in hours of the program's own model at a Julian date, for tools/check_places.py.
// Build: g++ -std=c++17 -Isrc -Iinclude -o /tmp/delta_t tools/delta_t.cpp build-NAME/libzorev.a
#include <cstdio>
#include <cstdlib>

#include "timecal/time_scales.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::printf("%.10f\n", Delta_T_Days(std::atof(argv[1])) * 24);
    return 0;
}
