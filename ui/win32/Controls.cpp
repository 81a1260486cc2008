// SPDX-License-Identifier: MIT
#include "Controls.h"

#include "Text.h"

namespace ui {

void DrawCaptionBox(const DRAWITEMSTRUCT& item) {
  RECT box = item.rcItem;
  FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
  // Highlight above and left, shadow below and right: one pixel each.
  DrawEdge(item.hDC, &box, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  // BF_ADJUST has shrunk `box` by the bevel, so the caption is centred and clipped inside it.
  const std::wstring caption = WindowText(item.hwndItem);
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  // Without a font of its own the control is drawn in the one the device context holds, and there
  // is nothing to put back.
  const HGDIOBJ previous = font ? SelectObject(item.hDC, font) : nullptr;
  SetBkMode(item.hDC, TRANSPARENT);
  // Black but where the user has chosen colours of high contrast, with
  // which the face may be dark.
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  // DT_NOPREFIX draws an "&" as it stands, and DT_VCENTER works only together with DT_SINGLELINE.
  DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &box,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (previous) SelectObject(item.hDC, previous);
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A handle that is no bitmap gives a size of 0 by 0.
  if (!GetObjectW(bitmap, sizeof info, &info)) return {};
  return {info.bmWidth, info.bmHeight};
}

OwnedBitmap ScaledBitmap(HBITMAP source, SIZE size) {
  HDC screen = GetDC(nullptr);
  OwnedBitmap scaled(CreateCompatibleBitmap(screen, size.cx, size.cy));
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (scaled && from && to) {
    const HGDIOBJ old_from = SelectObject(from, source);
    const HGDIOBJ old_to = SelectObject(to, scaled.get());
    const SIZE source_size = BitmapSize(source);
    SetStretchBltMode(to, HALFTONE);
    // Windows asks for the brush origin to be set again after HALFTONE is chosen, or the brushes
    // may be misaligned.
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, source_size.cx, source_size.cy, SRCCOPY);
    // Both bitmaps leave their device contexts before these are deleted; a bitmap still selected
    // cannot be deleted by its owner.
    SelectObject(from, old_from);
    SelectObject(to, old_to);
  }
  if (from) DeleteDC(from);
  if (to) DeleteDC(to);
  return scaled;
}

}  // namespace ui
