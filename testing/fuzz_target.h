// A fuzz target, written once for two builds:
//
//   VEKHOLD_FUZZ_TARGET(drop_files) { ... data ... size ... return 0; }
//
// `make fuzz` builds each *_fuzz.cpp as a libFuzzer program of its own (VEKHOLD_LIBFUZZER is
// defined there); the tests build them all in and feed each a short, seeded run of inputs (the
// smoke run, testing/fuzz_smoke_test.cpp). A target reports a broken rule with fuzzCheck, which
// aborts as libFuzzer expects.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, const char* target, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

#ifdef VEKHOLD_LIBFUZZER
#define VEKHOLD_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
using FuzzTargetFunction = int (*)(const uint8_t* data, size_t size);
struct FuzzTargetRegistration {
  FuzzTargetRegistration(const char* name, FuzzTargetFunction function);
};
#define VEKHOLD_FUZZ_TARGET(name)                                                        \
  static int name##_fuzz_target(const uint8_t* data, size_t size);                       \
  static const FuzzTargetRegistration name##_registration(#name, name##_fuzz_target);    \
  static int name##_fuzz_target(const uint8_t* data, size_t size)
#endif
