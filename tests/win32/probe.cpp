// SPDX-License-Identifier: MIT
// Reads a running program's windows as an accessibility tool would, from
// another process, and prints one line per window or control for a shell
// test to compare. It only reads: a test drives the program with real X
// input.
//
//   probe windows IMAGE    the top-level windows of the processes whose
//                          executable is named IMAGE (Zavit.exe), in z
//                          order, topmost first:
//     window 0x10020 z=3 class="#32770" title="Zavit" rect=206,100,435,300
//       frame=206,100,435,300 client=210,129,427,267 topmost=1 enabled=1 visible=1 owner=0x1001e
//   probe controls HWND    its child controls in stacking order, the
//                          top one first (the dialog manager's order),
//                          rectangles relative to its client area:
//     control 0x10030 id=9 class="Edit" rect=45,25,60,20 text="10" tabstop=1
//       default=0 readonly=0 limit=30000 font="Arial" height=-11 visible=1
//       enabled=1 style=0x50010080
//                          (the font as the program's own process reads
//                          it: see FontsOf)
//   probe focus HWND       the active and focused windows of its thread:
//     focus active=0x1001e focus=0x10030 focusid=9
//
// Rectangles are left,top,width,height in device pixels: the probe declares
// itself DPI-aware, so that Windows does not scale what it reads.
#include <windows.h>
// After windows.h:
#include <dwmapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "probe_hook.h"

namespace {

void Write(const std::wstring& line) {
  const std::wstring text = line + L"\n";
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring Hex(unsigned long long value) {
  wchar_t text[32];
  std::swprintf(text, 32, L"0x%llx", value);
  return text;
}

std::wstring Handle(HWND window) { return Hex(reinterpret_cast<ULONG_PTR>(window)); }

std::wstring Number(long long value) { return std::to_wstring(value); }

// A text in double quotes, with backslash, quote and control characters
// escaped, so that a line is one line and splits where a test expects.
std::wstring Quoted(const std::wstring& text) {
  std::wstring quoted = L"\"";
  for (wchar_t c : text) {
    if (c == L'"' || c == L'\\') {
      quoted += L'\\';
      quoted += c;
    } else if (c < 0x20) {
      wchar_t escape[8];
      std::swprintf(escape, 8, L"\\x%02x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + L"\"";
}

std::wstring Rect(const RECT& r) {
  return Number(r.left) + L"," + Number(r.top) + L"," + Number(r.right - r.left) + L"," + Number(r.bottom - r.top);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

// WM_GETTEXT, as a screen reader reads a control of another process.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return L"";
  std::vector<wchar_t> text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                      &copied);
  return std::wstring(text.data(), copied);
}

bool Flag(HWND window, int index, LONG_PTR flag) { return (GetWindowLongPtrW(window, index) & flag) != 0; }

std::wstring Bit(bool value) { return value ? L"1" : L"0"; }

HWND ParseHandle(const wchar_t* text) { return reinterpret_cast<HWND>(std::wcstoull(text, nullptr, 0)); }

struct Search {
  std::wstring image;
  std::vector<HWND> found;
  int z = 0;
  std::vector<int> order;
};

// The executable's file name of the process that owns `window`.
std::wstring ImageOf(HWND window) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (!process) return L"";
  wchar_t path[MAX_PATH] = L"";
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(process, 0, path, &size)) size = 0;
  CloseHandle(process);
  const std::wstring full(path, size);
  const size_t slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  if (CompareStringOrdinal(ImageOf(window).c_str(), -1, search.image.c_str(), -1, TRUE) == CSTR_EQUAL) {
    search.found.push_back(window);
    search.order.push_back(search.z);
  }
  ++search.z;
  return TRUE;
}

int Windows(const wchar_t* image) {
  Search search{image, {}, 0, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  for (size_t i = 0; i < search.found.size(); ++i) {
    HWND window = search.found[i];
    RECT outer{}, client{}, seen{};
    GetWindowRect(window, &outer);
    // Windows 10 and 11 draw the frame inside resizing borders that they
    // leave unseen: the frame that a user sees.
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &seen, sizeof seen))) seen = outer;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    Write(L"window " + Handle(window) + L" z=" + Number(search.order[i]) + L" class=" + Quoted(ClassOf(window)) +
          L" title=" + Quoted(TextOf(window)) + L" rect=" + Rect(outer) + L" frame=" + Rect(seen) + L" client=" +
          Rect(client) + L" topmost=" + Bit(Flag(window, GWL_EXSTYLE, WS_EX_TOPMOST)) + L" enabled=" +
          Bit(IsWindowEnabled(window)) + L" visible=" + Bit(IsWindowVisible(window)) + L" owner=" +
          Handle(GetWindow(window, GW_OWNER)));
  }
  return 0;
}

// The faces and heights of the fonts of `parent`'s controls, as lines
// "HWND \"face\" height". A font is the program's own GDI object, which
// only its own process can read: the hook (probe_hook.cpp) reads them there.
std::wstring FontsOf(HWND parent) {
  HANDLE mapping =
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kProbeFontsSize, kProbeFontsMapping);
  if (!mapping) return L"";
  auto* text = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kProbeFontsSize));
  std::wstring fonts;
  if (text) {
    text[0] = '\0';
    wchar_t path[MAX_PATH] = L"";
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring file(path, length);
    file = file.substr(0, file.find_last_of(L"\\/") + 1) +
           std::wstring(kProbeHookFile, kProbeHookFile + sizeof kProbeHookFile - 1);
    HMODULE hook = LoadLibraryW(file.c_str());
    const auto procedure =
        hook ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(GetProcAddress(hook, "ProbeHook"))) : nullptr;
    HHOOK hooked = procedure
                       ? SetWindowsHookExW(WH_CALLWNDPROC, procedure, hook, GetWindowThreadProcessId(parent, nullptr))
                       : nullptr;
    if (hooked) {
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(parent, RegisterWindowMessageW(kProbeFontsMessage), 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
      UnhookWindowsHookEx(hooked);
      const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
      fonts.resize(static_cast<size_t>(size > 0 ? size : 1));
      MultiByteToWideChar(CP_UTF8, 0, text, -1, fonts.data(), size);
      fonts.resize(fonts.size() - 1);
    }
    if (hook) FreeLibrary(hook);
    UnmapViewOfFile(text);
  }
  CloseHandle(mapping);
  return fonts;
}

// font="face" height=N of a control, from the hook's lines.
std::wstring FontOf(HWND control, const std::wstring& fonts) {
  const std::wstring key = Handle(control) + L" ";
  for (size_t at = 0; at < fonts.size();) {
    size_t end = fonts.find(L'\n', at);
    if (end == std::wstring::npos) end = fonts.size();
    const std::wstring line = fonts.substr(at, end - at);
    at = end + 1;
    if (line.compare(0, key.size(), key) != 0) continue;
    const size_t height = line.find_last_of(L' ');
    return L"font=" + line.substr(key.size(), height - key.size()) + L" height=" + line.substr(height + 1);
  }
  return L"font=\"\" height=0";
}

int Controls(HWND parent) {
  const std::wstring fonts = FontsOf(parent);
  for (HWND control = GetWindow(parent, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const std::wstring kind = ClassOf(control);
    const bool button = CompareStringOrdinal(kind.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL;
    const bool edit = CompareStringOrdinal(kind.c_str(), -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
    DWORD_PTR limit = 0;
    if (edit) SendMessageTimeoutW(control, EM_GETLIMITTEXT, 0, 0, SMTO_ABORTIFHUNG, 2000, &limit);
    Write(L"control " + Handle(control) + L" id=" + Number(GetDlgCtrlID(control)) + L" class=" + Quoted(kind) +
          L" rect=" + Rect(place) + L" text=" + Quoted(TextOf(control)) + L" tabstop=" + Bit(style & WS_TABSTOP) +
          L" default=" + Bit(button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) + L" readonly=" +
          Bit(edit && (style & ES_READONLY)) + L" limit=" + Number(static_cast<long long>(limit)) + L" " +
          FontOf(control, fonts) + L" visible=" + Bit(IsWindowVisible(control)) + L" enabled=" +
          Bit(IsWindowEnabled(control)) + L" style=" + Hex(static_cast<ULONG_PTR>(style) & 0xffffffffu));
  }
  return 0;
}

int Focus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
    Write(L"focus none");
    return 1;
  }
  Write(L"focus active=" + Handle(info.hwndActive) + L" focus=" + Handle(info.hwndFocus) + L" focusid=" +
        Number(info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0) + L" capture=" + Handle(info.hwndCapture) +
        L" foreground=" + Handle(GetForegroundWindow()));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetProcessDPIAware();
  const std::wstring command = argc > 2 ? argv[1] : L"";
  if (command == L"windows") return Windows(argv[2]);
  if (command == L"controls") return Controls(ParseHandle(argv[2]));
  if (command == L"focus") return Focus(ParseHandle(argv[2]));
  Write(L"usage: probe windows IMAGE | controls HWND | focus HWND");
  return 2;
}
