/*
 * Runs one frame of input. `BeginFrame` must come first because the later steps work on the state
 * that it fills, and the overlay goes before the UI and the world so that it can swallow the
 * pointer ahead of them.
 */
#include "platform/input/InputStep.h"

#include "foundation/Console.h"
#include "platform/input/InputFeed.h"
#include "platform/input/WorldPicking.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/OverlayGui.h"
#include "platform/widgets/UIInteraction.h"

namespace bramble {

void StepInput() {
    InputFeed::BeginFrame(InputWidget::Focused() || OverlayGui::IsTyping());
    Console::Shield(OverlayGui::Step);
    Console::Shield([] {
        if (InputWidget* field = InputWidget::Focused()) field->TakeKeystrokes();
    });
    Console::Shield(UIInteraction::Step);
    Console::Shield(WorldPicking::Step);
}

}  // namespace bramble
