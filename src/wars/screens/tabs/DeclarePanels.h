#pragma once

#include "foundation/DateTime.h"
#include "ui/UiFwd.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// A war or a conquest?
class DeclareChoicePanel : public ClosablePanel {
public:
    static void Describe(ComponentType<DeclareChoicePanel>& type);
    static DeclareChoicePanel* Show(std::function<void()> onWar, std::function<void()> onConquest);

protected:
    void FrameStep() override;

private:
    void Populate();
    void UpdateConquestDescription();
    void Choose(std::function<void()> choice);
    void WarClick() { Choose(OnWar); }
    void ConquestClick() { Choose(OnConquest); }
    void OnConquestInfoClicked();

    Ref<LabelWidget> streakLabel, conquestHeader, conquestDesc, conquestWin, classicHeader, classicDesc, classicWin;
    Ref<CurrencyLabelSymbol> conquestPrize, classicPrize;
    Ref<SimpleButtonSymbol> conquestButton, classicButton;

    std::function<void()> OnWar, OnConquest;
    /// The cool-down after the last conquest.
    DateTime startTime;
    DateTime nextDeclareTime = DateTime::MinValue();
};

/// Shows what the war chest would buy before a conquest is declared. It answers exactly once.
class ConquestConfirmPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<ConquestConfirmPanel>& type);
    static ConquestConfirmPanel* Show(std::function<void(bool confirmed)> onClose);

    void Close() override { Answer(false); }

protected:
    void Start() override;

private:
    void OnConfirm() { Answer(true); }
    void OnCancel() { Close(); }
    void Answer(bool confirmed);

    Ref<LabelWidget> Desc, Heading;
    // For dew, acorns and berries.
    std::vector<Ref<CurrencyBarSymbol>> Bars;
    std::vector<Ref<LabelWidget>> Labels;
    std::vector<Ref<UIImageWithPathSymbol>> WeaponImages;
    std::function<void(bool)> onClose;
};

}  // namespace bramble
