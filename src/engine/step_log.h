// The solution steps of a solve, kept as the rewrites of the token list
// between them; a step's text is built when someone reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/error_sink.h"
#include "engine/gap_buffer.h"
#include "engine/token.h"

namespace korvex {

// A step's text holds the whole list, so storing every text made a long
// solve quadratic in time and memory. The log stores the list once, where
// the recording began, and then only what each rewrite removed and put in;
// Text(i) replays the rewrites up to step i. The replay position is kept
// between calls, so reading the steps in order (printing them all, painting
// the visible lines of a view) replays every rewrite once.
//
// Reading is not thread-safe (the replay position changes): a reader on
// another thread reads its own copy.
class StepLog {
 public:
  std::size_t size() const { return steps_.size(); }
  bool empty() const { return steps_.empty(); }
  // "Step " + number + " (" + operation + "): " + the list at that step.
  std::string Text(std::size_t index) const;
  // The length of Text(index), without building it.
  std::size_t TextLength(std::size_t index) const;
  std::vector<std::string> Texts() const;
  // The parts of the solved text that step `index` reduced, left to right:
  // one per operation of an operator pass, the whole call for a function.
  // Empty when the solve kept no places.
  std::span<const SourceRange> Places(std::size_t index) const;
  friend bool operator==(const StepLog& log, const std::vector<std::string>& texts);

  // Recording, by the engine.
  void Clear();
  // The list that the following rewrites start from.
  void Begin(const std::vector<Token>& tokens);
  // `removed` tokens from `position` on, of `removed_chars` characters in
  // all, give way to one token `inserted`, or to nothing.
  void Replace(std::size_t position, std::size_t removed, std::size_t removed_chars,
               std::string_view inserted);
  void Erase(std::size_t position, std::size_t removed, std::size_t removed_chars);
  // The place of one reduction that the next step shows.
  void AddPlace(const SourceRange& place);
  // One step: the list as the rewrites so far have left it.
  void Record(std::string operation);

 private:
  static constexpr std::uint32_t kNothing = UINT32_MAX;
  struct Edit {
    std::uint32_t position;
    std::uint32_t removed;
    // The inserted token's text: inserted_text_[inserted, inserted + length),
    // or nothing when `inserted` is kNothing.
    std::uint32_t inserted;
    std::uint32_t inserted_length;
  };
  // The list a run of rewrites starts from, as one text and each token's
  // length: a vector of strings would cost a long list 32 bytes a token.
  // A length of kLongToken or more is kept in long_lengths, in order.
  static constexpr std::uint8_t kLongToken = UINT8_MAX;
  struct Start {
    std::string text;
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint32_t> long_lengths;
    std::size_t first_edit;
  };
  struct Step {
    std::uint32_t operation;  // index into operations_
    std::uint32_t start;
    std::uint32_t places_end;  // this step's places: places_[previous step's end, places_end)
    std::uint32_t edit_end;  // the rewrites before this step: edits_[start's first_edit, edit_end)
    std::size_t list_chars;  // length of the list's text at this step
  };
  // Where the replay stands: `start` replayed up to `edit_end`.
  struct Replay {
    std::size_t start = SIZE_MAX;
    std::size_t edit_end = 0;
    GapBuffer<std::string> tokens;
  };
  // The first rewrite that no step shows yet; rewrites from there on may be
  // folded together.
  std::size_t FirstUnshownEdit() const;
  std::uint32_t OperationIndex(std::string&& operation);
  void ReplayTo(const Step& step) const;

  std::vector<Start> starts_;
  std::vector<Edit> edits_;
  // The inserted tokens' texts, one after another.
  std::string inserted_text_;
  // One flat list for all steps: a vector per step would cost a long solve
  // an allocation for every step.
  std::vector<SourceRange> places_;
  std::vector<Step> steps_;
  // Each operation's name once: a long solve repeats a few names many times.
  std::vector<std::string> operations_;
  std::unordered_map<std::string, std::uint32_t> operation_indices_;
  std::size_t list_chars_ = 0;
  mutable Replay replay_;
};

}  // namespace korvex
