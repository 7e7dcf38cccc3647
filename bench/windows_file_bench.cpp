// Start and exit cost of a windows file bloated to 38 MB by a million keys
// of other programs: read whole with every key, as it used to be, against
// the windows file's own reading of its first megabyte and our keys only.
// Each iteration loads the file, changes one place and saves, as a run of
// the program does; the bloated file is put back before each iteration.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/data_directory.h"
#include "settings/key_value_file.h"
#include "settings/window_geometry.h"

namespace korvex {
namespace {

// A temporary data folder with the bloated file beside a pristine copy.
class BloatedFolder {
 public:
  BloatedFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "korvex-bench-XXXXXX";
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(root_ / "bin");
    std::ofstream out(pristine(), std::ios::binary);
    out << "Form1.geometry=AdnQywADAAAAAAB4AAAAZAAAAv8AAAIrAAAAeAAAAIAAAAL/AAACKw==\r\n";
    // 38 bytes a line, as in the file that was reported.
    for (int i = 0; i < 1'000'000; ++i)
      out << "x.w" << 1'000'000 + i << ".s=0123456789abcdefghijklm\r\n";
  }
  ~BloatedFolder() { std::filesystem::remove_all(root_); }

  DataDirectory data() const { return DataDirectory(root_); }
  std::filesystem::path pristine() const { return root_ / "pristine.ini"; }
  void Restore() const {
    std::filesystem::copy_file(pristine(), data().File(kWindowsFile),
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path root_;
};

const BloatedFolder& Folder() {
  static const BloatedFolder folder;
  return folder;
}

template <typename File>
File Opened(const DataDirectory& data);
template <>
KeyValueFile Opened<KeyValueFile>(const DataDirectory& data) {
  return KeyValueFile(data, kWindowsFile);
}
template <>
WindowGeometryStore Opened<WindowGeometryStore>(const DataDirectory& data) {
  return WindowGeometryStore(data);
}

template <typename File>
void BM_LoadChangeSave(benchmark::State& state) {
  const BloatedFolder& folder = Folder();
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(folder.pristine())) / 1e6;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Restore();
    state.ResumeTiming();
    File file = Opened<File>(folder.data());
    file.Load();
    benchmark::DoNotOptimize(file.Value("Form1.geometry"));
    file.SetValue("Form1.mode", "simple");
    benchmark::DoNotOptimize(file.Save());
  }
}
// Before: every key of the file is read and written back.
BENCHMARK(BM_LoadChangeSave<KeyValueFile>)->Unit(benchmark::kMillisecond);
// After: the first megabyte, our keys only.
BENCHMARK(BM_LoadChangeSave<WindowGeometryStore>)->Unit(benchmark::kMillisecond);

void BM_LoadOnly(benchmark::State& state) {
  const BloatedFolder& folder = Folder();
  folder.Restore();
  for (auto _ : state) {
    WindowGeometryStore file(folder.data());
    file.Load();
    benchmark::DoNotOptimize(file.Value("Form1.geometry"));
  }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvex
