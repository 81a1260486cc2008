// SPDX-License-Identifier: MIT
// The window's form read as XML at build time, by expat: elements, their
// attributes and their text, each element with the line it starts on.
// Comments, processing instructions and a DOCTYPE without an internal
// subset are passed over; an internal subset, with its entities, a form has
// no use for, and it is refused. The text must be UTF-8 whatever it
// declares: what is not well-formed XML 1.0 is refused with its line.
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
