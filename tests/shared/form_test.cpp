// SPDX-License-Identifier: MIT
// The rules of the window's form, as the build checks them, and what the
// build writes of a form for the front ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "form/FormReader.h"
#include "form/FormWriter.h"
#include "form/ImageSize.h"
#include "form/Xml.h"

namespace {

// The stream is opened in binary mode so that image bytes and line ends arrive unchanged on every
// platform. A file that cannot be opened gives an empty string and no error here, so a wrong path
// shows up later, as a form or an image that is refused.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Read on the first call and kept for the rest of the run. Callers share the one string by const
// reference, so a test that wants to alter the form takes a copy first.
const std::string& FormText() {
  static const std::string text = ReadText(ZAVIT_FORM);
  return text;
}

// The program's images, and those that a row adds.
class Files {
 public:
  // The keys are the names by which the form refers to its pictures, such as ":/zavit/coil.bmp",
  // while the bytes come from the assets directory under the bare file name.
  Files() {
    for (const char* name : {"coil.bmp", "coil@2x.bmp", "zavit.png", "zavit@2x.png"})
      files_[std::string(":/zavit/") + name] = ReadText(std::string(ZAVIT_ASSETS) + "/" + name);
  }
  // Asking for a name that is not there adds it with empty contents, and the reader then finds an
  // empty file instead of none. References into a std::map survive insertions, so one entry can be
  // assigned from another in a single statement.
  std::string& operator[](const std::string& file) { return files_[file]; }
  // The function returned keeps a pointer to this object, so the object must outlive every call of
  // it. An unknown name gives nullopt, which stays distinct from a file that exists and is empty;
  // a found file is handed out as a copy.
  ui::FormFiles Reader() const {
    return [this](const std::string& file) -> std::optional<std::string> {
      const auto found = files_.find(file);
      if (found == files_.end()) return std::nullopt;
      return found->second;
    };
  }

 private:
  std::map<std::string, std::string> files_;
};

int LineOf(const std::string& text, std::size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(Form, ReadsTheWindowAndItsControls) {
  const Files files;
  const ui::Form form = ui::ReadForm(FormText(), files.Reader());
  EXPECT_EQ(form.class_name, "TfrmZavit");
  EXPECT_EQ(form.name, "frmZavit");
  // The first two numbers are the form's position property, the point 206, 100 that the rows of
  // faults below take away or replace.
  EXPECT_EQ(form.outer_frame, (ui::FormRect{206, 100, 435, 300}));
  EXPECT_EQ(form.title, "Zavit");
  EXPECT_EQ(form.icon, (ui::FormImage{":/zavit/zavit.png", 32, 32, true}));
  EXPECT_EQ(form.font, (ui::FormFont{"System", 13}));
  EXPECT_TRUE(form.stay_on_top);
  EXPECT_EQ(form.tab_order, (std::vector<std::string>{"Edit1", "Edit2", "Edit3", "IzracunajL", "Edit4"}));

  // Every control against the table that every front end's window is held to.
  std::istringstream table(ReadText(ZAVIT_LAYOUT_TABLE));
  // Counts the controls matched so far. Table and form are walked in step, so the order of the
  // controls is checked along with their values; blank lines and lines that begin with "#" do not
  // advance it.
  std::size_t row = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, kind, left, top, width, height, text;
    // The fields are split at tabs because kinds such as "caption box" contain blanks. A row that
    // ends before its last field leaves the text empty.
    std::getline(fields, name, '\t');
    std::getline(fields, kind, '\t');
    std::getline(fields, left, '\t');
    std::getline(fields, top, '\t');
    std::getline(fields, width, '\t');
    std::getline(fields, height, '\t');
    std::getline(fields, text, '\t');
    SCOPED_TRACE(name);
    // Fatal, so that a table longer than the form stops here and does not index past the last
    // control.
    ASSERT_LT(row, form.controls.size());
    const ui::FormControl& control = form.controls[row++];
    EXPECT_EQ(control.name, name);
    EXPECT_EQ(control.geometry, (ui::FormRect{std::stoi(left), std::stoi(top), std::stoi(width), std::stoi(height)}));
    // What the table holds in the text column of a picture is not compared; the picture itself is
    // checked by name and size at the end of this test.
    if (control.kind != ui::ControlKind::kPicture) {
      EXPECT_EQ(control.text, text);
    }
    const std::map<std::string, ui::ControlKind> kinds = {{"picture", ui::ControlKind::kPicture},
                                                          {"label", ui::ControlKind::kLabel},
                                                          {"caption box", ui::ControlKind::kCaptionBox},
                                                          {"entry field", ui::ControlKind::kEntryField},
                                                          {"push button", ui::ControlKind::kPushButton}};
    // A kind that the map does not hold makes at() throw, which fails the test, so a misspelt kind
    // in the table cannot pass unnoticed.
    EXPECT_EQ(control.kind, kinds.at(kind));
  }
  // Catches the opposite mismatch to the one in the loop: controls of the form for which the table
  // has no row.
  EXPECT_EQ(row, form.controls.size());

  const ui::FormControl& field = *form.Find("Edit1");
  EXPECT_EQ(field.font, (ui::FormFont{"Arial", 11}));
  // The flag separates a control that sets a font from one that takes the window's. Label1 below
  // has the same font as the form and the flag off.
  EXPECT_TRUE(field.own_font);
  EXPECT_EQ(field.background, (ui::FormColour{192, 192, 192}));
  EXPECT_EQ(field.disabled_text, (ui::FormColour{64, 64, 64}));
  EXPECT_EQ(field.accessible_name, "N, Br.namotaja");
  const ui::FormControl& label = *form.Find("Label1");
  EXPECT_EQ(label.font, form.font);
  EXPECT_FALSE(label.own_font);
  EXPECT_FALSE(form.Find("IzracunajL")->auto_default);
  EXPECT_EQ(form.Find("Image1")->picture, (ui::FormImage{":/zavit/coil.bmp", 236, 259, true}));
}

// One edit of the real form and the refusal expected for it. An empty replacement deletes the
// text, which is how the rows for missing properties are made.
struct Fault {
  const char* name;
  // Has to occur in the form as it stands; where it occurs more than once, the first occurrence is
  // the one changed.
  std::string from;  // replaced in the form, once
  std::string to;
  // Each string has to appear somewhere in the message; their order and the words between them are
  // free.
  std::vector<std::string> named;  // what the message names
  // Looked up in the text after the replacement, so it may name something that the replacement
  // itself brought in, such as the second window "frmOther". For a missing property it names the
  // element that lacks it.
  std::string at = {};             // where the line of the fault starts, if not at `from`
};

// Each row breaks one rule: the form is refused with the fault's line and a
// message that names what is wrong.
TEST(Form, RefusesAFormThatBreaksARule) {
  // Kept in a variable because two rows need the same text: one deletes it from the window, the
  // other puts a copy on Label1, where a position is not allowed.
  const std::string position = R"(<property name="position" stdset="0"><point><x>206</x><y>100</y></point></property>)";
  const Fault faults[] = {
      {"not well-formed",
       R"(<widget class="TPanel" name="Panel3">)",
       R"(<widget class="TPanel" name="Panel3"><a>)",
       {"not well-formed", "</widget>", "</a>"},
       "</widget>\n  <widget class=\"TPanel\" name=\"Panel4\">"},
      {"an unknown entity", "Koristi decimalnu tacku", "Koristi &nbsp; tacku", {"&nbsp;"}},
      {"a property misspelled", R"(name="pictureFile")", R"(name="pictureFle")", {"Image1", "pictureFle"}},
      {"a property of Qt's misspelled",
       R"(name="accessibleName")",
       R"(name="accesibleName")",
       {"Image1", "accesibleName"}},
      {"a property twice",
       R"(<property name="text"><string>N</string></property>)",
       R"(<property name="text"><string>N</string></property><property name="text"><string>M</string></property>)",
       {"Panel1", "text", "twice"}},
      {"a picture that is no file of the program",
       ":/zavit/coil.bmp",
       ":/zavit/coill.bmp",
       {"Image1", ":/zavit/coill.bmp"}},
      {"a picture that is no image", ":/zavit/coil.bmp", ":/zavit/notes.txt", {"Image1", "cannot be read as an image"}},
      {"a picture's file empty", ":/zavit/coil.bmp", "", {"Image1", "pictureFile", "a file name"}},
      {"a picture on a label",
       R"(<widget class="TImage" name="Image1">)",
       R"(<widget class="QLabel" name="Image1">)",
       {"Image1", "pictureFile"},
       R"(<property name="pictureFile")"},
      {"an icon that is no file of the program", ":/zavit/zavit.png", ":/zavit/zavit.bmp", {"iconFile", "zavit.bmp"}},
      {"an icon at twice the resolution of another size",
       ":/zavit/zavit.png",
       ":/zavit/small.png",
       {"frmZavit", "small@2x.png", "twice its size"}},
      {"the window's position missing", position, "", {"frmZavit", "position"}, R"(<widget class="TfrmZavit")"},
      {"the position not a point",
       "<point><x>206</x><y>100</y></point>",
       "<number>206</number>",
       {"frmZavit", "position", "a point"}},
      {"a position on a control",
       R"(<widget class="QLabel" name="Label1">)",
       R"(<widget class="QLabel" name="Label1">)" + position,
       {"Label1", "position"}},
      {"stayOnTop not a flag", "<bool>true</bool>", "<string>yes</string>", {"frmZavit", "stayOnTop", "true or false"}},
      {"the window's fontHeight missing",
       R"(<property name="fontHeight" stdset="0"><number>13</number></property>)",
       "",
       {"frmZavit", "fontHeight"},
       R"(<widget class="TfrmZavit")"},
      {"a fontHeight of 0", "<number>13</number>", "<number>0</number>", {"frmZavit", "fontHeight", "above 0"}},
      {"a width of 0", "<width>30</width>", "<width>0</width>", {"Panel1", "geometry", "above 0"}},
      {"a geometry without its height",
       "<height>20</height>",
       "",
       {"Panel1", "geometry", "height"},
       R"(<rect><x>10</x><y>25</y>)"},
      {"a colour beyond 255", "<red>192</red>", "<red>256</red>", {"Edit1", "palette", "255"}},
      {"two Base colours",
       "<red>192</red>",
       "<red>190</red>",
       {"Edit1", "palette", "one Base colour"},
       R"(<inactive><colorrole role="Base">)"},
      {"a palette role the fields cannot take",
       R"(<active><colorrole role="Base">)",
       R"(<active><colorrole role="Window">)",
       {"Edit1", "palette", "Base"}},
      {"a kind of control unknown",
       R"(<widget class="QPushButton")",
       R"(<widget class="QCheckBox")",
       {"IzracunajL", "QCheckBox"}},
      {"a control in a control",
       R"(<property name="text"><string>uH</string></property>)",
       R"(<property name="text"><string>uH</string></property><widget class="QLabel" name="Inner"/>)",
       {"Panel8", "controls of its own"}},
      {"a layout",
       R"(<widget class="TImage" name="Image1">)",
       R"(<layout class="QVBoxLayout" name="rows"/><widget class="TImage" name="Image1">)",
       {"frmZavit", "<layout>"}},
      {"a name that is no identifier", R"(name="Label2")", R"(name="Label 2")", {"Label 2", "letters, digits"}},
      {"two controls of one name", R"(name="Label2")", R"(name="Label1")", {"two controls", "Label1"}},
      {"a Tab stop that is no control", "<tabstop>Edit3</tabstop>", "<tabstop>Edit33</tabstop>", {"Edit33"}},
      {"a Tab stop that takes no focus",
       "<tabstop>Edit3</tabstop>",
       "<tabstop>Panel1</tabstop>",
       {"Panel1", "cannot take the focus"}},
      {"Tab stops out of the creation order",
       "<tabstop>Edit1</tabstop>\n  <tabstop>Edit2</tabstop>",
       "<tabstop>Edit2</tabstop>\n  <tabstop>Edit1</tabstop>",
       {"Edit1", "Edit2", "creation order"},
       "<tabstop>Edit1</tabstop>\n  <tabstop>Edit3</tabstop>"},
      {"a Tab stop twice",
       "<tabstop>Edit4</tabstop>",
       "<tabstop>Edit4</tabstop><tabstop>Edit4</tabstop>",
       {"Edit4", "twice"}},
      {"two windows",
       " <customwidgets>",
       " <widget class=\"TfrmZavit\" name=\"frmOther\"/>\n <customwidgets>",
       {"more than one window"},
       R"(<widget class="TfrmZavit" name="frmOther")"},
      {"a Text colour while active",
       R"(<active><colorrole role="Base">)",
       R"(<active><colorrole role="Text"><brush><color><red>0</red><green>0</green><blue>0</blue></color></brush>)"
       R"(</colorrole><colorrole role="Base">)",
       {"Edit1", "palette", "Text while disabled"}},
      {"a font with more than its family",
       "<font><family>Arial</family></font>",
       "<font><family>Arial</family><pointsize>9</pointsize></font>",
       {"Panel1", "font", "family alone"}},
      {"a name that begins with a digit", R"(name="Label2")", R"(name="2Label")", {"2Label", "digit"}},
      // What is not XML, each refused where it stands.
      {"\"]]>\" in text", "Koristi decimalnu tacku", "Koristi ]]> tacku", {"not well-formed", "]]>"}},
      {"an element's name that begins with a digit",
       "<class>TfrmZavit</class>",
       "<1class>TfrmZavit</1class>",
       {"not well-formed", "begins with \"1\""}},
      {"a reference to a control character",
       "Koristi decimalnu tacku",
       "Koristi &#1; tacku",
       {"not well-formed", "invalid character"}},
      {"a control character",
       "Koristi decimalnu tacku",
       "Koristi \x01 tacku",
       {"not well-formed", "control character"}},
      {"a second XML declaration",
       "<!-- SPDX-License-Identifier: MIT -->",
       "<!-- SPDX-License-Identifier: MIT --><?xml version=\"1.0\"?>",
       {"not well-formed", "XML or text declaration"}},
      {"bytes that are not UTF-8",
       "Koristi decimalnu tacku",
       "Koristi decimalnu t\xe9"
       "cku",
       {"not UTF-8"}},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Made anew for each row, so nothing that one row does to the files reaches the next.
    Files files;
    // A file that exists but holds plain text, so the refusal has to come from reading it as an
    // image and not from failing to find it.
    files[":/zavit/notes.txt"] = "Zavit";
    // Both names get the same 32 by 32 image. The one marked @2x would have to be 64 by 64, which
    // is the mismatch that the row with small.png expects to be named.
    files[":/zavit/small.png"] = files[":/zavit/zavit.png"];
    files[":/zavit/small@2x.png"] = files[":/zavit/zavit.png"];
    std::string text = FormText();
    const std::size_t at = text.find(fault.from);
    // Fails the row when the form no longer contains the text to be broken. Without this, a change
    // to the form could leave the row testing nothing.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, fault.from.size(), fault.to);
    // The offset found before the edit still serves in the edited text, because everything in
    // front of it is unchanged and so holds the same number of newlines.
    const std::size_t line_at = fault.at.empty() ? at : text.find(fault.at);
    ASSERT_NE(line_at, std::string::npos);
    // Faults of the XML and faults of the form must both arrive as a FormError. An exception of
    // another type leaves the loop and fails the test before the later rows are tried.
    try {
      ui::ReadForm(text, files.Reader());
      // Not fatal, so the remaining rows still run after a form is wrongly accepted.
      ADD_FAILURE() << "the form was accepted";
    } catch (const ui::FormError& failure) {
      for (const std::string& name : fault.named)
        EXPECT_NE(std::string(failure.what()).find(name), std::string::npos) << failure.what() << " names no " << name;
      EXPECT_EQ(failure.line(), LineOf(text, line_at)) << failure.what();
    }
  }
}

// Covers both kinds of quotes, named, decimal and hexadecimal references (&#65; is A, &#x42; is
// B), an empty element and a CDATA section.
TEST(Xml, ReadsElementsAttributesAndText) {
  const ui::xml::Element root = ui::xml::Parse(
      "<?xml version=\"1.0\"?>\n<!-- a form -->\n<a x='1' y=\"&lt;&amp;&#65;&#x42;\">b<c/>\n"
      "<d><![CDATA[<e>]]></d></a>\n");
  EXPECT_EQ(root.name, "a");
  EXPECT_EQ(*root.Attribute("x"), "1");
  EXPECT_EQ(*root.Attribute("y"), "<&AB");
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].name, "c");
  EXPECT_EQ(root.children[1].text, "<e>");
  EXPECT_EQ(root.children[1].line, 4);
  // An element's text joins the pieces that stand directly in it, here "b" and the newline between
  // the two children. The "<e>" belongs to the child d and is not repeated in the parent.
  EXPECT_EQ(root.text, "b\n");
}

TEST(Xml, RefusesWhatIsNotWellFormed) {
  const std::pair<const char*, int> texts[] = {
      {"", 1},
      {"<a>", 1},
      {"<a>\n<b>\n</a>", 3},
      {"<a x=1/>", 1},
      {"<a x='1' x='2'/>", 1},
      {"<a x='<'/>", 1},
      {"<a/><b/>", 1},
      {"<a>&#0;</a>", 1},
      {"<a>&#x110000;</a>", 1},
      {"<a>&unknown;</a>", 1},
      {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", 1},
      {"<a><!-- -- --></a>", 1},
      // An unterminated tag and a mismatched end tag, at the line where
      // they begin, not where the blanks after them end.
      {"<a\n\n", 1},
      {"<a>\n<b>\n</a\n\n>", 3},
      {"<-a/>", 1},
      {"<a/>\n<?xml version='1.0'?>", 2},
      {"<?xml version='1.0' encoding='ISO-8859-1'?>\n<a>\xe9</a>", 2},
  };
  for (const auto& [text, line] : texts) {
    SCOPED_TRACE(text);
    try {
      ui::xml::Parse(text);
      ADD_FAILURE() << "accepted";
    } catch (const ui::xml::ParseError& failure) {
      EXPECT_EQ(failure.line(), line) << failure.what();
    }
  }
  // Nesting without end is refused, not followed down the stack.
  std::string deep;
  // None of these tags is closed, so the text is refused at any depth. What the test adds is that
  // the refusal arrives as a ParseError even when 100000 elements are open.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  EXPECT_THROW(ui::xml::Parse(deep), ui::xml::ParseError);
}

TEST(ImageSize, ReadsBitmapAndPngHeaders) {
  // 54 bytes are the 14 of the file header and the 40 of the information header, with no pixels
  // after them: the size must be readable from the headers alone.
  std::string bmp(54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[14] = 40;
  // The width is a little-endian 32-bit number at offset 18. 236 fits its lowest byte, and the
  // other three stay 0.
  bmp[18] = static_cast<char>(236);
  // -259: stored top-down
  bmp[22] = static_cast<char>(0xFD);
  // Bytes 22 to 25 are FD FE FF FF, lowest first, which is 0xFFFFFEFD or -259 as a signed number.
  // The reader has to give the height without its sign, 259.
  bmp[23] = static_cast<char>(0xFE);
  bmp[24] = bmp[25] = static_cast<char>(0xFF);
  EXPECT_EQ(ui::ReadImageSize(bmp), (ui::ImageSize{236, 259}));
  // Both pieces are built with explicit lengths because they contain zero bytes, at which a plain
  // C string would end. The first 16 bytes are the signature, the chunk length and "IHDR"; then
  // come width and height, highest byte first, so 0x20 is 32 and 0x40 is 64.
  std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string("\0\0\0\x20\0\0\0\x40", 8);
  EXPECT_EQ(ui::ReadImageSize(png), (ui::ImageSize{32, 64}));

  // 25 bytes end one short of the height's last byte at offset 25, so the size is cut off and
  // there must be no answer.
  EXPECT_EQ(ui::ReadImageSize(bmp.substr(0, 25)), std::nullopt);
  std::string zero_width = bmp;
  // The other three bytes of the width are 0 already, so clearing this one makes the whole width
  // 0.
  zero_width[18] = 0;
  EXPECT_EQ(ui::ReadImageSize(zero_width), std::nullopt);
  std::string huge = png;
  // The width's bytes are now 00 01 00 20, that is 65536 + 32. The header is otherwise as before,
  // so it is the size that is refused.
  huge[17] = 1;  // 65568 wide
  EXPECT_EQ(ui::ReadImageSize(huge), std::nullopt);
  EXPECT_EQ(ui::ReadImageSize("GIF89a"), std::nullopt);
}

// A form whose texts hold what the page and the C++ source must escape.
ui::Form FormWithTexts(const std::string& text) {
  // Built by hand and not through ReadForm, so the text is free of what XML would allow. The same
  // string becomes the title, a label's text, a field's text and its accessible name, which lets
  // one form try every place where the writers put a text.
  ui::Form form;
  form.name = "frmZavit";
  form.title = text;
  form.font = {"System", 13};
  ui::FormControl label;
  label.kind = ui::ControlKind::kLabel;
  label.name = "Label1";
  label.text = text;
  form.controls.push_back(label);
  ui::FormControl field;
  field.kind = ui::ControlKind::kEntryField;
  field.name = "Edit1";
  field.text = text;
  field.accessible_name = text;
  form.controls.push_back(field);
  return form;
}

TEST(FormWriter, EscapesTextsForThePage) {
  // Holds the four characters that the page must escape. Each has to be escaped once: "<" becomes
  // "&lt;", and the "&" of that result must not be escaped again.
  const ui::Form form = FormWithTexts("a<b>&\"c\"");
  // The title's mark stands twice, before and after the form, so a writer that replaced the first
  // one alone would fail. The two blanks before the form's mark must reappear before each
  // control's line.
  const std::string page = ui::WebPage(form, "<title>@TITLE@</title>\n  <!-- @FORM@ -->\n<p>@TITLE@</p>\n");
  EXPECT_EQ(page,
            "<title>a&lt;b&gt;&amp;&quot;c&quot;</title>\n"
            "  <div id=\"Label1\" class=\"label\">a&lt;b&gt;&amp;&quot;c&quot;</div>\n"
            "  <input id=\"Edit1\" class=\"entry-field\" type=\"text\" value=\"a&lt;b&gt;&amp;&quot;c&quot;\" "
            "aria-label=\"a&lt;b&gt;&amp;&quot;c&quot;\" autocomplete=\"off\" autocapitalize=\"off\" "
            "spellcheck=\"false\">\n"
            "<p>a&lt;b&gt;&amp;&quot;c&quot;</p>\n");
  // The form's place must be a line of its own.
  EXPECT_THROW(ui::WebPage(form, "<div><!-- @FORM@ --></div>\n"), std::invalid_argument);
  // A template with no place for the form is refused too, since the page would otherwise come out
  // without its controls.
  EXPECT_THROW(ui::WebPage(form, "<title>@TITLE@</title>\n"), std::invalid_argument);
}

// The form with colours of three channels apart: the form's own are grey,
// and a writer that swapped two channels would write them right.
ui::Form FormWithColours() {
  const Files files;
  ui::Form form = ui::ReadForm(FormText(), files.Reader());
  for (ui::FormControl& control : form.controls) {
    // The colours are changed on Edit1 alone; the other controls keep what the form gave them.
    if (control.name != "Edit1") continue;
    control.background = ui::FormColour{10, 20, 30};
    control.disabled_text = ui::FormColour{40, 50, 60};
  }
  return form;
}

// What the browsers' layout tests cannot see: each colour, channel by
// channel, and the text's colour while a box disables the page.
TEST(FormWriter, WritesTheStyleOfEachControl) {
  // The rules are searched for as exact pieces of the style, so other rules may be added or moved
  // freely, but a change of spacing or of selector order inside these pieces fails the test.
  const std::string style = ui::WebStyle(FormWithColours());
  for (const char* rule :
       {"background-color: rgb(10, 20, 30);", "#Edit1:disabled, [inert] #Edit1 { color: rgb(40, 50, 60); }"})
    EXPECT_NE(style.find(rule), std::string::npos) << rule << "\nin\n" << style;
}

TEST(FormWriter, WritesTheColoursAsCxx) {
  const std::string source = ui::FormSource(FormWithColours());
  for (const char* field : {".background = FormColour{10, 20, 30},", ".disabled_text = FormColour{40, 50, 60},"})
    EXPECT_NE(source.find(field), std::string::npos) << field << "\nin\n" << source;
}

// The lists of images kept by hand, held against the form's.
TEST(FormWriter, ChecksTheListsOfImages) {
  const Files files;
  const ui::Form form = ui::ReadForm(FormText(), files.Reader());
  const std::vector<std::string> images = {"zavit.png", "zavit@2x.png", "coil.bmp", "coil@2x.bmp"};
  // The order is part of the result: the window's icon first, then the control's picture, each
  // followed by its image at twice the resolution.
  EXPECT_EQ(ui::ImageFiles(form), images);
  // The same four names in another order are accepted. The two calls below show that a list with a
  // name too few and one with a name too many are both refused.
  EXPECT_NO_THROW(ui::CheckImageList(form, {"coil.bmp", "coil@2x.bmp", "zavit.png", "zavit@2x.png"}));
  EXPECT_THROW(ui::CheckImageList(form, {"coil.bmp", "zavit.png", "zavit@2x.png"}), std::invalid_argument);
  EXPECT_THROW(ui::CheckImageList(form, {"coil.bmp", "coil@2x.bmp", "zavit.png", "zavit@2x.png", "x.png"}),
               std::invalid_argument);

  const std::string qrc = ReadText(ZAVIT_QRC);
  EXPECT_NO_THROW(ui::CheckResourceCollection(form, qrc));
  std::string without_sharp = qrc;
  without_sharp.replace(without_sharp.find("alias=\"coil@2x.bmp\""), 20, "alias=\"coil@3x.bmp\"");
  EXPECT_THROW(ui::CheckResourceCollection(form, without_sharp), std::invalid_argument);
  // The prefix is part of the names in the form, as in ":/zavit/coil.bmp", so the right files
  // under another prefix would not be found by those names.
  std::string other_prefix = qrc;
  other_prefix.replace(other_prefix.find("prefix=\"/zavit\""), 15, "prefix=\"/other\"");
  EXPECT_THROW(ui::CheckResourceCollection(form, other_prefix), std::invalid_argument);

  // The resource names are the file names in capitals, with "@2x" turned into "_2X". The icon's
  // line names zavit.ico, although the form itself refers to zavit.png.
  const std::string script = ui::ResourceScript(form);
  for (const char* line : {"ZAVIT ICON \"assets/zavit.ico\"\n", "COIL BITMAP \"assets/coil.bmp\"\n",
                           "COIL_2X BITMAP \"assets/coil@2x.bmp\"\n"})
    EXPECT_NE(script.find(line), std::string::npos) << line << "\nin\n" << script;
}

TEST(FormWriter, WritesTextsAsCxxLiterals) {
  // Quotes and backslashes escaped, the rest beyond printable ASCII (and
  // "?", which could start a trigraph) as octal escapes of three digits.
  const std::string source =
      ui::FormSource(FormWithTexts("\"\\?\n\xc3\xa9"
                                   "1"));
  // The quote and the backslash get a backslash, "?" is \077, the newline \012, and the two UTF-8
  // bytes are \303 and \251. The "1" that follows stays a character of its own because an octal
  // escape ends after three digits; a hexadecimal one would take it in, which is also why the
  // input above is split before its "1".
  EXPECT_NE(source.find(R"(.title = "\"\\\077\012\303\2511",)"), std::string::npos) << source;
}

}  // namespace
