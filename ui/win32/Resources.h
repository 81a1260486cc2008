// SPDX-License-Identifier: MIT
// The names of the program's resources, read by Zavit.rc and by the code.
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

#ifndef RC_INVOKED
// A name above as the code holds it: ZAVIT_RESOURCE(MAINICON) -> L"MAINICON".
#define ZAVIT_RESOURCE(name) ZAVIT_RESOURCE_TEXT(name)
#define ZAVIT_RESOURCE_TEXT(name) L"" #name
#endif
