#pragma once
// The one place that includes the OpenGL ES 3.0 API (also WebGL 2 in the browser).
#include <GLES3/gl3.h>
