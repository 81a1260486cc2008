// SPDX-License-Identifier: MIT
// The Windows program's window in the test's own process, under Wine on a
// display: the click, the keys through the event loop's dispatch, the Tab
// order and the failure box. Keys are real input (SendInput), which Windows
// gives the focused control.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Text.h"
#include "Zavit.h"
#include "shared/Failure.h"

namespace {

std::string TextOf(HWND window) { return ui::ToUtf8(ui::WindowText(window)); }

class WindowTest : public ::testing::Test {
 protected:
  // The window with a presenter that keeps each failure's message, or
  // with the program's own, which shows the box.
  void Open(bool with_box = false) {
    ui::TForm::FailurePresenter present = [this](const std::exception& failure) {
      failures_.push_back(ui::FailureMessage(failure));
    };
    if (with_box) present = ui::application::ShowException;
    window_ = std::make_unique<TfrmZavit>(ui::ZavitForm(), GetModuleHandleW(nullptr), present);
    ShowWindow(window_->Handle(), SW_SHOW);
    SetForegroundWindow(window_->Handle());
    Pump();
  }

  void TearDown() override {
    window_.reset();
    Pump();
  }

  // What is waiting in the queue, handed on as the event loop does; Wine
  // delivers real input a moment after it is sent.
  void Pump() {
    for (int round = 0; round < 5; ++round) {
      MSG message{};
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ui::application::Deliver(*window_, message);
      Sleep(20);
    }
  }

  // `keypad` sends the keypad's key of that name (its Enter, say).
  void Press(WORD key, bool shift = false, bool keypad = false) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD vk, bool up, DWORD flags = 0) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = vk;
      input.ki.dwFlags = flags | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    };
    const DWORD flags = keypad ? KEYEVENTF_EXTENDEDKEY : 0;
    if (shift) add(VK_SHIFT, false);
    add(key, false, flags);
    add(key, true, flags);
    if (shift) add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
  }

  void Focus(HWND control) {
    SetFocus(control);
    Pump();
  }

  std::string Focused() const {
    const HWND focus = GetFocus();
    for (const auto& [name, control] : Controls())
      if (control == focus) return name;
    return "none";
  }

  std::vector<std::pair<std::string, HWND>> Controls() const {
    const TfrmZavit& w = *window_;
    return {
        {"Edit1", w.Edit1}, {"Edit2", w.Edit2}, {"Edit3", w.Edit3}, {"IzracunajL", w.IzracunajL}, {"Edit4", w.Edit4}};
  }

  void Fields(const char* n, const char* d, const char* b, const char* l) {
    SetWindowTextW(window_->Edit1, ui::FromUtf8(n).c_str());
    SetWindowTextW(window_->Edit2, ui::FromUtf8(d).c_str());
    SetWindowTextW(window_->Edit3, ui::FromUtf8(b).c_str());
    SetWindowTextW(window_->Edit4, ui::FromUtf8(l).c_str());
  }

  std::unique_ptr<TfrmZavit> window_;
  std::vector<std::string> failures_;
};

TEST_F(WindowTest, ClickGivesTheResultOrTheFailure) {
  Open();
  struct Case {
    const char *n, *d, *b, *before, *after, *failure;
  };
  const Case cases[] = {
      {"10", "5", "5", "", "3.4970", nullptr},
      {"10", "2,5", "5", "", "0.0000", nullptr},
      {"1e19", "10", "10", "", " 6.99399317271731245E+0036", nullptr},
      {"10", "5", "-5", "typed", "-3.4970", nullptr},
      {"10", "5", "", "typed", "typed", "Floating point division by zero."},
      {"0", "0", "0", "typed", "typed", "Invalid floating point operation."},
      {"1e39", "5", "5", "typed", "typed", "Floating point overflow."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.n) + ", " + c.d + ", " + c.b);
    failures_.clear();
    Fields(c.n, c.d, c.b, c.before);
    SendMessageW(window_->IzracunajL, BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(window_->Edit4), c.after);
    EXPECT_EQ(failures_, c.failure ? std::vector<std::string>{c.failure} : std::vector<std::string>{});
    // The fields that it read are as they were.
    EXPECT_EQ(TextOf(window_->Edit2), c.d);
  }
}

TEST_F(WindowTest, TabGoesRoundTheFormsTabStops) {
  Open();
  Focus(window_->Edit1);
  std::vector<std::string> visited;
  for (int i = 0; i < 5; ++i) {
    Press(VK_TAB);
    visited.push_back(Focused());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Edit2", "Edit3", "IzracunajL", "Edit4", "Edit1"}));
  Press(VK_TAB, true);
  EXPECT_EQ(Focused(), "Edit4");
  // A field reached by Tab has its text selected, to be typed over.
  Press(VK_TAB);
  DWORD start = 0, end = 0;
  SendMessageW(window_->Edit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);
}

TEST_F(WindowTest, EnterDoesNotCalculateSpaceOnTheButtonDoes) {
  Open();
  Fields("10", "5", "5", "typed");
  Focus(window_->Edit3);
  Press(VK_RETURN);
  EXPECT_EQ(TextOf(window_->Edit4), "typed");
  Focus(window_->IzracunajL);
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  EXPECT_EQ(TextOf(window_->Edit4), "typed");
  EXPECT_EQ(Focused(), "IzracunajL");
  Press(VK_SPACE);
  EXPECT_EQ(TextOf(window_->Edit4), "3.4970");
}

// Enter on the button, reached by Tab or Shift+Tab as a user reaches it,
// calculates no more than on a field, however often it comes; Space does.
// The dialog manager makes a push button that Tab brings the focus to a
// default one for as long as it holds the focus, which Enter then clicks.
TEST_F(WindowTest, EnterOnTheButtonReachedByTabNeverCalculates) {
  Open();
  struct Way {
    const char* name;
    HWND from;
    bool shift;
  };
  for (const Way& way : {Way{"Tab from B", window_->Edit3, false}, Way{"Shift+Tab from L", window_->Edit4, true}}) {
    for (const bool keypad : {false, true}) {
      Fields("10", "5", "5", "typed");
      for (const char* n : {"20", "30", "40", "50"}) {
        SCOPED_TRACE(std::string(way.name) + ", N " + n + (keypad ? ", keypad's Enter" : ", Enter"));
        SetWindowTextW(window_->Edit1, ui::FromUtf8(n).c_str());
        // Where a user clicks; the real-input test clicks there.
        Focus(way.from);
        Press(VK_TAB, way.shift);
        ASSERT_EQ(Focused(), "IzracunajL");
        Press(VK_RETURN, false, keypad);
        EXPECT_EQ(TextOf(window_->Edit4), "typed");
        EXPECT_EQ(GetWindowLongW(window_->IzracunajL, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
      }
      Press(VK_SPACE);
      EXPECT_EQ(TextOf(window_->Edit4), "87.4249");
    }
  }
}

// A label shows its whole text at every resolution, and is no wider: its
// font scaled with the screen is wider or narrower than the designed width
// scaled.
TEST_F(WindowTest, LabelsAreAsWideAsTheirTextAtEveryResolution) {
  Open();
  for (const int dpi : {96, 120, 144, 168, 192}) {
    SCOPED_TRACE(dpi);
    RECT frame{206, 100, 206 + MulDiv(435, dpi, 96), 100 + MulDiv(300, dpi, 96)};
    SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    for (const HWND label : {window_->Label1, window_->Label2}) {
      const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
      LOGFONTW described{};
      GetObjectW(font, sizeof described, &described);
      EXPECT_EQ(described.lfHeight, -MulDiv(13, dpi, 96));
      const std::wstring text = ui::WindowText(label);
      HDC dc = GetDC(label);
      const HGDIOBJ previous = SelectObject(dc, font);
      SIZE extent{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      SelectObject(dc, previous);
      ReleaseDC(label, dc);
      RECT client{};
      GetClientRect(label, &client);
      // No wider either: its text's width in its font at this resolution.
      EXPECT_EQ(client.right, extent.cx) << ui::ToUtf8(text);
    }
  }
}

// The box as it stands while it is open, read from a timer of its own
// modal loop, which then closes it with Return.
struct Box {
  std::string caption, message;
  int icons = 0, buttons = 0;
  RECT rect{};
  bool owner_disabled = false;
  bool found = false;
};
Box seen;
HWND box_owner = nullptr;

BOOL CALLBACK ReadControl(HWND control, LPARAM) noexcept {
  wchar_t class_name[32] = {};
  GetClassNameW(control, class_name, 32);
  const std::string text = ui::ToUtf8(ui::WindowText(control));
  if (lstrcmpiW(class_name, L"Static") == 0) {
    if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      ++seen.icons;
    else if (!text.empty())
      seen.message = text;
  } else if (lstrcmpiW(class_name, L"Button") == 0) {
    ++seen.buttons;
  }
  return TRUE;
}

void CALLBACK ReadBox(HWND, UINT, UINT_PTR timer, DWORD) noexcept {
  const HWND box = GetActiveWindow();
  if (!box || box == box_owner) return;
  KillTimer(nullptr, timer);
  seen.found = true;
  seen.caption = ui::ToUtf8(ui::WindowText(box));
  EnumChildWindows(box, ReadControl, 0);
  GetWindowRect(box, &seen.rect);
  seen.owner_disabled = !IsWindowEnabled(box_owner);
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_RETURN;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

TEST_F(WindowTest, FailureBoxShowsTheMessageAndGivesTheFocusBack) {
  ui::application::Initialize();
  Open(true);
  Fields("10", "5", "0", "3.4970");
  Focus(window_->IzracunajL);
  box_owner = window_->Handle();
  seen = {};
  SetTimer(nullptr, 0, 100, ReadBox);
  Press(VK_SPACE);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.message, "Floating point division by zero.");
  EXPECT_EQ(seen.caption, ui::ToUtf8(ui::application::Title()));
  EXPECT_EQ(seen.icons, 1);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_TRUE(seen.owner_disabled);
  RECT window{};
  GetWindowRect(window_->Handle(), &window);
  EXPECT_NEAR((seen.rect.left + seen.rect.right) / 2, (window.left + window.right) / 2, 1);
  EXPECT_NEAR((seen.rect.top + seen.rect.bottom) / 2, (window.top + window.bottom) / 2, 1);
  // Closed: the window is enabled, the focus is back on the button, and L
  // is as it was.
  EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
  EXPECT_EQ(Focused(), "IzracunajL");
  EXPECT_EQ(TextOf(window_->Edit4), "3.4970");
}

}  // namespace
