// A small XML reader for the host's own document files, and escaping for
// the writer. It reads elements, attributes, text, comments, processing
// instructions and CDATA; entities are the five predefined ones and
// character references.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace host {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<XmlElement>> children;
  std::string text;  // character data directly inside, concatenated

  const std::string* Attribute(const std::string& key) const;
};

// False with a message (line number included) for text that is not well formed.
bool ParseXml(const std::string& text, std::unique_ptr<XmlElement>* root, std::string* error);

// Text for an attribute value or character data.
std::string XmlEscape(const std::string& text);

}  // namespace host
