#pragma once
// Bounded one-dimensional searches: a root within a bracket (Brent's method) and an extreme within an
// interval (Brent's minimisation). Both stop after a fixed number of evaluations whatever the function
// does (a NaN included), so that no search can run on.
#include <cmath>

namespace zorev::internal {
// The result of a search: the abscissa found and the function's value there (for a root, x may be the
// last interpolated estimate, within tol / 2 of `computed`, the nearest abscissa at which f was computed).
struct Search_Point {
    double x = 0.0;
    double f = 0.0;
    double computed = 0.0;
};

// A root of f in [a, b], where fa = f(a) and fb = f(b) have opposite signs (or one is 0).
// Given: the bracket and its values, the tolerance tol on x (the root lies within tol of the answer when f
// is continuous), at most max_evals evaluations of f.
// Returned: the end of the last bracket whose value is nearer 0.
// Notes: Brent (1973), "Algorithms for Minimization without Derivatives", ch. 4: inverse quadratic
// interpolation and secant steps where they stay inside the bracket, bisection otherwise; a smooth crossing
// takes 4 to 6 evaluations from a bracket of 2 hours down to 1 second.
template <class Function>
Search_Point Find_Root(Function&& f, double a, double fa, double b, double fb, double tol, int max_evals) {
    double c = a, fc = fa, d = b - a, e = d;
    for (int evals = 0;; ++evals) {
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 0.5 * tol;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol1 || fb == 0 || evals >= max_evals || !std::isfinite(fb)) return {b, fb, b};
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            double p, q, s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2 * p < std::fmin(3 * m * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol1 ? d : (m > 0 ? tol1 : -tol1);
        fb = f(b);
    }
}

// A root of f in [a, b] (fa, fb of opposite signs) from a first estimate and the slope there.
// Given: the bracket and its values, the estimate (moved into the bracket), the slope of f there, the
// tolerance tol on x, at most max_evals evaluations of f.
// Returned: the root, to tol / 2 where f is smooth near it.
// Notes: a Newton step from the estimate, then secant steps while they stay within the bracket (which
// every value narrows), until a step is shorter than tol / 2: from an estimate a few seconds off, two
// evaluations. Any step that leaves the bracket, or more than half of max_evals, hands the narrowed
// bracket to Find_Root.
template <class Function>
Search_Point Find_Root_From(Function&& f, double a, double fa, double b, double fb, double estimate,
                            double slope, double tol, int max_evals) {
    const auto inside = [&](double x) { return x > a && x < b; };
    const auto narrow = [&](double x, double fx) {
        if ((fx > 0) == (fa > 0)) {
            a = x;
            fa = fx;
        } else {
            b = x;
            fb = fx;
        }
    };
    double x0 = std::fmin(std::fmax(estimate, a), b);
    if (!inside(x0)) x0 = 0.5 * (a + b);
    double f0 = f(x0);
    int evals = 1;
    if (!std::isfinite(f0)) return {x0, f0, x0};
    if (f0 == 0) return {x0, f0, x0};
    narrow(x0, f0);
    double x1 = x0 - f0 / slope;
    if (std::isfinite(x1) && inside(x1)) {
        double f1 = f(x1);
        ++evals;
        while (std::isfinite(f1) && f1 != 0 && f1 != f0 && 2 * evals <= max_evals) {
            narrow(x1, f1);
            const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
            if (!inside(x2)) break;
            if (std::fabs(x2 - x1) <= 0.5 * tol) return {x2, 0.0, x1};
            x0 = x1;
            f0 = f1;
            x1 = x2;
            f1 = f(x1);
            ++evals;
        }
        if (f1 == 0) return {x1, f1, x1};
    }
    return Find_Root(f, a, fa, b, fb, tol, max_evals - evals);
}

// The minimum of f on [a, b].
// Given: the interval, the tolerance tol on x, at most max_evals evaluations of f.
// Returned: the point of the smallest value found.
// Notes: Brent (1973), ch. 5: golden-section steps and parabolic ones through the three best points; a
// smooth extreme takes about 8 evaluations from an interval of 4 hours down to 20 seconds.
template <class Function>
Search_Point Find_Minimum(Function&& f, double a, double b, double tol, int max_evals) {
    constexpr double golden = 0.3819660112501051;  // (3 - sqrt(5)) / 2
    double x = a + golden * (b - a), w = x, v = x;
    double fx = f(x), fw = fx, fv = fx;
    double d = 0.0, e = 0.0;
    for (int evals = 1; evals < max_evals; ++evals) {
        const double mid = 0.5 * (a + b);
        const double tol1 = tol / 3, tol2 = 2 * tol1;
        if (std::fabs(x - mid) <= tol2 - 0.5 * (b - a) || !std::isfinite(fx)) break;
        bool golden_step = true;
        if (std::fabs(e) > tol1) {
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::fabs(q);
            const double e_previous = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * e_previous) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = x < mid ? tol1 : -tol1;
                golden_step = false;
            }
        }
        if (golden_step) {
            e = x < mid ? b - x : a - x;
            d = golden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + (d > 0 ? tol1 : -tol1);
        const double fu = f(u);
        if (fu <= fx) {
            if (u < x) {
                b = x;
            } else {
                a = x;
            }
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            if (u < x) {
                a = u;
            } else {
                b = u;
            }
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return {x, fx, x};
}
}  // namespace zorev::internal
