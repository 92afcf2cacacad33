// OpenGL 1.1 and GLU with the WGL layer: what the Windows headers
// (windows.h, gl.h, glu.h) give code that draws. GL/gl.h and GL/glu.h may as
// well be included directly; libQzGL provides GLU (see platform/CMakeLists.txt).
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/gl/DeviceContext.h"
#include "platform/gl/FontBitmaps.h"
#include "platform/gl/PixelFormat.h"
#include "platform/gl/Wgl.h"
