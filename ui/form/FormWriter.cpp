// SPDX-License-Identifier: MIT
#include "FormWriter.h"

#include <algorithm>
#include <stdexcept>

#include "form/Xml.h"

namespace ui {
namespace {

// The form marker has to stand alone on its line, since WebPage replaces that whole line. The
// title marker may stand anywhere in a line, and more than once.
constexpr std::string_view kFormMarker = "<!-- @FORM@ -->";
constexpr std::string_view kTitleMarker = "@TITLE@";

// A C++ string literal: printable ASCII as it is, the rest as octal escapes
// (at most three digits, so a digit after one cannot join it).
std::string Literal(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A plain char may be signed. Without the cast the bytes of UTF-8 text would be negative, and
    // would fail the comparison with 0x7F for the wrong reason.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F && c != '?') {  // no trigraphs either
      out += c;
    } else {
      // Always three digits, high bits first: the byte 0xE9 becomes \351 (3, 5, 1), and a question
      // mark, 0x3F, becomes \077.
      out += '\\';
      out += static_cast<char>('0' + ((u >> 6) & 7));
      out += static_cast<char>('0' + ((u >> 3) & 7));
      out += static_cast<char>('0' + (u & 7));
    }
  }
  return out + "\"";
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// The numbers go out without member names, so their order here has to match the order in which
// FormRect declares its members. The same holds for Font, Colour and Image.
std::string Rect(const FormRect& r) {
  return std::string("{") + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) +
         ", " + std::to_string(r.height) + "}";
}

std::string Font(const FormFont& f) {
  return std::string("{") + Literal(f.family) + ", " + std::to_string(f.height) + "}";
}

// Unlike Rect and Font this spells out the type: the colours of a control are optional, and three
// bare numbers in braces could not initialise an optional.
std::string Colour(const FormColour& c) {
  return std::string("FormColour{") + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
         std::to_string(c.blue) + "}";
}

std::string Image(const FormImage& i) {
  return std::string("{") + Literal(i.file) + ", " + std::to_string(i.width) + ", " + std::to_string(i.height) + ", " +
         Bool(i.has_sharp) + "}";
}

// Gives the enumerator's spelling for generated C++, in FormSource and FormHeader. A new kind
// needs a case here and one in Markup. With no default case, a compiler that checks switches over
// enumerations can point out the one left out.
std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPicture:
      return "kPicture";
    case ControlKind::kLabel:
      return "kLabel";
    case ControlKind::kCaptionBox:
      return "kCaptionBox";
    case ControlKind::kEntryField:
      return "kEntryField";
    case ControlKind::kPushButton:
      return "kPushButton";
  }
  // Reached only by a value that is none of the cases above; it keeps every path returning a name.
  return "kLabel";
}

// Text for HTML, in an element or an attribute's value in double quotes.
std::string Html(std::string_view text) {
  std::string out;
  // One pass over the input, so the ampersand of an entity just written is not escaped again: a<b
  // gives a&lt;b and not a&amp;lt;b.
  for (const char c : text) {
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
      default:
        out += c;
    }
  }
  return out;
}

// A CSS string in double quotes.
std::string CssString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A line break would end the string early, so it is escaped like the quote and the backslash.
    // With the less-than sign escaped too, the result can never hold the start of an HTML tag.
    if (c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\f' || c == '<') {
      static constexpr char kHex[] = "0123456789abcdef";
      out += '\\';
      out += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
      out += kHex[static_cast<unsigned char>(c) & 15];
      // The blank ends the escape and is not part of the string. Without it a line break before
      // the letter a would give \0aa, which CSS reads as one other character; with it, \0a a is a
      // line break and then an a.
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The page ships one face for the fonts that the form names: Zavit Sans,
// Liberation Sans cut to what the page shows (Arial's metric twin), so
// that texts take the widths that the layout was made for on a device
// without Arial. "System", the windowing platform's own face, becomes it
// too, as on the desktops.
std::string CssFamily(std::string_view family) {
  if (family == "System" || family == "Arial") return "\"Zavit Sans\", sans-serif";
  // The named face comes first and the page's own is the fallback: Courier New gives "Courier
  // New", "Zavit Sans", sans-serif.
  return CssString(family) + ", \"Zavit Sans\", sans-serif";
}

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

std::string CssColour(const FormColour& c) {
  return std::string("rgb(") + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) +
         ")";
}

// A file's name as a URL relative to the page: what is not a letter, a
// digit or one of "-._~@" as %XX, so that a blank or a comma cannot break
// a srcset.
std::string Url(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    // The table below is indexed with this value, and a negative char would index before its
    // start.
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '@') {
      out += c;
    } else {
      // The percent sign is itself escaped, as %25, so a name that already holds one still leads
      // to the same file. For example, "a b,c.png" gives "a%20b%2Cc.png".
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

// The page's copy of a picture: a bitmap as PNG, which ui/web makes of it.
std::string PagePicture(std::string_view file) {
  std::string name(BaseName(file));
  // The ending is changed before the escaping: coil.bmp gives coil.png. A name that is nothing but
  // ".bmp" is kept, and so are other endings.
  if (name.size() > 4 && name.ends_with(".bmp")) name.replace(name.size() - 4, 4, ".png");
  return Url(name);
}

// The attribute starts with its own blank, so callers append it directly, and it is empty when
// there is no description. The id it names has to stay the one that Markup gives to the hidden
// span.
std::string Described(const FormControl& control) {
  return control.accessible_description.empty() ? "" : " aria-describedby=\"" + Html(control.name) + "-description\"";
}

// The element's id is the control's name, which the selectors of WebStyle rely on. Text from the
// form passes through Html, and picture names through PagePicture, before either enters the
// markup.
std::string Markup(const FormControl& c) {
  const std::string id = Html(c.name);
  std::string out;
  switch (c.kind) {
    case ControlKind::kPicture: {
      const std::string file = PagePicture(c.picture.file);
      out = "<img id=\"" + id + "\" class=\"picture\" src=\"" + file + "\"";
      if (c.picture.has_sharp)
        out += " srcset=\"" + file + " 1x, " + PagePicture(AtTwiceTheResolution(c.picture.file)) + " 2x\"";
      // The size is that of the ordinary image even when the browser picks the 2x one, so both
      // cover the same area. The alt attribute is written even when empty, which marks the picture
      // as decorative; leaving it out would not.
      out += " width=\"" + std::to_string(c.picture.width) + "\" height=\"" + std::to_string(c.picture.height) +
             "\" alt=\"" + Html(c.accessible_name) + "\"" + Described(c) + ">";
      break;
    }
    case ControlKind::kLabel:
      out = "<div id=\"" + id + "\" class=\"label\">" + Html(c.text) + "</div>";
      break;
    case ControlKind::kCaptionBox:
      out = "<div id=\"" + id + "\" class=\"caption-box\">" + Html(c.text) + "</div>";
      break;
    case ControlKind::kEntryField:
      out = "<input id=\"" + id + "\" class=\"entry-field\" type=\"text\" value=\"" + Html(c.text) + "\"";
      if (!c.accessible_name.empty()) out += " aria-label=\"" + Html(c.accessible_name) + "\"";
      out += Described(c) + " autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\">";
      break;
    case ControlKind::kPushButton:
      // Offered once the page's script has come to answer it (main.js): a
      // click before then would be lost, and without JavaScript there is
      // nothing to answer it.
      out = "<button id=\"" + id + "\" class=\"push-button\" type=\"button\" disabled";
      // For assistive technology an aria-label replaces the button's visible text, so it is
      // written only when the form gives a name of its own.
      if (!c.accessible_name.empty()) out += " aria-label=\"" + Html(c.accessible_name) + "\"";
      out += Described(c) + ">" + Html(c.text) + "</button>";
      break;
  }
  // The description follows the control because an img or input element cannot have content.
  // Though hidden, it can still be read out through aria-describedby.
  if (!c.accessible_description.empty())
    out += "<span id=\"" + id + "-description\" hidden>" + Html(c.accessible_description) + "</span>";
  return out;
}

}  // namespace

// Writes C++ that rebuilds the form as a function's static object, made on the first call and
// shared by later ones. The members are named in the initialiser, and C++ demands that they come
// in the order of their declaration, so a new field has to be added here at its place in Form or
// FormControl.
std::string FormSource(const Form& form) {
  std::string out =
      "// Made by the build from the window's form: change the form, not this file.\n"
      "#include \"form/Form.h\"\n\n"
      "namespace ui {\n\n"
      "const Form& ZavitForm() {\n"
      "  static const Form form = {\n";
  out += "      .class_name = " + Literal(form.class_name) + ",\n";
  out += "      .name = " + Literal(form.name) + ",\n";
  out += "      .outer_frame = " + Rect(form.outer_frame) + ",\n";
  out += "      .title = " + Literal(form.title) + ",\n";
  out += "      .icon = " + Image(form.icon) + ",\n";
  out += "      .font = " + Font(form.font) + ",\n";
  out += "      .stay_on_top = " + Bool(form.stay_on_top) + ",\n";
  out += "      .controls = {\n";
  for (const FormControl& c : form.controls) {
    out += "          {.kind = ControlKind::" + std::string(KindName(c.kind)) + ",\n";
    out += "           .name = " + Literal(c.name) + ",\n";
    out += "           .geometry = " + Rect(c.geometry) + ",\n";
    out += "           .text = " + Literal(c.text) + ",\n";
    out += "           .font = " + Font(c.font) + ",\n";
    out += "           .own_font = " + Bool(c.own_font) + ",\n";
    out += "           .picture = " + Image(c.picture) + ",\n";
    // An absent colour is written as std::nullopt, which keeps it apart from black, FormColour{0,
    // 0, 0}.
    out += "           .background = " + (c.background ? Colour(*c.background) : "std::nullopt") + ",\n";
    out += "           .disabled_text = " + (c.disabled_text ? Colour(*c.disabled_text) : "std::nullopt") + ",\n";
    out += "           .auto_default = " + Bool(c.auto_default) + ",\n";
    out += "           .accessible_name = " + Literal(c.accessible_name) + ",\n";
    out += "           .accessible_description = " + Literal(c.accessible_description) + "},\n";
  }
  out += "      },\n";
  out += "      .tab_order = {";
  for (std::size_t i = 0; i < form.tab_order.size(); ++i) out += (i ? ", " : "") + Literal(form.tab_order[i]);
  out += "},\n";
  out +=
      "  };\n"
      "  return form;\n"
      "}\n\n"
      "}  // namespace ui\n";
  return out;
}

// Writes a class template with one constant member for each control. The Binder decides through Of
// what type stands for a kind, and through Bind how a control is found by name. Control names
// become member names as they are, so they have to be distinct C++ identifiers; code that uses a
// control the form lacks then does not compile.
std::string FormHeader(const Form& form) {
  const std::string controls = form.class_name + "Controls";
  std::string out =
      "// Made by the build from the window's form: change the form, not this file.\n"
      "// The controls of the form's window, each by its name and kind.\n"
      "#pragma once\n\n"
      "#include \"form/Form.h\"\n\n"
      "namespace ui {\n\n"
      "template <class Binder>\n"
      "struct " +
      controls +
      " {\n"
      "  template <ControlKind kind>\n"
      "  using Of = typename Binder::template Of<kind>;\n\n"
      "  explicit " +
      controls + "([[maybe_unused]] const Binder* binder)";
  // The first control opens the initialiser list with a colon, the others follow a comma. A form
  // without controls gets no list at all, which is why the parameter is marked maybe_unused. The
  // order is that of the members declared below, the order in which C++ initialises them.
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& c = form.controls[i];
    out += std::string(i ? ",\n        " : "\n      : ") + c.name +
           "(binder->template Bind<ControlKind::" + std::string(KindName(c.kind)) + ">(" + Literal(c.name) + "))";
  }
  out += " {}\n\n";
  for (const FormControl& c : form.controls)
    out += "  Of<ControlKind::" + std::string(KindName(c.kind)) + "> const " + c.name + ";\n";
  out += "};\n\n}  // namespace ui\n";
  return out;
}

std::string ResourceScript(const Form& form) {
  std::string out = "// Made by the build from the window's form: change the form, not this file.\n";
  const std::string icon(BaseName(form.icon.file));
  // The icon's last ending is swapped for .ico: an icon file zavit.png is listed as
  // "assets/zavit.ico". A name without a dot just gets the ending added.
  out += ResourceName(form.icon.file) + " ICON " +
         Literal("assets/" + icon.substr(0, icon.find_last_of('.')) + ".ico") + "\n";
  for (const FormControl& c : form.controls) {
    if (c.kind != ControlKind::kPicture) continue;
    out +=
        ResourceName(c.picture.file) + " BITMAP " + Literal("assets/" + std::string(BaseName(c.picture.file))) + "\n";
    // The sharper picture is a resource of its own, under a name made from its own file name.
    if (c.picture.has_sharp) {
      const std::string sharp = AtTwiceTheResolution(c.picture.file);
      out += ResourceName(sharp) + " BITMAP " + Literal("assets/" + std::string(BaseName(sharp))) + "\n";
    }
  }
  return out;
}

// Gives bare file names without folders, each once, the icon's first and then the pictures' in
// control order. CheckImageList compares against this list.
std::vector<std::string> ImageFiles(const Form& form) {
  std::vector<std::string> files;
  const auto add = [&](const FormImage& image) {
    // An empty string stands in for a sharper image that does not exist, and the test for an empty
    // name below drops it.
    for (const std::string& file : {image.file, image.has_sharp ? AtTwiceTheResolution(image.file) : std::string()}) {
      const std::string name(BaseName(file));
      if (!name.empty() && std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
    }
  };
  add(form.icon);
  for (const FormControl& c : form.controls)
    if (c.kind == ControlKind::kPicture) add(c.picture);
  return files;
}

// Gathers the names under which the collection offers its files, then looks for each image of the
// form among them. Files that the form does not use are accepted. Broken XML and a missing file
// both end in std::invalid_argument, so a caller handles one type.
void CheckResourceCollection(const Form& form, std::string_view qrc) {
  xml::Element root;
  try {
    root = xml::Parse(qrc);
  } catch (const xml::ParseError& failure) {
    throw std::invalid_argument(std::string("line ") + std::to_string(failure.line()) + ": " + failure.what());
  }
  // The files it gives, as the program names them: ":/zavit/coil.bmp".
  std::vector<std::string> given;
  for (const xml::Element& resource : root.children) {
    if (resource.name != "qresource") continue;
    const std::string* prefix = resource.Attribute("prefix");
    // A missing prefix counts as "/". The prefix "/zavit" gives ":/zavit/", while "/" gives ":/"
    // with no second slash. The string starts with a colon, so back() never meets an empty one.
    std::string folder = ":" + (prefix ? *prefix : std::string("/"));
    if (folder.back() != '/') folder += '/';
    for (const xml::Element& file : resource.children) {
      const std::string* alias = file.Attribute("alias");
      // An alias takes the place of the path: assets/coil.bmp with the alias coil.bmp under
      // "/zavit" is offered as ":/zavit/coil.bmp".
      if (file.name == "file") given.push_back(folder + (alias ? *alias : file.text));
    }
  }
  std::vector<std::string> wanted;
  const auto want = [&](const FormImage& image) {
    // Full names are compared here, folder included, unlike the bare names of ImageFiles.
    wanted.push_back(image.file);
    if (image.has_sharp) wanted.push_back(AtTwiceTheResolution(image.file));
  };
  want(form.icon);
  for (const FormControl& c : form.controls)
    if (c.kind == ControlKind::kPicture) want(c.picture);
  for (const std::string& file : wanted)
    if (std::find(given.begin(), given.end(), file) == given.end())
      throw std::invalid_argument("the form names " + file + ", which is none of its files");
}

// Compares in both directions, so the list has to hold the form's images and no others. Order and
// repeats do not matter. The list has to give bare names, as ImageFiles does.
void CheckImageList(const Form& form, std::vector<std::string> images) {
  std::vector<std::string> wanted = ImageFiles(form);
  for (const std::string& file : wanted)
    if (std::find(images.begin(), images.end(), file) == images.end())
      throw std::invalid_argument("the form names the image " + file + ", which the list lacks");
  for (const std::string& file : images)
    if (std::find(wanted.begin(), wanted.end(), file) == wanted.end())
      throw std::invalid_argument("the list gives the image " + file + ", which the form does not name");
}

// Control names are written unescaped, both between single quotes and as the names of constants,
// so they have to be valid JavaScript identifiers. The list has the form ['Image1', 'Edit1'].
std::string WebModule(const Form& form) {
  std::string out =
      "// Made by the build from the window's form: change the form, not this file.\n"
      "// The window's controls, in the form's creation order.\n"
      "export const kControlNames = [";
  for (std::size_t i = 0; i < form.controls.size(); ++i) out += (i ? ", '" : "'") + form.controls[i].name + "'";
  out +=
      "];\n"
      "// Each control's name, for the code that uses it to import: a control\n"
      "// that the form lacks is then an import that does not link.\n";
  for (const FormControl& control : form.controls)
    out += "export const " + control.name + " = '" + control.name + "';\n";
  return out;
}

// Goes through the page line by line, puts the controls in place of the marker line and the title
// in place of its marker, and copies the rest unchanged.
std::string WebPage(const Form& form, std::string_view page) {
  std::string out;
  bool placed = false;
  while (!page.empty()) {
    const std::size_t end = page.find('\n');
    // The line keeps its line break, so copied lines keep their endings, and a last line without
    // one gains none. Since it then holds at least one character, the loop always moves on.
    std::string_view line = page.substr(0, end == std::string_view::npos ? page.size() : end + 1);
    page.remove_prefix(line.size());
    const std::size_t marker = line.find(kFormMarker);
    std::string_view rest = line;
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
    // Only blanks may come before the marker and nothing after it. With four blanks in front, the
    // marker is at 4 and 4 + 15 equals the 19 characters of the line. Any other line that holds
    // the marker is copied as ordinary text.
    if (marker != std::string_view::npos && rest.find_first_not_of(" \t") == marker &&
        marker + kFormMarker.size() == rest.size()) {
      // The marker's indentation is repeated before each control, so the markup lines up with the
      // page around it.
      const std::string indent(rest.substr(0, marker));
      for (const FormControl& control : form.controls) out += indent + Markup(control) + "\n";
      // Set even when the form has no controls: what counts is that the page has the place for
      // them.
      placed = true;
      continue;
    }
    std::string text(line);
    for (std::size_t at = text.find(kTitleMarker); at != std::string::npos; at = text.find(kTitleMarker, at)) {
      const std::string title = Html(form.title);
      text.replace(at, kTitleMarker.size(), title);
      // The search goes on after the inserted title. Otherwise a title that itself contains the
      // marker would be replaced again and again without end.
      at += title.size();
    }
    out += text;
  }
  if (!placed) throw std::invalid_argument("the page has no line \"<!-- @FORM@ -->\" for the form");
  return out;
}

// Writes one rule for the window and one or two for each control. The control selectors match the
// ids from Markup; the window's rule needs an element in the page whose id is the form's name, as
// Markup writes controls only.
std::string WebStyle(const Form& form) {
  std::string out = "/* Made by the build from the window's form: change the form, not this file. */\n";
  out += "#" + form.name + " { width: " + Px(form.outer_frame.width) + "; height: " + Px(form.outer_frame.height) +
         "; font-family: " + CssFamily(form.font.family) + "; font-size: " + Px(form.font.height) + "; }\n";
  for (const FormControl& c : form.controls) {
    // A label is as wide as its text, on one line.
    const bool label = c.kind == ControlKind::kLabel;
    out += "#" + c.name + " { left: " + Px(c.geometry.left) + "; top: " + Px(c.geometry.top) +
           "; width: " + (label ? std::string("max-content") : Px(c.geometry.width)) +
           "; height: " + Px(c.geometry.height) + ";";
    if (label) out += " white-space: nowrap;";
    // Only a control with a font of its own gets font properties here, so changing the window's
    // font does not touch it.
    if (c.own_font) out += " font-family: " + CssFamily(c.font.family) + "; font-size: " + Px(c.font.height) + ";";
    if (c.background) out += " background-color: " + CssColour(*c.background) + ";";
    out += " }\n";
    // Two selectors share the colour: the control when it is itself disabled, and the control
    // inside an element marked inert, where :disabled alone would not match.
    if (c.disabled_text)
      out += "#" + c.name + ":disabled, [inert] #" + c.name + " { color: " + CssColour(*c.disabled_text) + "; }\n";
  }
  return out;
}

}  // namespace ui
