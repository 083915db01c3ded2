#pragma once

#include "foundation/Routine.h"

namespace bramble {

/// The shared runner, for routines that belong to no object or must survive a scene change.
class RoutineHelperManager {
public:
    static RoutineHelper& GetRoutineHelper();
    /// Stops all its routines. The next use makes a new runner.
    static void Destroy();
};

}  // namespace bramble
