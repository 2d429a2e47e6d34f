// Root finding for rise, set and twilight: sampling, extrema and bracketed roots.
#include "crossings.h"

#include <algorithm>
#include <cmath>

namespace celvadra {
namespace {

// Illinois variant of regula falsi: keeps the bracket, never stalls on one side.
double Root(const std::function<double(double)>& g, double a, double ga, double b, double gb, double tolerance) {
    int side = 0;
    for (int i = 0; i < 100 && b - a > tolerance; ++i) {
        double x = (a * gb - b * ga) / (gb - ga);
        // Fall back to the middle when the secant leaves the bracket or hugs an end.
        if (!(x > a && x < b) || std::min(x - a, b - x) < tolerance / 4.0) x = (a + b) / 2.0;
        const double gx = g(x);
        if (gx == 0.0) return x;
        if ((gx < 0.0) == (ga < 0.0)) {
            a = x, ga = gx;
            if (side == -1) gb /= 2.0;
            side = -1;
        } else {
            b = x, gb = gx;
            if (side == 1) ga /= 2.0;
            side = 1;
        }
    }
    return (a + b) / 2.0;
}

// The extremum of g in [a, b] (a minimum when lowest, else a maximum), as time and value.
std::pair<double, double> Extremum(const std::function<double(double)>& g, double a, double b, bool lowest,
                                   double tolerance) {
    const double r = (std::sqrt(5.0) - 1.0) / 2.0;
    const auto better = [lowest](double u, double v) { return lowest ? u < v : u > v; };
    double c = b - r * (b - a), d = a + r * (b - a);
    double gc = g(c), gd = g(d);
    while (b - a > tolerance) {
        if (better(gc, gd)) {
            b = d, d = c, gd = gc;
            c = b - r * (b - a), gc = g(c);
        } else {
            a = c, c = d, gc = gd;
            d = a + r * (b - a), gd = g(d);
        }
    }
    return better(gc, gd) ? std::make_pair(c, gc) : std::make_pair(d, gd);
}

}  // namespace

std::vector<Crossing> FindCrossings(const std::function<double(double)>& g, double begin, double end, double step,
                                    double tolerance) {
    std::vector<Crossing> found;
    if (!(end > begin) || !(step > 0.0)) return found;
    const int n = std::max(1, static_cast<int>(std::ceil((end - begin) / step)));
    const double h = (end - begin) / n;
    // Samples -1 and n + 1 lie outside the window so that an extremum close to either end is seen.
    std::vector<double> t(n + 3), v(n + 3);
    for (int i = 0; i < n + 3; ++i) {
        t[i] = begin + (i - 1) * h;
        v[i] = g(t[i]);
    }
    const auto add = [&](double a, double ga, double b, double gb) {
        const double x = Root(g, a, ga, b, gb, tolerance);
        if (x >= begin && x <= end) found.push_back({x, ga < 0.0});
    };
    for (int i = 1; i <= n; ++i) {
        if ((v[i] < 0.0) != (v[i + 1] < 0.0)) add(t[i], v[i], t[i + 1], v[i + 1]);
    }
    // Two crossings between samples of one sign: the extremum lies beyond the threshold.
    for (int i = 1; i <= n + 1; ++i) {
        const bool below = v[i] < 0.0;
        if ((v[i - 1] < 0.0) != below || (v[i + 1] < 0.0) != below) continue;
        const bool minimum = v[i] <= v[i - 1] && v[i] <= v[i + 1];
        const bool maximum = v[i] >= v[i - 1] && v[i] >= v[i + 1];
        if (minimum == maximum) continue;  // monotone here, or flat
        if (minimum != !below) continue;    // an extremum away from the threshold
        const auto [te, ge] = Extremum(g, t[i - 1], t[i + 1], minimum, tolerance);
        if ((ge < 0.0) == below) continue;
        add(t[i - 1], v[i - 1], te, ge);
        add(te, ge, t[i + 1], v[i + 1]);
    }
    std::sort(found.begin(), found.end(), [](const Crossing& x, const Crossing& y) { return x.t < y.t; });
    return found;
}

int TakeRiseAndSet(const std::vector<Crossing>& crossings, double& rise, double& set) {
    int found = 0;
    for (const Crossing& c : crossings) {
        (c.rising ? rise : set) = c.t;
        found |= c.rising ? 1 : 2;
        if (found == 3) break;
    }
    return found;
}

}  // namespace celvadra
