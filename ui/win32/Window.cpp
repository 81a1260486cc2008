// SPDX-License-Identifier: MIT
#include "Window.h"

#include <commctrl.h>
#include <dwmapi.h>

#include <algorithm>
#include <utility>

#include "Accessibility.h"
#include "Controls.h"
#include "Text.h"
#include "shared/Failure.h"

namespace ui {
namespace {

constexpr UINT kDesignedDpi = 96;
// From here on the renderings at twice the resolution are drawn.
constexpr UINT kSharpDpi = 2 * kDesignedDpi;
// The controls' identifiers: above those of the dialog keys (IDOK, IDCANCEL).
constexpr int kFirstControlId = 100;
// The window's background: the system's colour for windows that hold
// controls (a dialog's), as the Qt build's window has its palette's.
constexpr int kWindowColour = COLOR_BTNFACE;

int Scale(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kDesignedDpi)); }

RECT Scale(const FormRect& rect, UINT dpi) {
  const int left = Scale(rect.left, dpi);
  const int top = Scale(rect.top, dpi);
  return {left, top, left + Scale(rect.width, dpi), top + Scale(rect.height, dpi)};
}

// The face that stands for a family of the form. "System" was the
// windowing platform's own face, a raster one that does not scale with the
// screen; Arial stands in for it, which every Windows has and whose metrics
// (those of the Qt build's Liberation Sans) the form's label widths fit.
std::wstring Face(const std::string& family) {
  const std::wstring face = FromUtf8(family);
  if (CompareStringOrdinal(face.c_str(), -1, L"System", -1, TRUE) == CSTR_EQUAL) return L"Arial";
  return face;
}

// The resource that stands for a file that the form names (Resources.h).
std::wstring WideResourceName(std::string_view file) {
  const std::string name = ui::ResourceName(file);
  return std::wstring(name.begin(), name.end());
}

// The width of a control's text in `font`, in pixels.
int TextWidth(HWND control, HFONT font) {
  const std::wstring text = WindowText(control);
  HDC dc = GetDC(control);
  if (!dc) return 0;
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size.cx;
}

COLORREF ColourOf(const FormColour& colour) {
  return RGB(static_cast<BYTE>(colour.red), static_cast<BYTE>(colour.green), static_cast<BYTE>(colour.blue));
}

OwnedFont CreateFormFont(const FormFont& font, UINT dpi) {
  // A negative height is the character height, without the internal leading.
  return OwnedFont(CreateFontW(-Scale(font.height, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               Face(font.family).c_str()));
}

HBITMAP LoadBitmapResource(HINSTANCE instance, const std::wstring& name) {
  return static_cast<HBITMAP>(LoadImageW(instance, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

OwnedIcon LoadIconResource(HINSTANCE instance, const std::wstring& name, int metric, UINT dpi) {
  const int size = GetSystemMetricsForDpi(metric, dpi);
  return OwnedIcon(static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON, size, size, 0)));
}

struct KindClass {
  const wchar_t* window_class;
  DWORD style;
  DWORD extended_style;
};

// Every control is a group of its own, so that the arrow keys do not move
// the focus; Tab moves it (the dialog manager).
KindClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPicture:
      return {L"STATIC", SS_BITMAP, 0};
    case ControlKind::kLabel:
      return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case ControlKind::kCaptionBox:
      return {L"STATIC", SS_OWNERDRAW, 0};
    case ControlKind::kEntryField:
      return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::kPushButton:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
  }
  return {L"STATIC", 0, 0};
}

// A push button that is no default one stays none. The dialog manager
// makes a push button that Tab or Shift+Tab brings the focus to the default
// one (BM_SETSTYLE with BS_DEFPUSHBUTTON), and Enter then clicks the focused
// default button; Wine takes the style away again only on every second
// visit, so Enter would calculate every other time.
LRESULT CALLBACK KeepNoDefault(HWND button, UINT message, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR) noexcept {
  if (message == BM_SETSTYLE && (w & BS_TYPEMASK) == BS_DEFPUSHBUTTON) w = (w & ~WPARAM{BS_TYPEMASK}) | BS_PUSHBUTTON;
  if (message == WM_NCDESTROY) RemoveWindowSubclass(button, KeepNoDefault, id);
  return DefSubclassProc(button, message, w, l);
}

[[noreturn]] void Fail(const std::string& message) { throw FormError(message); }

// The end of the program on a failure where none can be: the window's
// handling of a message other than a click. Windows shows the message.
void EndWithFailure(const std::exception& failure) noexcept {
  std::wstring message = L"Zavit cannot go on: ";
  try {
    message += FromUtf8(FailureMessage(failure));
  } catch (...) {
    message += L"out of memory.";
  }
  FatalAppExitW(0, message.c_str());
  ExitProcess(3);
}

// A kind of control as a message names it: "a label (QLabel)".
std::string KindText(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPicture:
      return "a picture (TImage)";
    case ControlKind::kLabel:
      return "a label (QLabel)";
    case ControlKind::kCaptionBox:
      return "a caption box (TPanel)";
    case ControlKind::kEntryField:
      return "an entry field (QLineEdit)";
    case ControlKind::kPushButton:
      return "a push button (QPushButton)";
  }
  return "a control";
}

}  // namespace

TForm::TForm(const Form& form, HINSTANCE instance, FailurePresenter present_failure)
    : form_(form),
      class_name_(FromUtf8(form.class_name)),
      instance_(instance),
      present_failure_(std::move(present_failure)) {
  const std::wstring icon = WideResourceName(form_.icon.file);
  if (!FindResourceW(instance_, icon.c_str(), RT_GROUP_ICON))
    Fail("In the window's form, the iconFile of " + form_.name + ", " + form_.icon.file +
         ", is not an icon of this program.");

  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance_;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(kWindowColour + 1));
  window_class.hIcon = LoadIconW(instance_, icon.c_str());
  window_class.lpszClassName = class_name_.c_str();
  if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    Fail("The window's class cannot be registered.");

  // Made on the screen's resolution as the system gives it, then again on
  // the window's own should it stand on a screen of another.
  dpi_ = GetDpiForSystem();
  const RECT frame = Scale(form_.outer_frame, dpi_);
  const DWORD extended = WS_EX_CONTROLPARENT | (form_.stay_on_top ? WS_EX_TOPMOST : 0);
  CreateWindowExW(extended, class_name_.c_str(), FromUtf8(form_.title).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                  instance_, this);
  if (!window_) Fail("The window cannot be created.");
  try {
    CreateControls();
    const UINT own = GetDpiForWindow(window_);
    ApplyResolution(own ? own : dpi_);
    if (dpi_ != GetDpiForSystem()) {
      const RECT scaled = Scale(form_.outer_frame, dpi_);
      SetWindowPos(window_, nullptr, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } catch (...) {
    // No destructor runs for a window that was not made whole: the window
    // goes now, before a message could reach what is no longer there.
    destroyed_by_owner_ = true;
    DestroyWindow(window_);
    throw;
  }
}

void TForm::FitVisibleFrame() {
  if (!window_ || IsIconic(window_) || IsZoomed(window_)) return;
  RECT window{};
  RECT visible{};
  if (!GetWindowRect(window_, &window) ||
      FAILED(DwmGetWindowAttribute(window_, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible)))
    return;
  const LONG left = visible.left - window.left;
  const LONG top = visible.top - window.top;
  const LONG right = window.right - visible.right;
  const LONG bottom = window.bottom - visible.bottom;
  // Unseen borders are no wider than the frame that holds them.
  const LONG frame = GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi_) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi_);
  for (const LONG margin : {left, top, right, bottom})
    if (margin < 0 || margin > frame) return;
  if (left == 0 && top == 0 && right == 0 && bottom == 0) return;
  const RECT wanted = Scale(form_.outer_frame, dpi_);
  SetWindowPos(window_, nullptr, wanted.left - left, wanted.top - top, (wanted.right - wanted.left) + left + right,
               (wanted.bottom - wanted.top) + top + bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm::~TForm() {
  // Destroyed by its owner, not closed by the user: no end of the event
  // loop, which would close the box that tells why the window is gone.
  destroyed_by_owner_ = true;
  if (window_) DestroyWindow(window_);
}

void TForm::CreateControls() {
  controls_.reserve(form_.controls.size());
  int id = kFirstControlId;
  for (const FormControl& control : form_.controls) {
    const KindClass kind = ClassOf(control.kind);
    const RECT place = Scale(control.geometry, dpi_);
    HWND window = CreateWindowExW(kind.extended_style, kind.window_class, FromUtf8(control.text).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_GROUP | kind.style, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, window_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance_, nullptr);
    // A new child stands below its elder siblings: the first control is on
    // top, and the dialog manager takes them in the form's order.
    if (!window) Fail("The window's control " + control.name + " cannot be created.");
    Created created;
    created.form = &control;
    created.window = window;
    if (control.kind == ControlKind::kEntryField) {
      // No limit of its own: as long a text as Windows holds.
      SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
      if (control.background) created.background.reset(CreateSolidBrush(ColourOf(*control.background)));
    }
    if (control.kind == ControlKind::kPushButton && !control.auto_default &&
        !SetWindowSubclass(window, KeepNoDefault, 0, 0))
      Fail("The window's control " + control.name + " cannot be created.");
    if (control.kind == ControlKind::kPicture) {
      created.rendering = LoadBitmapResource(instance_, WideResourceName(control.picture.file));
      if (!created.rendering)
        Fail("In the window's form, the pictureFile of " + control.name + ", " + control.picture.file +
             ", is not a bitmap of this program.");
      bitmaps_.emplace_back(created.rendering);
      if (control.picture.has_sharp)
        created.sharp = LoadBitmapResource(instance_, WideResourceName(AtTwiceTheResolution(control.picture.file)));
      if (created.sharp) bitmaps_.emplace_back(created.sharp);
    }
    controls_.push_back(std::move(created));
  }
  std::vector<AccessibleText> texts;
  for (const Created& control : controls_)
    texts.push_back(
        {control.window, FromUtf8(control.form->accessible_name), FromUtf8(control.form->accessible_description)});
  Annotate(texts);
}

void TForm::ApplyResolution(UINT dpi) {
  dpi_ = dpi;
  std::vector<OwnedFont> fonts;
  std::vector<std::pair<FormFont, HFONT>> made;
  for (Created& control : controls_) {
    const FormFont& font = control.form->font;
    auto found = std::find_if(made.begin(), made.end(), [&](const auto& m) {
      return m.first.family == font.family && m.first.height == font.height;
    });
    if (found == made.end()) {
      fonts.push_back(CreateFormFont(font, dpi_));
      made.emplace_back(font, fonts.back().get());
      found = made.end() - 1;
    }
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(found->second), TRUE);
    RECT place = Scale(control.form->geometry, dpi_);
    // A label is as wide as its text in its font at this resolution, which
    // need not be the designed width scaled.
    if (control.form->kind == ControlKind::kLabel) place.right = place.left + TextWidth(control.window, found->second);
    SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (control.form->kind == ControlKind::kPicture) ApplyPicture(control);
  }
  fonts_ = std::move(fonts);  // the old ones are no longer selected

  const std::wstring icon = WideResourceName(form_.icon.file);
  OwnedIcon small_icon = LoadIconResource(instance_, icon, SM_CXSMICON, dpi_);
  OwnedIcon big_icon = LoadIconResource(instance_, icon, SM_CXICON, dpi_);
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon.get()));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon.get()));
  small_icon_ = std::move(small_icon);
  big_icon_ = std::move(big_icon);
}

// The picture sizes itself to its bitmap: the rendering for the
// resolution where there is one, pixel for pixel, and the sharper one drawn
// smaller or larger where there is none.
void TForm::ApplyPicture(Created& picture) {
  const SIZE designed = BitmapSize(picture.rendering);
  const SIZE wanted = {Scale(designed.cx, dpi_), Scale(designed.cy, dpi_)};
  HBITMAP shown = picture.rendering;
  OwnedBitmap scaled;
  if (dpi_ != kDesignedDpi) {
    const SIZE sharp = picture.sharp ? BitmapSize(picture.sharp) : SIZE{};
    if (picture.sharp && sharp.cx == wanted.cx && sharp.cy == wanted.cy) {
      shown = picture.sharp;
    } else {
      scaled = ScaledBitmap(picture.sharp && dpi_ > kDesignedDpi ? picture.sharp : picture.rendering, wanted);
      if (scaled) shown = scaled.get();
    }
  }
  const auto previous = reinterpret_cast<HBITMAP>(
      SendMessageW(picture.window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown)));
  // The control hands back a copy that it made of a bitmap with alpha.
  if (previous && previous != picture.rendering && previous != picture.sharp && previous != picture.scaled.get())
    DeleteObject(previous);
  picture.scaled = std::move(scaled);
}

HWND TForm::Control(const char* name, ControlKind kind) const {
  for (const Created& control : controls_) {
    if (control.form->name != name) continue;
    if (control.form->kind != kind)
      Fail("The window's form has the control " + std::string(name) + " as " + KindText(control.form->kind) +
           ", which is not " + KindText(kind) + ".");
    return control.window;
  }
  Fail("The window's form has no control " + std::string(name) + ".");
}

void TForm::OnClick(HWND button, std::function<void()> handler) { clicks_.push_back({button, std::move(handler)}); }

const TForm::Created* TForm::Find(HWND window) const {
  for (const Created& control : controls_)
    if (control.window == window) return &control;
  return nullptr;
}

void TForm::RunClick(HWND button) {
  for (const Click& click : clicks_)
    if (click.button == button) Dispatch(click.handler, present_failure_);
}

LRESULT CALLBACK TForm::WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) noexcept {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, w, l);
  LRESULT result = 0;
  // No exception crosses the system's frames. A click's failure was shown
  // already; any other ends the program.
  Dispatch([&] { result = form->Handle(message, w, l); }, EndWithFailure);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->window_ = nullptr;
  }
  return result;
}

LRESULT TForm::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      const HWND from = reinterpret_cast<HWND>(l);
      if (from && HIWORD(w) == BN_CLICKED) {
        RunClick(from);
      } else if (!from && LOWORD(w) == IDOK) {
        // Enter, from the event loop's keyboard handling: only a button
        // that the form makes a default one answers it, when focused.
        const Created* focused = Find(GetFocus());
        if (focused && focused->form->kind == ControlKind::kPushButton && focused->form->auto_default)
          RunClick(focused->window);
      }
      return 0;  // Escape (IDCANCEL) too does nothing
    }
    case WM_CTLCOLOREDIT: {
      const Created* field = Find(reinterpret_cast<HWND>(l));
      if (!field || !field->background) break;
      const HDC dc = reinterpret_cast<HDC>(w);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, ColourOf(*field->form->background));
      return reinterpret_cast<LRESULT>(field->background.get());
    }
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(w);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(kWindowColour));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(kWindowColour));
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      if (item->CtlType != ODT_STATIC) break;
      DrawCaptionBox(*item);
      return TRUE;
    }
    case WM_ACTIVATE:
      // The control that had the focus has it again when the window is
      // active again; the first Tab stop at first.
      if (LOWORD(w) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) focus_ = focus;
      } else {
        if (!focus_ || !IsWindow(focus_)) focus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
        if (focus_ && !HIWORD(w)) SetFocus(focus_);
      }
      return 0;
    case WM_DPICHANGED: {
      ApplyResolution(HIWORD(w));
      const RECT* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      if (!destroyed_by_owner_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

}  // namespace ui
