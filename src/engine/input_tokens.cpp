/*
 * Labels the tokens of an input text by kind. The engine's scanner runs on the text with errors
 * discarded. Each scanned token that covers characters becomes a literal, bracket, operator,
 * number or name kind, with names resolved against the given variables, functions and constants.
 * Round and square brackets are then paired through separate stacks. BracketAtCaret works on the
 * finished list to pick the bracket touching a caret position.
 */
#include "engine/input_tokens.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"

namespace korvex {
namespace {

// Swallows scan errors, so classifying half-typed input reports nothing.
struct SilentSink : ErrorSink {
  void ReportError(const std::string& /*message*/, const std::string& /*title*/) override {}
};

bool IsNumberToken(const std::string& token) {
  if (token.empty()) return false;
  // A leading "-" is allowed, but "-" alone is no number because nothing follows it. A leading ","
  // also counts as a number.
  const size_t first = token[0] == '-' ? 1 : 0;
  return first < token.size() &&
         ((token[first] >= '0' && token[first] <= '9') || token[first] == ',');
}

bool IsOperatorToken(const std::string& token) {
  return token.size() == 1 && std::string_view("+-*/^;").find(token[0]) != std::string_view::npos;
}

bool IsBracketToken(const std::string& token) {
  return token.size() == 1 && std::string_view("()[]").find(token[0]) != std::string_view::npos;
}

bool IsUserVariable(const VariableTable* variables, const std::string& name) {
  if (variables == nullptr) return false;
  for (const UserVariable& variable : *variables)
    if (variable.name == name) return true;
  return false;
}

// In the order the engine resolves a name: user variables are substituted
// first, then calls are looked up, then constants.
InputTokenKind NameKind(const std::string& name, bool before_bracket, const InputNames& names) {
  // A variable name wins even before a "[".
  if (IsUserVariable(names.variables, name)) return InputTokenKind::kVariable;
  if (before_bracket)
    return names.functions != nullptr && names.functions->Find(name) ? InputTokenKind::kFunction
                                                                     : InputTokenKind::kUnknown;
  // "ans" is a constant whether or not the table holds it.
  if (name == "ans") return InputTokenKind::kConstant;
  if (names.constants != nullptr && names.constants->Find(name)) return InputTokenKind::kConstant;
  // Checked after the constants, so a constant of the same name wins over the plot variable.
  if (!names.plot_variable.empty() && name == names.plot_variable) return InputTokenKind::kVariable;
  return InputTokenKind::kUnknown;
}

void PairBrackets(const std::vector<std::string>& texts, std::vector<InputToken>& tokens) {
  std::vector<std::size_t> round;
  std::vector<std::size_t> square;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != InputTokenKind::kBracket) continue;
    const char c = texts[i][0];
    // A closer only looks at the stack of its own kind, so in "( ]" the "]" stays unpaired.
    // Openers left on a stack get no partner set.
    std::vector<std::size_t>& open = (c == '(' || c == ')') ? round : square;
    if (c == '(' || c == '[') {
      open.push_back(i);
    } else if (!open.empty()) {
      tokens[i].partner = open.back();
      tokens[open.back()].partner = i;
      open.pop_back();
    }
  }
}

// Character offsets (as places count them) of the braces that open literals.
std::vector<std::size_t> BraceOffsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  std::size_t characters = 0;
  for (const char c : text) {
    // UTF-8 continuation bytes are skipped so offsets count characters. In "é{" the brace is at
    // offset 1, not 2.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    if (c == '{') offsets.push_back(characters);
    ++characters;
  }
  return offsets;
}

}  // namespace

std::vector<InputToken> ClassifyInput(std::string_view text, const InputNames& names) {
  SilentSink silent;
  Engine engine(silent);
  engine.ScanExpression(text);
  const TokenList& scanned = engine.tokens();
  const std::vector<TokenPlace>& places = engine.scanned_places();
  const std::vector<std::size_t> braces = BraceOffsets(text);
  std::vector<InputToken> tokens;
  std::vector<std::string> texts;
  tokens.reserve(scanned.size());
  // Stops at the shorter of the two lists.
  for (std::size_t i = 0; i < scanned.size() && i < places.size(); ++i) {
    const std::string& token = scanned[i];
    const SourceRange place = places[i];
    // The scanner's inserted multiplications stand nowhere in the text.
    if (place.start == place.end) continue;
    InputTokenKind kind;
    // The offsets are ascending by construction, as binary_search needs. A token starting at a
    // brace is a literal whatever its text.
    if (std::binary_search(braces.begin(), braces.end(), place.start))
      kind = InputTokenKind::kLiteral;
    else if (IsBracketToken(token))
      kind = InputTokenKind::kBracket;
    else if (IsOperatorToken(token))
      kind = InputTokenKind::kOperator;
    else if (IsNumberToken(token))
      kind = InputTokenKind::kNumber;
    else
      kind = NameKind(token, i + 1 < scanned.size() && scanned[i + 1] == "[", names);
    tokens.push_back({kind, place});
    texts.push_back(token);
  }
  // `texts` is index-aligned with `tokens`, because skipped tokens enter neither list.
  PairBrackets(texts, tokens);
  return tokens;
}

std::size_t BracketAtCaret(const std::vector<InputToken>& tokens, std::size_t caret) {
  std::size_t found = InputToken::kNoPartner;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != InputTokenKind::kBracket) continue;
    // Tokens are in text order, so nothing past the caret can touch it. For "(1)", a caret at 1
    // returns the "(", a caret at 2 returns the ")", and a caret at 3 returns the ")" by its end.
    if (tokens[i].place.start > caret) break;
    // The bracket after the caret wins over the one before it.
    if (tokens[i].place.start == caret) return i;
    if (tokens[i].place.end == caret) found = i;
  }
  return found;
}

}  // namespace korvex
