// SPDX-License-Identifier: MIT
// What both front ends share: the click from three texts to the result or a
// failure, the title rule and the failure's message. Each front end's own
// suite checks that its window passes its fields through these.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "calc/fp_error.h"
#include "shared/Click.h"
#include "shared/Failure.h"
#include "shared/Title.h"

namespace {

struct ClickCase {
  const char* name;
  std::u16string n, d, b;
  std::string result;  // empty where the click fails
  const std::type_info* failure;
};

TEST(Click, GivesTheResultOrTheFailure) {
  const ClickCase cases[] = {
      {"the defaults", u"10", u"5", u"5", "3.4970", nullptr},
      {"a decimal comma counts as 0", u"10", u"2,5", u"5", "0.0000", nullptr},
      {"exponent form from 10^36", u"1e19", u"10", u"10", " 6.99399317271731245E+0036", nullptr},
      {"a negative length", u"10", u"5", u"-5", "-3.4970", nullptr},
      {"empty fields", u"", u"", u"5", "0.0000", nullptr},
      {"B empty", u"10", u"5", u"", "", &typeid(calc::EZeroDivide)},
      {"B zero", u"10", u"5", u"0", "", &typeid(calc::EZeroDivide)},
      {"N beyond the format", u"1e39", u"5", u"5", "", &typeid(calc::EOverflow)},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.failure) {
      EXPECT_EQ(ui::Calculate(c.n, c.d, c.b), c.result);
      continue;
    }
    try {
      ui::Calculate(c.n, c.d, c.b);
      ADD_FAILURE() << "no failure";
    } catch (const calc::EMathError& failure) {
      EXPECT_EQ(typeid(failure), *c.failure);
    }
  }
}

TEST(Click, ReadsTheFirst255CharactersAsLatin1) {
  // Characters beyond the first 255 are not read: a "1" after 254 blanks
  // counts, a "1" after 255 does not.
  EXPECT_EQ(ui::Calculate(std::u16string(254, u' ') + u"1", u"5", u"5"), "0.0350");
  EXPECT_EQ(ui::Calculate(std::u16string(255, u' ') + u"1", u"5", u"5"), "0.0000");
  EXPECT_EQ(ui::FieldBytes(u"5\u00e9\u017d\U0001F600"), "5\xe9???");
  EXPECT_EQ(ui::FieldBytes(std::u16string(300, u'7')), std::string(255, '7'));
  // "5" with a character that only looks like a digit is not a number.
  EXPECT_EQ(ui::Calculate(u"10", u"5\u0665", u"5"), "0.0000");
}

std::u16string AsciiLowerCase(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

TEST(Title, FromTheExecutablesName) {
  const struct {
    std::u16string file_name, title;
  } cases[] = {
      {u"COIL.EXE", u"Coil"},
      {u"Zavit.exe", u"Zavit"},
      {u"zavit", u"zavit"},
      {u"zAVIT", u"zavit"},
      {u"Zavit.tar.gz", u"Zavit"},
      {u".zavit", u""},
      {u"", u""},
      {u"K", u"K"},
      // A first character beyond 16 bits is kept whole.
      {u"\U0001F600ABC.EXE", u"\U0001F600abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::TitleFromFileName(c.file_name, AsciiLowerCase), c.title);
}

TEST(Title, CaptionIsItsFirst63Characters) {
  const std::u16string a62(62, u'a');
  const std::u16string emoji = u"\U0001F600";  // two UTF-16 units, one character
  std::u16string emoji70;
  for (int i = 0; i < 70; ++i) emoji70 += emoji;
  const struct {
    const char* name;
    std::u16string title, caption;
  } cases[] = {
      {"short", u"Zavit", u"Zavit"},
      {"empty", u"", u""},
      {"62 characters", a62, a62},
      {"63 characters", a62 + u"b", a62 + u"b"},
      {"64 characters", a62 + u"bc", a62 + u"b"},
      {"200 characters", std::u16string(200, u'z'), std::u16string(63, u'z')},
      {"63rd character beyond 16 bits", a62 + emoji + u"c", a62 + emoji},
      {"64th character beyond 16 bits", a62 + u"b" + emoji, a62 + u"b"},
      {"characters beyond 16 bits only", emoji70, emoji70.substr(0, 126)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::CaptionFromTitle(c.title), c.caption);
  }
}

TEST(Failure, MessageEndsWithOneFullStop) {
  EXPECT_EQ(ui::FailureMessage(calc::EOverflow()), "Floating point overflow.");
  EXPECT_EQ(ui::FailureMessage(calc::EZeroDivide()), "Floating point division by zero.");
  EXPECT_EQ(ui::FailureMessage(calc::EInvalidOp()), "Invalid floating point operation.");
  EXPECT_EQ(ui::FailureMessage(std::runtime_error("Already said.")), "Already said.");
}

}  // namespace

// What the handler raises is shown, once, and goes no further; a handler
// that ends well shows nothing.
TEST(Failure, DispatchShowsWhatTheHandlerRaises) {
  std::string shown;
  int shows = 0;
  const auto show = [&](const std::exception& failure) {
    shown = ui::FailureMessage(failure);
    ++shows;
  };
  ui::Dispatch([] { throw calc::EZeroDivide(); }, show);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(shown, "Floating point division by zero.");

  bool ran = false;
  ui::Dispatch([&] { ran = true; }, show);
  EXPECT_TRUE(ran);
  EXPECT_EQ(shows, 1);
}
