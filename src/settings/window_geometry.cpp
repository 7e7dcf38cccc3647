// The windows file and the screen rule for remembered window rectangles.
#include "settings/window_geometry.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <utility>

#include "settings/folder_lock.h"
#include "settings/line_file.h"

namespace korvex {
namespace {

// How much of a window's top edge must lie on a screen for it to be grabbed
// and moved by the user.
constexpr int kGrabbableWidth = 64;
constexpr int kGrabbableHeight = 24;
// Farther than any screen reaches. Places and sizes are held within it
// before any arithmetic, so no sum or square below can overflow, whatever a
// damaged or edited file says; a window is at least one pixel, or it would
// count as on a screen anywhere.
constexpr int kFarthest = 1 << 24;

WindowRect Bounded(const WindowRect& rect) {
  return {std::clamp(rect.x, -kFarthest, kFarthest), std::clamp(rect.y, -kFarthest, kFarthest),
          std::clamp(rect.width, 1, kFarthest), std::clamp(rect.height, 1, kFarthest)};
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int Overlap(int a_start, int a_length, int b_start, int b_length) {
  return std::max(0, std::min(a_start + a_length, b_start + b_length) - std::max(a_start, b_start));
}

// The part of the title bar strip that lies on `screen`, as an area.
long long GrabbableArea(const WindowRect& rect, const WindowRect& screen) {
  const int strip = std::min(rect.height, kGrabbableHeight);
  return static_cast<long long>(Overlap(rect.x, rect.width, screen.x, screen.width)) *
         Overlap(rect.y, strip, screen.y, screen.height);
}

long long DistanceSquared(const WindowRect& rect, const WindowRect& screen) {
  auto gap = [](int start, int length, int other_start, int other_length) -> long long {
    if (start + length <= other_start) return other_start - (start + length);
    if (other_start + other_length <= start) return start - (other_start + other_length);
    return 0;
  };
  const long long dx = gap(rect.x, rect.width, screen.x, screen.width);
  const long long dy = gap(rect.y, rect.height, screen.y, screen.height);
  return dx * dx + dy * dy;
}

int ClampedStart(int start, int length, int screen_start, int screen_length) {
  return std::clamp(start, screen_start, screen_start + screen_length - length);
}

}  // namespace

std::string WindowRectText(const WindowRect& rect) {
  return std::to_string(rect.x) + ',' + std::to_string(rect.y) + ',' + std::to_string(rect.width) +
         ',' + std::to_string(rect.height);
}

std::optional<WindowRect> ParseWindowRect(const std::string& text) {
  int numbers[4];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int index = 0; index < 4; ++index) {
    if (index > 0) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, numbers[index]);
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  if (at != end || numbers[2] < 1 || numbers[3] < 1) return std::nullopt;
  return WindowRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool IsWindowKey(std::string_view key) {
  constexpr std::string_view kPrefix = "Form";
  constexpr size_t kMostDigits = 3;
  constexpr size_t kLongestDetail = 32;
  if (key.substr(0, kPrefix.size()) != kPrefix) return false;
  key.remove_prefix(kPrefix.size());
  size_t digits = 0;
  while (digits < key.size() && key[digits] >= '0' && key[digits] <= '9') ++digits;
  if (digits == 0 || digits > kMostDigits || key[0] == '0') return false;
  key.remove_prefix(digits);
  if (key.empty()) return true;
  if (key[0] != '.') return false;
  key.remove_prefix(1);
  return !key.empty() && key.size() <= kLongestDetail &&
         std::all_of(key.begin(), key.end(), IsNameCharacter);
}

WindowRect ClampToScreens(const WindowRect& saved, const std::vector<WindowRect>& all_screens) {
  if (all_screens.empty()) return saved;
  const WindowRect rect = Bounded(saved);
  std::vector<WindowRect> screens;
  screens.reserve(all_screens.size());
  for (const WindowRect& screen : all_screens) screens.push_back(Bounded(screen));
  // The screen that shows most of the title bar, or else the nearest one.
  const WindowRect* home = &screens.front();
  long long best_area = -1;
  long long best_distance = LLONG_MAX;
  for (const WindowRect& screen : screens) {
    const long long area = GrabbableArea(rect, screen);
    const long long distance = DistanceSquared(rect, screen);
    if (area > best_area || (area == best_area && distance < best_distance)) {
      home = &screen;
      best_area = area;
      best_distance = distance;
    }
  }
  WindowRect result = rect;
  result.width = std::min(rect.width, home->width);
  result.height = std::min(rect.height, home->height);
  const int strip = std::min(result.height, kGrabbableHeight);
  const bool grabbable = Overlap(result.x, result.width, home->x, home->width) >=
                             std::min(result.width, kGrabbableWidth) &&
                         Overlap(result.y, strip, home->y, home->height) == strip;
  const bool shrunk = result.width != rect.width || result.height != rect.height;
  if (!grabbable || shrunk) {
    result.x = ClampedStart(result.x, result.width, home->x, home->width);
    result.y = ClampedStart(result.y, result.height, home->y, home->height);
  }
  return result;
}

std::optional<WindowRect> WindowGeometryStore::Rect(const std::string& key) const {
  const std::optional<std::string> text = Value(key);
  return text ? ParseWindowRect(*text) : std::nullopt;
}

void WindowGeometryStore::SetRect(const std::string& key, const WindowRect& rect) {
  SetValue(key, WindowRectText(rect));
}

}  // namespace korvex
