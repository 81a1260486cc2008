// SPDX-License-Identifier: MIT
#include "Application.h"

#include <algorithm>
#include <vector>

#include "Handles.h"
#include "Text.h"
#include "Window.h"
#include "shared/Failure.h"
#include "shared/Title.h"

namespace ui {
namespace {
// Lower case as Windows has it, for the title.
std::u16string WindowsLowerCase(std::u16string_view text) {
  std::wstring lower = FromU16(text);
  if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  return ToU16(lower);
}

std::wstring& StoredTitle() {
  static std::wstring title;
  return title;
}

TForm* main_window = nullptr;

// The path of the running executable, however long.
std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return {};
    if (got < path.size()) {
      path.resize(got);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

// The box that is about to open is centred on this window: a message box
// would open in the middle of the screen. It is moved as soon as it has
// placed itself, when its dialog procedure has answered WM_INITDIALOG, and
// before it is shown.
HWND centre_on = nullptr;
OwnedHook centring_hook;

void CentreOnOwner(HWND box) {
  RECT owner{};
  RECT rect{};
  if (!GetWindowRect(centre_on, &owner) || !GetWindowRect(box, &rect)) return;
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  LONG left = owner.left + ((owner.right - owner.left) - width) / 2;
  LONG top = owner.top + ((owner.bottom - owner.top) - height) / 2;
  // Whole on the owner's screen, where the owner stands partly off it.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(centre_on, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    left = std::max(work.left, std::min(left, work.right - width));
    top = std::max(work.top, std::min(top, work.bottom - height));
  }
  SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CentreBox(int code, WPARAM w, LPARAM l) noexcept {
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(l);
  if (code == HC_ACTION && centre_on && message->message == WM_INITDIALOG &&
      GetWindow(message->hwnd, GW_OWNER) == centre_on) {
    CentreOnOwner(message->hwnd);
    centre_on = nullptr;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

struct Disabled {
  HWND owner;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOther(HWND window, LPARAM l) noexcept {
  auto* disabled = reinterpret_cast<Disabled*>(l);
  if (window != disabled->owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    disabled->windows.push_back(window);
  }
  return TRUE;
}

}  // namespace

std::wstring application::TitleFromFileName(std::wstring_view path) {
  const std::size_t separator = path.find_last_of(L"\\/:");
  if (separator != std::wstring_view::npos) path.remove_prefix(separator + 1);
  return FromU16(ui::TitleFromFileName(ToU16(path), WindowsLowerCase));
}

void application::Initialize() { StoredTitle() = TitleFromFileName(ExecutablePath()); }

const std::wstring& application::Title() { return StoredTitle(); }

void application::ShowException(const std::exception& failure) noexcept {
  try {
    ReleaseCapture();
    const std::wstring message = FromUtf8(FailureMessage(failure));
    const std::wstring caption = FromU16(CaptionFromTitle(ToU16(Title())));
    const HWND owner = main_window ? main_window->Handle() : GetActiveWindow();
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();

    // The box disables its owner; every other window of the program goes
    // with it.
    Disabled disabled{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOther, reinterpret_cast<LPARAM>(&disabled));

    UINT style = MB_OK | MB_ICONSTOP;
    // Above its owner, when the owner is kept above other windows.
    if (owner && (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST)) style |= MB_TOPMOST;
    centre_on = owner;
    centring_hook.reset(SetWindowsHookExW(WH_CALLWNDPROCRET, CentreBox, nullptr, GetCurrentThreadId()));
    MessageBoxW(owner, message.c_str(), caption.c_str(), style);
    centring_hook.reset();
    centre_on = nullptr;

    for (HWND window : disabled.windows)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active && IsWindow(active)) SetActiveWindow(active);
    if (focus && IsWindow(focus)) SetFocus(focus);
  } catch (...) {
    // Nothing more can be shown: no memory for the box's texts.
  }
}

void application::ShowStartFailure(const std::exception& failure) noexcept {
  try {
    const std::wstring message = FromUtf8(failure.what());
    const std::wstring caption = FromU16(CaptionFromTitle(ToU16(Title())));
    MessageBoxW(nullptr, message.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
  } catch (...) {
  }
}

void application::Deliver(TForm& window, MSG& message) {
  // The dialog keys: Tab moves the focus, Enter and Escape come to the
  // window as IDOK and IDCANCEL instead of going to a field, which would
  // beep.
  if (window.Handle() && IsDialogMessageW(window.Handle(), &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int application::Run(TForm& window, int show_command) {
  main_window = &window;
  ShowWindow(window.Handle(), show_command);
  window.FitVisibleFrame();
  UpdateWindow(window.Handle());
  MSG message{};
  BOOL got = FALSE;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) break;
    Deliver(window, message);
  }
  main_window = nullptr;
  return got == -1 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace ui
