/*
 * Declares the panel whose single choice, selectedIndex, drives the ticked box, the dialog texts
 * and the report that is sent.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Asks what a report to customer support is about. SupportReport sends it.
class FeedbackScreen : public ClosablePanel {
public:
    static void Describe(ComponentType<FeedbackScreen>& type);
    static FeedbackScreen* Show();

    void Close() override;

    Ref<LabelWidget> infoText;
    std::vector<Ref<CheckboxSymbol>> reasonList;
    Ref<ButtonWidget> reportButton;
    std::function<void()> onClose;

protected:
    void WhenEnabled() override { TickSelected(); }
    void Start() override;

private:
    void OnCheckboxChanged(std::size_t index, bool set);
    void TickSelected();
    void ReportClicked();
    void OnConfirm(bool clickedOk);
    void ForumClicked();
    std::string TextWithReason(const std::string& key) const;

    // Indexes both reasonList and SupportReport::reasons. The first reason is chosen until another
    // box is ticked.
    std::size_t selectedIndex = 0;
    // True while TickSelected changes the boxes, so that their change events are not taken for
    // clicks.
    bool settingBoxes = false;
};

}  // namespace bramble
