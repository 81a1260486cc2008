// SPDX-License-Identifier: MIT
#include "Xml.h"

#include <cstdint>

namespace ui::xml {
namespace {

// Elements nest no deeper than this: a form nests six.
constexpr int kMaxDepth = 64;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameChar(char c) {
  // Plain char may be signed, which would make the bytes of a multi-byte UTF-8 character negative
  // and fail the test against 0x80.
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '-' || c == '.' || u >= 0x80;
}

// The caller must have excluded surrogates and codes beyond 0x10FFFF, as nothing is checked here.
// For example, 0x20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A recursive descent over one view of the text, in a single pass. Document drives it from the
// top, ElementAt calls itself for each child, and the first error throws with the current line. A
// Parser serves one Document call, since the position is not rewound.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Element Document() {
    // Setting the position directly is harmless to the line count, because the mark holds no line
    // break.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte order mark
    SkipMisc();
    if (AtEnd() || Peek() != '<') Fail("the form holds no element");
    Element root = ElementAt(0);
    SkipMisc();
    if (!AtEnd()) Fail("the form goes on after its root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw ParseError(line_, "not well-formed XML: " + what); }

  bool AtEnd() const { return at_ >= text_.size(); }
  // Has no bounds check: callers rule out the end of the text first.
  char Peek() const { return text_[at_]; }
  // Near the end substr yields a shorter piece, which simply doesn't match. It would throw if at_
  // passed the size, which Advance prevents by stopping there.
  bool LooksAt(std::string_view s) const { return text_.substr(at_, s.size()) == s; }

  // Moves at_ and line_ together, so that errors and elements carry the right line; stepping at_
  // past a line break elsewhere would put the count out.
  void Advance(std::size_t count = 1) {
    for (std::size_t i = 0; i < count && at_ < text_.size(); ++i, ++at_)
      if (text_[at_] == '\n') ++line_;
  }

  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Advance();
  }

  // Skips past `end`, which must come.
  void SkipPast(std::string_view end, const char* what) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) Fail(std::string("an unterminated ") + what);
    Advance(found + end.size() - at_);
  }

  // Comments, processing instructions, a DOCTYPE and blanks, between
  // elements at the top level.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (LooksAt("<!--")) {
        SkipComment();
      } else if (LooksAt("<?")) {
        SkipPast("?>", "processing instruction");
      } else if (LooksAt("<!DOCTYPE")) {
        // The first ">" may lie inside an internal subset, but the "[" that opens the subset comes
        // before it and gives it away. With no ">" at all, SkipPast raises the error.
        const std::size_t end = text_.find('>', at_);
        if (end != std::string_view::npos && text_.substr(at_, end - at_).find('[') != std::string_view::npos)
          Fail("a DOCTYPE with declarations of its own");
        SkipPast(">", "DOCTYPE");
      } else {
        return;
      }
    }
  }

  void SkipComment() {
    Advance(4);
    // XML allows "--" in a comment only as part of its end, so the first one found must begin
    // "-->". Moving up to it before the test makes the error name its line.
    const std::size_t end = text_.find("--", at_);
    if (end == std::string_view::npos) Fail("an unterminated comment");
    Advance(end - at_);
    if (!LooksAt("-->")) Fail("\"--\" within a comment");
    Advance(3);
  }

  std::string Name() {
    const std::size_t start = at_;
    while (!AtEnd() && IsNameChar(Peek())) Advance();
    if (at_ == start) Fail("a name was expected");
    return std::string(text_.substr(start, at_ - start));
  }

  // The text up to `end` (not taken), with its references resolved.
  std::string CharacterData(char end) {
    std::string out;
    // Also stops where the text runs out, so callers must test AtEnd to learn whether `end` was
    // found.
    while (!AtEnd() && Peek() != end) {
      if (Peek() == '&') {
        Reference(out);
      } else if (end == '<' || Peek() != '<') {
        out += Peek();
        Advance();
      } else {
        Fail("\"<\" within an attribute's value");
      }
    }
    return out;
  }

  void Reference(std::string& out) {
    const std::size_t semicolon = text_.find(';', at_);
    // The limit keeps a stray "&" from pairing with a semicolon far off. The longest reference
    // needed, such as "&#x10FFFF;", has its semicolon only 9 characters on.
    if (semicolon == std::string_view::npos || semicolon - at_ > 12) Fail("an unterminated reference");
    const std::string_view name = text_.substr(at_ + 1, semicolon - at_ - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    bool known = false;
    for (const auto& [entity, character] : kNamed) {
      if (name == entity) {
        out += character;
        known = true;
      }
    }
    if (!known) {
      // The size test comes first because name[0] and name[1] are read here and below.
      if (name.size() < 2 || name[0] != '#') Fail("an unknown entity &" + std::string(name) + ";");
      const bool hex = name[1] == 'x';
      std::uint32_t code = 0;
      const std::string_view digits = name.substr(hex ? 2 : 1);
      if (digits.empty()) Fail("a character reference without digits");
      for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) Fail("a character reference of other than digits");
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Tested after each digit, so the code is at most 0x10FFFF before the next multiplication
        // and cannot overflow 32 bits however many digits follow.
        if (code > 0x10FFFF) Fail("a character reference beyond Unicode");
      }
      if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) Fail("a character reference to no character");
      AppendUtf8(out, code);
    }
    // The position has stayed on the "&" until now, so a failure above reports the line of the
    // reference.
    Advance(semicolon + 1 - at_);
  }

  Element ElementAt(int depth) {
    // The root has depth 0. The limit bounds the recursion, and with it the use of the stack.
    if (depth > kMaxDepth) Fail("elements nested too deep");
    Element element;
    element.line = line_;
    Advance();  // <
    element.name = Name();
    for (;;) {
      // Noted before the blanks are skipped, since only another attribute needs one before it: <a
      // x="1"y="2"> is refused, <a x="1"/> is not.
      const bool spaced = !AtEnd() && IsSpace(Peek());
      SkipSpace();
      if (AtEnd()) Fail("an unterminated start tag <" + element.name + ">");
      if (LooksAt("/>")) {
        Advance(2);
        return element;
      }
      if (Peek() == '>') {
        Advance();
        break;
      }
      if (!spaced) Fail("attributes of <" + element.name + "> not apart");
      std::string key = Name();
      SkipSpace();
      if (AtEnd() || Peek() != '=') Fail("an attribute " + key + " without a value");
      Advance();
      SkipSpace();
      if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("the value of " + key + " not in quotes");
      const char quote = Peek();
      Advance();
      std::string value = CharacterData(quote);
      if (AtEnd()) Fail("an unterminated value of " + key);
      Advance();
      // Attribute returns the first match, so a second value under the same key would otherwise
      // never be seen.
      if (element.Attribute(key)) Fail("the attribute " + key + " twice in <" + element.name + ">");
      element.attributes.emplace_back(std::move(key), std::move(value));
    }
    // The content, up to the end tag.
    for (;;) {
      // Pieces of text on either side of a child are joined: "<a>b<c/>d</a>" gives a the text
      // "bd".
      element.text += CharacterData('<');
      if (AtEnd()) Fail("no end tag for <" + element.name + ">");
      if (LooksAt("</")) {
        Advance(2);
        const int line = line_;
        const std::string name = Name();
        SkipSpace();
        if (name != element.name || AtEnd() || Peek() != '>') {
          // Blanks skipped after the name may have crossed lines; the error belongs to the line
          // where the end tag stands.
          line_ = line;
          Fail("</" + name + "> where </" + element.name + "> was expected");
        }
        Advance();
        return element;
      }
      // The longer openings must be tested before "<!", which they also begin with and which is
      // refused.
      if (LooksAt("<!--")) {
        SkipComment();
      } else if (LooksAt("<![CDATA[")) {
        Advance(9);
        const std::size_t end = text_.find("]]>", at_);
        if (end == std::string_view::npos) Fail("an unterminated CDATA section");
        // Copied as it stands: "&" and "<" have no special meaning in a CDATA section.
        element.text += text_.substr(at_, end - at_);
        Advance(end + 3 - at_);
      } else if (LooksAt("<?")) {
        SkipPast("?>", "processing instruction");
      } else if (LooksAt("<!")) {
        Fail("a declaration within an element");
      } else {
        // The call returns with the position just past the child's end, where this loop takes up
        // the parent's content again.
        element.children.push_back(ElementAt(depth + 1));
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

// The pointer leads into this element's own vector, so it holds only while the element lives and
// its attributes are unchanged.
const std::string* Element::Attribute(std::string_view key) const {
  for (const auto& [name_of, value] : attributes)
    if (name_of == key) return &value;
  return nullptr;
}

// Looks at direct children only, not deeper descendants.
const Element* Element::Child(std::string_view key) const {
  for (const Element& child : children)
    if (child.name == key) return &child;
  return nullptr;
}

// The tree holds copies of its strings, so it may outlive `text`.
Element Parse(std::string_view text) { return Parser(text).Document(); }

}  // namespace ui::xml
