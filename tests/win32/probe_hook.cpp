// SPDX-License-Identifier: MIT
// The probe's hook, loaded into the program's process by Windows when the
// probe hooks the window's thread: a font is a GDI object of the process
// that made it, so its face and height can be read there alone, as the
// in-process part of an accessibility tool reads them. Asked with the
// message kProbeFontsMessage on a top-level window, the hook writes one line
// per child control into the probe's shared memory:
//   0x10030 "Arial" -11
#include "probe_hook.h"

#include <windows.h>

#include <cstdio>

namespace {

struct Writer {
  char* text;
  size_t used;
};

BOOL CALLBACK WriteFont(HWND control, LPARAM context) {
  auto& writer = *reinterpret_cast<Writer*>(context);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW face{};
  if (!font || !GetObjectW(font, sizeof face, &face)) face.lfFaceName[0] = L'\0';
  char name[LF_FACESIZE * 3] = "";
  WideCharToMultiByte(CP_UTF8, 0, face.lfFaceName, -1, name, sizeof name, nullptr, nullptr);
  const int written = std::snprintf(writer.text + writer.used, kProbeFontsSize - writer.used, "0x%llx \"%s\" %ld\n",
                                    static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(control)), name,
                                    static_cast<long>(face.lfHeight));
  if (written > 0 && writer.used + static_cast<size_t>(written) < kProbeFontsSize) writer.used += written;
  return TRUE;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wparam, LPARAM lparam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && call->message == RegisterWindowMessageW(kProbeFontsMessage)) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kProbeFontsMapping);
    if (mapping) {
      if (auto* text = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kProbeFontsSize))) {
        Writer writer{text, 0};
        EnumChildWindows(call->hwnd, WriteFont, reinterpret_cast<LPARAM>(&writer));
        text[writer.used] = '\0';
        UnmapViewOfFile(text);
      }
      CloseHandle(mapping);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
