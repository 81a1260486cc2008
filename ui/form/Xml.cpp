// SPDX-License-Identifier: MIT
#include "Xml.h"

#include <expat.h>

#include <climits>
#include <memory>
#include <optional>

namespace ui::xml {
namespace {

// Elements nest no deeper than this: a form nests six. (The tree is freed
// by recursion.)
constexpr std::size_t kMaxDepth = 64;

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Builds the tree as expat reports the elements: the open ones on a stack,
// each moved into its parent as it ends.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view text) : text_(text), parser_(XML_ParserCreate("UTF-8")) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &TreeBuilder::Start, &TreeBuilder::End);
    XML_SetCharacterDataHandler(parser_.get(), &TreeBuilder::Characters);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &TreeBuilder::Doctype);
  }

  Element Document() {
    if (text_.size() > INT_MAX) throw ParseError(1, "not well-formed XML: a text too long");
    const XML_Status status =
        XML_Parse(parser_.get(), text_.data(), static_cast<int>(text_.size()), /*isFinal=*/XML_TRUE);
    if (status != XML_STATUS_OK) {
      const int line = static_cast<int>(XML_GetCurrentLineNumber(parser_.get()));
      throw ParseError(line, "not well-formed XML: " + (refusal_ ? *refusal_ : Fault()));
    }
    return std::move(*root_);
  }

 private:
  static TreeBuilder& Of(void* data) { return *static_cast<TreeBuilder*>(data); }

  static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    TreeBuilder& self = Of(data);
    if (self.refusal_) return;
    if (self.open_.size() >= kMaxDepth) return self.Refuse("elements nested too deep");
    Element element;
    element.name = name;
    element.line = static_cast<int>(XML_GetCurrentLineNumber(self.parser_.get()));
    // expat refuses an attribute given twice.
    for (const XML_Char** at = attributes; *at; at += 2) element.attributes.emplace_back(at[0], at[1]);
    self.open_.push_back(std::move(element));
  }

  static void End(void* data, const XML_Char* /*name*/) {
    TreeBuilder& self = Of(data);
    // (expat may report what follows a refusal.)
    if (self.refusal_ || self.open_.empty()) return;
    Element element = std::move(self.open_.back());
    self.open_.pop_back();
    if (self.open_.empty())
      self.root_ = std::move(element);
    else
      self.open_.back().children.push_back(std::move(element));
  }

  static void Characters(void* data, const XML_Char* text, int length) {
    TreeBuilder& self = Of(data);
    if (!self.refusal_ && !self.open_.empty()) self.open_.back().text.append(text, static_cast<std::size_t>(length));
  }

  static void Doctype(void* data, const XML_Char* /*name*/, const XML_Char* /*system_id*/,
                      const XML_Char* /*public_id*/, int has_internal_subset) {
    if (has_internal_subset) Of(data).Refuse("a DOCTYPE with declarations of its own");
  }

  void Refuse(const char* what) {
    refusal_ = what;
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  // What expat found, said of the bytes where it stands when it can be
  // said better: a byte that is not UTF-8, a control character, the end
  // tag that was not the open element's, "]]>" in text, a name that begins
  // with other than a letter.
  std::string Fault() const {
    const XML_Error code = XML_GetErrorCode(parser_.get());
    const XML_Index at = XML_GetCurrentByteIndex(parser_.get());
    const std::string_view rest =
        at >= 0 && static_cast<std::size_t>(at) < text_.size() ? text_.substr(static_cast<std::size_t>(at)) : "";
    // (expat stands at the end tag's name, and at an entity's "&".)
    if (code == XML_ERROR_TAG_MISMATCH && !open_.empty())
      return "</" + std::string(rest.substr(0, rest.find_first_of(" \t\r\n>"))) + "> where </" + open_.back().name +
             "> was expected";
    if (code == XML_ERROR_UNDEFINED_ENTITY) {
      const std::size_t end = rest.find(';');
      return "an unknown entity " + std::string(rest.substr(0, end == std::string_view::npos ? 1 : end + 1));
    }
    if (code == XML_ERROR_INVALID_TOKEN && !rest.empty()) {
      const std::string_view before = text_.substr(0, text_.size() - rest.size());
      if (rest.front() == '>' && before.ends_with("]]")) return "\"]]>\" in text";
      if ((before.ends_with("<") || before.ends_with("</")) && rest.find_first_of("0123456789-.") == 0)
        return "a name that begins with \"" + std::string(1, rest.front()) + "\"";
      const auto byte = static_cast<unsigned char>(rest.front());
      if (byte >= 0x80) return "bytes that are not UTF-8";
      if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return "a control character";
    }
    return XML_ErrorString(code);
  }

  std::string_view text_;
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
  std::vector<Element> open_;
  std::optional<Element> root_;
  std::optional<std::string> refusal_;
};

}  // namespace

const std::string* Element::Attribute(std::string_view key) const {
  for (const auto& [name_of, value] : attributes)
    if (name_of == key) return &value;
  return nullptr;
}

const Element* Element::Child(std::string_view key) const {
  for (const Element& child : children)
    if (child.name == key) return &child;
  return nullptr;
}

Element Parse(std::string_view text) { return TreeBuilder(text).Document(); }

}  // namespace ui::xml
