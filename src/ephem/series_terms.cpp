#include "ephem/series_terms.h"

#include "base/fast_trig.h"
#include "base/mathx.h"
#include "coords/angles.h"

namespace {

// The argument of one term in radians.
double Term_Arg(const Term& term, const Arg_Values& v) {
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
            if (f.arg >= first_arcsec_arg) arcsec += (doubled ? f.k / 2 : f.k) * v[f.arg];
        }
        arg = doubled ? arcsec / 324000 * pi : arcsec / 648000 * pi;
    }
    for (const Factor& f : term.f) {
        if (f.arg != No_Arg && f.arg < first_arcsec_arg) arg += f.k * v[f.arg];
    }
    return arg;
}

// A coefficient times 1, T or T^2.
double Secular(double coef, T_Power t_power, double t) {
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

void Eval_Args(const Arg_List& list, const Arg_Values& v, Arg_Trig& trig) {
    // The multiples 1 .. top of each base argument at their Multiple_Slot.
    double ms[multiple_slots], mc[multiple_slots];
    for (std::size_t b = 0; b < list.base_count; ++b) {
        Arg a = list.bases[b];
        double x = a >= first_arcsec_arg ? v[a] / 648000 * pi : v[a];
        double s, c;
        Sin_Cos(x, s, c);
        std::size_t n = Multiple_Slot(a, 1), last = n + list.top[a] - 1;
        ms[n] = s;
        mc[n] = c;
        for (; n < last; ++n) {
            ms[n + 1] = ms[n] * c + mc[n] * s;
            mc[n + 1] = mc[n] * c - ms[n] * s;
        }
    }
    double* sines = trig.value;
    double* cosines = trig.value + max_distinct_args;
    for (std::size_t i = 0; i < list.count; ++i) {
        const Compiled_Arg& a = list.args[i];
        double s = a.sign[0] * ms[a.slot[0]], c = mc[a.slot[0]];
        for (int j = 1; j < a.count; ++j) {
            double fs = a.sign[j] * ms[a.slot[j]], fc = mc[a.slot[j]];
            double sum_s = s * fc + c * fs;
            c = c * fc - s * fs;
            s = sum_s;
        }
        sines[i] = s;
        cosines[i] = c;
    }
    trig.value[2 * max_distinct_args] = 1.0;
}

double Sum_Compiled(double start, const Compiled_Term* terms, std::size_t count, const Arg_Trig& trig,
                    double t) {
    const double t_power[3] = {1.0, t, t * t};
    double sum = start;
    for (std::size_t i = 0; i < count; ++i) {
        const Compiled_Term& term = terms[i];
        sum += term.coef * t_power[term.t_power] * trig.value[term.value];
    }
    return sum;
}

double Mean_Longitude(double a, double b, double d) { return Bas_Int(a * d + b, 3600) * 360; }

double Anomaly(double a, double b, double d) { return (a * d + b) * 2 * pi; }
