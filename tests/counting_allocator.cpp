#include "counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {

// Each block carries its size in front, so that delete can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::size_t held_bytes = 0;
std::size_t peak_bytes = 0;

void* AllocateOrNull(std::size_t size) noexcept {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  held_bytes += size;
  if (held_bytes > peak_bytes) peak_bytes = held_bytes;
  return static_cast<char*>(block) + kHeader;
}

void* Allocate(std::size_t size) {
  void* pointer = AllocateOrNull(size);
  if (pointer == nullptr) throw std::bad_alloc();
  return pointer;
}

void Free(void* pointer) {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  held_bytes -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

// Every form that a plain delete may free is replaced: a sanitizer's runtime
// supplies its own nothrow new (std::stable_sort asks for one), whose block
// this delete could not read.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Free(pointer); }

namespace korvex::testing {

std::size_t HeldBytes() { return held_bytes; }
std::size_t PeakBytes() { return peak_bytes; }
void ResetPeak() { peak_bytes = held_bytes; }

}  // namespace korvex::testing
