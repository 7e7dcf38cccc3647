// plot.ini encoding and decoding, and the status-bar summary of the range.
#include "settings/plot_file.h"

#include <algorithm>
#include <charconv>

#include "settings/settings_files.h"

namespace korvex {
namespace {

// These are the limits for the 3D percent; a loaded value outside them is clamped into the range.
constexpr int kMinPercent = 5;
constexpr int kMaxPercent = 100;

const char* BoolText(bool on) { return on ? "1" : "0"; }

// kMultipleAll, the only other enumerator, is written as "0"; ModeFromText maps "0" and any
// unknown text back to kMultipleAll, so every mode round-trips.
const char* ModeText(PlotMode mode) {
  switch (mode) {
    case PlotMode::kSingle:
      return "1";
    case PlotMode::kMultiple:
      return "2";
    default:
      return "0";
  }
}

PlotMode ModeFromText(const std::string& text) {
  if (text == "1") return PlotMode::kSingle;
  if (text == "2") return PlotMode::kMultiple;
  return PlotMode::kMultipleAll;
}

// One table row per file line keeps the load and the save in step.
struct Field {
  // `kind` picks which pointer is used; kMode and kPercent rows carry no pointer, and the switches
  // handle them through settings.mode and settings.percent_3d directly.
  enum Kind { kText, kBool, kMode, kColour, kPercent } kind;
  std::string PlotSettings::*text = nullptr;
  bool PlotSettings::*flag = nullptr;
  Colour PlotSettings::*colour = nullptr;
  // When `axis` is set, it selects x_axis or y_axis, and axis_text or axis_flag selects the member
  // inside it; `text` and `flag` then stay null.
  AxisSettings PlotSettings::*axis = nullptr;
  std::string AxisSettings::*axis_text = nullptr;
  bool AxisSettings::*axis_flag = nullptr;
};

// Aggregate initialisation fills members in declaration order, so the leading nullptrs move each
// pointer into its own slot.
constexpr Field Text(std::string PlotSettings::*m) { return {Field::kText, m}; }
constexpr Field Flag(bool PlotSettings::*m) { return {Field::kBool, nullptr, m}; }
constexpr Field Paint(Colour PlotSettings::*m) { return {Field::kColour, nullptr, nullptr, m}; }
constexpr Field AxisText(AxisSettings PlotSettings::*a, std::string AxisSettings::*m) {
  return {Field::kText, nullptr, nullptr, nullptr, a, m};
}
constexpr Field AxisFlag(AxisSettings PlotSettings::*a, bool AxisSettings::*m) {
  return {Field::kBool, nullptr, nullptr, nullptr, a, nullptr, m};
}

// Row i is line i + 1 of plot.ini for both reading and writing, so reordering rows changes the
// file format.
const Field kFields[kPlotSettingsLineCount] = {
    Text(&PlotSettings::variable),
    Text(&PlotSettings::start),
    Text(&PlotSettings::stop),
    Text(&PlotSettings::increment),
    {Field::kMode},
    Flag(&PlotSettings::derivative),
    Text(&PlotSettings::epsilon),
    AxisFlag(&PlotSettings::x_axis, &AxisSettings::automatic),
    AxisFlag(&PlotSettings::x_axis, &AxisSettings::inverted),
    AxisFlag(&PlotSettings::x_axis, &AxisSettings::logarithmic),
    AxisText(&PlotSettings::x_axis, &AxisSettings::minimum),
    AxisText(&PlotSettings::x_axis, &AxisSettings::maximum),
    AxisText(&PlotSettings::x_axis, &AxisSettings::log_base),
    AxisFlag(&PlotSettings::y_axis, &AxisSettings::automatic),
    AxisFlag(&PlotSettings::y_axis, &AxisSettings::inverted),
    AxisFlag(&PlotSettings::y_axis, &AxisSettings::logarithmic),
    AxisText(&PlotSettings::y_axis, &AxisSettings::minimum),
    AxisText(&PlotSettings::y_axis, &AxisSettings::maximum),
    AxisText(&PlotSettings::y_axis, &AxisSettings::log_base),
    Flag(&PlotSettings::stairs),
    Flag(&PlotSettings::points),
    Flag(&PlotSettings::horizontal_grid),
    Flag(&PlotSettings::vertical_grid),
    Paint(&PlotSettings::graph_colour),
    Paint(&PlotSettings::point_colour),
    Paint(&PlotSettings::back_colour),
    Paint(&PlotSettings::grid_colour),
    Flag(&PlotSettings::view_3d),
    {Field::kPercent},
};

// Work for reading (const settings) and writing alike.
template <typename Settings>
auto& TextOf(const Field& field, Settings& settings) {
  // Settings is deduced as const or non-const PlotSettings, so the same helper yields a const
  // reference for saving and an assignable one for loading.
  return field.axis ? settings.*field.axis.*field.axis_text : settings.*field.text;
}

template <typename Settings>
auto& FlagOf(const Field& field, Settings& settings) {
  return field.axis ? settings.*field.axis.*field.axis_flag : settings.*field.flag;
}

}  // namespace

std::optional<std::int32_t> StrToInt(std::string_view text) {
  // std::from_chars rejects a leading '+', so it is stripped first; "+-5" is refused here because
  // from_chars would otherwise accept the "-5" left over.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed and fit 32 bits: "12a", "" and "99999999999" all give nothing.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

Lines PlotSettingsToLines(const PlotSettings& settings) {
  Lines lines;
  lines.reserve(kPlotSettingsLineCount);
  // One line is pushed per table row, so the result always has kPlotSettingsLineCount lines.
  for (const Field& field : kFields) {
    switch (field.kind) {
      case Field::kText:
        lines.push_back(TextOf(field, settings));
        break;
      case Field::kBool:
        lines.push_back(BoolText(FlagOf(field, settings)));
        break;
      case Field::kMode:
        lines.push_back(ModeText(settings.mode));
        break;
      case Field::kColour:
        // Colours are written in decimal and read back with StrToInt.
        lines.push_back(std::to_string(settings.*field.colour));
        break;
      case Field::kPercent:
        lines.push_back(std::to_string(settings.percent_3d));
        break;
    }
  }
  return lines;
}

void ApplyPlotSettingsLines(const Lines& lines, PlotSettings& settings) {
  // Lines past the 29th are ignored; a shorter file leaves the later fields as they were.
  const size_t count = std::min(lines.size(), static_cast<size_t>(kPlotSettingsLineCount));
  for (size_t i = 0; i < count; ++i) {
    const Field& field = kFields[i];
    const std::string& line = lines[i];
    switch (field.kind) {
      case Field::kText:
        TextOf(field, settings) = line;
        break;
      case Field::kBool:
        // Only exactly "1" is true; "0", "true", blanks and anything else read as false.
        FlagOf(field, settings) = line == "1";
        break;
      case Field::kMode:
        settings.mode = ModeFromText(line);
        break;
      case Field::kColour:
        // A line that is not a whole number keeps the colour it replaces.
        if (const auto value = StrToInt(line)) settings.*field.colour = *value;
        break;
      case Field::kPercent:
        // The up-down box keeps its position within its limits.
        if (const auto value = StrToInt(line))
          settings.percent_3d = std::clamp<std::int32_t>(*value, kMinPercent, kMaxPercent);
        break;
    }
  }
}

std::string PlotStatusText(const PlotSettings& settings) {
  // With the defaults this gives "x E[-10;10] inc: 0,1".
  return settings.variable + " E[" + settings.start + ";" + settings.stop +
         "] inc: " + settings.increment;
}

bool SavePlotSettings(const DataDirectory& data, PlotSettings& base, const PlotSettings& settings,
                      Messages& messages) {
  SettingsFiles files(data, messages);
  const auto saved = files.SaveMerged(kPlotSettingsFile, [&](const Lines& disk) {
    return MergeLines(PlotSettingsToLines(base), PlotSettingsToLines(settings), disk);
  });
  if (!saved) return false;
  // The written lines take other programs' values where this side was unchanged, so applying them
  // over `settings` makes `base` match the file.
  base = settings;
  ApplyPlotSettingsLines(*saved, base);
  return true;
}

void LoadPlotSettings(const DataDirectory& data, PlotSettings& settings, Messages& messages) {
  // The reload as the Options dialog closes follows its "OK": on a folder
  // that cannot be written, that save has already said so, and this load's
  // attempt to recreate the file stays quiet.
  SettingsFiles files(data, messages);
  // Nothing is applied when ReadOrCreate gives nothing, so an unreadable file or a failed create
  // keeps the current values.
  if (const auto lines = files.ReadOrCreate(kPlotSettingsFile, PlotSettingsToLines(settings)))
    ApplyPlotSettingsLines(*lines, settings);
}

}  // namespace korvex
