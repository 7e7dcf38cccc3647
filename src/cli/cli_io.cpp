/*
 * Terminal output for the commands. StreamErrorSink counts reports and, once Hold is called, keeps
 * them until Release. PlaceLines draws marks under the part of an expression that a failure names.
 * PrintError and PrintLine pass all text through VisibleLines. ChooseDataDir turns the data
 * location into a folder or a printed reason.
 */
#include "cli/cli_io.h"

#include <ostream>
#include <utility>

#include "output/visible_text.h"
#include "settings/data_location.h"

namespace korvex {

void StreamErrorSink::ReportError(const std::string& message, const std::string& title) {
  // Held reports count too, so count() is right before Release.
  ++count_;
  std::string line = title + ": " + message;
  if (held_)
    held_lines_.push_back(std::move(line));
  else
    PrintError(line, out_, err_);
}

void StreamErrorSink::Release() {
  // Held lines go out in the order they arrived. Any report after this prints at once until Hold
  // is called again.
  held_ = false;
  for (const std::string& line : held_lines_) PrintError(line, out_, err_);
  held_lines_.clear();
}

void StreamMessages::Show(const std::string& text) { PrintError(text, out_, err_); }

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters on a terminal line, counted as the places of a failure count
// them: one for each byte that starts a UTF-8 character.
size_t Characters(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

}  // namespace

std::string PlaceLines(std::string_view text, const SourceRange& place) {
  std::string marks;
  size_t column = 0;
  // Walks whole UTF-8 characters up to place.start and adds, for each, as many spaces as its
  // visible spelling is wide. Example: in "a\tb" with start 2, 'a' adds 1 space and the tab, shown
  // as "\x09", adds 4, so '^' falls under 'b'.
  for (size_t at = 0; at < text.size() && column < place.start;) {
    size_t end = at + 1;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    marks.append(Characters(VisibleText(text.substr(at, end - at))), ' ');
    ++column;
    at = end;
  }
  // A place starting past the end of the text is padded with one space per missing character.
  marks.append(column < place.start ? place.start - column : 0, ' ');
  marks.push_back('^');
  // An empty or one-character place gets the caret alone.
  if (place.end > place.start + 1) marks.append(place.end - place.start - 1, '~');
  std::string lines = VisibleText(text);
  lines.push_back('\n');
  lines += marks;
  return lines;
}

void PrintError(const std::string& text, std::ostream& out, std::ostream& err) {
  out.flush();
  err << VisibleLines(text) << '\n';
  err.flush();
}

void PrintLine(std::string_view text, std::ostream& out) { out << VisibleLines(text) << '\n'; }

std::optional<std::filesystem::path> ChooseDataDir(const std::optional<std::string>& option,
                                                   std::ostream& err) {
  const DataLocation location = LocateDataDirectory(ProcessDataLocationInputs(option));
  if (location.ok()) return location.program_directory;
  err << "korvex-cli: " << location.failure << '\n';
  return std::nullopt;
}

}  // namespace korvex
