// The ERFA functions of the library for the program alone, loaded on first use: the program is not linked
// with liberfa, so that a run that never calls ERFA (the default mode's table) neither maps the library nor
// has the loader bind its symbols at start. Each function here has ERFA's name and prototype and calls the
// library's own, found by dlopen and dlsym on its first call. libzorev.a, the Python module and the
// programs built with the library link liberfa as usual; only the zorev program takes this file (not the
// wholly static one, which links liberfa.a).
//
// A function of ERFA that the library comes to call and that is missing here is linked from liberfa itself
// (the program names it after this file, as needed only): the program then loads it at start again, which
// source.program_imports reports, naming the function to add here.
#include <dlfcn.h>
#include <erfa.h>

#include <string>

#include "cli/program_end.h"
#include "cli/warning.h"

#ifndef ZOREV_ERFA_SONAME
#error "ZOREV_ERFA_SONAME, the file name of the shared ERFA library to load, is set by CMakeLists.txt"
#endif

namespace zorev::cli {
namespace {

// The exit code of a program whose library cannot be loaded: the loader's own for a missing library.
constexpr int missing_library_exit_code = 127;

[[noreturn]] void Missing_Erfa(const std::string& what) {
    Warn("this run needs ERFA's shared library " + std::string(ZOREV_ERFA_SONAME) + ": " + what);
    End_Program(missing_library_exit_code);
}

void* Erfa_Library() {
    static void* const library = dlopen(ZOREV_ERFA_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        Missing_Erfa(error != nullptr ? error : "it cannot be loaded");
    }
    return library;
}

// The library's function F (the function of this file that stands for it, whose type it has), looked up
// once.
template <auto F>
decltype(F) Erfa(const char* name) {
    static const decltype(F) real = [name] {
        void* symbol = dlsym(Erfa_Library(), name);
        if (symbol == nullptr) Missing_Erfa(std::string("it lacks ") + name);
        return reinterpret_cast<decltype(F)>(symbol);
    }();
    return real;
}

}  // namespace
}  // namespace zorev::cli

using zorev::cli::Erfa;

extern "C" {

void eraAb(double pnat[3], double v[3], double s, double bm1, double ppr[3]) {
    Erfa<&eraAb>("eraAb")(pnat, v, s, bm1, ppr);
}

void eraAe2hd(double az, double el, double phi, double* ha, double* dec) {
    Erfa<&eraAe2hd>("eraAe2hd")(az, el, phi, ha, dec);
}

double eraAnp(double a) { return Erfa<&eraAnp>("eraAnp")(a); }

void eraC2s(double p[3], double* theta, double* phi) { Erfa<&eraC2s>("eraC2s")(p, theta, phi); }

int eraCal2jd(int iy, int im, int id, double* djm0, double* djm) {
    return Erfa<&eraCal2jd>("eraCal2jd")(iy, im, id, djm0, djm);
}

void eraCp(double p[3], double c[3]) { Erfa<&eraCp>("eraCp")(p, c); }

void eraCr(double r[3][3], double c[3][3]) { Erfa<&eraCr>("eraCr")(r, c); }

int eraDat(int iy, int im, int id, double fd, double* deltat) {
    return Erfa<&eraDat>("eraDat")(iy, im, id, fd, deltat);
}

double eraDtdb(double date1, double date2, double ut, double elong, double u, double v) {
    return Erfa<&eraDtdb>("eraDtdb")(date1, date2, ut, elong, u, v);
}

double eraEe00(double date1, double date2, double epsa, double dpsi) {
    return Erfa<&eraEe00>("eraEe00")(date1, date2, epsa, dpsi);
}

double eraEect00(double date1, double date2) { return Erfa<&eraEect00>("eraEect00")(date1, date2); }

void eraFw2m(double gamb, double phib, double psi, double eps, double r[3][3]) {
    Erfa<&eraFw2m>("eraFw2m")(gamb, phib, psi, eps, r);
}

int eraGd2gc(int n, double elong, double phi, double height, double xyz[3]) {
    return Erfa<&eraGd2gc>("eraGd2gc")(n, elong, phi, height, xyz);
}

double eraGmst06(double uta, double utb, double tta, double ttb) {
    return Erfa<&eraGmst06>("eraGmst06")(uta, utb, tta, ttb);
}

double eraGst06(double uta, double utb, double tta, double ttb, double rnpb[3][3]) {
    return Erfa<&eraGst06>("eraGst06")(uta, utb, tta, ttb, rnpb);
}

void eraIr(double r[3][3]) { Erfa<&eraIr>("eraIr")(r); }

int eraJd2cal(double dj1, double dj2, int* iy, int* im, int* id, double* fd) {
    return Erfa<&eraJd2cal>("eraJd2cal")(dj1, dj2, iy, im, id, fd);
}

void eraLd(double bm, double p[3], double q[3], double e[3], double em, double dlim, double p1[3]) {
    Erfa<&eraLd>("eraLd")(bm, p, q, e, em, dlim, p1);
}

void eraLdsun(double p[3], double e[3], double em, double p1[3]) {
    Erfa<&eraLdsun>("eraLdsun")(p, e, em, p1);
}

void eraNumat(double epsa, double dpsi, double deps, double rmatn[3][3]) {
    Erfa<&eraNumat>("eraNumat")(epsa, dpsi, deps, rmatn);
}

void eraNut00b(double date1, double date2, double* dpsi, double* deps) {
    Erfa<&eraNut00b>("eraNut00b")(date1, date2, dpsi, deps);
}

void eraNut06a(double date1, double date2, double* dpsi, double* deps) {
    Erfa<&eraNut06a>("eraNut06a")(date1, date2, dpsi, deps);
}

double eraObl06(double date1, double date2) { return Erfa<&eraObl06>("eraObl06")(date1, date2); }

double eraPdp(double a[3], double b[3]) { return Erfa<&eraPdp>("eraPdp")(a, b); }

void eraPfw06(double date1, double date2, double* gamb, double* phib, double* psib, double* epsa) {
    Erfa<&eraPfw06>("eraPfw06")(date1, date2, gamb, phib, psib, epsa);
}

double eraPm(double p[3]) { return Erfa<&eraPm>("eraPm")(p); }

void eraPmp(double a[3], double b[3], double amb[3]) { Erfa<&eraPmp>("eraPmp")(a, b, amb); }

void eraPn(double p[3], double* r, double u[3]) { Erfa<&eraPn>("eraPn")(p, r, u); }

void eraPn06(double date1, double date2, double dpsi, double deps, double* epsa, double rb[3][3],
             double rp[3][3], double rbp[3][3], double rn[3][3], double rbpn[3][3]) {
    Erfa<&eraPn06>("eraPn06")(date1, date2, dpsi, deps, epsa, rb, rp, rbp, rn, rbpn);
}

void eraRx(double phi, double r[3][3]) { Erfa<&eraRx>("eraRx")(phi, r); }

void eraRxp(double r[3][3], double p[3], double rp[3]) { Erfa<&eraRxp>("eraRxp")(r, p, rp); }

void eraS2c(double theta, double phi, double c[3]) { Erfa<&eraS2c>("eraS2c")(theta, phi, c); }

void eraS2p(double theta, double phi, double r, double p[3]) { Erfa<&eraS2p>("eraS2p")(theta, phi, r, p); }

double eraSepp(double a[3], double b[3]) { return Erfa<&eraSepp>("eraSepp")(a, b); }

void eraTrxp(double r[3][3], double p[3], double trp[3]) { Erfa<&eraTrxp>("eraTrxp")(r, p, trp); }

}  // extern "C"
