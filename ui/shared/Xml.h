// SPDX-License-Identifier: MIT
// A small reader of XML, for the window's form at build time: elements,
// their attributes and their text, each element with the line it starts
// on. Comments, the XML declaration, processing instructions and a
// DOCTYPE without an internal subset are skipped; the five named entities
// and character references are resolved. What else XML allows (an internal
// DTD, entities of its own) a form has no use for, and is refused.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::xml {

struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // the text directly inside, without that of children
  std::vector<Element> children;
  int line = 0;

  // The value of the attribute `key`, or null.
  const std::string* Attribute(std::string_view key) const;
  // The first child named `key`, or null.
  const Element* Child(std::string_view key) const;
};

// A text that is not well-formed, at `line` (from 1).
class ParseError : public std::runtime_error {
 public:
  ParseError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The root element of `text` (UTF-8). Throws ParseError:
//   "<a x='1'>b<c/></a>" -> a (x = 1), text "b", one child c
//   "<a><b></a>"         -> ParseError at line 1
Element Parse(std::string_view text);

}  // namespace ui::xml
