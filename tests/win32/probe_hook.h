// SPDX-License-Identifier: MIT
// What the probe and its hook (probe_hook.cpp) agree on.
#pragma once

#include <cstddef>

// Sent to a top-level window: its controls' fonts into the shared memory.
inline constexpr wchar_t kProbeFontsMessage[] = L"ZavitProbeFonts";
inline constexpr wchar_t kProbeFontsMapping[] = L"Local\\ZavitProbeFonts";
inline constexpr std::size_t kProbeFontsSize = 64 * 1024;
inline constexpr char kProbeHookFile[] = "zavit_probe_hook.dll";
