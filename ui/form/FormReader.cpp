// SPDX-License-Identifier: MIT
#include "FormReader.h"

#include <algorithm>
#include <initializer_list>

#include "form/Xml.h"

namespace ui {
namespace {

using xml::Element;

[[noreturn]] void Fail(const Element& at, const std::string& message) {
  throw FormError("In the window's form, " + message, at.line);
}

// A name that every front end can give its window or control as it is: an
// identifier of C++, of HTML and of CSS alike.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

struct KindName {
  std::string_view class_name;
  ControlKind kind;
};
constexpr KindName kKinds[] = {
    {"TImage", ControlKind::kPicture},         {"QLabel", ControlKind::kLabel},
    {"TPanel", ControlKind::kCaptionBox},      {"QLineEdit", ControlKind::kEntryField},
    {"QPushButton", ControlKind::kPushButton},
};

// The properties of one widget, each taken once as it is read; what is
// left at the end is unknown for the widget.
class Properties {
 public:
  Properties(const Element& widget, std::string name) : widget_(widget), name_(std::move(name)) {
    for (const Element& child : widget.children) {
      if (child.name != "property") continue;
      const std::string* key = child.Attribute("name");
      if (!key || key->empty()) Fail(child, name_ + " has a property without a name.");
      if (std::any_of(left_.begin(), left_.end(), [&](const Element* e) { return *e->Attribute("name") == *key; }))
        Fail(child, name_ + " has the property " + *key + " twice.");
      left_.push_back(&child);
    }
  }

  // Fails on a property that neither list names, for a widget of this kind.
  void CheckKnown(std::initializer_list<std::string_view> known, std::initializer_list<std::string_view> more = {}) {
    for (const Element* property : left_) {
      const std::string& key = *property->Attribute("name");
      if (std::find(known.begin(), known.end(), key) == known.end() &&
          std::find(more.begin(), more.end(), key) == more.end())
        Fail(*property, name_ + " has an unknown property " + key + ".");
    }
  }

  // The value element of the property `key` (its one child), or null when
  // it is absent and not `required`.
  const Element* Take(std::string_view key, bool required) {
    const auto found =
        std::find_if(left_.begin(), left_.end(), [&](const Element* e) { return *e->Attribute("name") == key; });
    if (found == left_.end()) {
      if (required) Fail(widget_, name_ + " lacks the property " + std::string(key) + ".");
      return nullptr;
    }
    const Element* property = *found;
    left_.erase(found);
    if (property->children.size() != 1) Wrong(*property, key, "one value");
    return &property->children.front();
  }

  std::string String(std::string_view key, bool required, bool may_be_empty = true) {
    const Element* value = Take(key, required);
    if (!value) return {};
    if (value->name != "string" || !value->children.empty() || (!may_be_empty && value->text.empty()))
      Wrong(*value, key, may_be_empty ? "a string" : "a file name");
    return value->text;
  }

  std::optional<bool> Bool(std::string_view key, bool required) {
    const Element* value = Take(key, required);
    if (!value) return std::nullopt;
    if (value->name != "bool" || (value->text != "true" && value->text != "false")) Wrong(*value, key, "true or false");
    return value->text == "true";
  }

  std::optional<int> Pixels(std::string_view key, bool required) {
    const Element* value = Take(key, required);
    if (!value) return std::nullopt;
    const std::optional<int> number = value->name == "number" ? Number(value->text) : std::nullopt;
    if (!number || *number <= 0) Wrong(*value, key, "a number of pixels above 0");
    return number;
  }

  FormRect Geometry() {
    const Element* rect = Take("geometry", true);
    if (rect->name != "rect") Wrong(*rect, "geometry", "a rectangle");
    return {Field(*rect, "geometry", "x", false), Field(*rect, "geometry", "y", false),
            Field(*rect, "geometry", "width", true), Field(*rect, "geometry", "height", true)};
  }

  std::optional<FormRect> Point(std::string_view key, bool required) {
    const Element* point = Take(key, required);
    if (!point) return std::nullopt;
    if (point->name != "point") Wrong(*point, key, "a point");
    return FormRect{Field(*point, key, "x", false), Field(*point, key, "y", false), 0, 0};
  }

  std::optional<std::string> FontFamily(bool required) {
    const Element* font = Take("font", required);
    if (!font) return std::nullopt;
    const Element* family = font->name == "font" ? font->Child("family") : nullptr;
    if (!family || family->text.empty() || font->children.size() != 1) Wrong(*font, "font", "a font family alone");
    return family->text;
  }

  // The palette's Base, the same in every state that gives it, and its Text
  // while disabled: what a field's colours can be.
  void Palette(FormControl& control) {
    const Element* palette = Take("palette", false);
    if (!palette) return;
    if (palette->name != "palette") Wrong(*palette, "palette", "a palette");
    for (const Element& group : palette->children) {
      if (group.name != "active" && group.name != "inactive" && group.name != "disabled")
        Wrong(group, "palette", "of the states active, inactive and disabled");
      for (const Element& role_of : group.children) {
        const std::string* role = role_of.Attribute("role");
        const Element* brush = role_of.Child("brush");
        const Element* colour = brush ? brush->Child("color") : nullptr;
        if (role_of.name != "colorrole" || !role || !colour) Wrong(role_of, "palette", "roles with a colour each");
        const FormColour value{Channel(*colour, "red"), Channel(*colour, "green"), Channel(*colour, "blue")};
        if (*role == "Base") {
          if (control.background && *control.background != value)
            Wrong(role_of, "palette", "one Base colour in every state");
          control.background = value;
        } else if (*role == "Text" && group.name == "disabled") {
          control.disabled_text = value;
        } else {
          Wrong(role_of, "palette", "of Base, and of Text while disabled");
        }
      }
    }
  }

  // Fails on a property that no one took.
  void CheckAllTaken() const {
    if (!left_.empty())
      Fail(*left_.front(), name_ + " has an unknown property " + *left_.front()->Attribute("name") + ".");
  }

 private:
  [[noreturn]] void Wrong(const Element& at, std::string_view key, std::string_view kind) const {
    Fail(at, "the " + std::string(key) + " of " + name_ + " must be " + std::string(kind) + ".");
  }

  static std::optional<int> Number(const std::string& text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    const bool negative = text.front() == '-';
    if (negative && text.size() == 1) return std::nullopt;
    int number = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      number = number * 10 + (text[i] - '0');
    }
    return negative ? -number : number;
  }

  int Field(const Element& value, std::string_view key, std::string_view field, bool above_zero) const {
    const Element* child = value.Child(field);
    const std::optional<int> number = child ? Number(child->text) : std::nullopt;
    if (!number || (above_zero && *number <= 0))
      Wrong(child ? *child : value, key,
            std::string(above_zero ? "whole numbers above 0" : "whole numbers") + " in its " + std::string(field));
    return *number;
  }

  int Channel(const Element& colour, std::string_view channel) const {
    const Element* child = colour.Child(channel);
    const std::optional<int> number = child ? Number(child->text) : std::nullopt;
    if (!number || *number < 0 || *number > 255) Wrong(colour, "palette", "colours of channels from 0 to 255");
    return *number;
  }

  const Element& widget_;
  std::string name_;
  std::vector<const Element*> left_;
};

// The image `file` that `property` of `owner` names, with its size; fails
// unless it can be read, and unless one at twice the resolution beside it,
// where there is one, is twice its size.
FormImage ReadImage(const Element& at, const std::string& owner, std::string_view property, const std::string& file,
                    const FormFiles& files) {
  const std::string where = "the " + std::string(property) + " of " + owner + ", " + file + ", ";
  const std::optional<std::string> bytes = files(file);
  if (!bytes) Fail(at, where + "is not a file of the program.");
  const std::optional<ImageSize> size = ReadImageSize(*bytes);
  if (!size) Fail(at, where + "cannot be read as an image.");
  const std::string sharp = AtTwiceTheResolution(file);
  FormImage image{file, size->width, size->height, false};
  if (const std::optional<std::string> sharp_bytes = files(sharp)) {
    const std::optional<ImageSize> sharp_size = ReadImageSize(*sharp_bytes);
    if (!sharp_size || sharp_size->width != 2 * size->width || sharp_size->height != 2 * size->height)
      Fail(at, where + "has " + sharp + " beside it, which is not an image of twice its size.");
    image.has_sharp = true;
  }
  return image;
}

// Fails on an element in `widget` that is neither a property nor, where
// `controls` allows, a control: a layout, say, whose controls no front end
// would make.
void CheckChildren(const Element& widget, const std::string& name, bool controls) {
  for (const Element& child : widget.children) {
    if (child.name == "property" || (controls && child.name == "widget")) continue;
    if (child.name == "widget") Fail(child, name + " holds controls of its own.");
    Fail(child, name + " holds a <" + child.name + ">, which no window of this program takes.");
  }
}

// The property element that `key` names in `widget`, for a message's line.
const Element& PropertyAt(const Element& widget, std::string_view key) {
  for (const Element& child : widget.children) {
    const std::string* name = child.Attribute("name");
    if (child.name == "property" && name && *name == key) return child;
  }
  return widget;
}

FormControl ReadControl(const Element& widget, const FormFont& window_font, const FormFiles& files) {
  FormControl control;
  const std::string* class_name = widget.Attribute("class");
  const std::string* name = widget.Attribute("name");
  if (!name || name->empty()) Fail(widget, "a control has no name.");
  if (!IsIdentifier(*name))
    Fail(widget, "the name \"" + *name + "\" is not of letters, digits and \"_\", beginning with other than a digit.");
  control.name = *name;
  const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [&](const KindName& k) { return class_name && *class_name == k.class_name; });
  if (kind == std::end(kKinds))
    Fail(widget, control.name + " is of a kind that this program does not know: " +
                     (class_name ? *class_name : std::string("none")) + ".");
  control.kind = kind->kind;
  CheckChildren(widget, control.name, false);

  Properties properties(widget, control.name);
  // What every control may give, and what its kind gives beyond that.
  const std::initializer_list<std::string_view> every = {"geometry", "font", "fontHeight", "accessibleName",
                                                         "accessibleDescription"};
  switch (control.kind) {
    case ControlKind::kPicture:
      properties.CheckKnown(every, {"pictureFile"});
      break;
    case ControlKind::kEntryField:
      properties.CheckKnown(every, {"palette", "text"});
      break;
    case ControlKind::kPushButton:
      properties.CheckKnown(every, {"autoDefault", "text"});
      break;
    case ControlKind::kLabel:
    case ControlKind::kCaptionBox:
      properties.CheckKnown(every, {"text"});
      break;
  }
  control.geometry = properties.Geometry();
  control.font = window_font;
  if (const std::optional<std::string> family = properties.FontFamily(false)) {
    control.font.family = *family;
    control.own_font = true;
  }
  if (const std::optional<int> height = properties.Pixels("fontHeight", false)) {
    control.font.height = *height;
    control.own_font = true;
  }
  control.accessible_name = properties.String("accessibleName", false);
  control.accessible_description = properties.String("accessibleDescription", false);
  switch (control.kind) {
    case ControlKind::kPicture: {
      const std::string file = properties.String("pictureFile", true, false);
      control.picture = ReadImage(PropertyAt(widget, "pictureFile"), control.name, "pictureFile", file, files);
      break;
    }
    case ControlKind::kEntryField:
      properties.Palette(control);
      control.text = properties.String("text", true);
      break;
    case ControlKind::kPushButton:
      control.auto_default = properties.Bool("autoDefault", false).value_or(false);
      control.text = properties.String("text", true);
      break;
    case ControlKind::kLabel:
    case ControlKind::kCaptionBox:
      control.text = properties.String("text", true);
      break;
  }
  properties.CheckAllTaken();
  return control;
}

Element ParseForm(std::string_view text) {
  try {
    return xml::Parse(text);
  } catch (const xml::ParseError& failure) {
    throw FormError(std::string("The window's form is ") + failure.what() + ".", failure.line());
  }
}

}  // namespace

Form ReadForm(std::string_view text, const FormFiles& files) {
  const Element ui = ParseForm(text);
  if (ui.name != "ui") Fail(ui, "the root is <" + ui.name + ">, not <ui>.");
  const Element* root = ui.Child("widget");
  if (!root) Fail(ui, "there is no window.");
  for (const Element& child : ui.children)
    if (child.name == "widget" && &child != root) Fail(child, "there is more than one window.");
  Form form;
  const std::string* class_name = root->Attribute("class");
  const std::string* name = root->Attribute("name");
  if (!class_name || class_name->empty() || !name || name->empty()) Fail(*root, "the window has no name or no class.");
  if (!IsIdentifier(*name) || !IsIdentifier(*class_name))
    Fail(*root, "the window's name and class must be of letters, digits and \"_\".");
  form.class_name = *class_name;
  form.name = *name;
  CheckChildren(*root, form.name, true);

  Properties properties(*root, form.name);
  properties.CheckKnown({"geometry", "position", "windowTitle", "iconFile", "font", "fontHeight", "stayOnTop"});
  const FormRect size_of = properties.Geometry();
  const FormRect position = *properties.Point("position", true);
  form.outer_frame = {position.left, position.top, size_of.width, size_of.height};
  form.title = properties.String("windowTitle", true);
  const std::string icon = properties.String("iconFile", true, false);
  form.icon = ReadImage(PropertyAt(*root, "iconFile"), form.name, "iconFile", icon, files);
  form.font.family = *properties.FontFamily(true);
  form.font.height = *properties.Pixels("fontHeight", true);
  form.stay_on_top = *properties.Bool("stayOnTop", true);
  properties.CheckAllTaken();

  for (const Element& child : root->children) {
    if (child.name != "widget") continue;
    FormControl control = ReadControl(child, form.font, files);
    if (form.Find(control.name)) Fail(child, "there are two controls named " + control.name + ".");
    form.controls.push_back(std::move(control));
  }

  // Tab follows the creation order: the order in which the controls stand
  // is then the Tab order on every toolkit.
  std::ptrdiff_t last = -1;
  if (const Element* tab_stops = ui.Child("tabstops")) {
    for (const Element& tab_stop : tab_stops->children) {
      if (tab_stop.name != "tabstop") Fail(tab_stop, "<tabstops> holds a <" + tab_stop.name + ">.");
      const FormControl* control = form.Find(tab_stop.text);
      if (!control) Fail(tab_stop, "the Tab stop " + tab_stop.text + " is no control.");
      if (control->kind != ControlKind::kEntryField && control->kind != ControlKind::kPushButton)
        Fail(tab_stop, tab_stop.text + " is a Tab stop, but it cannot take the focus.");
      const std::ptrdiff_t at = control - form.controls.data();
      if (std::find(form.tab_order.begin(), form.tab_order.end(), tab_stop.text) != form.tab_order.end())
        Fail(tab_stop, tab_stop.text + " is a Tab stop twice.");
      if (at < last)
        Fail(tab_stop, "the Tab stop " + tab_stop.text + " comes before " + form.tab_order.back() +
                           " in the creation order, but after it in the Tab order.");
      last = at;
      form.tab_order.push_back(tab_stop.text);
    }
  }
  return form;
}

}  // namespace ui
