// One token's text as the engine's list holds it: 16 bytes, the text in
// place when it is short, which almost every token is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace korvex {

// A std::string takes 32 bytes even for "+", and a long expression is
// mostly one-character tokens: the list is the bulk of a solve's memory.
// Up to 12 characters live in the token itself; a longer text lives in a
// block of its own, with the block's capacity at its front.
class Token {
 public:
  Token() = default;
  Token(std::string_view text) { Assign(text); }              // NOLINT(google-explicit-constructor)
  Token(const char* text) : Token(std::string_view(text)) {}  // NOLINT
  Token(const std::string& text) : Token(std::string_view(text)) {}  // NOLINT
  Token(std::size_t count, char c) {
    Reserve(count);
    std::memset(Data(), c, count);
    size_ = static_cast<std::uint32_t>(count);
  }
  Token(const Token& other) { Assign(other.view()); }
  Token(Token&& other) noexcept { Take(other); }
  Token& operator=(const Token& other) {
    if (this != &other) Assign(other.view());
    return *this;
  }
  Token& operator=(Token&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  // Keeps the token's own block when the text fits (a plot sample writes
  // its template over the list again and again).
  Token& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }
  ~Token() { Free(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return heap_ ? Block() + kHeader : storage_; }
  char operator[](std::size_t index) const { return data()[index]; }
  std::string_view view() const { return {data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  std::string str() const { return std::string(view()); }

  void push_back(char c) {
    const std::size_t size = size_;
    if (size + 1 > Capacity()) Reserve(size < kInline ? kInline + 1 : size * 2);
    Data()[size] = c;
    size_ = static_cast<std::uint32_t>(size + 1);
  }

  friend bool operator==(const Token& a, const Token& b) { return a.view() == b.view(); }
  friend bool operator==(const Token& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Token& a, const char* b) { return a.view() == b; }
  friend bool operator==(const Token& a, const std::string& b) { return a.view() == b; }

 private:
  static constexpr std::size_t kInline = 12;
  static constexpr std::size_t kHeader = sizeof(std::uint32_t);

  char* Block() const {
    char* block;
    std::memcpy(&block, storage_, sizeof block);
    return block;
  }
  std::size_t Capacity() const {
    if (!heap_) return kInline;
    std::uint32_t capacity;
    std::memcpy(&capacity, Block(), sizeof capacity);
    return capacity;
  }
  char* Data() { return heap_ ? Block() + kHeader : storage_; }

  // Room for `capacity` characters, the text kept.
  void Reserve(std::size_t capacity) {
    if (capacity <= Capacity()) return;
    char* block = static_cast<char*>(std::malloc(kHeader + capacity));
    if (block == nullptr) throw std::bad_alloc();
    const auto stored = static_cast<std::uint32_t>(capacity);
    std::memcpy(block, &stored, sizeof stored);
    std::memcpy(block + kHeader, data(), size_);
    Free();
    std::memcpy(storage_, &block, sizeof block);
    heap_ = 1;
  }
  void Assign(std::string_view text) {
    if (text.size() > Capacity()) {
      // The text may be this token's own: copy it before letting go.
      Token grown;
      grown.Reserve(text.size());
      std::memcpy(grown.Data(), text.data(), text.size());
      grown.size_ = static_cast<std::uint32_t>(text.size());
      *this = std::move(grown);
      return;
    }
    std::memmove(Data(), text.data(), text.size());
    size_ = static_cast<std::uint32_t>(text.size());
  }
  void Free() {
    if (heap_) std::free(Block());
    heap_ = 0;
  }
  void Take(Token& other) {
    std::memcpy(storage_, other.storage_, sizeof storage_);
    size_ = other.size_;
    heap_ = other.heap_;
    other.heap_ = 0;
    other.size_ = 0;
  }

  alignas(8) char storage_[kInline] = {};
  std::uint32_t size_ : 31 = 0;
  std::uint32_t heap_ : 1 = 0;
};
static_assert(sizeof(Token) == 16);

inline std::string operator+(std::string left, const Token& right) {
  left.append(right.view());
  return left;
}
inline std::string operator+(const char* left, const Token& right) {
  return std::string(left) + right;
}
inline std::string operator+(const Token& left, std::string_view right) {
  std::string text(left.view());
  text.append(right);
  return text;
}
inline std::string operator+(const Token& left, const char* right) {
  return left + std::string_view(right);
}
inline std::string operator+(const Token& left, const Token& right) { return left + right.view(); }

}  // namespace korvex
