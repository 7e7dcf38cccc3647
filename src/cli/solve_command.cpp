// korvex-cli solve: solves expressions from the arguments or standard input
// and prints what the answer box would show.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "cli/cli.h"
#include "cli/cli_io.h"
#include "cli/cli_session.h"
#include "cli/interrupt_stop.h"
#include "cli/line_reader.h"
#include "cli/option_table.h"
#include "cli/prompt_preview.h"
#include "cli/usage.h"
#include "core/calculator.h"
#include "engine/user_variables.h"
#include "settings/general_file.h"

namespace korvex {
namespace {

// Options that override the mask and general settings for one call.
struct AnswerOverrides {
  // An empty optional keeps the value loaded from bin/mask.ini or bin/general.ini.
  std::optional<std::string> prefix, mask, suffix;
  std::optional<int> number_system, precision;
  // These flags can only turn a setting on; leaving a flag out keeps the loaded value, even when
  // that value is true.
  bool scientific = false;
  bool point = false;

  // Overwrites only the settings that were given. RunSolveCommand calls it once, after the session
  // has loaded the settings files.
  void ApplyTo(MaskSettings& mask_settings, GeneralSettings& general) const {
    if (prefix) mask_settings.prefix = *prefix;
    if (mask) mask_settings.mask = *mask;
    if (suffix) mask_settings.suffix = *suffix;
    if (number_system) general.number_system = *number_system;
    if (precision) general.precision = *precision;
    if (scientific) general.scientific = true;
    if (point) general.point = true;
  }
};

struct SolveOptions {
  std::optional<std::string> data_dir;
  bool steps = false;
  bool raw = false;
  // Kept in command-line order, including duplicates. RunSolveCommand puts them in front of the
  // calculator's own variables.
  VariableTable command_line_variables;
  AnswerOverrides overrides;
  std::vector<std::string> expressions;
};

// The General options' lists and limits, so the CLI takes what the dialog offers.
std::string SystemNames(std::string_view separator, std::string_view last_separator) {
  std::string joined;
  for (size_t i = 0; i < kNumberSystemShortNames.size(); ++i) {
    // The last separator goes only before the final name. Three names A, B and C with ", " and "
    // or " give "A, B or C"; a single name gets no separator at all.
    if (i > 0) joined += i + 1 == kNumberSystemShortNames.size() ? last_separator : separator;
    joined += kNumberSystemShortNames[i];
  }
  return joined;
}

std::optional<int> NumberSystemIndex(std::string_view name) {
  const auto found = std::ranges::find(kNumberSystemShortNames, name);
  if (found == kNumberSystemShortNames.end()) return std::nullopt;
  // A name's position in the list, offset by the range's minimum, is the setting's value, so the
  // second name gives min + 1. Matching is exact.
  return kNumberSystemRange.min + static_cast<int>(found - kNumberSystemShortNames.begin());
}

// --var NAME=EXPR: the name must be one the engine can match, as in the
// User variables window; the expression may be empty.
OptionAction AddVariable(VariableTable& variables) {
  // The lambda holds `variables` by reference, so the table must outlive the parse. In
  // RunSolveCommand it lives in `options`, which does.
  return [&variables](const std::string& value) -> std::optional<std::string> {
    const size_t equals = value.find('=');
    // The value is split at the first '='. So "a=b=c" gives the name "a" and the expression "b=c",
    // "x=" gives an empty expression, and "=3" is refused.
    if (equals == std::string::npos || equals == 0) return "--var needs NAME=EXPR";
    std::string name = value.substr(0, equals);
    if (const std::optional<std::string> refusal = VariableNameRefusal(name))
      return "--var " + name + ": " + *refusal;
    variables.push_back({std::move(name), value.substr(equals + 1)});
    return std::nullopt;
  };
}

OptionAction SetNumberSystem(std::optional<int>& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    const auto system = NumberSystemIndex(value);
    if (!system) return "--system takes " + SystemNames(", ", " or ");
    target = *system;
    return std::nullopt;
  };
}

OptionAction SetPrecision(std::optional<int>& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    // The range comes first: only a value inside it may be converted to int.
    const auto precision = StrToFloat(value);
    // The last test refuses fractions. "12.0" is accepted as 12, while "12.5" is refused.
    if (!precision || *precision < kPrecisionRange.min || *precision > kPrecisionRange.max ||
        *precision != static_cast<int>(*precision))
      return "--precision takes a whole number from " + std::to_string(kPrecisionRange.min) +
             " to " + std::to_string(kPrecisionRange.max);
    target = static_cast<int>(*precision);
    return std::nullopt;
  };
}

ParsedArguments ParseSolveOptions(const std::vector<std::string>& args, SolveOptions& options,
                                  std::ostream& err) {
  AnswerOverrides& overrides = options.overrides;
  const OptionTable table{
      .rows =
          {
              TextOption("--data-dir", options.data_dir),
              FlagOption("--steps", options.steps),
              FlagOption("--raw", options.raw),
              {"--var", true, AddVariable(options.command_line_variables)},
              TextOption("--prefix", overrides.prefix),
              TextOption("--mask", overrides.mask),
              TextOption("--suffix", overrides.suffix),
              {"--system", true, SetNumberSystem(overrides.number_system)},
              {"--precision", true, SetPrecision(overrides.precision)},
              FlagOption("--scientific", overrides.scientific),
              FlagOption("--point", overrides.point),
          },
      .operand = AppendTo(options.expressions),
  };
  return ParseOptions(table, args, SolveUsage(), err);
}

// Cancellation is kept apart from failure so that the caller decides whether the whole run stops.
enum class Solved { kOk, kFailed, kCanceled };

// The place of a failure is drawn for someone reading a terminal; in a file
// or pipe the output stays as it always was. KORVEX_CLI_PLACES=1 draws it
// anywhere (the tests run the command on string streams).
bool DrawsPlaces(const std::ostream& err) {
  // The variable is checked first and wins even over a redirected standard error; only the exact
  // value "1" counts.
  const char* forced = std::getenv("KORVEX_CLI_PLACES");
  if (forced != nullptr && std::string_view(forced) == "1") return true;
  return &err == &std::cerr && ::isatty(STDERR_FILENO);
}

// One expression: the steps it got through, then its answer or failure
// line.
Solved SolveOne(Calculator& calculator, StreamErrorSink& errors, const std::string& text,
                const SolveOptions& options, std::ostream& out, std::ostream& err) {
  // Held from before the solve until the steps are printed, so that the steps come before whatever
  // the sink holds.
  errors.Hold();
  SolveOutcome outcome;
  {
    // The guard covers only the Solve call, so a Ctrl+C while the steps or the answer are printed
    // is not tied to this calculation.
    const InterruptStop interrupt(calculator);
    outcome = calculator.Solve(text);
  }
  if (options.steps) {
    const StepLog& steps = calculator.steps();
    for (size_t i = 0; i < steps.size(); ++i) PrintLine(steps.Text(i), out);
  }
  errors.Release();
  // The place is drawn only for a reported failure that has a place, and only where DrawsPlaces
  // allows it.
  if (outcome.status == SolveOutcome::Status::kReported && outcome.error_place && DrawsPlaces(err))
    PrintError(PlaceLines(text, *outcome.error_place), out, err);
  // Cancellation is checked before `evaluated`, so a cancel is never counted as a plain failure.
  if (outcome.status == SolveOutcome::Status::kCanceled) {
    PrintError(outcome.failure_text, out, err);
    return Solved::kCanceled;
  }
  // Without an evaluation, only a general failure prints its text here. A reported failure has
  // already gone through the error sink.
  if (!outcome.evaluated) {
    if (outcome.status == SolveOutcome::Status::kGeneralFailure)
      PrintError(outcome.failure_text, out, err);
    return Solved::kFailed;
  }
  // --raw skips the mask and prints the copy text, but only once the expression has been
  // evaluated.
  if (options.raw) {
    PrintLine(calculator.CopyAnswerText(), out);
    return Solved::kOk;
  }
  // Even an evaluated expression can end in a general failure, which prints its text and fails.
  switch (outcome.status) {
    case SolveOutcome::Status::kAnswered:
      PrintLine(outcome.answer_text, out);
      return Solved::kOk;
    case SolveOutcome::Status::kGeneralFailure:
      PrintError(outcome.failure_text, out, err);
      return Solved::kFailed;
    case SolveOutcome::Status::kReported:
    case SolveOutcome::Status::kCanceled:
      return Solved::kFailed;
  }
  // Reached only for a status outside the listed enumerators.
  return Solved::kFailed;
}

}  // namespace

std::string SolveUsage() {
  return "usage: korvex-cli solve [--data-dir DIR] [--steps] [--raw] [--var NAME=EXPR]...\n"
         "                        [--prefix TEXT] [--mask TEXT] [--suffix TEXT]\n"
         "                        [--system " +
         SystemNames("|", "|") +
         "] [--precision N] [--scientific]\n"
         "                        [--point] [--] [EXPR...]\n";
}

std::string SolveHelp() {
  return SolveUsage() +
         "\n"
         "Solves each EXPR and prints the answer as the answer box shows it, through\n"
         "bin/mask.ini and bin/general.ini. Without EXPR it reads one expression per\n"
         "line from standard input; when it and standard output are a terminal, at a\n"
         "prompt with line editing and a history (Ctrl+D ends it) that shows under\n"
         "the line what it would give. ans is the previous answer.\n"
         "\n"
         "options:\n"
         "  --data-dir DIR    use DIR/bin as the data folder\n"
         "  --steps           print every solution step before the answer\n"
         "  --raw             print the plain number text, as Copy answer copies it\n"
         "  --var NAME=EXPR   a user variable in front of those of bin/var.ini\n"
         "  --prefix TEXT     the answer prefix instead of that of bin/mask.ini\n"
         "  --mask TEXT       the answer mask instead of that of bin/mask.ini\n"
         "  --suffix TEXT     the answer suffix instead of that of bin/mask.ini\n"
         "  --system NAME     the number system of the answer: " +
         SystemNames(", ", " or ") +
         "\n"
         "  --precision N     the mantissa bits of a bit pattern, " +
         std::to_string(kPrecisionRange.min) + " to " + std::to_string(kPrecisionRange.max) +
         "\n"
         "  --scientific      write the answer in scientific notation\n"
         "  --point           write the answer with a decimal point\n"
         "  --                end the options: every later argument is an EXPR\n"
         "  --help            print this help\n";
}

int RunSolveCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  SolveOptions options;
  if (const auto exit = ExitWithoutRunning(ParseSolveOptions(args, options, err), SolveHelp, out))
    return *exit;

  CliSession session(out, err);
  Calculator* started = session.Start(options.data_dir);
  if (started == nullptr) return kExitUsage;
  Calculator& calculator = *started;
  StreamErrorSink& errors = session.errors();
  VariableTable& variables = calculator.variables();
  // Inserted at the front so that they come before the variables of bin/var.ini, while keeping
  // their own order.
  variables.insert(variables.begin(), options.command_line_variables.begin(),
                   options.command_line_variables.end());
  // Applied once, before any expression, so the overrides hold for every expression in the run.
  options.overrides.ApplyTo(calculator.mask(), calculator.general());

  bool all_ok = true;
  if (!options.expressions.empty()) {
    for (const std::string& text : options.expressions) {
      const Solved solved = SolveOne(calculator, errors, text, options, out, err);
      // Ctrl+C ends the whole run; what was printed so far stands.
      if (solved == Solved::kCanceled) {
        out.flush();
        return kExitInterrupted;
      }
      // Once false, `all_ok` stays false, but the remaining expressions are still solved.
      all_ok = solved == Solved::kOk && all_ok;
    }
  } else {
    // The prompt and its editing only make sense where someone types and
    // reads; with the answers going to a file or pipe the lines are read
    // as they come.
    const bool interactive =
        &in == &std::cin && &out == &std::cout && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    // Declared before `lines`, so the reader, which holds only a raw pointer to the preview, is
    // destroyed first.
    std::unique_ptr<PromptPreview> preview;
    if (interactive) preview = std::make_unique<PromptPreview>(calculator);
    const std::unique_ptr<LineReader> lines =
        interactive ? MakeTerminalLineReader("> ", stdin, stdout, preview.get())
                    : MakeStreamLineReader(in);
    while (const std::optional<std::string> line = lines->ReadLine()) {
      // Lines made only of spaces are skipped; a line holding a tab is still solved.
      if (line->find_first_not_of(' ') == std::string::npos) continue;
      const Solved solved = SolveOne(calculator, errors, *line, options, out, err);
      // Flushed after each line, so an answer shows before the next line is read.
      out.flush();
      // At the prompt Ctrl+C only ends the calculation, as in a shell.
      if (solved == Solved::kCanceled && !interactive) return kExitInterrupted;
      all_ok = solved == Solved::kOk && all_ok;
    }
  }
  out.flush();
  return all_ok ? kExitOk : kExitFailed;
}

}  // namespace korvex
