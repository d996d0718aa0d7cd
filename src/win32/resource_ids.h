#pragma once
// Resource numbers shared by snapkin.rc and the Win32 code. Plain defines: the resource
// compiler reads this file too.

// The program's own icon comes first, so the shell shows it for the exe.
#define IDI_PROGRAM 1
// The faces in the order of PictureId: five 16 x 16, then their five 20 x 20 twins.
#define IDI_FACE_FIRST 101
#define IDI_BLUEFROWN 101
#define IDI_YELLOWSMILE 102
#define IDI_YELLOWFROWN 103
#define IDI_REDSMILE 104
#define IDI_REDFROWN 105
#define IDI_BLUEFROWN20 106
#define IDI_YELLOWSMILE20 107
#define IDI_YELLOWFROWN20 108
#define IDI_REDSMILE20 109
#define IDI_REDFROWN20 110
