// Fuzzes the windows file: the input is written as bin/windows.ini of a
// temporary data folder and read by the store. Checks that only our keys are
// kept and written back, that a save and load keeps what was read, that a
// read cut short gives whole lines of the full read, and that every place
// read can be grabbed on a screen.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/data_directory.h"
#include "settings/line_file.h"
#include "settings/window_geometry.h"

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "window_geometry_fuzzer: %s\n", what);
  std::abort();
}

// One folder for the whole run, removed when the fuzzer exits normally.
class Folder {
 public:
  Folder() {
    std::string pattern = std::filesystem::temp_directory_path() / "korvex-fuzz-XXXXXX";
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(root_ / "bin");
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  korvex::DataDirectory data() const { return korvex::DataDirectory(root_); }

 private:
  std::filesystem::path root_;
};

std::string KeyOf(const std::string& line) { return line.substr(0, line.find('=')); }

// Usable on `s`: no larger than it, and enough of the title bar on it to be
// grabbed (the rule ClampToScreens keeps to).
bool Grabbable(const korvex::WindowRect& r, const korvex::WindowRect& s) {
  const long long left = std::max<long long>(r.x, s.x);
  const long long right = std::min<long long>(static_cast<long long>(r.x) + r.width,
                                              static_cast<long long>(s.x) + s.width);
  const long long strip = std::min(r.height, 24);
  return r.width <= s.width && r.height <= s.height && right - left >= std::min(r.width, 64) &&
         r.y >= s.y &&
         static_cast<long long>(r.y) + strip <= static_cast<long long>(s.y) + s.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  const korvex::DataDirectory directory = folder.data();
  const std::filesystem::path path = directory.File(korvex::kWindowsFile);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  // A cut anywhere in the file: its lines are the full read's first ones,
  // whole, except that the last one may be missing.
  const korvex::Lines full = korvex::ReadLines(path).value_or(korvex::Lines{});
  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  const korvex::LineFile part = korvex::ReadLineFile(path, cut);
  Check(part.state == korvex::LineFile::State::kRead, "a cut read failed");
  Check(part.lines.size() <= full.size(), "a cut read has more lines");
  for (std::size_t i = 0; i < part.lines.size(); ++i)
    Check(part.lines[i] == full[i], "a cut read has a line the full read has not");

  korvex::WindowGeometryStore store(directory);
  store.Load();
  const std::vector<korvex::WindowRect> screens = {{0, 0, 1280, 1024}, {1280, -200, 1920, 1200}};
  for (const std::string& line : full) {
    const std::string key = KeyOf(line);
    const auto value = store.Value(key);
    if (!korvex::IsWindowKey(key)) {
      Check(!value.has_value(), "a foreign key was read");
      continue;
    }
    if (const auto rect = store.Rect(key)) {
      const korvex::WindowRect shown = korvex::ClampToScreens(*rect, screens);
      Check(Grabbable(shown, screens[0]) || Grabbable(shown, screens[1]),
            "a place was not brought onto a screen");
    }
  }

  // Written back: our keys only, and read again as they were.
  store.SetValue("Form1.mode", "simple");
  if (!store.Save()) return 0;
  const korvex::Lines saved = korvex::ReadLines(path).value_or(korvex::Lines{});
  korvex::WindowGeometryStore again(directory);
  again.Load();
  for (const std::string& line : saved) {
    const std::string key = KeyOf(line);
    Check(korvex::IsWindowKey(key), "a foreign key was written back");
    Check(again.Value(key) == store.Value(key), "a value changed by a save and load");
  }
  for (const std::string& line : full) {
    const std::string key = KeyOf(line);
    if (korvex::IsWindowKey(key) && key != "Form1.mode")
      Check(again.Value(key) == store.Value(key), "a value was lost by a save");
  }
  return 0;
}
