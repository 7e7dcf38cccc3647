// The calculator's requests, start-up and settings files.
#include "core/calculator.h"

#include <utility>

#include "settings/general_file.h"
#include "settings/helper_programs.h"
#include "settings/line_file.h"
#include "settings/mask_file.h"
#include "settings/other_file.h"
#include "settings/plot_file.h"
#include "settings/settings_merge.h"
#include "settings/variables_file.h"

namespace korvex {

// Each failure is shown with its stored place, so the sink can mark where in the request's text it
// lies; an empty list reports nothing.
void ReplayFailures(const std::vector<ReportedFailure>& failures, ErrorSink& sink) {
  for (const ReportedFailure& failure : failures)
    sink.ReportErrorAt(failure.message, failure.title, failure.place);
}

Calculator::Calculator(const std::filesystem::path& program_directory, Messages& messages)
    : data_(program_directory), messages_(messages), prime_counter_(PrimeCountHelperPath()) {
  // The engine's function state points at the calculator's counter; the header declares
  // prime_counter_ before context_, so the counter is built before the engine that uses it and
  // destroyed after it.
  context_.engine().function_state().prime_counter = &prime_counter_;
}

// The stop is raised before any member is destroyed, so worker_, destroyed first as the last
// member, finds its request already asked to stop.
Calculator::~Calculator() { RequestStop(); }

// ---- Start-up ----

StartUpOutcome Calculator::RunStartUp(FirstActivationFlag& first_activation,
                                      const StartUpViews& views) {
  // Wraps a load so that its view step runs after it only when the view is set. This matches
  // StartUpViews, where empty entries are skipped.
  const auto then = [](std::function<void()> load, const std::function<void()>& view) {
    return [load = std::move(load), view] {
      load();
      if (view) view();
    };
  };
  StartUpSteps steps =
      SettingsStartUpSteps(data_, {catalogues_, variables_, mask_, general_}, messages_);
  // The catalogue step keeps the settings module's own load. Its view runs only after a successful
  // load, and false is passed on so the sequence can stop there.
  steps.load_catalogues = [load = steps.load_catalogues, &views] {
    if (!load()) return false;
    if (views.catalogues_loaded) views.catalogues_loaded();
    return true;
  };
  // Through the calculator's own loads, which also remember what was loaded.
  steps.load_variables = then([this] { LoadVariables(); }, views.variables_loaded);
  // The settings steps are replaced by the calculator's loads, so mask_base_, general_base_ and
  // plot_base_ are set as well; later saves merge against them.
  steps.load_mask_settings = then([this] { LoadMaskSettings(); }, views.mask_settings_loaded);
  steps.load_general_settings =
      then([this] { LoadGeneralSettings(); }, views.general_settings_loaded);
  steps.load_plot_settings = then([this] { LoadPlotSettings(); }, views.plot_settings_loaded);
  // The splash and start screen have no load; their views are passed on as they are.
  steps.show_splash = views.show_splash;
  steps.show_start_screen = views.show_start_screen;
  // RunStartUpSequence decides the order of the steps and whether the flag lets them run at all.
  return RunStartUpSequence(first_activation, steps, data_, messages_);
}

bool Calculator::StartWithoutWindows() {
  // A catalogue that cannot be read stops the run here, before any settings file is loaded.
  if (!GetDatabase(data_, catalogues_, messages_)) return false;
  LoadVariables();
  LoadMaskSettings();
  LoadGeneralSettings();
  LoadPlotSettings();
  // Created when missing; one that cannot be read is left for the desktop
  // program to report.
  if (ReadLineFile(data_.File(kOtherSettingsFile)).state == LineFile::State::kMissing)
    SaveOtherSettings(data_, messages_);
  return true;
}

// ---- Requests ----

RequestSnapshot Calculator::Snapshot(const Session& session) const {
  // The snapshot is a value: later edits to the live tables or the session do not reach a request
  // already made from it.
  RequestSnapshot snapshot;
  // The catalogues are shared through a pointer, not copied, so a request reads the calculator's
  // own catalogues while it runs.
  snapshot.catalogues = &catalogues_;
  snapshot.variables = variables_;
  snapshot.mask = mask_;
  snapshot.general = general_;
  snapshot.plot = plot_settings_;
  snapshot.stored_answer = session.stored_answer();
  // The session's random state goes in so the request continues its generators; the outcome
  // carries the advanced state back, and session_.Apply takes it.
  snapshot.random = session.random();
  return snapshot;
}

SolveRequest Calculator::MakeSolveRequest(std::string_view text, const Session& session) const {
  // The text is copied because the view may not outlive the request.
  return {std::string(text), Snapshot(session)};
}

PlotRequest Calculator::MakePlotRequest(std::string_view text, const Session& session) const {
  // The chart is the outline of the session's current chart, and keeping is the default; Plot
  // replaces the default with its caller's.
  return {std::string(text), Snapshot(session), session.plots().chart().Outline(), PlotKeeping()};
}

bool Calculator::StartOnWorker(std::function<void(RequestContext&)> job) {
  // The check comes before Begin, so a running request's control is left untouched when a second
  // start is refused.
  if (worker_.busy()) return false;
  context_.control().Begin();
  // The job is moved into the worker's closure and runs with the worker's context_; the result is
  // whatever Start returns.
  return worker_.Start([this, job = std::move(job)] { job(context_); });
}

SolveOutcome Calculator::Solve(std::string_view text) {
  // Begins the request's control on the calling thread, as StartOnWorker does for the worker.
  context_.control().Begin();
  SolveOutcome outcome = context_.Solve(MakeSolveRequest(text, session_));
  // The session takes the outcome before the failures are shown, so the sink reports against the
  // updated session.
  session_.Apply(outcome);
  ReplayFailures(outcome.reported, errors_);
  return outcome;
}

PlotOutcome Calculator::Plot(std::string_view text, RequestNotices* notices,
                             const PlotKeeping& keeping) {
  context_.control().Begin();
  SessionNotices applied(session_, notices, keeping);
  PlotRequest request = MakePlotRequest(text, session_);
  // MakePlotRequest filled in the default keeping; the caller's keeping replaces it here.
  request.keeping = keeping;
  PlotOutcome outcome = context_.Plot(request, applied);
  session_.Apply(outcome);
  ReplayFailures(outcome.reported, errors_);
  return outcome;
}

BenchmarkStepOutcome Calculator::RunBenchmarkTest(Benchmark& benchmark) {
  context_.control().Begin();
  // The run's notices go to a local RequestNotices, and nothing is forwarded to a front end.
  RequestNotices silent;
  BenchmarkStepOutcome outcome =
      context_.RunBenchmarkTest({std::move(benchmark), Snapshot(session_)}, silent);
  // The benchmark was moved into the request, so the advanced copy from the outcome is written
  // back into the caller's object.
  benchmark = outcome.benchmark;
  session_.Apply(outcome);
  ReplayFailures(outcome.reported, errors_);
  // EndBenchmark reloads plot.ini, which also resets plot_base_.
  if (!benchmark.running()) EndBenchmark();
  return outcome;
}

// ---- Settings files ----

void Calculator::LoadVariables() {
  korvex::LoadVariables(data_, variables_, messages_);
  // The loaded table is remembered as the base that SaveVariables tells this program's changes
  // from another's by.
  variables_base_ = variables_;
}

bool Calculator::SaveVariables() {
  return korvex::SaveVariables(data_, variables_base_, variables_, messages_);
}

void Calculator::LoadMaskSettings() {
  korvex::LoadMaskSettings(data_, mask_, messages_);
  mask_base_ = mask_;
}

bool Calculator::SaveMaskSettings(const MaskSettings& settings) {
  // The given settings are saved, not mask_; the live mask is left as it is.
  return korvex::SaveMaskSettings(data_, mask_base_, settings, messages_);
}

void Calculator::LoadGeneralSettings() {
  korvex::LoadGeneralSettings(data_, general_, messages_);
  general_base_ = general_;
}

bool Calculator::SaveGeneralSettings(const GeneralSettings& settings) {
  return korvex::SaveGeneralSettings(data_, general_base_, settings, messages_);
}

void Calculator::LoadPlotSettings() {
  korvex::LoadPlotSettings(data_, plot_settings_, messages_);
  plot_base_ = plot_settings_;
}

bool Calculator::SavePlotSettings(const PlotSettings& settings) {
  return korvex::SavePlotSettings(data_, plot_base_, settings, messages_);
}

void Calculator::FollowVariablesFile() {
  // The disk table starts from the base before the load fills it from var.ini.
  VariableTable disk = variables_base_;
  korvex::LoadVariables(data_, disk, messages_);
  // The followed base is computed before variables_ is overwritten, since both it and the merge
  // read the old live table.
  VariableTable followed = FollowedBase(variables_base_, variables_, disk);
  variables_ = MergeVariables(variables_base_, variables_, disk).content;
  variables_base_ = std::move(followed);
}

namespace {

// One settings file's three-way follow: `live` and `base` become the file's,
// except where the dialog's `edited` differs from `base`, which the
// returned settings keep and the next save still tells.
template <typename Settings, typename Load>
Settings FollowSettingsFile(Load load, Lines (*to_lines)(const Settings&),
                            void (*apply_lines)(const Lines&, Settings&), Settings& live,
                            Settings& base, const Settings& edited) {
  // The disk settings start as a copy of the live ones, and the load overwrites them with the
  // file's.
  Settings disk = live;
  load(disk);
  // The three versions are compared as lines, so the merge works the same way for every settings
  // type.
  const Lines base_lines = to_lines(base);
  const Lines edited_lines = to_lines(edited);
  const Lines disk_lines = to_lines(disk);
  Settings shown = disk;
  // Example: base a=1, edited a=1, disk a=3 gives a=3 in the result. If edited instead held a=2,
  // the result keeps a=2.
  apply_lines(MergeLines(base_lines, edited_lines, disk_lines).content, shown);
  base = disk;
  // The base becomes the file's settings except on the lines where the dialog's edits still
  // differ, so the next save still finds those edits as changes.
  apply_lines(FollowedBase(base_lines, edited_lines, disk_lines), base);
  live = std::move(disk);
  return shown;
}

}  // namespace

GeneralSettings Calculator::FollowGeneralSettingsFile(const GeneralSettings& edited) {
  // Only the load and the line conversions depend on the type; general_ and general_base_ are
  // updated in place.
  return FollowSettingsFile(
      [this](GeneralSettings& disk) { korvex::LoadGeneralSettings(data_, disk, messages_); },
      &GeneralSettingsToLines, &ApplyGeneralSettingsLines, general_, general_base_, edited);
}

MaskSettings Calculator::FollowMaskSettingsFile(const MaskSettings& edited) {
  return FollowSettingsFile(
      [this](MaskSettings& disk) { korvex::LoadMaskSettings(data_, disk, messages_); },
      &MaskSettingsToLines, &ApplyMaskSettingsLines, mask_, mask_base_, edited);
}

PlotSettings Calculator::FollowPlotSettingsFile(const PlotSettings& edited) {
  return FollowSettingsFile(
      [this](PlotSettings& disk) { korvex::LoadPlotSettings(data_, disk, messages_); },
      &PlotSettingsToLines, &ApplyPlotSettingsLines, plot_settings_, plot_base_, edited);
}

}  // namespace korvex
