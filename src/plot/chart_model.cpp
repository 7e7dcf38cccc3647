// The chart model's series bookkeeping and the axis refusals.
#include "plot/chart_model.h"

#include <algorithm>
#include <cmath>

#include "plot/fresh_pages.h"

namespace korvex {
namespace {

// The first value sets both ends, later ones only stretch them; a range {2, 5} widened by 7
// becomes {2, 7}.
void Widen(ValueRange& range, double value, bool first) {
  if (first) {
    range = {value, value};
    return;
  }
  range.minimum = std::min(range.minimum, value);
  range.maximum = std::max(range.maximum, value);
}

}  // namespace

// A copy that counts points but holds none: the title, appearance, count and both ranges carry
// over, while the stored points are not assigned.
ChartSeries ChartSeries::Outline() const {
  ChartSeries outline(title_);
  outline.appearance_ = appearance_;
  outline.count_ = count_;
  outline.outline_ = true;
  outline.x_range_ = x_range_;
  outline.y_range_ = y_range_;
  return outline;
}

// An outline series only counts the point and widens its ranges. `first` is taken before the count
// rises, so the first point of a series sets its ranges instead of stretching them.
void ChartSeries::Append(double x, double y) {
  const bool first = count_ == 0;
  if (!outline_) points_.push_back({x, y});
  ++count_;
  Widen(x_range_, x, first);
  Widen(y_range_, y, first);
}

// The empty case returns before points[0] is read. The first point alone is widened with `first`,
// and the rest only stretch the range. The pages the new points will fill are taken before the
// insert.
void ChartSeries::Append(std::span<const ChartPoint> points) {
  if (points.empty()) return;
  const bool first = count_ == 0;
  if (!outline_) {
    TakePagesAhead(points_, points.size());
    points_.insert(points_.end(), points.begin(), points.end());
  }
  count_ += points.size();
  // Widened in locals: the loop then runs in registers.
  ValueRange x_range = x_range_;
  ValueRange y_range = y_range_;
  Widen(x_range, points[0].x, first);
  Widen(y_range, points[0].y, first);
  for (const ChartPoint& point : points.subspan(1)) {
    Widen(x_range, point.x, false);
    Widen(y_range, point.y, false);
  }
  x_range_ = x_range;
  y_range_ = y_range;
}

// Without points the ranges hold nothing meaningful, so this and the three getters below answer
// nullopt.
std::optional<double> ChartSeries::MaxY() const {
  if (count_ == 0) return std::nullopt;
  return y_range_.maximum;
}

std::optional<double> ChartSeries::MinY() const {
  if (count_ == 0) return std::nullopt;
  return y_range_.minimum;
}

std::optional<ValueRange> ChartSeries::XRange() const {
  if (count_ == 0) return std::nullopt;
  return x_range_;
}

std::optional<ValueRange> ChartSeries::YRange() const {
  if (count_ == 0) return std::nullopt;
  return y_range_;
}

// The observers are not assigned, so this model's subscribers stay and are told of the copy
// through Changed().
ChartModel& ChartModel::operator=(const ChartModel& other) {
  if (this == &other) return *this;
  series_ = other.series_;
  axes_[0] = other.axes_[0];
  axes_[1] = other.axes_[1];
  back_colour_ = other.back_colour_;
  view_3d_ = other.view_3d_;
  depth_percent_ = other.depth_percent_;
  legend_visible_ = other.legend_visible_;
  outline_ = other.outline_;
  Changed();
  return *this;
}

// Series added to the outline later are outlines too, because AddSeries checks outline_.
ChartModel ChartModel::Outline() const {
  ChartModel outline(*this);
  for (ChartSeries& one : outline.series_) one = one.Outline();
  outline.outline_ = true;
  return outline;
}

// Keeps this model's first n-1 series, where n is the outline's series count, and drops the rest.
// It then adds a fresh, empty series with the title and appearance of the outline's last series.
// For example, a model with 5 series adopting an outline of 3 keeps 2 and adds 1. Series numbers
// are 1-based.
void ChartModel::AdoptOutline(const ChartModel& outline, bool points) {
  const std::size_t kept = outline.series_count() > 0 ? outline.series_count() - 1 : 0;
  while (series_.size() > kept) series_.pop_back();
  if (outline.series_count() > 0) {
    const ChartSeries& last = outline.series(outline.series_count());
    series_.emplace_back(last.title());
    series_.back().set_appearance(last.appearance());
    if (!points) series_.back() = series_.back().Outline();
  }
  axes_[0] = outline.axes_[0];
  axes_[1] = outline.axes_[1];
  back_colour_ = outline.back_colour_;
  view_3d_ = outline.view_3d_;
  depth_percent_ = outline.depth_percent_;
  Changed();
}

// Refused once kMaxSeries series exist; the model is then left unchanged.
bool ChartModel::AddSeries(std::string title) {
  if (series_.size() >= kMaxSeries) return false;
  series_.emplace_back(std::move(title));
  if (outline_) series_.back() = series_.back().Outline();
  Changed();
  return true;
}

void ChartModel::RemoveLastSeries() {
  if (series_.empty()) return;
  series_.pop_back();
  Changed();
}

// `number` is 1-based and must lie within 1..series_count().
void ChartModel::AppendPoint(std::size_t number, double x, double y) {
  series_[number - 1].Append(x, y);
  PointsChanged();
}

void ChartModel::AppendPoints(std::size_t number, std::span<const ChartPoint> points) {
  if (points.empty()) return;
  series_[number - 1].Append(points);
  PointsChanged();
}

// Reserving changes nothing shown, so observers are not told.
void ChartModel::ReservePoints(std::size_t number, std::size_t count) {
  series_[number - 1].Reserve(count);
}

void ChartModel::SetSeriesAppearance(std::size_t number, const SeriesAppearance& appearance) {
  ChartSeries& series = series_[number - 1];
  if (series.appearance() == appearance) return;
  series.set_appearance(appearance);
  Changed();
}

ChartModel::Subscription ChartModel::Subscribe(std::function<void()> observer) const {
  return observers_.Add(std::move(observer));
}

void ChartModel::Unsubscribe(Subscription subscription) const { observers_.Remove(subscription); }

// The bottom axis spans the x values and any other axis the y values. Series without points are
// skipped. Ranges [0, 5] and [-2, 3] merge to [-2, 5], and with no points anywhere the answer is
// nullopt.
std::optional<ValueRange> ChartModel::DataRange(AxisId id) const {
  std::optional<ValueRange> result;
  for (const ChartSeries& one : series_) {
    const auto range = id == AxisId::kBottom ? one.XRange() : one.YRange();
    if (!range) continue;
    if (!result) {
      result = range;
    } else {
      result->minimum = std::min(result->minimum, range->minimum);
      result->maximum = std::max(result->maximum, range->maximum);
    }
  }
  return result;
}

// A manual axis always has a range, the stored limits, even when no series has points.
std::optional<ValueRange> ChartModel::CurrentRange(AxisId id) const {
  const ChartAxis& a = axis(id);
  if (a.automatic) return DataRange(id);
  return ValueRange{a.minimum, a.maximum};
}

// Switching to manual copies the data range into the limits. Without any data the old limits stay.
void ChartModel::SetAutomatic(AxisId id, bool automatic) {
  ChartAxis& a = mutable_axis(id);
  if (a.automatic == automatic) return;
  if (!automatic) {
    // The manual limits start where the automatic range left the axis.
    if (const auto range = DataRange(id)) {
      a.minimum = range->minimum;
      a.maximum = range->maximum;
    }
  }
  a.automatic = automatic;
  Changed();
}

// Only a manual axis refuses, and only a maximum below its minimum. With limits [2, 10], 1 is
// refused while 2 is taken. An automatic axis always stores the value.
bool ChartModel::SetMaximum(AxisId id, double maximum) {
  const auto range = CurrentRange(id);
  ChartAxis& a = mutable_axis(id);
  if (!a.automatic && range && maximum < range->minimum) return false;
  Update(a.maximum, maximum);
  return true;
}

bool ChartModel::SetMinimum(AxisId id, double minimum) {
  const auto range = CurrentRange(id);
  ChartAxis& a = mutable_axis(id);
  if (!a.automatic && range && minimum > range->maximum) return false;
  Update(a.minimum, minimum);
  return true;
}

void ChartModel::SetInverted(AxisId id, bool inverted) {
  Update(mutable_axis(id).inverted, inverted);
}

// Turning the scale on is refused when either end of the current range is negative; zero passes.
// Turning it off is never refused.
bool ChartModel::SetLogarithmic(AxisId id, bool logarithmic) {
  if (logarithmic) {
    const auto range = CurrentRange(id);
    if (range && (range->minimum < 0 || range->maximum < 0)) return false;
  }
  Update(mutable_axis(id).logarithmic, logarithmic);
  return true;
}

// `!(base > 0)` also rejects NaN, so only finite positive bases other than 1 are stored.
bool ChartModel::SetLogBase(AxisId id, double base) {
  if (!(base > 0) || base == 1 || std::isinf(base)) return false;
  Update(mutable_axis(id).log_base, base);
  return true;
}

void ChartModel::SetGridVisible(AxisId id, bool visible) {
  Update(mutable_axis(id).grid_visible, visible);
}

void ChartModel::SetGridColour(AxisId id, Colour colour) {
  Update(mutable_axis(id).grid_colour, colour);
}

void ChartModel::SetBackColour(Colour colour) { Update(back_colour_, colour); }

void ChartModel::SetView3D(bool on) { Update(view_3d_, on); }

void ChartModel::SetDepthPercent(int percent) { Update(depth_percent_, percent); }

void ChartModel::SetLegendVisible(bool visible) { Update(legend_visible_, visible); }

}  // namespace korvex
