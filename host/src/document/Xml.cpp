/*
 * A small non-validating XML reader that builds an XmlElement tree, plus escaping for writing.
 * Reader scans the string once with an index and keeps a stack of open elements. Text and CDATA go
 * to the innermost open element, start tags append children, and end tags must match the top of
 * the stack. Closing the root hands over to Finish, which allows only whitespace, comments and
 * processing instructions after it. Every failure reports the line of the current index.
 */
#include "document/Xml.h"

#include <cstdlib>

#include "Text.h"

namespace host {
namespace {

// Room for the deepest document the host writes (art nests at most 200
// levels below the layers); the elements are freed recursively and the
// document is read recursively, so outside files are held to this.
constexpr size_t kMaxDepth = 256;

class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}

  bool Parse(std::unique_ptr<XmlElement>* root, std::string* error) {
    std::vector<XmlElement*> stack;
    while (i_ < s_.size()) {
      if (s_[i_] != '<') {
        // Text between tags is decoded and appended, so text split around child elements is joined
        // into one string.
        size_t end = s_.find('<', i_);
        if (end == std::string::npos) end = s_.size();
        std::string text;
        if (!Decode(s_.substr(i_, end - i_), &text)) return Fail("bad entity", error);
        if (!stack.empty())
          stack.back()->text += text;
        else if (text.find_first_not_of(" \t\r\n") != std::string::npos)
          return Fail("text outside the root", error);
        i_ = end;
        continue;
      }
      if (Starts("<?")) {
        if (!Skip("?>")) return Fail("unclosed processing instruction", error);
      } else if (Starts("<!--")) {
        if (!Skip("-->")) return Fail("unclosed comment", error);
      } else if (Starts("<![CDATA[")) {
        const size_t end = s_.find("]]>", i_);
        if (end == std::string::npos || stack.empty()) return Fail("bad CDATA", error);
        // CDATA content is appended as it stands, without decoding entities; 9 is the length of
        // "<![CDATA[".
        stack.back()->text += s_.substr(i_ + 9, end - i_ - 9);
        i_ = end + 3;
      } else if (Starts("<!")) {
        if (!Skip(">")) return Fail("unclosed declaration", error);
      } else if (Starts("</")) {
        i_ += 2;
        const std::string name = Name();
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] != '>') return Fail("bad end tag", error);
        ++i_;
        // Names are compared exactly, so <a></b> fails.
        if (stack.empty() || stack.back()->name != name) return Fail("end tag </" + name + "> does not match", error);
        stack.pop_back();
        if (stack.empty()) return Finish(root, error);
      } else {
        ++i_;
        auto e = std::make_unique<XmlElement>();
        e->name = Name();
        if (e->name.empty()) return Fail("element without a name", error);
        bool empty = false;
        for (;;) {
          SkipSpace();
          if (i_ >= s_.size()) return Fail("unclosed start tag", error);
          if (s_[i_] == '>') {
            ++i_;
            break;
          }
          if (Starts("/>")) {
            i_ += 2;
            empty = true;
            break;
          }
          const std::string key = Name();
          SkipSpace();
          if (key.empty() || i_ >= s_.size() || s_[i_] != '=') return Fail("bad attribute", error);
          ++i_;
          SkipSpace();
          if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return Fail("unquoted attribute", error);
          const char q = s_[i_++];
          const size_t end = s_.find(q, i_);
          if (end == std::string::npos) return Fail("unclosed attribute", error);
          std::string value;
          if (!Decode(s_.substr(i_, end - i_), &value)) return Fail("bad entity", error);
          i_ = end + 1;
          e->attributes.emplace_back(key, value);
        }
        // The raw pointer stays valid after the move, because the element is now owned by its
        // parent or by top_.
        XmlElement* raw = e.get();
        if (stack.empty()) {
          if (top_) return Fail("second root element", error);
          top_ = std::move(e);
        } else {
          stack.back()->children.push_back(std::move(e));
        }
        if (!empty) {
          // A self-closing element never opens, so it is accepted even at the depth limit.
          if (stack.size() >= kMaxDepth) return Fail("elements nested too deeply", error);
          stack.push_back(raw);
        } else if (stack.empty()) {
          return Finish(root, error);
        }
      }
    }
    // The input ran out with elements still open, or it held no element.
    return Fail(top_ ? "the root element is not closed" : "no root element", error);
  }

 private:
  bool Finish(std::unique_ptr<XmlElement>* root, std::string* error) {
    while (i_ < s_.size()) {
      SkipSpace();
      if (i_ >= s_.size()) break;
      if (Starts("<!--")) {
        if (!Skip("-->")) return Fail("unclosed comment", error);
      } else if (Starts("<?")) {
        if (!Skip("?>")) return Fail("unclosed processing instruction", error);
      } else {
        return Fail("content after the root element", error);
      }
    }
    *root = std::move(top_);
    return true;
  }

  bool Fail(const std::string& why, std::string* error) {
    size_t line = 1;
    for (size_t k = 0; k < i_ && k < s_.size(); ++k)
      if (s_[k] == '\n') ++line;
    *error = "line " + std::to_string(line) + ": " + why;
    return false;
  }
  // compare takes no more characters than remain, so Starts near the end of the string simply
  // returns false.
  bool Starts(const char* p) const { return s_.compare(i_, std::char_traits<char>::length(p), p) == 0; }
  bool Skip(const char* end) {
    const size_t at = s_.find(end, i_);
    if (at == std::string::npos) return false;
    i_ = at + std::char_traits<char>::length(end);
    return true;
  }
  void SkipSpace() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }
  // A name is the run of characters up to whitespace or a markup character. It may be empty, and
  // callers reject that where a name is required.
  std::string Name() {
    const size_t b = i_;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '=' || c == '>' || c == '/' || c == '<' || c == '"' ||
          c == '\'')
        break;
      ++i_;
    }
    return s_.substr(b, i_ - b);
  }
  // Recognises the five predefined entities and decimal or hex character references. An '&' with
  // no ';' within 12 characters, or any other entity, fails. "&#x41;" appends 'A'.
  static bool Decode(const std::string& in, std::string* out) {
    out->clear();
    for (size_t k = 0; k < in.size(); ++k) {
      if (in[k] != '&') {
        *out += in[k];
        continue;
      }
      const size_t semi = in.find(';', k);
      if (semi == std::string::npos || semi - k > 12) return false;
      const std::string ent = in.substr(k + 1, semi - k - 1);
      if (ent == "amp")
        *out += '&';
      else if (ent == "lt")
        *out += '<';
      else if (ent == "gt")
        *out += '>';
      else if (ent == "quot")
        *out += '"';
      else if (ent == "apos")
        *out += '\'';
      else if (ent.size() > 1 && ent[0] == '#') {
        char* end = nullptr;
        const bool hex = ent[1] == 'x' || ent[1] == 'X';
        const unsigned long cp = std::strtoul(ent.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
        // strtoul must consume the whole reference. Code point 0, values past U+10FFFF and
        // surrogates are rejected before being encoded as UTF-8.
        if (*end != '\0' || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        AppendUtf8(static_cast<uint32_t>(cp), out);
      } else {
        return false;
      }
      k = semi;
    }
    return true;
  }

  const std::string& s_;
  size_t i_ = 0;
  std::unique_ptr<XmlElement> top_;
};

}  // namespace

// Returns the first attribute with the key, or null when there is none.
const std::string* XmlElement::Attribute(const std::string& key) const {
  for (auto& a : attributes)
    if (a.first == key) return &a.second;
  return nullptr;
}

bool ParseXml(const std::string& text, std::unique_ptr<XmlElement>* root, std::string* error) {
  Reader r(text);
  return r.Parse(root, error);
}

// Newline, tab and CR are written as character references, so attribute values keep them when read
// back; other bytes below 0x20 become spaces. Bytes from 0x80 up pass through unchanged, so UTF-8
// stays intact. The apostrophe is not escaped, so attribute values written with this belong in
// double quotes.
std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return out;
}

}  // namespace host
