// SPDX-License-Identifier: MIT
// clang-format off
#include "Accessibility.h"
#include <initguid.h>  // the identifiers of oleacc.h, defined here
#include <oleacc.h>
// clang-format on

#include "Handles.h"

namespace ui {

void Annotate(const std::vector<AccessibleText>& controls) noexcept {
  IAccPropServices* raw = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&raw))) ||
      !raw)
    return;
  // The texts stay with each control until it is destroyed.
  const ComOwned<IAccPropServices> services(raw);
  for (const AccessibleText& control : controls) {
    if (!control.name.empty())
      services->SetHwndPropStr(control.control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                               control.name.c_str());
    if (!control.description.empty())
      services->SetHwndPropStr(control.control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                               control.description.c_str());
  }
}

}  // namespace ui
