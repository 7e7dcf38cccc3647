// Memory a plot is about to fill, taken from the system in one call.
//
// A page touched for the first time costs a fault, and on the virtual
// machines people run this on a fault costs about 12 microseconds: a page
// of points every 256 samples then costs more than the samples themselves.
// Asking for the pages of a stretch at once costs about a tenth of that.
#pragma once

#include <cstddef>
#include <vector>

namespace korvex {

// Makes the pages of [begin, begin + bytes) present and writable, as if
// written, without changing their content. False where the system cannot:
// the pages then come one fault at a time as before.
bool TakeFreshPages(const void* begin, std::size_t bytes);

// The next `count` items beyond the end of `items`, within its capacity.
template <typename T>
void TakePagesAhead(const std::vector<T>& items, std::size_t count) {
  const std::size_t room = items.capacity() - items.size();
  TakeFreshPages(items.data() + items.size(), (count < room ? count : room) * sizeof(T));
}

}  // namespace korvex
