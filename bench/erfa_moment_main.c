/* The reference program of bench/measure.py: erfa_moment [N] computes N + 1 moments an hour apart
 * (bench/erfa_moment.h) and prints each row in fixed fields, as a whole process to set beside the program's. */
#include <stdio.h>
#include <stdlib.h>

#include "erfa_moment.h"

int main(int argc, char** argv) {
    static const char* const names[9] = {"Sun", "Mercury", "Venus", "Moon", "Mars",
                                         "Jupiter", "Saturn", "Uranus", "Neptune"};
    long n = argc > 1 ? atol(argv[1]) : 0;
    Erfa_Row rows[9];
    for (long i = 0; i <= n; ++i) {
        Erfa_Moment(2461406.5 + i / 24.0, 16.6 * ERFA_DD2R, 49.2 * ERFA_DD2R, rows);
        for (int b = 0; b < 9; ++b) {
            printf("%-8s %10.5f %9.5f %9.4f %9.4f %12.7f %6.2f\r\n", names[b], rows[b].ra * ERFA_DR2D / 15,
                   rows[b].dec * ERFA_DR2D, rows[b].az * ERFA_DR2D, rows[b].alt * ERFA_DR2D, rows[b].delta,
                   rows[b].magnitude);
        }
    }
    return 0;
}
