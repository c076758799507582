#pragma once
// The reactive streams: properties, subjects, operators and frame streams.

#include "engine/rx/Observable.h"
#include "engine/rx/ObservableEx.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
