#pragma once

#include "economy/requirements/RequirementResult.h"

namespace bramble {

// What the caller of a refused action wants to hear from the dialog. Any of them may be empty.
struct RequirementCallbacks {
    std::function<void()> breakCallback;    // the player is being sent elsewhere
    std::function<void()> successCallback;  // the shortfall was repaired
    std::function<void()> cancelCallback;   // dismissed
};

// The one road by which a gated action runs: check; act, or explain why not; and check once more if a button of the
// explanation repaired the shortfall. The check and the callbacks can run long after the call, so bind them to their
// subjects with Ref or Guarded.
class RequirementFlow {
public:
    using Action = std::function<void()>;

    RequirementFlow() = delete;

    // True when the action ran now. After false it may still run later, from the dialog.
    static bool TryOperation(const RequirementCheck& requirementCheck, const Action& operationToDo);
    static bool TryOperation(const RequirementCheck& requirementCheck, const Action& breakCallback,
                             const Action& refreshCallback, const Action& operationToDo, const Action& cancelCallback);
    // Only the first try shows a dialog; a later failure calls refreshCallback.
    static bool DoTryOperation(const RequirementCheck& requirementCheck, const Action& breakCallback,
                               const Action& refreshCallback, const Action& operationToDo, const Action& cancelCallback,
                               bool firstTime);

    static void Show(const ReasonPtr& reason, bool showontop, const RequirementCallbacks& callbacks);

    // A press on the dialog's action button: asks the reason, runs the callbacks, lets the dialog close itself, and
    // then runs the reason's action. By value, because closing frees what the dialog held.
    static void PressButton(ReasonPtr reason, int index, RequirementCallbacks callbacks, const Action& closeDialog);
};

}  // namespace bramble
