// What every benchmark shares: the best time of a few runs, and a small
// deterministic generator, so every run measures the same input.
#ifndef KALTO_BENCH_FOUNDATION_BENCH_TIMING_H
#define KALTO_BENCH_FOUNDATION_BENCH_TIMING_H

#include <algorithm>
#include <chrono>

// xorshift: the same sequence on every run.
struct Random {
    unsigned state = 2463534242u;
    int Next(int n)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<unsigned>(n));
    }
};

// The best time, in milliseconds, of the given number of calls of f.
template <typename F>
double Best(int runs, F f)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        f();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

#endif
