// SPDX-License-Identifier: MIT
// Owners of the system's handles: each is released where its owner ends.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace ui {

// Stateless deleters for std::unique_ptr, which calls them only for a non-null pointer, so the
// null of a failed creation can be held and tested. Assigning over an owner releases what it held.
struct GdiObjectRelease {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct IconRelease {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
struct ComRelease {
  // Gives up one reference; the object lives on while others hold it.
  void operator()(IUnknown* object) const noexcept { object->Release(); }
};
struct HookRelease {
  void operator()(HHOOK hook) const noexcept { UnhookWindowsHookEx(hook); }
};

// unique_ptr takes the pointed-to type, so the handle type loses its pointer here and get()
// returns the handle type again.
template <class Handle, class Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Release>;

using OwnedFont = Owned<HFONT, GdiObjectRelease>;
using OwnedBitmap = Owned<HBITMAP, GdiObjectRelease>;
using OwnedBrush = Owned<HBRUSH, GdiObjectRelease>;
using OwnedIcon = Owned<HICON, IconRelease>;
using OwnedHook = Owned<HHOOK, HookRelease>;
template <class Interface>
using ComOwned = std::unique_ptr<Interface, ComRelease>;

}  // namespace ui
