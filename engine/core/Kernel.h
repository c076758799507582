#pragma once
// The engine kernel in one include.

#include "engine/core/Application.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
