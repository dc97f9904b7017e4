#pragma once

// A failed check in a fuzz target: libFuzzer treats the abort as a crash and
// keeps the input that caused it.

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace fuzzcheck

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? static_cast<void>(0) : fuzzcheck::Fail(#condition, __FILE__, __LINE__))
