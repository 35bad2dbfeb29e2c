// Runs the OpenMP regions of a scope on a given number of threads, and restores the count
// when the scope ends, also when an assertion leaves it.
#pragma once

#include <omp.h>

class ThreadCount {
  public:
    explicit ThreadCount(int threads) : saved(omp_get_max_threads()) {
        omp_set_num_threads(threads);
    }
    ~ThreadCount() { omp_set_num_threads(saved); }
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;

  private:
    int saved;
};
