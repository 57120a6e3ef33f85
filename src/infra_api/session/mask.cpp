#include "infra_api/session/mask.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "sdk/trace/trace.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"
#include "toolkit/text.h"

namespace zt::infra_api::session {
namespace {

// null, [] and {} hold nothing a name could make secret.
bool HoldsNothing(const nlohmann::ordered_json& value) {
  return value.is_null() || ((value.is_array() || value.is_object()) && value.empty());
}

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

// Whether a member with this name hides this text: a secret name does, but for the URL of
// an endpoint without a user part.
bool HidesText(std::string_view name, std::string_view text) {
  return sdk::trace::IsSecretName(name) && !sdk::trace::IsShownUnderSecretName(name, text);
}

// Iterative, so that a deep tree cannot exhaust the stack.
void MaskJson(nlohmann::ordered_json& root) {
  std::vector<nlohmann::ordered_json*> pending{&root};
  while (!pending.empty()) {
    nlohmann::ordered_json& value = *pending.back();
    pending.pop_back();
    if (value.is_object()) {
      // {"name":"rootPassword","value":"..."}: the value is the password's.
      bool named_secret = false;
      for (const auto& [name, member] : value.items()) {
        if (member.is_string() &&
            sdk::trace::NamesASecret(name, member.get_ref<const std::string&>())) {
          named_secret = true;
        }
      }
      for (auto& [name, member] : value.items()) {
        bool hidden = member.is_string() ? HidesText(name, member.get_ref<const std::string&>())
                                         : sdk::trace::IsSecretName(name);
        hidden = hidden || (named_secret && sdk::trace::IsValueMember(name));
        if (hidden && !HoldsNothing(member)) {
          member = std::string(kHidden);
        } else {
          pending.push_back(&member);
        }
      }
    } else if (value.is_array()) {
      for (auto& element : value) pending.push_back(&element);
    } else if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (std::string masked = sdk::trace::Sanitize(text); masked != text)
        value = std::move(masked);
    }
  }
}

// ---- XML as it went over the wire ------------------------------------------------------------
//
// A message is shown byte for byte but for what is hidden, so it is read here with the
// places of its parts: elements with their attributes and content, and the runs of text,
// CDATA sections, comments and instructions between them. A reader joins the text and the
// CDATA of a run (a name split by a comment reads whole): a run is masked as that text.

struct XmlAttribute {
  std::string name;
  std::size_t begin;  // the value inside its quotes
  std::size_t end;
  char quote;
};

struct XmlRun {
  std::size_t begin;
  std::size_t end;
  std::string text;                      // its text and CDATA as a reader joins them
  std::vector<std::string_view> asides;  // what its comments and instructions hold
};

struct XmlChild {
  bool element;
  std::size_t index;  // into the elements or the runs
};

struct XmlElement {
  std::string name;
  std::size_t parent = 0;
  std::size_t content_begin = 0;  // between the start and the end tag
  std::size_t content_end = 0;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlChild> children;
  bool holds_text = false;  // text or CDATA that is not blank, anywhere below
};

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsXmlNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsXmlNameChar(char c) {
  return IsXmlNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// "&#119;", "&#x77;" or "&amp;" (without its "&" and ";") as the character it stands for.
std::optional<unsigned long> CharacterReference(std::string_view name) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const auto& [entity, character] : kNamed) {
    if (name == entity) return static_cast<unsigned long>(character);
  }
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  bool hex = name[1] == 'x';
  std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  unsigned long code = 0;
  for (char d : digits) {
    int value = -1;
    if (d >= '0' && d <= '9') value = d - '0';
    if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
    if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
    if (value < 0) return std::nullopt;
    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(value);
    if (code > 0x10FFFF) return std::nullopt;
  }
  return code;
}

// Text as an XML reader takes it: line ends as line feeds (in an attribute every blank as
// a space), the named and the character references undone; any other "&" as written.
std::string DecodeXmlText(std::string_view raw, bool attribute) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\r') {
      out.push_back(attribute ? ' ' : '\n');
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      continue;
    }
    if (attribute && (c == '\n' || c == '\t')) {
      out.push_back(' ');
      continue;
    }
    std::size_t semicolon = c == '&' ? raw.substr(i, 16).find(';') : std::string_view::npos;
    std::optional<unsigned long> code;
    if (semicolon != std::string_view::npos)
      code = CharacterReference(raw.substr(i + 1, semicolon - 1));
    if (!code) {
      out.push_back(c);
      continue;
    }
    toolkit::AppendRune(out, static_cast<char32_t>(*code));
    i += semicolon;
  }
  return out;
}

// CDATA as a reader takes it: only its line ends change.
std::string DecodeXmlData(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\r') {
      out.push_back(raw[i]);
      continue;
    }
    out.push_back('\n');
    if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
  }
  return out;
}

// Text written back as XML, in an attribute with its quote.
std::string EscapeXmlText(std::string_view text, char quote = 0) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (quote != 0 && c == quote) {
      out += c == '"' ? "&quot;" : "&apos;";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

class XmlDocument {
 public:
  // False for a text read otherwise than whole: a document type, a tag cut or left open.
  bool Read(std::string_view text);
  std::string Masked() const;

 private:
  struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string shown;
  };

  XmlRun& RunAt(std::size_t begin);
  std::optional<std::string> TextBelow(std::size_t element) const;
  std::optional<std::string> MemberName(const XmlElement& member) const;
  bool HasSecretName(const XmlElement& member) const;
  bool NamesASecretValue(const XmlElement& structure) const;
  void MaskAttributes(const XmlElement& element, std::vector<Edit>& edits) const;
  void MaskRun(const XmlRun& run, std::vector<Edit>& edits) const;
  void HideValuesOf(const XmlElement& member, std::vector<char>& hidden, bool always) const;

  std::string_view text_;
  std::vector<XmlElement> elements_;  // the document first, then in the order they open
  std::vector<XmlRun> runs_;
  std::vector<std::size_t> open_;   // the elements open, the document first
  std::optional<std::size_t> run_;  // the run being read in the element open last
};

XmlRun& XmlDocument::RunAt(std::size_t begin) {
  if (!run_) {
    run_ = runs_.size();
    runs_.push_back({begin, begin, {}, {}});
    elements_[open_.back()].children.push_back({false, *run_});
  }
  return runs_[*run_];
}

bool XmlDocument::Read(std::string_view text) {
  text_ = text;
  elements_.assign(1, XmlElement{});
  elements_[0].content_end = text.size();
  open_.assign(1, 0);
  run_.reset();
  auto name_end = [&](std::size_t from) {
    std::size_t end = from;
    if (end < text.size() && IsXmlNameStart(text[end])) {
      while (end < text.size() && IsXmlNameChar(text[end])) ++end;
    }
    return end;
  };
  auto skip_spaces = [&](std::size_t from) {
    while (from < text.size() && IsXmlSpace(text[from])) ++from;
    return from;
  };
  struct Aside {
    std::string_view open;
    std::string_view close;
    bool data;
  };
  static constexpr Aside kAsides[] = {
      {"<!--", "-->", false}, {"<![CDATA[", "]]>", true}, {"<?", "?>", false}};
  std::size_t i = 0;
  while (i < text.size()) {
    std::string_view rest = text.substr(i);
    if (text[i] != '<') {
      std::size_t end = std::min(text.find('<', i), text.size());
      XmlRun& run = RunAt(i);
      run.text += DecodeXmlText(text.substr(i, end - i), false);
      run.end = i = end;
      continue;
    }
    const Aside* aside = nullptr;
    for (const Aside& kind : kAsides) {
      if (rest.starts_with(kind.open)) aside = &kind;
    }
    if (aside) {
      std::size_t inside = i + aside->open.size();
      std::size_t close = text.find(aside->close, inside);
      if (close == std::string_view::npos) return false;
      XmlRun& run = RunAt(i);
      if (aside->data) {
        run.text += DecodeXmlData(text.substr(inside, close - inside));
      } else {
        run.asides.push_back(text.substr(inside, close - inside));
      }
      run.end = i = close + aside->close.size();
      continue;
    }
    if (rest.starts_with("<!")) return false;
    run_.reset();
    if (rest.starts_with("</")) {
      std::size_t end = name_end(i + 2);
      std::size_t close = skip_spaces(end);
      if (open_.size() == 1 || close >= text.size() || text[close] != '>' ||
          text.substr(i + 2, end - i - 2) != elements_[open_.back()].name) {
        return false;
      }
      elements_[open_.back()].content_end = i;
      open_.pop_back();
      i = close + 1;
      continue;
    }
    std::size_t end = name_end(i + 1);
    if (end == i + 1) return false;
    XmlElement element;
    element.name = std::string(text.substr(i + 1, end - i - 1));
    element.parent = open_.back();
    bool empty = false;
    for (std::size_t at = end;;) {
      at = skip_spaces(at);
      if (at >= text.size()) return false;
      if (text[at] == '>' || text.substr(at).starts_with("/>")) {
        empty = text[at] == '/';
        i = at + (empty ? 2 : 1);
        break;
      }
      std::size_t attribute_end = name_end(at);
      if (attribute_end == at) return false;
      std::size_t equals = skip_spaces(attribute_end);
      if (equals >= text.size() || text[equals] != '=') return false;
      std::size_t quote = skip_spaces(equals + 1);
      if (quote >= text.size() || (text[quote] != '"' && text[quote] != '\'')) return false;
      std::size_t close = text.find(text[quote], quote + 1);
      if (close == std::string_view::npos) return false;
      element.attributes.push_back(
          {std::string(text.substr(at, attribute_end - at)), quote + 1, close, text[quote]});
      at = close + 1;
    }
    element.content_begin = element.content_end = i;
    std::size_t index = elements_.size();
    elements_[open_.back()].children.push_back({true, index});
    elements_.push_back(std::move(element));
    if (!empty) open_.push_back(index);
  }
  if (open_.size() != 1) return false;
  // Every element comes after its parent: one walk back tells each what it holds.
  for (std::size_t index = elements_.size(); index-- > 0;) {
    XmlElement& element = elements_[index];
    for (const XmlChild& child : element.children) {
      if (!child.element && !IsBlankText(runs_[child.index].text)) element.holds_text = true;
    }
    if (index > 0 && element.holds_text) elements_[element.parent].holds_text = true;
  }
  return true;
}

// The text below an element as a reader joins it; none when it is longer or split into
// more parts than any name (a member with such a name is taken to be secret).
std::optional<std::string> XmlDocument::TextBelow(std::size_t element) const {
  constexpr std::size_t kMostParts = 64;
  constexpr std::size_t kMostBytes = 4096;
  std::string text;
  std::size_t parts = 0;
  // In document order: an element's children one after the other, each element's whole.
  std::vector<std::pair<std::size_t, std::size_t>> pending{{element, 0}};
  while (!pending.empty()) {
    auto& [index, next] = pending.back();
    const XmlElement& current = elements_[index];
    if (next == current.children.size()) {
      pending.pop_back();
      continue;
    }
    const XmlChild child = current.children[next++];
    if (++parts > kMostParts) return std::nullopt;
    if (child.element) {
      pending.emplace_back(child.index, 0);
    } else {
      text += runs_[child.index].text;
      if (text.size() > kMostBytes) return std::nullopt;
    }
  }
  return text;
}

// The name of a struct member (its first name element), or none when it is too long to read.
std::optional<std::string> XmlDocument::MemberName(const XmlElement& member) const {
  for (const XmlChild& child : member.children) {
    if (child.element && elements_[child.index].name == "name") return TextBelow(child.index);
  }
  return std::string();
}

bool XmlDocument::HasSecretName(const XmlElement& member) const {
  for (const XmlChild& child : member.children) {
    if (!child.element || elements_[child.index].name != "name") continue;
    std::optional<std::string> name = TextBelow(child.index);
    if (!name || sdk::trace::IsSecretName(*name)) return true;
  }
  return false;
}

// Whether a struct has a name or key member that holds a secret name.
bool XmlDocument::NamesASecretValue(const XmlElement& structure) const {
  for (const XmlChild& child : structure.children) {
    if (!child.element || elements_[child.index].name != "member") continue;
    const XmlElement& member = elements_[child.index];
    std::optional<std::string> name = MemberName(member);
    if (!name || !sdk::trace::IsNamingMember(*name)) continue;
    for (const XmlChild& value : member.children) {
      if (!value.element || elements_[value.index].name != "value") continue;
      std::optional<std::string> text = TextBelow(value.index);
      if (!text || sdk::trace::NamesASecret(*name, *text)) return true;
    }
  }
  return false;
}

// Marks the values of a member to be hidden: all of them, or those that a secret name hides.
void XmlDocument::HideValuesOf(const XmlElement& member, std::vector<char>& hidden,
                               bool always) const {
  std::optional<std::string> name = MemberName(member);
  for (const XmlChild& child : member.children) {
    if (!child.element || elements_[child.index].name != "value") continue;
    std::optional<std::string> text = TextBelow(child.index);
    if (always || !name || !text || HidesText(*name, Trimmed(*text))) hidden[child.index] = 1;
  }
}

void XmlDocument::MaskAttributes(const XmlElement& element, std::vector<Edit>& edits) const {
  for (const XmlAttribute& attribute : element.attributes) {
    std::string_view raw = text_.substr(attribute.begin, attribute.end - attribute.begin);
    std::string value = DecodeXmlText(raw, true);
    if (HidesText(attribute.name, value) && !IsBlankText(value) && value != kHidden) {
      edits.push_back({attribute.begin, attribute.end, std::string(kHidden)});
      continue;
    }
    std::string masked = sdk::trace::Sanitize(value);
    if (masked != value || sdk::trace::Sanitize(raw) != raw) {
      edits.push_back({attribute.begin, attribute.end, EscapeXmlText(masked, attribute.quote)});
    }
  }
}

// A run is masked as a reader takes it and as it shows (its comments too); when that hides
// something, the masked text stands for the whole run.
void XmlDocument::MaskRun(const XmlRun& run, std::vector<Edit>& edits) const {
  std::string_view raw = text_.substr(run.begin, run.end - run.begin);
  std::string masked = sdk::trace::Sanitize(run.text);
  bool changed = masked != run.text || sdk::trace::Sanitize(raw) != raw;
  for (std::string_view aside : run.asides) {
    changed = changed || sdk::trace::Sanitize(aside) != aside;
  }
  if (changed) edits.push_back({run.begin, run.end, EscapeXmlText(masked)});
}

// Every member with a secret name has its values hidden, and so has the value member of a
// struct whose name or key member holds a secret name, and every element with a secret
// name; every other text and attribute is masked as the trace masks text.
std::string XmlDocument::Masked() const {
  std::vector<Edit> edits;
  std::vector<char> hidden_values(elements_.size(), 0);
  std::vector<std::size_t> pending{0};
  const std::string hidden_string = "<string>" + std::string(kHidden) + "</string>";
  while (!pending.empty()) {
    const std::size_t index = pending.back();
    pending.pop_back();
    const XmlElement& element = elements_[index];
    MaskAttributes(element, edits);
    if (element.holds_text && hidden_values[index]) {
      edits.push_back({element.content_begin, element.content_end, hidden_string});
      continue;
    }
    if (element.holds_text && index > 0 && sdk::trace::IsSecretName(element.name)) {
      edits.push_back({element.content_begin, element.content_end, std::string(kHidden)});
      continue;
    }
    if (element.name == "member" && HasSecretName(element)) {
      HideValuesOf(element, hidden_values, false);
    }
    if (element.name == "struct" && NamesASecretValue(element)) {
      // {"name":"rootPassword","value":"..."} as XML-RPC, whichever member comes first.
      for (const XmlChild& child : element.children) {
        if (!child.element || elements_[child.index].name != "member") continue;
        std::optional<std::string> name = MemberName(elements_[child.index]);
        if (!name || sdk::trace::IsValueMember(*name)) {
          HideValuesOf(elements_[child.index], hidden_values, true);
        }
      }
    }
    for (const XmlChild& child : element.children) {
      if (child.element) {
        pending.push_back(child.index);
      } else {
        MaskRun(runs_[child.index], edits);
      }
    }
  }
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  std::string out;
  out.reserve(text_.size());
  std::size_t copied = 0;
  for (const Edit& edit : edits) {
    out.append(text_.substr(copied, edit.begin - copied));
    out.append(edit.shown);
    copied = edit.end;
  }
  out.append(text_.substr(copied));
  return out;
}

}  // namespace

std::string HiddenWhole(std::size_t size) {
  return "[" + std::to_string(size) + " BYTES HIDDEN: THEY COULD NOT BE MASKED]";
}

std::string MaskJsonText(std::string_view json) {
  if (json.empty()) return {};
  // Text that does not parse is not guessed at: what it would show is its own secret.
  auto parsed = toolkit::ParseJson(json);
  if (!parsed) return HiddenWhole(json.size());
  MaskJson(*parsed);
  // A tree that cannot be written (a number beyond a double) is not shown either.
  auto written = toolkit::WriteJson(*parsed);
  return written ? *written : HiddenWhole(json.size());
}

std::string MaskXmlText(std::string_view xml) {
  if (xml.empty()) return {};
  // Only what an XML reader reads is shown, and only in the encodings shown as they came.
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed ||
      (parsed.encoding != pugi::encoding_utf8 && parsed.encoding != pugi::encoding_latin1)) {
    return HiddenWhole(xml.size());
  }
  XmlDocument read;
  if (!read.Read(xml)) return HiddenWhole(xml.size());
  return read.Masked();
}

std::string MaskText(std::string_view text) { return sdk::trace::Sanitize(text); }

}  // namespace zt::infra_api::session
