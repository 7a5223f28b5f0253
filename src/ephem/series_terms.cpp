#include "ephem/series_terms.h"

#include <cmath>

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
            double arg = Term_Arg(term, v);
            sum += x * (term.fn == Sin ? std::sin(arg) : std::cos(arg));
        }
    }
    return sum;
}

void Fill_Multiples(Multiples& m, const Arg_Values& v, std::initializer_list<Highest_Multiples> tables) {
    Highest_Multiples highest{};
    for (const Highest_Multiples& table : tables) {
        for (std::size_t a = 0; a < highest.size(); ++a) {
            if (table[a] > highest[a]) highest[a] = table[a];
        }
    }
    for (int a = No_Arg + 1; a < Arg_Count; ++a) {
        int top = highest[static_cast<std::size_t>(a)];
        if (top == 0) continue;
        double x = v[static_cast<std::size_t>(a)];
        if (a >= first_arcsec_arg) x = x / 648000 * pi;
        double s1 = std::sin(x), c1 = std::cos(x);
        double* s = m.s[a];
        double* c = m.c[a];
        s[0] = 0.0;
        c[0] = 1.0;
        s[1] = s1;
        c[1] = c1;
        for (int k = 2; k <= top; ++k) {
            s[k] = s[k - 1] * c1 + c[k - 1] * s1;
            c[k] = c[k - 1] * c1 - s[k - 1] * s1;
        }
    }
}

double Sum_Compiled(double start, const Compiled_Term* terms, std::size_t count, const Multiples& m,
                    double t) {
    double sum = start;
    for (std::size_t i = 0; i < count; ++i) {
        const Compiled_Term& term = terms[i];
        double x = Secular(term.coef, term.t_power, t);
        if (term.fn == Bare) {
            sum += x;
            continue;
        }
        const Compiled_Factor& first = term.f[0];
        double s = first.negative ? -m.s[first.arg][first.k] : m.s[first.arg][first.k];
        double c = m.c[first.arg][first.k];
        for (int j = 1; j < term.count; ++j) {
            const Compiled_Factor& f = term.f[j];
            double s2 = f.negative ? -m.s[f.arg][f.k] : m.s[f.arg][f.k];
            double c2 = m.c[f.arg][f.k];
            double s_sum = s * c2 + c * s2;
            c = c * c2 - s * s2;
            s = s_sum;
        }
        sum += x * (term.fn == Sin ? s : c);
    }
    return sum;
}

double Mean_Longitude(double a, double b, double d) { return Bas_Int(a * d + b, 3600) * 360; }

double Anomaly(double a, double b, double d) { return (a * d + b) * 2 * pi; }
