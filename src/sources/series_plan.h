#pragma once
// The straight-line form of the compiled term tables (internal to the ephemeris): each body's distinct
// arguments and terms turned at compile time into a plan whose steps the templates below unfold into code:
// no index to follow, no loop over factors or terms, and no branch but those of Sin_Cos and the one that
// asks whether a shared argument's multiples are formed yet.
//
// The arithmetic is that of the compiled form, operation for operation (series_terms.h): the multiples of
// each base argument by angle addition from its sine and cosine, each distinct argument by angle addition of
// its factors in the row's order, and the terms summed in the rows' order, coefficient times power of T
// times sine or cosine. What changes is only where the values are found:
//   - an argument of one factor is read from its multiple; the sine of a negative multiple is the multiple's
//     sine with the term's coefficient negated (exact: the products change sign only);
//   - an argument of three or four factors continues the argument of its first two (or three) factors,
//     computed once for every argument that begins with them;
//   - the last angle addition of an argument forms only the sine or the cosine that its terms use;
//   - the sines and cosines of the bases that a series forms itself are taken two at a time (sin_cos_pair.h,
//     Sin_Cos's values bit for bit);
//   - the multiples of the bases held in the shared argument set (the Fund_Arg_Set) are formed once per
//     moment and thread, for the highest multiple that any series has asked for, and read by every later
//     series of the same moment (the same values: the recurrence runs the same steps from the same start).
// So the values are those of the compiled form bit for bit (the unit tests and the comparison of builds
// check it).
#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

#include "base/fast_trig.h"  // before base/mathx.h, whose pi its code must not see
#include "base/mathx.h"
#include "base/sin_cos_pair.h"
#include "sources/series.h"
#include "sources/series_terms.h"

namespace zorev::internal {
// The place of a base argument among the shared arguments (Fund_Arg_Set::multiples), -1 for the arguments
// that each series forms itself.
constexpr int Shared_Place(Arg a) {
    switch (a) {
        case Lm:
            return 0;
        case G2:
            return 1;
        case F2:
            return 2;
        case G4:
            return 3;
        case G5:
            return 4;
        case G6:
            return 5;
        case L7:
            return 6;
        case G7:
            return 7;
        case G8:
            return 8;
        case Ls:
            return 9;
        case Gs:
            return 10;
        default:
            return -1;
    }
}
static_assert(shared_multiple_count == 11);

// A base argument's value in radians: the mean longitudes (arcseconds) turned as x/648000*pi.
constexpr double Base_Radians(Arg a, double x) { return a >= first_arcsec_arg ? x / 648000 * pi : x; }

// The multiples done+1 .. top at m.s[k-1], m.c[k-1] from the first `done` already there (done >= 1).
inline void Extend_Multiples(int done, int top, Multiples& m) {
    const double s = m.s[0], c = m.c[0];
    double sn = m.s[done - 1], cn = m.c[done - 1];  // multiple n + 1, carried in registers
    for (int n = done - 1; n < top - 1; ++n) {
        const double next_s = sn * c + cn * s, next_c = cn * c - sn * s;
        m.s[n + 1] = sn = next_s;
        m.c[n + 1] = cn = next_c;
    }
}

// The shared base argument a of the current Fund_Arg_Set with its multiples up to at least top.
template <Arg a>
const Multiples& Shared_Multiples(Fund_Arg_Set& set, int top) {
    constexpr int place = Shared_Place(a);
    static_assert(place >= 0);
    Shared_Multiple_Set& shared = set.multiples[place];
    if (shared.top < top) {
        double x;
        if constexpr (a == Lm) x = set.arg_lm;
        if constexpr (a == G2) x = set.arg_g2;
        if constexpr (a == F2) x = set.arg_f2;
        if constexpr (a == G4) x = set.arg_g4;
        if constexpr (a == G5) x = set.arg_g5;
        if constexpr (a == G6) x = set.arg_g6;
        if constexpr (a == L7) x = set.arg_l7;
        if constexpr (a == G7) x = set.arg_g7;
        if constexpr (a == G8) x = set.arg_g8;
        if constexpr (a == Ls) x = set.arg_ls;
        if constexpr (a == Gs) x = set.arg_gs;
        if (shared.top == 0) {
            Sin_Cos(Base_Radians(a, x), shared.m.s[0], shared.m.c[0]);
            shared.top = 1;
        }
        Extend_Multiples(shared.top, top, shared.m);
        shared.top = static_cast<unsigned char>(top);
    }
    return shared.m;
}

// ---- The plan ----

constexpr std::size_t max_plan_bases = Arg_Count;
constexpr std::size_t max_plan_nodes = 128;

// Multiple k (1 .. top) of the plan's base `base`, its sine negated when `negative`.
struct Plan_Factor {
    unsigned char base = 0, k = 0;
    bool negative = false;
};
constexpr bool operator==(const Plan_Factor& a, const Plan_Factor& b) {
    return a.base == b.base && a.k == b.k && a.negative == b.negative;
}

// An argument of two or more factors: the argument of its leading factors (an earlier node, or one factor)
// plus its last factor; only the wanted sine and cosine are formed.
struct Plan_Node {
    bool from_node = false;  // the leading part is node `left`, else the single factor `first`
    unsigned char left = 0;
    Plan_Factor first{}, last{};
    bool want_sin = false, want_cos = false;
};

struct Plan_Args {
    std::array<Arg, max_plan_bases> base{};
    std::array<unsigned char, max_plan_bases> top{};  // the highest multiple of each
    std::array<bool, max_plan_bases> shared{};        // taken from the shared argument set
    std::size_t base_count = 0;
    std::array<unsigned char, max_plan_bases> local{};  // the others, whose sines are taken two at a time
    std::size_t local_count = 0;
    std::array<Plan_Node, max_plan_nodes> node{};
    std::size_t node_count = 0;
    // Each argument of the Arg_List: a single factor, or the node that forms it.
    std::array<Plan_Factor, max_distinct_args> single{};
    std::array<short, max_distinct_args> node_of{};  // -1 for a single factor
};

enum class Source : unsigned char { One, Multiple, Node };

// A term: coefficient (negated where the sine of a negative multiple is read as the multiple's sine), power
// of T, and the value it multiplies.
struct Plan_Term {
    double coef = 0.0;
    T_Power t_power = T0;
    Source source = Source::One;
    bool sine = false;
    Plan_Factor multiple{};  // Source::Multiple
    unsigned char node = 0;  // Source::Node
};

template <std::size_t N>
struct Plan_Table {
    std::array<Plan_Term, N> terms{};
};

// The plan of a list's arguments; share takes the bases of the shared argument set from it.
constexpr Plan_Args Plan_Arguments(const Arg_List& list, bool share) {
    Plan_Args p{};
    auto base_place = [&p](Arg a) {
        for (std::size_t b = 0; b < p.base_count; ++b) {
            if (p.base[b] == a) return static_cast<unsigned char>(b);
        }
        throw "a factor without its base argument";
    };
    for (std::size_t b = 0; b < list.base_count; ++b) {
        if (p.base_count == max_plan_bases) throw "more base arguments than max_plan_bases";
        Arg a = list.bases[b];
        p.base[p.base_count] = a;
        p.top[p.base_count] = list.top[a];
        p.shared[p.base_count] = share && Shared_Place(a) >= 0;
        if (!p.shared[p.base_count]) p.local[p.local_count++] = static_cast<unsigned char>(p.base_count);
        ++p.base_count;
    }
    for (std::size_t i = 0; i < list.count; ++i) {
        const Compiled_Arg& a = list.args[i];
        Plan_Factor f[4] = {};
        for (int j = 0; j < a.count; ++j) {
            int k = a.multiple[j];
            f[j] = {base_place(a.arg[j]), static_cast<unsigned char>(k < 0 ? -k : k), k < 0};
        }
        p.single[i] = f[0];
        p.node_of[i] = -1;
        if (a.count == 1) continue;
        // The nodes of the leading factors, shared with every argument that begins with them.
        int left = -1;
        for (int j = 1; j < a.count; ++j) {
            std::size_t n = 0;
            for (; n < p.node_count; ++n) {
                const Plan_Node& node = p.node[n];
                bool same_left =
                    left < 0 ? !node.from_node && node.first == f[0] : node.from_node && node.left == left;
                if (same_left && node.last == f[j]) break;
            }
            if (n == p.node_count) {
                if (p.node_count == max_plan_nodes) throw "more nodes than max_plan_nodes";
                Plan_Node& node = p.node[p.node_count++];
                node.from_node = left >= 0;
                node.left = static_cast<unsigned char>(left < 0 ? 0 : left);
                node.first = f[0];
                node.last = f[j];
            }
            if (j + 1 < a.count) p.node[n].want_sin = p.node[n].want_cos = true;  // a leading part
            left = static_cast<int>(n);
        }
        p.node_of[i] = static_cast<short>(left);
        if (a.wants_sin) p.node[left].want_sin = true;
        if (a.wants_cos) p.node[left].want_cos = true;
    }
    return p;
}

template <std::size_t N>
constexpr Plan_Table<N> Plan_Terms(const Compiled_Table<N>& table, const Plan_Args& p) {
    Plan_Table<N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const Compiled_Term& c = table.terms[i];
        Plan_Term& t = out.terms[i];
        t.coef = c.coef;
        t.t_power = c.t_power;
        if (c.fn == Bare) continue;
        t.sine = c.fn == Sin;
        if (p.node_of[c.arg_index] >= 0) {
            t.source = Source::Node;
            t.node = static_cast<unsigned char>(p.node_of[c.arg_index]);
        } else {
            t.source = Source::Multiple;
            t.multiple = p.single[c.arg_index];
            if (t.sine && t.multiple.negative) t.coef = -t.coef;
        }
    }
    return out;
}

// The plan of the tables that one call sums (a body's longitude, latitude and radius vector, say), with
// their shared arguments; share takes the bases of the shared argument set from it.
template <std::size_t... N>
struct Series_Plan {
    Plan_Args args;
    std::tuple<Plan_Table<N>...> tables;
};

template <std::size_t... N>
constexpr Series_Plan<N...> Plan_Series(const Arg_List& list, bool share,
                                        const Compiled_Table<N>&... tables) {
    const Plan_Args args = Plan_Arguments(list, share);
    return Series_Plan<N...>{args, std::tuple<Plan_Table<N>...>(Plan_Terms(tables, args)...)};
}

// ---- The evaluation ----

// The values of a plan's arguments for one evaluation: each base's multiples (its own, or the shared set's)
// and each node's sine and cosine.
template <std::size_t Bases, std::size_t Nodes>
struct Plan_Values {
    const Multiples* m[Bases];
    Multiples own[Bases];
    double s[Nodes > 0 ? Nodes : 1], c[Nodes > 0 ? Nodes : 1];
};

template <const auto& P>
using Plan_Values_Of = Plan_Values<P.args.base_count, P.args.node_count>;

namespace series_plan {

template <const auto& P, std::size_t B, class Values>
inline void Shared_Base(Values& out, Fund_Arg_Set& set) {
    if constexpr (P.args.shared[B]) out.m[B] = &Shared_Multiples<P.args.base[B]>(set, P.args.top[B]);
}

// The sines and cosines of the local bases number 2 I and 2 I + 1 (or of the last one alone).
template <const auto& P, std::size_t I, class Values>
inline void Local_Pair(Values& out, const Arg_Values& v) {
    constexpr std::size_t b0 = P.args.local[2 * I];
    constexpr Arg a0 = P.args.base[b0];
    Multiples& m0 = out.own[b0];
    if constexpr (2 * I + 1 < P.args.local_count) {
        constexpr std::size_t b1 = P.args.local[2 * I + 1];
        constexpr Arg a1 = P.args.base[b1];
        Multiples& m1 = out.own[b1];
        Sin_Cos_Pair(Base_Radians(a0, v[a0]), Base_Radians(a1, v[a1]), m0.s[0], m0.c[0], m1.s[0], m1.c[0]);
    } else {
        Sin_Cos(Base_Radians(a0, v[a0]), m0.s[0], m0.c[0]);
    }
}

template <const auto& P, std::size_t B, class Values>
inline void Local_Base(Values& out) {
    if constexpr (!P.args.shared[B]) {
        Extend_Multiples(1, P.args.top[B], out.own[B]);
        out.m[B] = &out.own[B];
    }
}

template <const auto& P, std::size_t N, class Values>
inline void Node(Values& io) {
    constexpr Plan_Node node = P.args.node[N];
    double s, c;
    if constexpr (node.from_node) {
        s = io.s[node.left];
        c = io.c[node.left];
    } else {
        constexpr Plan_Factor f = node.first;
        s = f.negative ? -io.m[f.base]->s[f.k - 1] : io.m[f.base]->s[f.k - 1];
        c = io.m[f.base]->c[f.k - 1];
    }
    const double ms = io.m[node.last.base]->s[node.last.k - 1];
    const double fc = io.m[node.last.base]->c[node.last.k - 1];
    // With fs = -ms for a negative multiple: s fc + c fs and c fc - s fs, the same roundings.
    if constexpr (node.want_sin) io.s[N] = node.last.negative ? s * fc - c * ms : s * fc + c * ms;
    if constexpr (node.want_cos) io.c[N] = node.last.negative ? c * fc + s * ms : c * fc - s * ms;
}

template <const auto& P, class Values, std::size_t... B, std::size_t... L, std::size_t... N>
inline void Arguments(Values& out, const Arg_Values& v, Fund_Arg_Set& set, std::index_sequence<B...>,
                      std::index_sequence<L...>, std::index_sequence<N...>) {
    (Shared_Base<P, B>(out, set), ...);
    (Local_Pair<P, L>(out, v), ...);
    (Local_Base<P, B>(out), ...);
    (Node<P, N>(out), ...);
}

template <const auto& P, std::size_t Table, std::size_t I, class Values>
inline double Term(const Values& in, double t, double t2) {
    constexpr Plan_Term term = std::get<Table>(P.tables).terms[I];
    double x = term.coef;
    if constexpr (term.t_power == T1) x = term.coef * t;
    if constexpr (term.t_power == T2) x = term.coef * t2;
    if constexpr (term.source == Source::One) {
        return x;
    } else if constexpr (term.source == Source::Multiple) {
        constexpr Plan_Factor f = term.multiple;
        return x * (term.sine ? in.m[f.base]->s[f.k - 1] : in.m[f.base]->c[f.k - 1]);
    } else {
        return x * (term.sine ? in.s[term.node] : in.c[term.node]);
    }
}

template <const auto& P, std::size_t Table, class Values, std::size_t... I>
inline double Sum(double start, const Values& in, double t, std::index_sequence<I...>) {
    const double t2 = t * t;
    double sum = start;
    ((sum += Term<P, Table, I>(in, t, t2)), ...);
    return sum;
}

}  // namespace series_plan

// The arguments of plan P for the argument values v (the bases that P takes from the shared set come from
// `set`, the current Fund_Arg_Set, and need no value in v).
template <const auto& P>
inline void Eval_Plan(const Arg_Values& v, Fund_Arg_Set& set, Plan_Values_Of<P>& out) {
    series_plan::Arguments<P>(out, v, set, std::make_index_sequence<P.args.base_count>{},
                              std::make_index_sequence<(P.args.local_count + 1) / 2>{},
                              std::make_index_sequence<P.args.node_count>{});
}

// start + the terms of P's table number Table, summed in order, with the time T for the secular factors.
template <const auto& P, std::size_t Table, class Values>
inline double Sum_Plan(double start, const Values& in, double t) {
    constexpr std::size_t count = std::tuple_element_t<Table, decltype(P.tables)>{}.terms.size();
    return series_plan::Sum<P, Table>(start, in, t, std::make_index_sequence<count>{});
}
}  // namespace zorev::internal
