#include "infra_api/datatypes/xmlrpc_value.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "sdk/trace/trace.h"
#include "toolkit/json_writer.h"
#include "toolkit/text.h"
#include "toolkit/time.h"

namespace zt::infra_api::datatypes {
namespace {

// The length of the UTF-8 sequence at `text[i]` whose code point XML 1.0 allows, 0 when
// the bytes there are not such a character.
std::size_t XmlCharLength(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
  }
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr std::array<std::uint32_t, 5> kMinimum = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kMinimum[length] || code > 0x10FFFF) return 0;
  if (code >= 0xD800 && code <= 0xDFFF) return 0;
  if (code == 0xFFFE || code == 0xFFFF) return 0;
  return length;
}

}  // namespace

bool IsSecretMemberName(std::string_view name) { return sdk::trace::IsSecretName(name); }

void AppendXmlText(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        out += "&#xD;";
        break;
      default:
        out += c;
    }
  }
}

void XmlRpcWriter::Nil() { *out_ += "<value><nil/></value>"; }

void XmlRpcWriter::Bool(bool value) {
  *out_ += value ? "<value><boolean>1</boolean></value>" : "<value><boolean>0</boolean></value>";
}

void XmlRpcWriter::Signed(std::int64_t value) {
  bool narrow = value >= INT32_MIN && value <= INT32_MAX;
  *out_ += narrow ? "<value><int>" : "<value><i8>";
  *out_ += std::to_string(value);
  *out_ += narrow ? "</int></value>" : "</i8></value>";
}

void XmlRpcWriter::Unsigned(std::uint64_t value) {
  bool narrow = value <= INT32_MAX;
  *out_ += narrow ? "<value><int>" : "<value><i8>";
  *out_ += std::to_string(value);
  *out_ += narrow ? "</int></value>" : "</i8></value>";
}

void XmlRpcWriter::Double(double value) {
  auto text = toolkit::FormatJsonDouble(value);
  if (!text) {
    Fail(text.error());
    return;
  }
  *out_ += "<value><double>" + *text + "</double></value>";
}

void WriteXmlRpcValue(XmlRpcWriter& writer, std::string_view value) { writer.String(value); }

// Whether XML 1.0 can carry the text; when not, the writer fails naming the byte.
bool XmlRpcWriter::Carries(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = XmlCharLength(text, i);
    if (length == 0) {
      Fail(Error(
          "xml: text holds a character that XML 1.0 cannot carry (byte " + std::to_string(i) + ")",
          ErrorKind::kGeneric));
      return false;
    }
    i += length;
  }
  return true;
}

void XmlRpcWriter::String(std::string_view value) {
  if (!Carries(value)) return;
  *out_ += "<value><string>";
  AppendXmlText(*out_, value);
  *out_ += "</string></value>";
}

void XmlRpcWriter::Base64(std::string_view bytes) {
  *out_ += "<value><base64>" + EncodeBase64(bytes) + "</base64></value>";
}

// XML-RPC's own form names no zone, and its readers take no other: the instant in UTC,
// which our reader takes a time without a zone to be in.
void XmlRpcWriter::DateTime(const Time& value) {
  toolkit::CivilTime utc = toolkit::ToCivil(toolkit::InUtc(value));
  char text[64];
  std::snprintf(text, sizeof text, "%04lld%02d%02dT%02d:%02d:%02d",
                static_cast<long long>(utc.year), utc.month, utc.day, utc.hour, utc.minute,
                utc.second);
  *out_ += "<value><dateTime.iso8601>";
  *out_ += text;
  *out_ += "</dateTime.iso8601></value>";
}

void XmlRpcWriter::Verbatim(std::string_view content) {
  if (!Carries(content)) return;
  *out_ += "<value>";
  *out_ += content;
  *out_ += "</value>";
}

void XmlRpcWriter::BeginStruct() { *out_ += "<value><struct>"; }
void XmlRpcWriter::EndStruct() { *out_ += "</struct></value>"; }
void XmlRpcWriter::BeginArray() { *out_ += "<value><array><data>"; }
void XmlRpcWriter::EndArray() { *out_ += "</data></array></value>"; }

// A name comes from the user too (the parts of an object mask): a NUL or another character
// XML cannot carry fails the call, as in a string, rather than sending broken XML.
void XmlRpcWriter::BeginMember(std::string_view name) {
  (void)Carries(name);
  *out_ += "<member><name>";
  AppendXmlText(*out_, name);
  *out_ += "</name>";
}

void XmlRpcWriter::EndMember() { *out_ += "</member>"; }

void XmlRpcWriter::Fail(Error error) {
  if (!error_) error_ = std::move(error);
}

Status XmlRpcWriter::Finish() const {
  if (error_) return zt::Fail(*error_);
  return {};
}

void WriteXmlRpcMembers(XmlRpcWriter&, const Entity&) {}

}  // namespace zt::infra_api::datatypes
