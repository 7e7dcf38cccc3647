/*
 * Parses a command's arguments against a table of rows. Each row has a name, whether it takes a
 * value, and an action that returns refusal text or nothing. FlagOption, TextOption and AppendTo
 * build actions that write to the caller's variables. ParseOptions reports kRun, kHelp or
 * kRefused, and ExitWithoutRunning turns that into an exit code or lets the command run.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <ostream>

#include "cli/cli.h"
#include "output/visible_text.h"

namespace korvex {

OptionRow FlagOption(std::string_view name, bool& target) {
  // The target is captured by reference, so it must outlive every use of the table.
  return {name, false, [&target](const std::string&) -> std::optional<std::string> {
            target = true;
            return std::nullopt;
          }};
}

OptionRow TextOption(std::string_view name, std::optional<std::string>& target) {
  return {name, true, [&target](const std::string& value) -> std::optional<std::string> {
            target = value;
            return std::nullopt;
          }};
}

OptionAction AppendTo(std::vector<std::string>& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    target.push_back(value);
    return std::nullopt;
  };
}

ParsedArguments ParseOptions(const OptionTable& table, const std::vector<std::string>& args,
                             const std::string& usage, std::ostream& err) {
  // A table without an operand action takes no operands; every non-option word is then refused.
  const bool takes_operands = static_cast<bool>(table.operand);
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string> refusal;
    const auto row = std::ranges::find(table.rows, arg, &OptionRow::name);
    // With operands, any word not starting with "--" goes to the operand action, and after "--"
    // every word does. So "-5" or "-x" is an expression, not an option.
    if (takes_operands && (options_ended || !arg.starts_with("--"))) {
      refusal = table.operand(arg);
    } else if (takes_operands && arg == "--") {
      options_ended = true;
    } else if (arg == "--help") {
      return ParsedArguments::kHelp;
    } else if (row == table.rows.end()) {
      // The wording tells apart commands that take operands from those that take only options.
      refusal = (takes_operands ? "unknown option '" : "unknown argument '") + arg + "'";
    } else if (!row->takes_value) {
      refusal = row->apply("");
    } else if (i + 1 == args.size()) {
      refusal = arg + " needs a value";
    } else {
      // The next word is the value whatever it looks like: "--start --stop" gives --start the
      // value "--stop", and ++i skips it.
      refusal = row->apply(args[++i]);
    }
    // The first refusal ends parsing, with its reason and the usage printed.
    if (refusal) {
      PrintUsageError(*refusal, usage, err);
      return ParsedArguments::kRefused;
    }
  }
  return ParsedArguments::kRun;
}

std::optional<int> ExitWithoutRunning(ParsedArguments parsed, std::string (*help)(),
                                      std::ostream& out) {
  switch (parsed) {
    case ParsedArguments::kRun:
      return std::nullopt;
    case ParsedArguments::kHelp:
      out << help();
      out.flush();
      return kExitOk;
    case ParsedArguments::kRefused:
      return kExitUsage;
  }
  // Reached only if `parsed` holds a value outside the three cases.
  return kExitUsage;
}

void PrintUsageError(const std::string& text, const std::string& usage, std::ostream& err) {
  // The text quotes the argument that was refused, as typed.
  err << "korvex-cli: " << VisibleLines(text) << '\n' << usage;
}

}  // namespace korvex
