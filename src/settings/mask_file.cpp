// mask.ini reading and writing.
#include "settings/mask_file.h"

#include <iterator>

#include "settings/settings_files.h"

namespace korvex {

// The vector's order (prefix, mask, suffix) is the file's line order, which ApplyMaskSettingsLines
// and the line merge in SaveMaskSettings both depend on.
Lines MaskSettingsToLines(const MaskSettings& settings) {
  return {settings.prefix, settings.mask, settings.suffix};
}

void ApplyMaskSettingsLines(const Lines& lines, MaskSettings& settings) {
  std::string* const fields[] = {&settings.prefix, &settings.mask, &settings.suffix};
  // The loop stops at whichever runs out first, so a fourth line and beyond are ignored, and a
  // one-line file sets only the prefix.
  for (size_t i = 0; i < std::size(fields) && i < lines.size(); ++i) *fields[i] = lines[i];
}

std::string MaskStatusText(const MaskSettings& settings) {
  // The parts are joined with no separator: "a", "b" and "c" give "abc".
  return settings.prefix + settings.mask + settings.suffix;
}

bool SaveMaskSettings(const DataDirectory& data, MaskSettings& base, const MaskSettings& settings,
                      Messages& messages) {
  SettingsFiles files(data, messages);
  const auto saved = files.SaveMerged(kMaskSettingsFile, [&](const Lines& disk) {
    return MergeLines(MaskSettingsToLines(base), MaskSettingsToLines(settings), disk);
  });
  if (!saved) return false;
  // Lines that were unchanged here came from the disk, so reapplying the written lines makes
  // `base` hold other programs' values too, not just `settings`.
  base = settings;
  ApplyMaskSettingsLines(*saved, base);
  return true;
}

void LoadMaskSettings(const DataDirectory& data, MaskSettings& settings, Messages& messages) {
  // A missing file is recreated from what the dialog holds.
  SettingsFiles files(data, messages);
  // An empty result (unreadable file or failed create) leaves `settings` untouched.
  if (const auto lines = files.ReadOrCreate(kMaskSettingsFile, MaskSettingsToLines(settings)))
    ApplyMaskSettingsLines(*lines, settings);
}

}  // namespace korvex
