/*
 * Evaluates a series straight from its rows: for each term Sum_Terms scales the coefficient with
 * Secular, forms the argument afresh with Term_Arg, and carries nothing onward but the running
 * sum.
 */
#include "sources/series_terms.h"

#include "base/fast_trig.h"
#include "base/mathx.h"
#include "coords/angles.h"

namespace zorev::internal {
namespace {

// The argument of one term in radians.
double Term_Arg(const Term& term, const Arg_Values& v) {
    // Radian factors have no say in doubled; one odd longitude multiplier clears it.
    bool has_longitude = false, doubled = true;
    for (const Factor& f : term.f) {
        if (f.arg >= first_arcsec_arg) {
            has_longitude = true;
            if (f.k % 2 != 0) doubled = false;
        }
    }
    double arg = 0.0;
    if (has_longitude) {
        double arcsec = 0.0;
        for (const Factor& f : term.f) {
            // Halving loses nothing, since doubled means even multipliers: 4 and -2 become 2 and
            // -1, over 324000 instead of 648000.
            if (f.arg >= first_arcsec_arg) arcsec += (doubled ? f.k / 2 : f.k) * v[f.arg];
        }
        arg = doubled ? arcsec / 324000 * pi : arcsec / 648000 * pi;
    }
    for (const Factor& f : term.f) {
        // No_Arg also orders below first_arcsec_arg, so unused factors need their own test.
        if (f.arg != No_Arg && f.arg < first_arcsec_arg) arg += f.k * v[f.arg];
    }
    return arg;
}

// A coefficient times 1, T or T^2.
double Secular(double coef, T_Power t_power, double t) {
    // The enumerator's value is the exponent: T2 multiplies by t twice, T0 not at all.
    for (int p = 0; p < t_power; ++p) coef *= t;
    return coef;
}

}  // namespace

double Sum_Terms(double start, const Term* terms, std::size_t count, const Arg_Values& v, double t) {
    double sum = start;
    for (std::size_t i = 0; i < count; ++i) {
        const Term& term = terms[i];
        double x = Secular(term.coef, term.t_power, t);
        if (term.fn == Bare) {
            sum += x;
        } else {
            double s, c;
            Sin_Cos(Term_Arg(term, v), s, c);
            sum += x * (term.fn == Sin ? s : c);
        }
    }
    return sum;
}
}  // namespace zorev::internal
