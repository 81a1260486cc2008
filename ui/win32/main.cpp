// SPDX-License-Identifier: MIT
// Zavit: the inductance of a single-layer air-core coil.
// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, whose types it takes
// clang-format on

#include <memory>

#include "Application.h"
#include "Zavit.h"
#include "form/Form.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int show_command) {
  // Libraries only from Windows' own folder, and a corrupt heap ends the
  // program rather than running on.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0);
  // Open as long as the program runs, so that the installer and the
  // uninstaller (packaging/windows/zavit.nsi, which looks for it by this
  // name) see that it does and have it closed before they replace or remove
  // Zavit.exe. In the session's own namespace: this user's programs. Never
  // closed here: the system closes it as the process ends, as late as
  // possible. Where it cannot be made the program runs all the same.
  CreateMutexW(nullptr, FALSE, L"Local\\Zavit.Running");
  // The controls of common controls 6, which the manifest asks for.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  // COM, in this thread alone, for what Windows' accessibility asks of it.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  ui::application::Initialize();
  std::unique_ptr<TfrmZavit> window;
  try {
    window = std::make_unique<TfrmZavit>(ui::ZavitForm(), instance, ui::application::ShowException);
  } catch (const ui::FormError& failure) {
    ui::application::ShowStartFailure(failure);
    if (SUCCEEDED(com)) CoUninitialize();
    return 1;
  }
  frmZavit = window.get();
  const int exit_code = ui::application::Run(*frmZavit, show_command);
  frmZavit = nullptr;
  window.reset();
  if (SUCCEEDED(com)) CoUninitialize();
  return exit_code;
}
