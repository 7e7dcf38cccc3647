// A replacement of the global operator new that counts the bytes held, for
// the one test and the one benchmark that measure a solve's peak memory. A
// program that links counting_allocator.cpp counts every allocation it
// makes through new, so it holds nothing else that relies on the default.
#pragma once

#include <cstddef>

namespace korvex::testing {

// The bytes held now through operator new, and the most held at once since
// the last ResetPeak.
std::size_t HeldBytes();
std::size_t PeakBytes();
void ResetPeak();

}  // namespace korvex::testing
