#pragma once

#include <optional>
#include <string>
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "ui/UiFwd.h"

namespace bramble {

/// Counts down to a server time, in the label beside it unless another is set.
class CountdownLabel : public Component {
public:
    static void Describe(ComponentType<CountdownLabel>& type);

    LabelWidget* GetLabel();
    void SetEndTime(DateTime time);
    void SetTextOnComplete(std::optional<std::string> text) { textOnComplete = std::move(text); }

    Ref<LabelWidget> label;
    /// Absent shows a time of zero.
    std::optional<std::string> textOnComplete;
    /// Once for each end time.
    Event<> onComplete;
    bool hhmmssFormat = false;

protected:
    void FrameStep() override;

private:
    std::string Format(TimeSpan remaining) const;

    DateTime endTime;
    /// Seconds until the text is next written.
    float countdown = 0;
    bool processedComplete = false;
};

}  // namespace bramble
