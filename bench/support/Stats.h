#pragma once
// The smallest, mean and largest of a series of measurements, for the benchmarks' reports.

#include <algorithm>

struct Stats {
    double min = 1e9;
    double max = -1e9;
    double sum = 0;
    int n = 0;

    void add(double v) {
        min = std::min(min, v);
        max = std::max(max, v);
        sum += v;
        ++n;
    }
    double mean() const { return sum / n; }
};
