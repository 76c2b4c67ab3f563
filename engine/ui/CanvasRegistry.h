// The enabled canvases of a scene, so a front end can draw them without searching the tree.
#pragma once

#include "engine/core/EnabledRegistry.h"

namespace eng::ui {

class Canvas;
using CanvasRegistry = EnabledRegistry<Canvas>;

}  // namespace eng::ui
