// Recording the rewrites of a solve and replaying them into step texts.
#include "engine/step_log.h"

#include <algorithm>
#include <utility>

namespace korvex {
namespace {

// Numbers steps from one, so index 0 gives "Step 1 (op): ". TextLength depends on this prefix
// matching the one Text builds.
std::string StepPrefix(std::size_t index, const std::string& operation) {
  return "Step " + std::to_string(index + 1) + " (" + operation + "): ";
}

}  // namespace

void StepLog::Clear() {
  starts_.clear();
  edits_.clear();
  inserted_text_.clear();
  places_.clear();
  steps_.clear();
  operations_.clear();
  operation_indices_.clear();
  list_chars_ = 0;
  // The replay position refers to the starts and edits just dropped, so it is reset with them;
  // otherwise the next Text could continue from a stale list.
  replay_ = Replay();
}

void StepLog::Begin(const std::vector<Token>& tokens) {
  // A start that no step refers to is of no further use.
  if (!starts_.empty() && (steps_.empty() || steps_.back().start + 1 != starts_.size())) {
    const std::size_t first_edit = starts_.back().first_edit;
    for (std::size_t i = first_edit; i < edits_.size(); ++i) {
      // Inserted texts are appended in edit order, so truncating at the first dropped edit that
      // inserted anything removes all of that start's text.
      if (edits_[i].inserted == kNothing) continue;
      inserted_text_.resize(edits_[i].inserted);
      break;
    }
    edits_.resize(first_edit);
    starts_.pop_back();
  }
  // Places of a pass that failed before its step belong to no step.
  places_.resize(steps_.empty() ? 0 : steps_.back().places_end);
  Start& start = starts_.emplace_back();
  start.first_edit = edits_.size();
  list_chars_ = 0;
  for (const Token& token : tokens) list_chars_ += token.size();
  start.text.reserve(list_chars_);
  start.lengths.reserve(tokens.size());
  for (const Token& token : tokens) {
    start.text += token.view();
    // A token of 255 characters or more stores the marker 255, and its real length goes to
    // long_lengths. For example, a 300-character token is stored as 255 followed by 300.
    if (token.size() < kLongToken) {
      start.lengths.push_back(static_cast<std::uint8_t>(token.size()));
    } else {
      start.lengths.push_back(kLongToken);
      start.long_lengths.push_back(static_cast<std::uint32_t>(token.size()));
    }
  }
}

std::size_t StepLog::FirstUnshownEdit() const {
  const std::size_t shown = steps_.empty() ? 0 : steps_.back().edit_end;
  // The max keeps folding away from two kinds of edit: those a recorded step already shows, and
  // those before the current start.
  return std::max(shown, starts_.back().first_edit);
}

void StepLog::Replace(std::size_t position, std::size_t removed, std::size_t removed_chars,
                      std::string_view inserted) {
  // For example, replacing "2","*","3" (3 characters) with "6" lowers the count by 2.
  list_chars_ = list_chars_ - removed_chars + inserted.size();
  // A rewrite that takes in, as its first token, the token the last rewrite
  // put in (an operator chain's running result) replaces both: no step saw
  // the list between them, so a long chain costs one rewrite, not one each.
  if (edits_.size() > FirstUnshownEdit() && removed > 0) {
    Edit& last = edits_.back();
    // Example: the last edit inserted "6" at position p, and this one removes "6","*","4" at p to
    // insert "24". The merged edit then removes 2 more original tokens, because "6" was never in
    // the start's list, and its inserted text becomes "24".
    if (last.inserted != kNothing && last.position == position) {
      inserted_text_.resize(last.inserted);
      inserted_text_.append(inserted);
      last.removed += static_cast<std::uint32_t>(removed) - 1;
      last.inserted_length = static_cast<std::uint32_t>(inserted.size());
      return;
    }
  }
  edits_.push_back({static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(removed),
                    static_cast<std::uint32_t>(inserted_text_.size()),
                    static_cast<std::uint32_t>(inserted.size())});
  inserted_text_.append(inserted);
}

void StepLog::Erase(std::size_t position, std::size_t removed, std::size_t removed_chars) {
  // Erasures are never folded, and they add no inserted text.
  edits_.push_back(
      {static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(removed), kNothing, 0});
  list_chars_ -= removed_chars;
}

void StepLog::AddPlace(const SourceRange& place) {
  // In a chain such as 2*3*4 each operation's place covers the one before;
  // the step then shows the chain as one part.
  const std::size_t pending = steps_.empty() ? 0 : steps_.back().places_end;
  // Only places after the last step's end are pending. For example, 2*3 at [0,3) followed by 2*3*4
  // at [0,5) keeps only [0,5).
  if (places_.size() > pending && place.start <= places_.back().start &&
      places_.back().end <= place.end) {
    places_.back() = place;
    return;
  }
  places_.push_back(place);
}

std::uint32_t StepLog::OperationIndex(std::string&& operation) {
  // try_emplace copies the name as the key, so moving `operation` afterwards is still valid. A
  // repeated name returns its existing index.
  const auto [found, added] =
      operation_indices_.try_emplace(operation, static_cast<std::uint32_t>(operations_.size()));
  if (added) operations_.push_back(std::move(operation));
  return found->second;
}

void StepLog::Record(std::string operation) {
  // Begin must have run, since the step points at the newest start. It captures the places and
  // edits recorded so far.
  steps_.push_back({OperationIndex(std::move(operation)),
                    static_cast<std::uint32_t>(starts_.size() - 1),
                    static_cast<std::uint32_t>(places_.size()),
                    static_cast<std::uint32_t>(edits_.size()), list_chars_});
}

std::span<const SourceRange> StepLog::Places(std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : steps_[index - 1].places_end;
  return std::span<const SourceRange>(places_).subspan(begin, steps_[index].places_end - begin);
}

void StepLog::ReplayTo(const Step& step) const {
  // Replay only moves forward. It rebuilds the start's tokens when the step belongs to another
  // start or lies behind the replay. Otherwise it continues from where the last call stopped.
  if (replay_.start != step.start || replay_.edit_end > step.edit_end) {
    replay_.start = step.start;
    replay_.edit_end = starts_[step.start].first_edit;
    const Start& start = starts_[step.start];
    std::vector<std::string>& tokens = replay_.tokens.Flatten();
    tokens.clear();
    tokens.reserve(start.lengths.size());
    std::size_t offset = 0;
    std::size_t next_long = 0;
    for (const std::uint8_t length : start.lengths) {
      const std::size_t size = length == kLongToken ? start.long_lengths[next_long++] : length;
      tokens.emplace_back(start.text, offset, size);
      offset += size;
    }
  }
  GapBuffer<std::string>& tokens = replay_.tokens;
  for (; replay_.edit_end < step.edit_end; ++replay_.edit_end) {
    const Edit& edit = edits_[replay_.edit_end];
    // Each edit removes tokens at its position and then puts at most one token there, mirroring
    // Replace and Erase.
    tokens.Erase(edit.position, edit.removed);
    if (edit.inserted != kNothing)
      tokens.Insert(edit.position, inserted_text_.substr(edit.inserted, edit.inserted_length));
  }
}

std::string StepLog::Text(std::size_t index) const {
  const Step& step = steps_[index];
  ReplayTo(step);
  std::string text = StepPrefix(index, operations_[step.operation]);
  // list_chars gives the exact size of the list's text, so the result is allocated once.
  text.reserve(text.size() + step.list_chars);
  const GapBuffer<std::string>& tokens = replay_.tokens;
  for (std::size_t i = 0; i < tokens.size(); ++i) text += tokens[i];
  return text;
}

std::size_t StepLog::TextLength(std::size_t index) const {
  return StepPrefix(index, operations_[steps_[index].operation]).size() + steps_[index].list_chars;
}

std::vector<std::string> StepLog::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(steps_.size());
  for (std::size_t i = 0; i < steps_.size(); ++i) texts.push_back(Text(i));
  return texts;
}

bool operator==(const StepLog& log, const std::vector<std::string>& texts) {
  if (log.size() != texts.size()) return false;
  // Each Text call advances the shared replay, so comparing in order replays every edit once.
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (log.Text(i) != texts[i]) return false;
  return true;
}

}  // namespace korvex
