// The plot run's notices and its end spread over the windows that show them.
#include "ui/plot_run_display.h"

#include <utility>

#include "ui/graph_window.h"
#include "ui/plot_info_window.h"
#include "ui/reminder_dialog.h"

namespace korvex {
namespace {

// Often enough that the bar moves smoothly, rarely enough to cost nothing.
constexpr int kProgressIntervalMs = 40;

}  // namespace

// posted_ is built on context_, which is declared before it, so the context exists first. The
// timer's connection uses info_ as its context, so ticks stop reaching ShowPosition once the Plot
// info window is gone.
PlotRunDisplay::PlotRunDisplay(Calculator& calculator, PlotInfoWindow& info, ReminderSeam& reminder,
                               GraphWindow& graph, std::function<void(const QString&)> show_answer)
    : calculator_(calculator),
      info_(info),
      reminder_(reminder),
      graph_(graph),
      show_answer_(std::move(show_answer)),
      posted_(&context_, *this) {
  progress_timer_.setInterval(kProgressIntervalMs);
  QObject::connect(&progress_timer_, &QTimer::timeout, &info_, [this] { ShowPosition(); });
}

void PlotRunDisplay::ProgressMaximum(std::int32_t maximum) {
  // A maximum of zero or less reserves no points, but the raw value is still passed to the Plot
  // info window.
  expected_points_ = maximum > 0 ? static_cast<std::size_t>(maximum) : 0;
  info_.SetProgressMaximum(maximum);
}

void PlotRunDisplay::PlotStarted(const PlotInfo& info) {
  // The flag stays set once any start found the window hidden, and only the end of the run, the
  // benchmark test or the reset clears it.
  opened_by_run_ = opened_by_run_ || !info_.isVisible();
  info_.StartPlotInfo(info);
  progress_timer_.start();
}

void PlotRunDisplay::SeriesCreated(const ChartModel& outline) {
  calculator_.session().AdoptSeries(outline, true, expected_points_);
}

void PlotRunDisplay::PointsAdded(std::size_t number, std::span<const ChartPoint> points) {
  calculator_.session().AppendPoints(number, points);
}

void PlotRunDisplay::ReminderDue() {
  // The lambda holds a reference to the running request's control and passes the user's yes or no
  // to it.
  reminder_.AskReminder(
      [&control = calculator_.control()](bool go_on) { control.AnswerReminder(go_on); });
}

void PlotRunDisplay::ShowPosition() { info_.SetProgressPosition(calculator_.control().position()); }

// The timer stops on every end. For kNone nothing is shown and false is returned; otherwise the
// last position is drawn before the figures are finished.
bool PlotRunDisplay::ShowEnd(PlotOutcome::InfoEnd end, const PlotInfo& info) {
  progress_timer_.stop();
  if (end == PlotOutcome::InfoEnd::kNone) return false;
  ShowPosition();
  info_.FinishPlotInfo(info, end == PlotOutcome::InfoEnd::kCancelled);
  graph_.ShowGraph(Activation::kKeepFocus);
  if (show_answer_)
    show_answer_(QString::fromLatin1(end == PlotOutcome::InfoEnd::kCancelled ? kPlotCanceledText
                                                                             : kPlotCompleteText));
  return true;
}

void PlotRunDisplay::EndRun(const PlotOutcome& outcome) {
  // The failure is shown only when ShowEnd showed nothing and the status is neither complete nor
  // canceled. For example, a kComplete run with kNone shows nothing at all.
  if (!ShowEnd(outcome.info_end, outcome.info) &&
      outcome.status != PlotOutcome::Status::kComplete &&
      outcome.status != PlotOutcome::Status::kCanceled) {
    info_.ShowPlotFailed();
    if (opened_by_run_) info_.hide();
  }
  opened_by_run_ = false;
}

void PlotRunDisplay::EndBenchmarkTest(const BenchmarkStepOutcome& outcome) {
  ShowEnd(outcome.info_end, outcome.info);
  opened_by_run_ = false;
}

void PlotRunDisplay::ResetPlotInfo() {
  opened_by_run_ = false;
  progress_timer_.stop();
  info_.ResetPlotInfo(PlotInfo());
}

}  // namespace korvex
