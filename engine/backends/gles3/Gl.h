// The one place the renderer includes OpenGL ES 3.0 from, so a port (WebGL2, a loader) changes one line.
#pragma once

#include <GLES3/gl3.h>
