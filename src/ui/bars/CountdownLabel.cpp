/*
 * Shows the time left until a server time and raises an event when it is reached. Each frame only
 * runs down a small timer; when that is used up, the end time is compared with the server's clock
 * and the text is rewritten. A new end time clears the timer, so the next frame shows it.
 */
#include "ui/bars/CountdownLabel.h"

#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/LabelWidget.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {
namespace {

// After the end the text is still rewritten this often, which picks up a changed `textOnComplete`.
constexpr float secondsBetweenChecksWhenComplete = 10;

}  // namespace

BRAMBLE_COMPONENT(CountdownLabel);

void CountdownLabel::Describe(ComponentType<CountdownLabel>& type) {
    type.Field("label", &CountdownLabel::label);
    type.Field("textOnComplete", &CountdownLabel::textOnComplete);
    type.Field("hhmmssFormat", &CountdownLabel::hhmmssFormat);
}

LabelWidget* CountdownLabel::GetLabel() {
    if (!label) label = node().Get<LabelWidget>();
    return label.Get();
}

void CountdownLabel::SetEndTime(DateTime time) {
    // Setting the same time again must not raise `onComplete` a second time.
    if (time == endTime) return;
    endTime = time;
    countdown = 0;
    processedComplete = false;
}

void CountdownLabel::FrameStep() {
    countdown -= Time::Delta();
    if (countdown > 0) return;
    const TimeSpan remaining = endTime - ServerTime::Now();
    // With 12.25 seconds left the timer gets 0.25, so the next text is written as 12 is reached.
    if (remaining.Ticks() > 0) {
        // Until the next whole second of what remains.
        countdown = static_cast<float>(remaining.Milliseconds()) * 0.001f;
        return UIUtils::SetText(GetLabel(), Format(remaining));
    }
    countdown = secondsBetweenChecksWhenComplete;
    UIUtils::SetText(GetLabel(), textOnComplete ? *textOnComplete : Format(TimeSpan()));
    // The flag and the timer are set before the handlers run, so a handler may set a new end time
    // without having it undone here.
    if (!std::exchange(processedComplete, true)) onComplete();
}

std::string CountdownLabel::Format(TimeSpan remaining) const {
    return hhmmssFormat ? DateUtils::GetHMSTimeDigitString(remaining)
                        : DateUtils::CreateFriendlyTimeSpanString(remaining, false);
}

}  // namespace bramble
