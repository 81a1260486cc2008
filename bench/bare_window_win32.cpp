// SPDX-License-Identifier: MIT
// The yardstick for the Windows program's start-up: the same window with
// its controls made in code, without the form, the XML reader or resources.
#include <windows.h>

namespace {

// Registers a window class, creates a hidden top-level window, fills it with child controls and
// pumps messages until it is destroyed. WindowProc ends that loop: on WM_DESTROY it posts the quit
// message whose code wWinMain returns. Add makes the controls with fonts from Font, which wWinMain
// owns and deletes after the loop.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

// The negated height asks for a character height, not a cell height: 13 is passed as -13.
HFONT Font(int height, const wchar_t* family) {
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, family);
}

// The right and bottom of r carry a width and a height, not edges: {10, 100, 165, 30} is 165 wide
// and 30 high.
void Add(HWND window, const wchar_t* kind, const wchar_t* text, DWORD style, DWORD ex_style, RECT r, HFONT font) {
  HWND control = CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right, r.bottom,
                                 window, nullptr, GetModuleHandleW(nullptr), nullptr);
  // The control does not take ownership of the font, which must outlive it.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour given as a class brush must be its index plus one.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"BareWindow";
  RegisterClassW(&window_class);
  // Here 435 by 300 includes the title bar and borders, so the client area is smaller.
  HWND window = CreateWindowExW(WS_EX_TOPMOST, L"BareWindow", L"Zavit", WS_OVERLAPPEDWINDOW, 206, 100, 435, 300,
                                nullptr, nullptr, instance, nullptr);
  HFONT system = Font(13, L"System"), arial = Font(11, L"Arial");
  // {left, top, width, height}, as the form gives them.
  Add(window, L"STATIC", L"", SS_BITMAP, 0, {185, 5, 236, 259}, system);
  Add(window, L"STATIC", L"Koristi decimalnu tacku", 0, 0, {16, 168, 151, 16}, system);
  Add(window, L"STATIC", L"Kontakt: projekt Zavit", 0, 0, {24, 240, 122, 16}, system);
  const struct {
    RECT r;
    const wchar_t* text;
  } panels[] = {{{10, 25, 30, 20}, L"N"}, {{110, 25, 65, 20}, L"Br.namotaja"},
                {{10, 50, 30, 20}, L"D"}, {{110, 50, 65, 20}, L"cm"},
                {{10, 75, 30, 20}, L"B"}, {{110, 75, 65, 20}, L"cm"}};
  for (const auto& p : panels)
    Add(window, L"STATIC", p.text, SS_CENTER | SS_CENTERIMAGE, WS_EX_DLGMODALFRAME, p.r, arial);
  // Tab follows creation order among the WS_TABSTOP controls: three fields, the button, then the
  // last field.
  Add(window, L"EDIT", L"10", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {45, 25, 60, 20}, arial);
  Add(window, L"EDIT", L"5", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {45, 50, 60, 20}, arial);
  Add(window, L"EDIT", L"5", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {45, 75, 60, 20}, arial);
  Add(window, L"BUTTON", L"Izracunaj L", WS_TABSTOP | BS_PUSHBUTTON, 0, {10, 100, 165, 30}, system);
  Add(window, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {45, 135, 60, 20}, arial);
  Add(window, L"STATIC", L"uH", SS_CENTER | SS_CENTERIMAGE, WS_EX_DLGMODALFRAME, {110, 135, 65, 20}, arial);
  Add(window, L"STATIC", L"L", SS_CENTER | SS_CENTERIMAGE, WS_EX_DLGMODALFRAME, {10, 135, 30, 20}, arial);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles keys such as Tab; a message it has processed must not be dispatched again.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(system);
  DeleteObject(arial);
  return static_cast<int>(message.wParam);
}
