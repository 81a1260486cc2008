// SPDX-License-Identifier: MIT
// The names of the program's resources, read by Zavit.rc; the code finds
// the form's images by the same rule (Window.cpp).
// A file that the form names is the resource named for the file's base
// name in capitals, "_" for what cannot stand in a name, of the kind that
// its property asks for:
//   pictureFile ":/zavit/coil.bmp" -> bitmap "COIL", and "COIL_2X" for
//                                     "coil@2x.bmp" at twice the resolution
//   iconFile ":/zavit/zavit.png"   -> icon "ZAVIT", every rendering in one
#pragma once

// The application's icon; the first icon of the program, so the one that
// Explorer shows for it.
#define ZAVIT_MAIN_ICON MAINICON
