#pragma once
// The transform, object and layer helpers in one include: hierarchy and layers, setters and
// adders, interpolation, clamps, orientation and resets, and filling a UI parent.

#include "framework/toolkit/TransformClamps.h"
#include "framework/toolkit/TransformHierarchy.h"
#include "framework/toolkit/TransformInterpolation.h"
#include "framework/toolkit/TransformOrientation.h"
#include "framework/toolkit/TransformPlacement.h"
#include "framework/toolkit/TransformStretch.h"
