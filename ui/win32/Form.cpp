// SPDX-License-Identifier: MIT
#include "Form.h"

#include <objidl.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <algorithm>
#include <cwctype>
#include <initializer_list>
#include <memory>

#include "Handles.h"
#include "Resources.h"
#include "Text.h"

namespace ui {
namespace {

// An element of the form with its attributes, its text and its elements.
struct Element {
  std::wstring name;
  // Name and value, in the order of the text.
  std::vector<std::pair<std::wstring, std::wstring>> attributes;
  // All text directly inside the element, joined; the text of its children is kept with them.
  std::wstring text;
  std::vector<Element> children;

  // The pointer leads into this element and holds as long as the element is neither changed nor
  // moved.
  const std::wstring* Attribute(std::wstring_view key) const {
    for (const auto& [name_of, value] : attributes)
      if (name_of == key) return &value;
    return nullptr;
  }
  // The first child of that name; later ones are not looked at, so a caller that allows only one
  // must count them itself.
  const Element* Child(std::wstring_view key) const {
    for (const Element& child : children)
      if (child.name == key) return &child;
    return nullptr;
  }
};

// Every complaint about the form leaves through here as a FormError. Being [[noreturn]], it lets
// callers use a pointer or an optional straight after the check that guards it.
[[noreturn]] void Fail(const std::wstring& message) { throw FormError(Narrow(message)); }

// XmlLite's CreateXmlReader. The DLL is Windows' own; it has no import
// library for this compiler, so it is looked up as the program runs.
using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

CreateXmlReaderFunction XmlReaderFactory() {
  // Looked up once, at the first call, and kept, a null result included. The library is never
  // freed, since the function pointer must stay valid.
  static const CreateXmlReaderFunction factory = [] {
    // The flag limits the search to the system directory, so an xmllite.dll beside the program is
    // not picked up.
    HMODULE library = LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) return CreateXmlReaderFunction{};
    return reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")));
  }();
  return factory;
}

// `get` is the reader's method to call, so one function serves both GetLocalName and GetValue. A
// failure gives an empty text. The reader's pointer is valid only until it moves on, hence the
// copy.
std::wstring NodeText(HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(LPCWSTR*, UINT*), IXmlReader& reader) {
  LPCWSTR text = nullptr;
  UINT length = 0;
  if (FAILED((reader.*get)(&text, &length)) || !text) return {};
  return std::wstring(text, length);
}

// The form's elements as a tree, its root the <ui> element.
Element Parse(const void* text, std::size_t size) {
  // Parse turns the text into Elements in one pass and checks only that it is well-formed with
  // <ui> as its root. What the elements mean is left to ReadForm and Properties.
  const CreateXmlReaderFunction create = XmlReaderFactory();
  if (!create) Fail(L"The window's form cannot be read: Windows' XML reader (xmllite.dll) is missing.");
  IXmlReader* raw_reader = nullptr;
  if (FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&raw_reader), nullptr)))
    Fail(L"The window's form cannot be read: Windows' XML reader does not start.");
  const ComOwned<IXmlReader> reader(raw_reader);
  // The stream holds its own copy of the text.
  const ComOwned<IStream> stream(SHCreateMemStream(static_cast<const BYTE*>(text), static_cast<UINT>(size)));
  if (!stream || FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
      FAILED(reader->SetInput(stream.get())))
    Fail(L"The window's form cannot be read.");

  // A nameless element above the root, so that the root is added like any other child.
  Element document;
  // The path from `document` to the element being read. The pointers stay valid although children
  // are kept in vectors: adding a child can move only its earlier siblings, and those are closed
  // and no longer on the path.
  std::vector<Element*> open = {&document};
  XmlNodeType type{};
  HRESULT result = S_OK;
  // Each node takes at least one byte of the text: more nodes than bytes is
  // a reader that no longer moves on (Wine's, at a text cut off within an
  // element, gives the same blank forever).
  std::size_t nodes = 0;
  while ((result = reader->Read(&type)) == S_OK && ++nodes <= size) {
    switch (type) {
      case XmlNodeType_Element: {
        Element element;
        element.name = NodeText(&IXmlReader::GetLocalName, *reader);
        // Asked before the reader moves on to the attributes. An element such as <x/> has no end
        // node, so it must not go on the path: nothing would take it off again.
        const bool empty = reader->IsEmptyElement();
        for (HRESULT at = reader->MoveToFirstAttribute(); at == S_OK; at = reader->MoveToNextAttribute())
          element.attributes.emplace_back(NodeText(&IXmlReader::GetLocalName, *reader),
                                          NodeText(&IXmlReader::GetValue, *reader));
        // Added before its own children are read; the path must point at the element in its final
        // place, not at the local one.
        open.back()->children.push_back(std::move(element));
        if (!empty) open.push_back(&open.back()->children.back());
        break;
      }
      case XmlNodeType_EndElement:
        // `document` itself always stays on the path, so open.back() is valid throughout.
        if (open.size() > 1) open.pop_back();
        break;
      case XmlNodeType_Text:
      case XmlNodeType_CDATA:
        // Added to what is there, because a comment or a CDATA section can split one text into
        // several nodes. Blanks between elements come as whitespace nodes, which the default case
        // drops.
        open.back()->text += NodeText(&IXmlReader::GetValue, *reader);
        break;
      default:
        break;
    }
  }
  // S_FALSE is the regular end. S_OK here means that the loop stopped at its limit of nodes, and a
  // path longer than `document` alone means that an element was not closed.
  if (FAILED(result) || result == S_OK || open.size() != 1) {
    UINT line = 0;
    UINT column = 0;
    reader->GetLineNumber(&line);
    reader->GetLinePosition(&column);
    Fail(L"The window's form is not well-formed XML, at line " + std::to_wstring(line) + L", column " +
         std::to_wstring(column) + L".");
  }
  if (document.children.size() != 1 || document.children.front().name != L"ui")
    Fail(L"The window's form is not a form: its root is not <ui>.");
  return std::move(document.children.front());
}

// The properties of one widget, each taken once as it is read; what is
// left at the end is unknown.
class Properties {
 public:
  // Keeps pointers to the widget's children, so the widget must outlive this object. Children that
  // are not properties, such as nested widgets, are passed over.
  Properties(const Element& widget, std::wstring name) : name_(std::move(name)) {
    for (const Element& child : widget.children) {
      if (child.name != L"property") continue;
      const std::wstring* key = child.Attribute(L"name");
      // From here on each entry of left_ is known to have a name, which the other methods
      // dereference without asking.
      if (!key) Fail(L"In the window's form, " + name_ + L" has a property without a name.");
      // Take removes one entry per name, so a second one would otherwise turn up at the end as an
      // unknown property.
      if (std::any_of(left_.begin(), left_.end(), [&](const Element* e) { return *e->Attribute(L"name") == *key; }))
        Fail(L"In the window's form, " + name_ + L" has the property " + *key + L" twice.");
      left_.push_back(&child);
    }
  }

  // The value element of the property `key` (its one child), or null when
  // it is absent and not `required`.
  const Element* Take(std::wstring_view key, bool required) {
    const auto found =
        std::find_if(left_.begin(), left_.end(), [&](const Element* e) { return *e->Attribute(L"name") == key; });
    if (found == left_.end()) {
      if (required) Fail(L"In the window's form, " + name_ + L" lacks the property " + std::wstring(key) + L".");
      return nullptr;
    }
    // Copied out first, as erasing invalidates `found`. The entry goes even if its value then
    // proves wrong, which does no harm because Wrong throws.
    const Element* property = *found;
    left_.erase(found);
    if (property->children.size() != 1) Wrong(key, L"one value");
    return &property->children.front();
  }

  // An absent optional property and an empty string both give an empty text. `may_be_empty`
  // applies only to a property that is there; whether it must be there is for `required` to say.
  std::wstring String(std::wstring_view key, bool required, bool may_be_empty = true) {
    const Element* value = Take(key, required);
    if (!value) return {};
    if (value->name != L"string" || (!may_be_empty && value->text.empty()))
      Wrong(key, may_be_empty ? L"a string" : L"a file name");
    return value->text;
  }

  std::optional<bool> Bool(std::wstring_view key, bool required) {
    const Element* value = Take(key, required);
    if (!value) return std::nullopt;
    // Only the exact lower-case words count: "True" or "1" is refused.
    if (value->name != L"bool" || (value->text != L"true" && value->text != L"false")) Wrong(key, L"true or false");
    return value->text == L"true";
  }

  std::optional<int> Pixels(std::wstring_view key, bool required) {
    const Element* value = Take(key, required);
    if (!value) return std::nullopt;
    // A value of another element than <number> is treated like a text that is no number. 0 is
    // refused as well.
    const std::optional<int> number = value->name == L"number" ? Number(value->text) : std::nullopt;
    if (!number || *number <= 0) Wrong(key, L"a number of pixels above 0");
    return number;
  }

  FormRect Geometry() {
    const Element* rect = Take(L"geometry", true);
    if (rect->name != L"rect") Wrong(L"geometry", L"a rectangle");
    FormRect geometry;
    // x and y may be 0 or negative, while width and height must be at least 1.
    geometry.left = Field(*rect, L"geometry", L"x", false);
    geometry.top = Field(*rect, L"geometry", L"y", false);
    geometry.width = Field(*rect, L"geometry", L"width", true);
    geometry.height = Field(*rect, L"geometry", L"height", true);
    return geometry;
  }

  std::optional<POINT> Point(std::wstring_view key, bool required) {
    const Element* point = Take(key, required);
    if (!point) return std::nullopt;
    if (point->name != L"point") Wrong(key, L"a point");
    return POINT{Field(*point, key, L"x", false), Field(*point, key, L"y", false)};
  }

  std::wstring FontFamily(bool required) {
    const Element* font = Take(L"font", required);
    if (!font) return {};
    const Element* family = font->name == L"font" ? font->Child(L"family") : nullptr;
    // The family must be the only child: a font that also gives a size or a weight is refused
    // rather than half obeyed. Hence an empty result means that the property is absent.
    if (!family || family->text.empty() || font->children.size() != 1) Wrong(L"font", L"a font family alone");
    return family->text;
  }

  // The colour of the role `role` in the active group of the palette, if
  // the palette gives it; the palette itself is optional.
  std::optional<COLORREF> PaletteColour(std::wstring_view role) {
    const Element* palette = Take(L"palette", false);
    if (!palette) return std::nullopt;
    if (palette->name != L"palette") Wrong(L"palette", L"a palette");
    std::optional<COLORREF> found;
    // Every role of every group is checked, even those not asked for, so a malformed colour in an
    // inactive group fails too. If the role occurs twice in the active group, the last one counts.
    for (const Element& group : palette->children) {
      for (const Element& colour_role : group.children) {
        const std::wstring* name = colour_role.Attribute(L"role");
        const Element* brush = colour_role.Child(L"brush");
        const Element* colour = brush ? brush->Child(L"color") : nullptr;
        if (colour_role.name != L"colorrole" || !name || !colour) Wrong(L"palette", L"roles with a colour each");
        // A COLORREF has red in its lowest byte: red 255, green 128 and blue 0 give 0x000080FF.
        const COLORREF value = RGB(Channel(*colour, L"red"), Channel(*colour, L"green"), Channel(*colour, L"blue"));
        if (group.name == L"active" && *name == role) found = value;
      }
    }
    return found;
  }

  // Throws FormError if the widget gives a property that neither list
  // names.
  void CheckKnown(std::initializer_list<std::wstring_view> known,
                  std::initializer_list<std::wstring_view> more = {}) const {
    // Looks at what has not been taken yet, so it belongs before the first Take. An unknown name
    // is then reported ahead of a required property that is missing, which helps when a name is
    // merely misspelt.
    for (const Element* property : left_) {
      const std::wstring& key = *property->Attribute(L"name");
      if (std::find(known.begin(), known.end(), key) == known.end() &&
          std::find(more.begin(), more.end(), key) == more.end())
        Fail(L"In the window's form, " + name_ + L" has an unknown property " + key + L".");
    }
  }

  // Throws FormError if a property is left that no one took.
  void CheckAllTaken() const {
    // Names only the first one left.
    if (!left_.empty())
      Fail(L"In the window's form, " + name_ + L" has an unknown property " + *left_.front()->Attribute(L"name") +
           L".");
  }

 private:
  // Throws in every case, so code after a call may rely on the value being right.
  [[noreturn]] void Wrong(std::wstring_view key, std::wstring_view kind) const {
    Fail(L"In the window's form, the " + std::wstring(key) + L" of " + name_ + L" must be " + std::wstring(kind) +
         L".");
  }

  static std::optional<int> Number(const std::wstring& text) {
    // Six characters at most keep the sum far inside an int: the range is -99999 to 999999.
    // "1234567" is refused even though it would fit.
    if (text.empty() || text.size() > 6) return std::nullopt;
    const bool negative = text.front() == L'-';
    if (negative && text.size() == 1) return std::nullopt;
    int number = 0;
    // No sign but a leading "-" and no blanks: "-12" gives 1, then 12, then -12, while "+12" and "
    // 12" give nothing.
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
      if (!std::iswdigit(text[i])) return std::nullopt;
      number = number * 10 + (text[i] - L'0');
    }
    return negative ? -number : number;
  }

  int Field(const Element& value, std::wstring_view key, std::wstring_view field, bool above_zero) const {
    const Element* child = value.Child(field);
    const std::optional<int> number = child ? Number(child->text) : std::nullopt;
    // A missing child and a text that is no number are reported alike, with the name of the field.
    if (!number || (above_zero && *number <= 0))
      Wrong(key,
            std::wstring(above_zero ? L"whole numbers above 0" : L"whole numbers") + L" in its " + std::wstring(field));
    return *number;
  }

  int Channel(const Element& colour, std::wstring_view channel) const {
    const Element* child = colour.Child(channel);
    const std::optional<int> number = child ? Number(child->text) : std::nullopt;
    // RGB keeps only the low byte of each channel, so 256 would silently become 0 without this
    // check.
    if (!number || *number < 0 || *number > 255) Wrong(L"palette", L"colours of channels from 0 to 255");
    return *number;
  }

  // The widget's name, for the messages alone.
  std::wstring name_;
  // The properties not taken yet, in the order of the form, pointing into the widget given to the
  // constructor.
  std::vector<const Element*> left_;
};

struct KindName {
  const wchar_t* class_name;
  ControlKind kind;
};
// The class names a form may use; ReadControl refuses others. A new kind needs a row here and a
// case in both switches of ReadControl.
constexpr KindName kKinds[] = {
    {L"TImage", ControlKind::kPicture},         {L"QLabel", ControlKind::kLabel},
    {L"TPanel", ControlKind::kCaptionBox},      {L"QLineEdit", ControlKind::kEntryField},
    {L"QPushButton", ControlKind::kPushButton},
};

FormControl ReadControl(const Element& widget, const FormFont& window_font) {
  FormControl control;
  const std::wstring* class_name = widget.Attribute(L"class");
  const std::wstring* name = widget.Attribute(L"name");
  // The name comes before all other checks, since every later message uses it to say which control
  // is meant.
  if (!name || name->empty()) Fail(L"The window's form has a control without a name.");
  control.name = *name;
  // A widget without a class matches no row and is reported as of the kind "none".
  const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [&](const KindName& k) { return class_name && *class_name == k.class_name; });
  if (kind == std::end(kKinds))
    Fail(L"In the window's form, " + control.name + L" is of a kind that this program does not know: " +
         (class_name ? *class_name : std::wstring(L"none")) + L".");
  control.kind = kind->kind;
  // ReadForm reads only the window's direct children, so nested controls would otherwise be lost
  // without a word.
  if (widget.Child(L"widget")) Fail(L"In the window's form, " + control.name + L" holds controls of its own.");

  Properties properties(widget, control.name);
  // What every control may give, and what its kind gives beyond that.
  const std::initializer_list<std::wstring_view> every = {L"geometry", L"font", L"fontHeight", L"accessibleName",
                                                          L"accessibleDescription"};
  // The names accepted here must match those read below: one that is accepted but never taken
  // fails at CheckAllTaken.
  switch (control.kind) {
    case ControlKind::kPicture:
      properties.CheckKnown(every, {L"pictureFile"});
      break;
    case ControlKind::kEntryField:
      properties.CheckKnown(every, {L"palette", L"text"});
      break;
    case ControlKind::kPushButton:
      properties.CheckKnown(every, {L"autoDefault", L"text"});
      break;
    case ControlKind::kLabel:
    case ControlKind::kCaptionBox:
      properties.CheckKnown(every, {L"text"});
      break;
  }
  control.geometry = properties.Geometry();
  // The window's font is the starting point, and family and height replace it separately: a
  // control that gives only fontHeight keeps the window's family.
  control.font = window_font;
  const std::wstring family = properties.FontFamily(false);
  if (!family.empty()) control.font.family = family;
  if (const std::optional<int> height = properties.Pixels(L"fontHeight", false)) control.font.height = *height;
  control.accessible_name = properties.String(L"accessibleName", false);
  control.accessible_description = properties.String(L"accessibleDescription", false);
  switch (control.kind) {
    case ControlKind::kPicture:
      // The one text that must not be empty, as it names a file.
      control.picture = properties.String(L"pictureFile", true, false);
      break;
    case ControlKind::kEntryField:
      // Without the role "Base" the background is left as it was and has_background is not set, so
      // a colour of 0 (black) can be told from none.
      if (const std::optional<COLORREF> base = properties.PaletteColour(L"Base")) {
        control.background = *base;
        control.has_background = true;
      }
      control.text = properties.String(L"text", true);
      break;
    case ControlKind::kPushButton:
      // Absent counts as false.
      control.auto_default = properties.Bool(L"autoDefault", false).value_or(false);
      control.text = properties.String(L"text", true);
      break;
    case ControlKind::kLabel:
    case ControlKind::kCaptionBox:
      control.text = properties.String(L"text", true);
      break;
  }
  // Reached only with known names, so this fails when a name passes CheckKnown but no line above
  // reads it.
  properties.CheckAllTaken();
  return control;
}

}  // namespace

Form ReadForm(const void* text, std::size_t size) {
  // Owns all elements for the length of this function; `root` and the Properties below point into
  // it, while the Form receives copies.
  const Element ui = Parse(text, size);
  // The first widget under <ui> is the window; further ones are ignored.
  const Element* root = ui.Child(L"widget");
  if (!root) Fail(L"The window's form has no window.");
  Form form;
  const std::wstring* class_name = root->Attribute(L"class");
  const std::wstring* name = root->Attribute(L"name");
  if (!class_name || class_name->empty() || !name || name->empty())
    Fail(L"The window's form names neither the window nor its class.");
  form.class_name = *class_name;
  form.name = *name;

  Properties properties(*root, form.name);
  properties.CheckKnown({L"geometry", L"position", L"windowTitle", L"iconFile", L"font", L"fontHeight", L"stayOnTop"});
  // Only width and height are used from here. The x and y must still be whole numbers, but the
  // place comes from the property "position".
  const FormRect size_of = properties.Geometry();
  // A required property is either there or throws, so the optionals here can be dereferenced at
  // once.
  const POINT position = *properties.Point(L"position", true);
  form.outer_frame = {position.x, position.y, size_of.width, size_of.height};
  form.title = properties.String(L"windowTitle", true);
  form.icon = properties.String(L"iconFile", true, false);
  form.font.family = properties.FontFamily(true);
  form.font.height = *properties.Pixels(L"fontHeight", true);
  form.stay_on_top = *properties.Bool(L"stayOnTop", true);
  // The window is complete before the controls are read, because ReadControl starts from
  // form.font.
  properties.CheckAllTaken();

  for (const Element& child : root->children) {
    if (child.name != L"widget") continue;
    FormControl control = ReadControl(child, form.font);
    // Names must be unique because the Tab stops below find their control by name.
    if (std::any_of(form.controls.begin(), form.controls.end(),
                    [&](const FormControl& other) { return other.name == control.name; }))
      Fail(L"The window's form has two controls named " + control.name + L".");
    form.controls.push_back(std::move(control));
  }

  // Optional: without it tab_order stays empty. The order of the elements is the order of the Tab
  // key.
  if (const Element* tab_stops = ui.Child(L"tabstops")) {
    for (const Element& tab_stop : tab_stops->children) {
      const auto control = std::find_if(form.controls.begin(), form.controls.end(),
                                        [&](const FormControl& c) { return c.name == tab_stop.text; });
      if (control == form.controls.end())
        Fail(L"The window's form has a Tab stop " + tab_stop.text + L", which is no control.");
      // Labels, caption boxes and pictures are refused here, so tab_order holds only names of
      // entry fields and push buttons.
      if (control->kind != ControlKind::kEntryField && control->kind != ControlKind::kPushButton)
        Fail(L"In the window's form, " + tab_stop.text + L" is a Tab stop, but it cannot take the focus.");
      form.tab_order.push_back(tab_stop.text);
    }
  }
  return form;
}

Form ReadStoredForm(HINSTANCE instance) {
  // Each step runs only if the one before succeeded, so a single test of `text` covers them all.
  // The memory belongs to the loaded module and is not freed here.
  HRSRC found = FindResourceW(instance, ZAVIT_RESOURCE(ZAVIT_FORM_RESOURCE), RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  const void* text = loaded ? LockResource(loaded) : nullptr;
  if (!text) Fail(L"The window's form is missing from the program.");
  return ReadForm(text, SizeofResource(instance, found));
}

std::wstring ResourceName(std::wstring_view file) {
  // The directory goes first, so that a dot in it is not taken for the start of the extension.
  const std::size_t slash = file.find_last_of(L"/\\:");
  if (slash != std::wstring_view::npos) file.remove_prefix(slash + 1);
  // Cut at the last dot: "images/coil.small.png" gives "COIL_SMALL". Without a dot the whole name
  // is kept.
  std::wstring name(file.substr(0, file.find_last_of(L'.')));
  for (wchar_t& c : name)
    if (!(c >= L'a' && c <= L'z') && !(c >= L'A' && c <= L'Z') && !(c >= L'0' && c <= L'9')) c = L'_';
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

std::wstring AtTwiceTheResolution(std::wstring_view file) {
  const std::size_t dot = file.find_last_of(L'.');
  const std::size_t slash = file.find_last_of(L"/\\:");
  // A dot before the last separator belongs to a directory, not to an extension: "a.b/coil" gives
  // "a.b/coil@2x".
  if (dot == std::wstring_view::npos || (slash != std::wstring_view::npos && dot < slash))
    return std::wstring(file) + L"@2x";
  return std::wstring(file.substr(0, dot)) + L"@2x" + std::wstring(file.substr(dot));
}

}  // namespace ui
