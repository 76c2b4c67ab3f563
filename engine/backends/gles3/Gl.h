// The one place the renderer includes OpenGL ES 3.0 from, so a port (WebGL2, a loader) changes one line.
#pragma once

#include <GLES3/gl3.h>
// Extensions' names and constants; each is used only where the driver says it has the extension.
#include <GLES2/gl2ext.h>
