// The windows file as others may leave it: bloated with their keys, cut
// short, or holding places far beyond any screen.
#include "settings/window_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "settings/line_file.h"
#include "settings_test_support.h"

namespace korvex {
inline void PrintTo(const WindowRect& rect, std::ostream* out) { *out << WindowRectText(rect); }
}  // namespace korvex

namespace korvex::settings_test {
namespace {

constexpr const char* kGeometry = "AdnQywADAAAAAAB4AAAAZAAAAv8AAAIrAAAAeAAAAIAAAAL/AAACKw==";

using WindowsFileTest = DataDirectoryTest;

TEST_F(WindowsFileTest, ReadsOurKeysAmongAMillionForeignOnesAndWritesBackOnlyOurs) {
  {
    std::ofstream out(File(kWindowsFile), std::ios::binary);
    out << "Form3.geometry=" << kGeometry << "\r\nForm8=1,2,300,400\r\n";
    for (int i = 0; i < 1'000'000; ++i) out << "other.window" << i << ".state=0123456789abcdef\r\n";
  }
  WindowGeometryStore store(data);
  store.Load();
  EXPECT_EQ(store.Value("Form3.geometry"), kGeometry);
  EXPECT_EQ(store.Rect("Form8"), (WindowRect{1, 2, 300, 400}));
  store.SetValue("Form1.mode", "simple");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadLines(File(kWindowsFile)),
            (Lines{"Form1.mode=simple", std::string("Form3.geometry=") + kGeometry,
                   "Form8=1,2,300,400"}));
}

// Only the first part of a long file counts, and never half a line of it:
// the place cut after "...,300,4" would read as a window 4 pixels high.
TEST_F(WindowsFileTest, ReadsOnlyWholeLinesOfTheFilesFirstPart) {
  const std::string place = "Form5=10,20,300,400\r\n";
  const std::string first = "Form2=1,2,3,4\r\n";
  const auto filler_before = [&](size_t place_end) {
    const std::string filler_start = "x=";
    return filler_start +
           std::string(place_end - place.size() - first.size() - filler_start.size() - 2, 'y') +
           "\r\n";
  };
  struct Case {
    const char* name;
    long cut_after_place;  // where the limit falls, counted from the place's end
    bool read;
  };
  const std::vector<Case> cases = {
      {"limit at the line end", 0, true},
      {"limit between CR and LF", -1, true},
      {"limit inside the numbers", -4, false},
      {"limit inside the key", -static_cast<long>(place.size()) + 3, false},
  };
  for (const Case& c : cases) {
    const size_t place_end = kWindowsFileReadLimit - c.cut_after_place;
    WriteRaw(File(kWindowsFile), first + filler_before(place_end) + place + "Form6=5,6,7,8\r\n");
    WindowGeometryStore store(data);
    store.Load();
    EXPECT_EQ(store.Rect("Form2"), (WindowRect{1, 2, 3, 4})) << c.name;
    EXPECT_EQ(store.Rect("Form5"),
              c.read ? std::optional<WindowRect>({10, 20, 300, 400}) : std::nullopt)
        << c.name;
    EXPECT_EQ(store.Rect("Form6"), std::nullopt) << c.name;
  }
}

TEST(IsWindowKey, TakesTheNamesTheProgramSavesAndNothingElse) {
  for (const char* ours :
       {"Form1", "Form26", "Form3.geometry", "Form1.mode", "Form13.maximized", "Form1.split_2"})
    EXPECT_TRUE(IsWindowKey(ours)) << ours;
  for (const char* foreign :
       {"", "Form", "form1", "Form0", "Form01", "Form1234", "Form1.", "Form1x", "Form1.a.b",
        "Form1.a b", "other.Form1", "Form1.geometry2xxxxxxxxxxxxxxxxxxxxxxxxxx"})
    EXPECT_FALSE(IsWindowKey(foreign)) << foreign;
}

// A place from a damaged file, on screens as odd as they come: the result is
// still a rectangle on one of them, with no arithmetic overflowing on the way.
TEST(ClampToScreens, BringsPlacesAtTheEndsOfTheRangeOntoAScreen) {
  const std::vector<WindowRect> screens = {{0, 0, 1280, 1024}, {1280, -200, 1920, 1200}};
  const std::vector<WindowRect> saved = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX - 10, 0, 640, 480},
      {INT_MIN, 100, 640, 480},
      {0, INT_MIN, 1, 1},
      {-100, -100, INT_MAX, 50},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {100, 100, -5, INT_MIN},
  };
  const auto on_a_screen = [&screens](const WindowRect& r) {
    for (const WindowRect& s : screens)
      if (r.x >= s.x && r.y >= s.y && r.width <= s.width && r.height <= s.height &&
          static_cast<long long>(r.x) + r.width <= s.x + s.width &&
          static_cast<long long>(r.y) + r.height <= s.y + s.height)
        return true;
    return false;
  };
  for (const WindowRect& rect : saved) {
    const WindowRect shown = ClampToScreens(rect, screens);
    EXPECT_TRUE(on_a_screen(shown)) << WindowRectText(rect) << " -> " << WindowRectText(shown);
  }
  // Screens at the ends of the range are no reason for a fault either, nor
  // for a size below nothing.
  const std::vector<WindowRect> odd = {{INT_MAX, INT_MIN, INT_MAX, INT_MAX},
                                       {INT_MIN, INT_MAX, INT_MAX, 1}};
  for (const WindowRect& rect : saved) {
    const WindowRect shown = ClampToScreens(rect, odd);
    EXPECT_TRUE(shown.width >= 0 && shown.height >= 0) << WindowRectText(shown);
  }
}

}  // namespace
}  // namespace korvex::settings_test
