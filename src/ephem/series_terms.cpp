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
        Sin_Cos* center = &m.at[Multiple_Place(static_cast<Arg>(a), 0)];
        center[0] = {0.0, 1.0};
        double s = s1, c = c1;
        for (int k = 1; k <= top; ++k) {
            center[k] = {s, c};
            center[-k] = {-s, c};
            double s_next = s * c1 + c * s1;
            c = c * c1 - s * s1;
            s = s_next;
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
        double s = m.at[term.place[0]].s, c = m.at[term.place[0]].c;
        for (int j = 1; j < term.count; ++j) {
            const Sin_Cos& f = m.at[term.place[j]];
            double s_sum = s * f.c + c * f.s;
            c = c * f.c - s * f.s;
            s = s_sum;
        }
        sum += x * (term.fn == Sin ? s : c);
    }
    return sum;
}

double Mean_Longitude(double a, double b, double d) { return Bas_Int(a * d + b, 3600) * 360; }

double Anomaly(double a, double b, double d) { return (a * d + b) * 2 * pi; }
