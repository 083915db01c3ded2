/*
 * Runs a gated action when its check passes, and otherwise shows the reason with a retry wired in
 * as the dialog's success callback. A button press comes back through PressButton, where
 * shouldSucceed starts that retry. The second try either acts or calls refreshCallback, so one
 * attempt can't open a chain of dialogs.
 */
#include "economy/requirements/RequirementFlow.h"

#include "economy/EconomyPresenter.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/Presenter.h"

namespace bramble {
namespace {

void Run(const RequirementFlow::Action& action) {
    if (action) action();
}

}  // namespace

bool RequirementFlow::TryOperation(const RequirementCheck& requirementCheck, const Action& operationToDo) {
    return TryOperation(requirementCheck, {}, {}, operationToDo, {});
}

bool RequirementFlow::TryOperation(const RequirementCheck& requirementCheck, const Action& breakCallback,
                                   const Action& refreshCallback, const Action& operationToDo,
                                   const Action& cancelCallback) {
    return DoTryOperation(requirementCheck, breakCallback, refreshCallback, operationToDo, cancelCallback, true);
}

bool RequirementFlow::DoTryOperation(const RequirementCheck& requirementCheck, const Action& breakCallback,
                                     const Action& refreshCallback, const Action& operationToDo,
                                     const Action& cancelCallback, bool firstTime) {
    if (!requirementCheck) return false;
    const std::optional<RequirementResult> result = requirementCheck();
    if (result && result->success) {
        Run(operationToDo);
        return true;
    }
    // No result means the subject of the check has gone. There is no reason to show then, so even
    // a first try goes to the refresh branch.
    if (result && firstTime) {
        // Captured by copy, because the dialog calls this after the parameters, which are
        // references, have gone out of scope.
        const Action retry = [=] {
            DoTryOperation(requirementCheck, breakCallback, refreshCallback, operationToDo, cancelCallback, false);
        };
        Show(result->reason, true, {breakCallback, retry, cancelCallback});
    } else {
        Run(refreshCallback);
    }
    return false;
}

void RequirementFlow::Show(const ReasonPtr& reason, bool showontop, const RequirementCallbacks& callbacks) {
    if (!reason->ShowCustomDialog(callbacks))
        Presenter<EconomyPresenter>().ShowRequirementDialog(reason, showontop, callbacks);
}

void RequirementFlow::PressButton(ReasonPtr reason, int index, RequirementCallbacks callbacks,
                                  const Action& closeDialog) {
    const ButtonOutcome outcome = reason->OnButtonClicked(index);
    if (outcome.shouldBreak) Run(callbacks.breakCallback);
    if (outcome.shouldSucceed) Run(callbacks.successCallback);
    // Cancel is the fallback for a button that set neither flag. With both flags set, the break
    // and success callbacks both run, in that order.
    if (!outcome.shouldBreak && !outcome.shouldSucceed) Run(callbacks.cancelCallback);
    Run(closeDialog);
    reason->DoAction(index);
}

}  // namespace bramble
