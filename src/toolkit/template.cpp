/*
 * Turns text with {{...}} actions into a tree of nodes, then walks that tree against a FormatArg
 * value to produce the output. TemplateParser reads the text from left to right: an action is
 * split into tokens, the tokens become a pipeline, and blocks recurse until their {{end}}.
 * Function names are checked while parsing, so the Executor can look them up without a test; both
 * stages therefore need the same TemplateOptions, which Impl keeps beside the nodes. The Executor
 * hands the current value, called dot, down the recursion and appends to a single string. Either
 * stage stops at its first error.
 */
#include "toolkit/template.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/format.h"
#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

constexpr std::string_view kNoValue = "<no value>";
// Bounds the recursion of ParseList and of ParsePipelineAt separately, so very deep input ends in
// an error instead of using up the stack. Execution follows the same tree and is bounded with it.
constexpr int kMaxNesting = 200;

// ---- syntax tree ----------------------------------------------------------------------------

struct Pipeline;

// One value inside a command. The kind decides which other member counts; kDot needs none. The
// pipeline sits behind a pointer because Pipeline in turn contains Operands and is still
// incomplete here.
struct Operand {
  enum class Kind { kDot, kField, kRoot, kLiteral, kFunction, kPipeline };
  Kind kind = Kind::kDot;
  std::vector<std::string> fields;  // kField (from dot), kRoot (from $)
  FormatArg literal;
  std::string function;
  std::shared_ptr<Pipeline> pipeline;
};

// A function with its arguments, or a single plain value. The parser stores no command without
// operands, and EvalCommand relies on that when it takes front().
struct Command {
  std::vector<Operand> operands;
};

struct Pipeline {
  std::vector<Command> commands;
};

// An "else if" or "else with" has no kind of its own: it is a nested kIf or kWith standing as the
// only node of else_body.
struct Node {
  enum class Kind { kText, kAction, kIf, kWith, kRange };
  Kind kind = Kind::kText;
  std::string text;  // kText: the text; kAction: the action as written
  // Line on which the action opens, counted from 1 and used in execution errors. Text nodes keep
  // the default, since writing them cannot fail.
  int line = 1;
  Pipeline pipeline;
  std::vector<Node> body;
  std::vector<Node> else_body;
};

// ---- lexing of one action -------------------------------------------------------------------

struct Token {
  enum class Kind {
    kField,
    kDot,
    kVariable,
    kIdentifier,
    kString,
    kNumber,
    kLeftParen,
    kRightParen,
    kPipe
  };
  Kind kind;
  std::string text;                 // identifier, string value, number text
  std::vector<std::string> fields;  // kField / kVariable chains
};

bool IsTemplateSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Bytes from 0x80 up count as name characters, so a UTF-8 name is taken whole without being
// decoded. The cast is needed because char may be signed, and such bytes would then compare as
// negative.
bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsTemplateIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
// Views the text and refers to the options without copying either, so both must outlive the call
// to Run. One parser serves one Run, since pos_ is not set back to the start.
class TemplateParser {
 public:
  TemplateParser(std::string_view text, const TemplateOptions& options)
      : text_(text), options_(options) {}

  // No block is open at the top level, so a list that stops at {{end}} or {{else}} instead of the
  // end of the text is an error.
  Result<std::vector<Node>> Run() {
    std::vector<Node> nodes;
    std::string end_word;
    if (auto status = ParseList(nodes, end_word, 0); !status)
      return std::unexpected(status.error());
    if (!end_word.empty()) return Failure("unexpected {{" + end_word + "}}");
    return nodes;
  }

 private:
  // The line is that of the action opened last, so an error inside an action spread over several
  // lines names the line of its "{{".
  std::unexpected<Error> Failure(const std::string& message) const {
    return Fail("template: " + options_.name + ":" + std::to_string(line_) + ": " + message,
                ErrorKind::kParse);
  }

  // Counts newlines from the start of the text, at a cost that grows with `pos`. In "a\nb{{.X}}"
  // the action opens at offset 3, one newline lies before it, and the line is 2.
  int LineAt(std::size_t pos) const {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < text_.size(); ++i) line += text_[i] == '\n';
    return line;
  }

  // Parses nodes until an {{end}} or {{else...}} (whose word is left in `end_word`, with the
  // rest of an "else if" action in `else_tokens_`) or the end of the text.
  Status ParseList(std::vector<Node>& nodes, std::string& end_word, int depth) {
    // The depth grows by one for a block's body and by one for each link of an "else if" chain, as
    // those links are nested blocks too.
    if (depth > kMaxNesting) return Failure("blocks nested too deeply");
    end_word.clear();
    while (pos_ < text_.size()) {
      const std::size_t open = text_.find("{{", pos_);
      std::string_view literal =
          text_.substr(pos_, open == std::string_view::npos ? std::string_view::npos : open - pos_);
      if (open == std::string_view::npos) {
        AppendText(nodes, literal);
        pos_ = text_.size();
        break;
      }
      line_ = LineAt(open);
      std::size_t inner = open + 2;
      // A left trim marker needs a blank after the '-', which keeps {{-3}} a negative number. Only
      // the text since the previous action is trimmed; text already stored in `nodes` stays as it
      // is.
      if (inner + 1 < text_.size() && text_[inner] == '-' && IsTemplateSpace(text_[inner + 1])) {
        while (!literal.empty() && IsTemplateSpace(literal.back())) literal.remove_suffix(1);
        inner += 2;
      }
      AppendText(nodes, literal);
      // Moves pos_ past the action, so the loop goes on with the text behind it. For a block,
      // ParseBlock then moves pos_ past the matching {{end}} as well.
      auto tokens = LexAction(inner);
      if (!tokens) return std::unexpected(tokens.error());
      // Uses action_end_ and not pos_, because pos_ may already have skipped blanks after a right
      // trim marker, and those are not part of the action as written.
      const std::string_view source = text_.substr(open, action_end_ - open);
      if (tokens->empty()) {
        // No tokens means either a comment, which leaves no node, or an empty {{}}, which is an
        // error.
        if (comment_) continue;
        return Failure("missing value for command");
      }
      // The words below are special only as the first token of an action; anywhere else
      // ParseOperand looks them up as function names.
      const Token& first = tokens->front();
      if (first.kind == Token::Kind::kIdentifier) {
        const std::string& word = first.text;
        if (word == "end") {
          if (tokens->size() != 1) return Failure("unexpected tokens after end");
          end_word = "end";
          return {};
        }
        if (word == "else") {
          end_word = "else";
          // Kept for ParseBlock, which takes them as soon as this call returns, before another
          // action is lexed.
          else_tokens_.assign(tokens->begin() + 1, tokens->end());
          return {};
        }
        if (word == "if" || word == "with" || word == "range") {
          std::vector<Token> rest(tokens->begin() + 1, tokens->end());
          auto node = ParseBlock(word, rest, depth);
          if (!node) return std::unexpected(node.error());
          nodes.push_back(std::move(*node));
          continue;
        }
        if (word == "define" || word == "template" || word == "block" || word == "break" ||
            word == "continue") {
          return Failure("{{" + word + "}} is not supported");
        }
      }
      Node node;
      node.kind = Node::Kind::kAction;
      node.text = std::string(source);
      node.line = line_;
      auto pipeline = ParsePipeline(*tokens);
      if (!pipeline) return std::unexpected(pipeline.error());
      node.pipeline = std::move(*pipeline);
      nodes.push_back(std::move(node));
    }
    return {};
  }

  // Builds the node of a block whose opening action has just been lexed: the condition, the body
  // up to {{else}} or {{end}}, then the else part. On success the closing {{end}} has been
  // consumed.
  Result<Node> ParseBlock(const std::string& word, std::vector<Token>& tokens, int depth) {
    Node node;
    node.kind = word == "if"     ? Node::Kind::kIf
                : word == "with" ? Node::Kind::kWith
                                 : Node::Kind::kRange;
    node.line = line_;
    if (tokens.empty()) return Failure("missing value for " + word);
    auto pipeline = ParsePipeline(tokens);
    if (!pipeline) return std::unexpected(pipeline.error());
    node.pipeline = std::move(*pipeline);
    std::string end_word;
    if (auto status = ParseList(node.body, end_word, depth + 1); !status) {
      return std::unexpected(status.error());
    }
    if (end_word.empty()) return Failure("unexpected EOF: {{" + word + "}} without {{end}}");
    if (end_word == "else") {
      // Moved out before anything else is parsed, because a nested block with its own {{else}}
      // writes to the same member.
      std::vector<Token> rest = std::move(else_tokens_);
      else_tokens_.clear();
      if (!rest.empty()) {
        // "else if" / "else with": the nested block shares this block's {{end}}.
        if (rest.front().kind != Token::Kind::kIdentifier ||
            (rest.front().text != "if" && rest.front().text != "with") ||
            rest.front().text != word) {
          // Also reached when the word differs from that of the opening block: {{else with}} is
          // refused inside an if, and so is {{else range}} in any block.
          return Failure("unexpected tokens after else");
        }
        std::vector<Token> condition(rest.begin() + 1, rest.end());
        // In {{if .A}}x{{else if .B}}y{{end}} this call reads .B, the y and the {{end}}, so the
        // outer block returns without looking for another one.
        auto nested = ParseBlock(word, condition, depth + 1);
        if (!nested) return std::unexpected(nested.error());
        node.else_body.push_back(std::move(*nested));
        return node;
      }
      if (auto status = ParseList(node.else_body, end_word, depth + 1); !status) {
        return std::unexpected(status.error());
      }
      // Refuses a second {{else}}, and also a text that runs out first: ParseList clears end_word
      // on entry, so it is empty then.
      if (end_word != "end") return Failure("expected {{end}} after {{else}}");
    }
    return node;
  }

  void AppendText(std::vector<Node>& nodes, std::string_view literal) {
    if (literal.empty()) return;
    if (!nodes.empty() && nodes.back().kind == Node::Kind::kText) {
      nodes.back().text.append(literal);
      return;
    }
    Node node;
    node.kind = Node::Kind::kText;
    node.text = std::string(literal);
    nodes.push_back(std::move(node));
  }

  // Reads the tokens of the action whose content starts at `pos`; leaves pos_ after "}}" and
  // applies a right trim marker to the text that follows.
  Result<std::vector<Token>> LexAction(std::size_t pos) {
    // Reset on each call, because a comment and an empty action both come back without tokens and
    // ParseList tells them apart by this flag.
    comment_ = false;
    std::vector<Token> tokens;
    const auto close = [&](std::size_t end, bool trim) {
      pos_ = end;
      action_end_ = end;
      if (trim) {
        while (pos_ < text_.size() && IsTemplateSpace(text_[pos_])) ++pos_;
      }
    };
    // Comments: {{/* ... */}} with optional trim markers.
    std::size_t start = pos;
    if (text_.compare(start, 2, "/*") == 0) {
      const std::size_t stop = text_.find("*/", start + 2);
      if (stop == std::string_view::npos) return Failure("unclosed comment");
      std::size_t after = stop + 2;
      bool trim = false;
      if (text_.compare(after, 4, " -}}") == 0) {
        trim = true;
        after += 2;
      }
      if (text_.compare(after, 2, "}}") != 0)
        return Failure("comment ends before closing delimiter");
      comment_ = true;
      close(after + 2, trim);
      return tokens;
    }
    while (true) {
      if (pos >= text_.size()) return Failure("unclosed action");
      const char c = text_[pos];
      if (IsTemplateSpace(c)) {
        // The marker is a blank, '-' and "}}", four characters from `pos`. A '-' without the blank
        // is no marker and goes through the checks below.
        if (text_.compare(pos + 1, 3, "-}}") == 0) {
          close(pos + 4, true);
          return tokens;
        }
        ++pos;
        continue;
      }
      // Quoted and raw strings are consumed whole further down, so a "}}" inside one does not end
      // the action.
      if (text_.compare(pos, 2, "}}") == 0) {
        close(pos + 2, false);
        return tokens;
      }
      if (c == '"' || c == '`') {
        auto value = c == '"' ? LexQuoted(pos) : LexRaw(pos);
        if (!value) return std::unexpected(value.error());
        tokens.push_back({Token::Kind::kString, std::move(*value), {}});
        continue;
      }
      // A character constant becomes a number token with its code point in decimal: 'a' gives
      // "97". It must hold exactly one rune, so '' and 'ab' are refused.
      if (c == '\'') {
        auto value = LexQuoted(pos, '\'');
        if (!value) return std::unexpected(value.error());
        if (value->empty() || RuneCount(*value) != 1)
          return Failure("malformed character constant");
        tokens.push_back({Token::Kind::kNumber, std::to_string(DecodeRune(*value, 0).rune), {}});
        continue;
      }
      // A sign or dot begins a number only before a digit, so ".5" is a number, while "." and
      // ".name" go on to the field branch.
      if (IsASCIIDigit(c) || ((c == '-' || c == '+' || c == '.') && pos + 1 < text_.size() &&
                              IsASCIIDigit(text_[pos + 1]))) {
        std::size_t end = pos + 1;
        // Letters are taken too, which leaves hexadecimal and malformed input such as "12ab" for
        // ParseNumber to judge as a whole. A sign continues the number only after an 'e': "1e-3"
        // is one token, "1-2" is the two tokens "1" and "-2".
        while (end < text_.size() && (IsTemplateIdentifierChar(text_[end]) || text_[end] == '.' ||
                                      ((text_[end] == '-' || text_[end] == '+') &&
                                       (text_[end - 1] == 'e' || text_[end - 1] == 'E')))) {
          ++end;
        }
        tokens.push_back({Token::Kind::kNumber, std::string(text_.substr(pos, end - pos)), {}});
        pos = end;
        continue;
      }
      if (c == '.' || c == '$') {
        Token token{c == '.' ? Token::Kind::kField : Token::Kind::kVariable, "", {}};
        std::size_t end = pos + 1;
        if (c == '$') {
          while (end < text_.size() && IsTemplateIdentifierChar(text_[end])) ++end;
          token.text = std::string(text_.substr(pos, end - pos));
          if (token.text != "$") return Failure("variables are not supported: " + token.text);
        } else if (end >= text_.size() || !IsIdentifierStart(text_[end])) {
          token.kind = Token::Kind::kDot;
          tokens.push_back(std::move(token));
          pos = end;
          continue;
        } else {
          --end;  // the chain below starts at the first dot
        }
        // Collects names as long as a dot is followed by one. ".a.b" gives the fields a and b, and
        // "$.a" gives a. A lone "$" gets no fields and stands for the whole root value.
        while (end < text_.size() && text_[end] == '.' && end + 1 < text_.size() &&
               IsIdentifierStart(text_[end + 1])) {
          std::size_t name_end = end + 1;
          while (name_end < text_.size() && IsTemplateIdentifierChar(text_[name_end])) ++name_end;
          token.fields.emplace_back(text_.substr(end + 1, name_end - end - 1));
          end = name_end;
        }
        tokens.push_back(std::move(token));
        pos = end;
        continue;
      }
      if (IsIdentifierStart(c)) {
        std::size_t end = pos;
        while (end < text_.size() && IsTemplateIdentifierChar(text_[end])) ++end;
        tokens.push_back({Token::Kind::kIdentifier, std::string(text_.substr(pos, end - pos)), {}});
        pos = end;
        continue;
      }
      if (c == '(' || c == ')' || c == '|') {
        tokens.push_back({c == '('   ? Token::Kind::kLeftParen
                          : c == ')' ? Token::Kind::kRightParen
                                     : Token::Kind::kPipe,
                          std::string(1, c),
                          {}});
        ++pos;
        continue;
      }
      if (c == ':' || c == '=' || c == ',') return Failure("variables are not supported");
      return Failure(std::string("unexpected character '") + c + "' in action");
    }
  }

  // A double- or single-quoted literal at `pos` with the usual backslash escapes.
  Result<std::string> LexQuoted(std::size_t& pos, char quote = '"') {
    std::string value;
    std::size_t i = pos + 1;
    while (true) {
      // A quoted literal must end on the line where it starts; LexRaw allows line breaks.
      if (i >= text_.size() || text_[i] == '\n') return Failure("unterminated quoted string");
      const char c = text_[i];
      if (c == quote) break;
      if (c != '\\') {
        value.push_back(c);
        ++i;
        continue;
      }
      if (++i >= text_.size()) return Failure("unterminated quoted string");
      const char e = text_[i++];
      switch (e) {
        case 'a':
          value.push_back('\a');
          break;
        case 'b':
          value.push_back('\b');
          break;
        case 'f':
          value.push_back('\f');
          break;
        case 'n':
          value.push_back('\n');
          break;
        case 'r':
          value.push_back('\r');
          break;
        case 't':
          value.push_back('\t');
          break;
        case 'v':
          value.push_back('\v');
          break;
        case '\\':
          value.push_back('\\');
          break;
        case '"':
          value.push_back('"');
          break;
        case '\'':
          value.push_back('\'');
          break;
        case 'x':
        case 'u':
        case 'U': {
          // The letter fixes the number of digits, and none may be missing. \x41 gives 4 * 16 + 1
          // = 65, the byte 'A'.
          const int digits = e == 'x' ? 2 : e == 'u' ? 4 : 8;
          char32_t code = 0;
          for (int d = 0; d < digits; ++d, ++i) {
            const int h = i < text_.size() ? HexDigitValue(text_[i]) : -1;
            if (h < 0) return Failure("invalid escape in quoted string");
            code = code * 16 + static_cast<char32_t>(h);
          }
          if (e == 'x') {
            value.push_back(static_cast<char>(code));
          } else {
            AppendRune(value, code);
          }
          break;
        }
        default:
          if (e >= '0' && e <= '7') {  // three octal digits
            // \101 goes from 1 to 1 * 8 + 0 = 8 and then to 8 * 8 + 1 = 65. Three digits can reach
            // 511, so values from \400 (256) on are refused because they do not fit a byte.
            int code = e - '0';
            for (int d = 0; d < 2; ++d, ++i) {
              if (i >= text_.size() || text_[i] < '0' || text_[i] > '7') {
                return Failure("invalid escape in quoted string");
              }
              code = code * 8 + (text_[i] - '0');
            }
            if (code > 255) return Failure("invalid escape in quoted string");
            value.push_back(static_cast<char>(code));
            break;
          }
          return Failure("invalid escape in quoted string");
      }
    }
    pos = i + 1;
    return value;
  }

  // Escapes are not processed here, so the value can hold backslashes, quotes and line breaks, but
  // no backquote.
  Result<std::string> LexRaw(std::size_t& pos) {
    const std::size_t end = text_.find('`', pos + 1);
    if (end == std::string_view::npos) return Failure("unterminated raw quoted string");
    std::string value(text_.substr(pos + 1, end - pos - 1));
    pos = end + 1;
    return value;
  }

  // ---- pipelines --------------------------------------------------------------------------

  Result<Pipeline> ParsePipeline(const std::vector<Token>& tokens) {
    std::size_t index = 0;
    auto pipeline = ParsePipelineAt(tokens, index, 0);
    if (!pipeline) return pipeline;
    // ParsePipelineAt stops early only at a ")", so a token left over here is one without its "(".
    if (index != tokens.size())
      return Failure("unexpected \"" + tokens[index].text + "\" in command");
    return pipeline;
  }

  // Reads commands from `index` until the tokens end or a ")" comes, and leaves that ")" to the
  // caller, which knows whether one is due. `depth` counts the open parentheses.
  Result<Pipeline> ParsePipelineAt(const std::vector<Token>& tokens, std::size_t& index,
                                   int depth) {
    if (depth > kMaxNesting) return Failure("parentheses nested too deeply");
    Pipeline pipeline;
    while (true) {
      Command command;
      while (index < tokens.size() && tokens[index].kind != Token::Kind::kPipe &&
             tokens[index].kind != Token::Kind::kRightParen) {
        auto operand = ParseOperand(tokens, index, depth);
        if (!operand) return std::unexpected(operand.error());
        command.operands.push_back(std::move(*operand));
      }
      // Refuses an empty command wherever it stands: "()", "| len" or a pipe with nothing after
      // it.
      if (command.operands.empty()) return Failure("missing value for command");
      pipeline.commands.push_back(std::move(command));
      if (index < tokens.size() && tokens[index].kind == Token::Kind::kPipe) {
        ++index;
        continue;
      }
      return pipeline;
    }
  }

  // Consumes one token, or a whole parenthesised pipeline. The caller must make sure that `index`
  // is in range and not at a pipe or a ")".
  Result<Operand> ParseOperand(const std::vector<Token>& tokens, std::size_t& index, int depth) {
    const Token& token = tokens[index++];
    Operand operand;
    switch (token.kind) {
      case Token::Kind::kDot:
        operand.kind = Operand::Kind::kDot;
        return operand;
      case Token::Kind::kField:
        operand.kind = Operand::Kind::kField;
        operand.fields = token.fields;
        return operand;
      case Token::Kind::kVariable:
        operand.kind = Operand::Kind::kRoot;
        operand.fields = token.fields;
        return operand;
      case Token::Kind::kString:
        operand.kind = Operand::Kind::kLiteral;
        operand.literal = FormatArg(token.text);
        return operand;
      case Token::Kind::kNumber: {
        auto number = ParseNumber(token.text);
        if (!number) return std::unexpected(number.error());
        operand.kind = Operand::Kind::kLiteral;
        operand.literal = std::move(*number);
        return operand;
      }
      // The words true, false and nil are tested before functions, so a custom function of that
      // name cannot be called.
      case Token::Kind::kIdentifier:
        operand.kind = Operand::Kind::kLiteral;
        if (token.text == "true" || token.text == "false") {
          operand.literal = FormatArg(token.text == "true");
          return operand;
        }
        if (token.text == "nil") {
          operand.literal = FormatArg(nullptr);
          return operand;
        }
        if (!KnownFunction(token.text))
          return Failure("function \"" + token.text + "\" not defined");
        operand.kind = Operand::Kind::kFunction;
        operand.function = token.text;
        return operand;
      case Token::Kind::kLeftParen: {
        auto inner = ParsePipelineAt(tokens, index, depth + 1);
        if (!inner) return std::unexpected(inner.error());
        if (index >= tokens.size() || tokens[index].kind != Token::Kind::kRightParen) {
          return Failure("unclosed left paren");
        }
        ++index;
        operand.kind = Operand::Kind::kPipeline;
        operand.pipeline = std::make_shared<Pipeline>(std::move(*inner));
        return operand;
      }
      default:
        return Failure("unexpected \"" + token.text + "\" in operand");
    }
  }

  // Tries an integer first: signed if it fits 64 bits, else unsigned. Decimal text that fits
  // neither is read as a double, so 18446744073709551616, one past the unsigned limit, becomes
  // one. A leading zero does not mean octal: 010 is 10.
  Result<FormatArg> ParseNumber(const std::string& text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
      negative = digits[0] == '-';
      digits.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for this branch, stays decimal and is refused later at the 'x'.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error == std::errc() && end == digits.data() + digits.size()) {
      if (!negative && magnitude <= static_cast<std::uint64_t>(INT64_MAX)) {
        return FormatArg(static_cast<std::int64_t>(magnitude));
      }
      // The negative range reaches one further than the positive: -9223372036854775808 has the
      // magnitude INT64_MAX + 1. Negating in unsigned arithmetic (~magnitude + 1) avoids signed
      // overflow for that value.
      if (negative && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
        return FormatArg(static_cast<std::int64_t>(~magnitude + 1));
      }
      if (!negative) return FormatArg(magnitude);
    }
    double value = 0;
    // std::from_chars accepts a leading '-' but no '+', so the plus is skipped by hand.
    auto [fend, ferror] =
        std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), text.data() + text.size(), value);
    // The number must reach the last character, which refuses "1.2.3". Hexadecimal input does not
    // turn into a double: 0x10000000000000000 exceeds 64 bits and is an error.
    if (ferror != std::errc() || fend != text.data() + text.size() || base == 16) {
      return Failure("bad number syntax: \"" + text + "\"");
    }
    return FormatArg(value);
  }

  bool KnownFunction(std::string_view name) const;

  std::string_view text_;
  const TemplateOptions& options_;
  std::size_t pos_ = 0;
  std::size_t action_end_ = 0;  // just after the "}}" of the last action
  int line_ = 1;
  bool comment_ = false;
  std::vector<Token> else_tokens_;
};

// ---- built-in functions ---------------------------------------------------------------------

std::unexpected<Error> FunctionError(std::string_view name, const std::string& message) {
  // Carries no position; Call adds the template name and the line when it wraps the message.
  return Fail("error calling " + std::string(name) + ": " + message, ErrorKind::kParse);
}

// A missing or null list joins to an empty text, whereas any other value that is not a list is an
// error. The separator is put before each item but the first.
Result<FormatArg> Join(std::span<const FormatArg> args) {
  if (args.size() != 2) return FunctionError("join", "wrong number of args: want 2");
  if (!args[1].is_string()) return FunctionError("join", "separator is not a text");
  if (args[0].is_nothing() || args[0].is_null()) return FormatArg(std::string());
  if (!args[0].is_list()) {
    return FunctionError("join", "can't join " + std::string(args[0].TypeName()));
  }
  std::string out;
  bool first = true;
  for (const FormatArg& item : args[0].list()) {
    if (!first) out += args[1].string_value();
    first = false;
    out += FormatValue(item);
  }
  return FormatArg(std::move(out));
}

// A text is measured in bytes, so "é" in UTF-8 has length 2. Nothing and null are errors here,
// unlike in join.
Result<FormatArg> Length(std::span<const FormatArg> args) {
  if (args.size() != 1) return FunctionError("len", "wrong number of args: want 1");
  switch (args[0].kind()) {
    case FormatArg::Kind::kString:
      return FormatArg(args[0].string_value().size());
    case FormatArg::Kind::kList:
      return FormatArg(args[0].list().size());
    case FormatArg::Kind::kMap:
      return FormatArg(args[0].map().size());
    default:
      return FunctionError("len", "len of " + std::string(args[0].TypeName()));
  }
}

Result<FormatArg> Not(std::span<const FormatArg> args) {
  if (args.size() != 1) return FunctionError("not", "wrong number of args: want 1");
  return FormatArg(!args[0].IsTrue());
}

// Returns one of its arguments and not a truth value: the first that is false, or the last if none
// is. EvalCommand evaluates all arguments before the call, so an error in a later one surfaces
// even when the first already decides.
Result<FormatArg> And(std::span<const FormatArg> args) {
  if (args.empty()) return FunctionError("and", "wrong number of args: want at least 1");
  for (const FormatArg& arg : args) {
    if (!arg.IsTrue()) return arg;
  }
  return args.back();
}

Result<FormatArg> Or(std::span<const FormatArg> args) {
  if (args.empty()) return FunctionError("or", "wrong number of args: want at least 1");
  for (const FormatArg& arg : args) {
    if (arg.IsTrue()) return arg;
  }
  return args.back();
}

// An empty optional means the two cannot be compared, which the callers turn into an error; it is
// not the same as false. Signed and unsigned integers compare by value, but an integer and a
// double do not, so `eq 1 1.0` fails.
std::optional<bool> ValuesEqual(const FormatArg& a, const FormatArg& b) {
  using Kind = FormatArg::Kind;
  if (a.is_number() && b.is_number()) {
    if (a.kind() == Kind::kDouble || b.kind() == Kind::kDouble) {
      if (a.kind() != b.kind()) return std::nullopt;  // incompatible types for comparison
      return a.double_value() == b.double_value();
    }
    if (a.kind() == Kind::kInt && b.kind() == Kind::kInt) return a.int_value() == b.int_value();
    if (a.kind() == Kind::kUint && b.kind() == Kind::kUint) return a.uint_value() == b.uint_value();
    // Exactly one of the two is signed here. The sign is tested before the cast, because -1 cast
    // to unsigned would equal 18446744073709551615.
    const std::int64_t signed_value = a.kind() == Kind::kInt ? a.int_value() : b.int_value();
    const std::uint64_t unsigned_value = a.kind() == Kind::kUint ? a.uint_value() : b.uint_value();
    return signed_value >= 0 && static_cast<std::uint64_t>(signed_value) == unsigned_value;
  }
  // Nothing and null equal each other; either one compared with a real value gives false, not an
  // error.
  const bool a_nil = a.is_nothing() || a.is_null();
  const bool b_nil = b.is_nothing() || b.is_null();
  if (a_nil || b_nil) return a_nil && b_nil;
  if (a.kind() != b.kind()) return std::nullopt;
  if (a.kind() == Kind::kString || a.kind() == Kind::kBool) return a == b;
  return std::nullopt;  // lists and maps are not comparable
}

// Compares the first argument with each of the others until one matches: `eq 2 1 2` fails on 1 and
// succeeds on 2. Arguments after a match are not looked at, so an incompatible one there causes no
// error.
Result<FormatArg> Equal(std::span<const FormatArg> args) {
  if (args.size() < 2) return FunctionError("eq", "missing argument for comparison");
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::optional<bool> equal = ValuesEqual(args[0], args[i]);
    if (!equal) return FunctionError("eq", "incompatible types for comparison");
    if (*equal) return FormatArg(true);
  }
  return FormatArg(false);
}

Result<FormatArg> NotEqual(std::span<const FormatArg> args) {
  if (args.size() != 2) return FunctionError("ne", "wrong number of args: want 2");
  const std::optional<bool> equal = ValuesEqual(args[0], args[1]);
  if (!equal) return FunctionError("ne", "incompatible types for comparison");
  return FormatArg(!*equal);
}

// Operands joined as the language's print does: a blank between two operands when neither
// is a text.
Result<FormatArg> Print(std::span<const FormatArg> args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0 && !args[i].is_string() && !args[i - 1].is_string()) out.push_back(' ');
    out += FormatValue(args[i]);
  }
  return FormatArg(std::move(out));
}

// Built on first use and never destroyed, so references into it stay valid even while static
// objects are torn down at exit. std::less<> allows a lookup by string_view without building a
// string.
const std::map<std::string, TemplateFunction, std::less<>>& BuiltinFunctions() {
  static const auto* functions = new std::map<std::string, TemplateFunction, std::less<>>{
      {"join", Join}, {"len", Length}, {"not", Not},     {"and", And},
      {"or", Or},     {"eq", Equal},   {"ne", NotEqual}, {"print", Print},
  };
  return *functions;
}

bool TemplateParser::KnownFunction(std::string_view name) const {
  return options_.functions.contains(name) || BuiltinFunctions().contains(name);
}

}  // namespace

// ---- execution ------------------------------------------------------------------------------

struct Template::Impl {
  std::vector<Node> nodes;
  TemplateOptions options;
};

namespace {

// Serves one Execute call and only refers to the tree, the data and the output. line_ and missing_
// describe the node being worked on; dot is a parameter instead, so leaving a block restores the
// outer value by itself.
class Executor {
 public:
  Executor(const Template::Impl& impl, const FormatArg& root, std::string& out)
      : impl_(impl), root_(root), out_(out) {}

  Status Run() { return Walk(impl_.nodes, root_); }

 private:
  std::unexpected<Error> Failure(int line, const std::string& message) const {
    return Fail(
        "template: " + impl_.options.name + ":" + std::to_string(line) + ": executing: " + message,
        ErrorKind::kParse);
  }

  Status Walk(const std::vector<Node>& nodes, const FormatArg& dot) {
    for (const Node& node : nodes) {
      if (auto status = WalkNode(node, dot); !status) return status;
    }
    return {};
  }

  Status WalkNode(const Node& node, const FormatArg& dot) {
    // EvalCommand, Call and EvalFields are not given the node, so the line in their errors comes
    // from here.
    line_ = node.line;
    switch (node.kind) {
      case Node::Kind::kText:
        out_ += node.text;
        return {};
      case Node::Kind::kAction: {
        // Conditions and ranges set this flag too but do not clear it; left over, it would make
        // this action look as if its own field were missing.
        missing_ = false;
        auto value = EvalPipeline(node.pipeline, dot);
        if (!value) return std::unexpected(value.error());
        // Any failed lookup within the action counts, even if a function supplied another value:
        // with kKeepAction and no A, {{or .A "x"}} writes the action itself. A field that is
        // present but null does not count and gives "<no value>".
        if (missing_ && impl_.options.missing_field == MissingField::kKeepAction) {
          out_ += node.text;
        } else if (value->is_nothing() || value->is_null()) {
          out_ += kNoValue;
        } else {
          out_ += FormatValue(*value);
        }
        return {};
      }
      case Node::Kind::kIf:
      case Node::Kind::kWith: {
        auto value = EvalPipeline(node.pipeline, dot);
        if (!value) return std::unexpected(value.error());
        // `with` makes the value the new dot for its body; `if` and both else branches keep the
        // old one. `value` lives until Walk returns, so the reference handed down stays valid.
        if (value->IsTrue()) return Walk(node.body, node.kind == Node::Kind::kWith ? *value : dot);
        return Walk(node.else_body, dot);
      }
      case Node::Kind::kRange: {
        auto value = EvalPipeline(node.pipeline, dot);
        if (!value) return std::unexpected(value.error());
        std::size_t count = 0;
        switch (value->kind()) {
          // A missing field arrives here as nothing, so ranging over it takes the else branch just
          // like an empty list. A text or a number is an error.
          case FormatArg::Kind::kNothing:
          case FormatArg::Kind::kNull:
            break;
          case FormatArg::Kind::kList:
            for (const FormatArg& item : value->list()) {
              ++count;
              if (auto status = Walk(node.body, item); !status) return status;
            }
            break;
          case FormatArg::Kind::kMap:
            for (const auto& [key, item] : value->map()) {
              ++count;
              if (auto status = Walk(node.body, item); !status) return status;
            }
            break;
          default:
            return Failure(node.line, "range can't iterate over " + std::string(value->TypeName()));
        }
        if (count == 0) return Walk(node.else_body, dot);
        return {};
      }
    }
    return {};
  }

  Result<FormatArg> EvalPipeline(const Pipeline& pipeline, const FormatArg& dot) {
    // Stays empty until the first command has run, which lets EvalCommand tell "nothing piped"
    // from a piped null.
    std::optional<FormatArg> piped;
    for (const Command& command : pipeline.commands) {
      auto value = EvalCommand(command, dot, piped);
      if (!value) return value;
      piped = std::move(*value);
    }
    return piped.value_or(FormatArg());
  }

  Result<FormatArg> EvalCommand(const Command& command, const FormatArg& dot,
                                const std::optional<FormatArg>& piped) {
    const Operand& head = command.operands.front();
    if (head.kind == Operand::Kind::kFunction) {
      std::vector<FormatArg> args;
      for (std::size_t i = 1; i < command.operands.size(); ++i) {
        auto arg = EvalOperand(command.operands[i], dot);
        if (!arg) return arg;
        args.push_back(std::move(*arg));
      }
      // The piped value goes last: `", " | join .Names` calls join with the names first and ", "
      // second.
      if (piped) args.push_back(*piped);
      return Call(head.function, args);
    }
    // A plain value or a parenthesised pipeline takes no argument, written or piped. This is found
    // only at execution, so `.A | .B` parses without error.
    if (command.operands.size() > 1 || piped) {
      return Failure(line_, "can't give argument to non-function");
    }
    return EvalOperand(head, dot);
  }

  Result<FormatArg> Call(const std::string& name, std::span<const FormatArg> args) {
    const auto& custom = impl_.options.functions;
    const auto it = custom.find(name);
    // A custom function hides the built-in of the same name. The built-in lookup needs no check,
    // because ParseOperand has refused names found in neither map.
    const TemplateFunction& function =
        it != custom.end() ? it->second : BuiltinFunctions().find(name)->second;
    auto result = function(args);
    // Only the message of the function's error is kept; it gets the position in front, and the
    // kind becomes that of Failure.
    if (!result) return Failure(line_, result.error().message());
    return result;
  }

  Result<FormatArg> EvalOperand(const Operand& operand, const FormatArg& dot) {
    switch (operand.kind) {
      case Operand::Kind::kDot:
        return dot;
      case Operand::Kind::kField:
        return EvalFields(dot, operand.fields);
      case Operand::Kind::kRoot:
        return EvalFields(root_, operand.fields);
      case Operand::Kind::kLiteral:
        return operand.literal;
      case Operand::Kind::kFunction:
        // A function name in argument position is called without arguments. To pass it some, the
        // template needs parentheses, as in `not (eq .A 1)`.
        return Call(operand.function, {});
      case Operand::Kind::kPipeline:
        return EvalPipeline(*operand.pipeline, dot);
    }
    return FormatArg();
  }

  // Goes down one map per name, using pointers so that intermediate maps are not copied. An absent
  // name, or a step through nothing or null, sets missing_ and yields nothing. A step into any
  // other value is an error: if .A is a text, .A.B fails.
  Result<FormatArg> EvalFields(const FormatArg& start, const std::vector<std::string>& fields) {
    const FormatArg* current = &start;
    for (const std::string& field : fields) {
      if (current->is_nothing() || current->is_null()) {
        missing_ = true;
        return FormatArg();
      }
      if (!current->is_map()) {
        return Failure(line_, "can't evaluate field " + field + " in type " +
                                  std::string(current->TypeName()));
      }
      const FormatArg* next = current->Find(field);
      if (next == nullptr) {
        missing_ = true;
        return FormatArg();
      }
      current = next;
    }
    return *current;
  }

  const Template::Impl& impl_;
  const FormatArg& root_;
  std::string& out_;
  int line_ = 1;
  bool missing_ = false;
};

}  // namespace

// Gives an unparsed template an empty Impl instead of a null pointer, so Execute can dereference
// impl_ and returns an empty text.
Template::Template() : impl_(std::make_shared<const Impl>()) {}

Result<Template> Template::Parse(std::string_view text, TemplateOptions options) {
  auto impl = std::make_shared<Impl>();
  // The options must be in their final place before the parser is built, as it keeps a reference
  // to them.
  impl->options = std::move(options);
  auto nodes = TemplateParser(text, impl->options).Run();
  if (!nodes) return std::unexpected(nodes.error());
  impl->nodes = std::move(*nodes);
  return Template(std::move(impl));
}

// Output written before an error is dropped with the local string, so the caller gets either the
// full text or the error.
Result<std::string> Template::Execute(const FormatArg& data) const {
  std::string out;
  if (auto status = Executor(*impl_, data, out).Run(); !status) {
    return std::unexpected(status.error());
  }
  return out;
}

// Renders into a separate string first, so `out` is unchanged when execution fails; writing to it
// directly would leave half a result behind.
Status Template::ExecuteTo(std::string& out, const FormatArg& data) const {
  auto text = Execute(data);
  if (!text) return std::unexpected(text.error());
  out += *text;
  return {};
}

// Parses anew on each call and discards the tree afterwards; to render one text many times, keep
// the result of Template::Parse.
Result<std::string> RenderTemplate(std::string_view text, const FormatArg& data,
                                   TemplateOptions options) {
  auto tmpl = Template::Parse(text, std::move(options));
  if (!tmpl) return std::unexpected(tmpl.error());
  return tmpl->Execute(data);
}

}  // namespace zt::toolkit
