#pragma once

#include <functional>
#include <optional>

#include "economy/Cost.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

struct HomelandTemplate;
struct RequirementResult;

/// The looks of the village on tab 0, and its size on tab 1.
class HomelandPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<HomelandPanel>& type);
    static HomelandPanel* Create(int tab = 0);

protected:
    void Start() override;

private:
    void OnFullyShown();

    Ref<TabPanel> tabs;
    int initialTab = 0;
};

/// One look of the village, with what it takes to have it.
class HomelandItem : public Component {
public:
    using SelectHandler = std::function<void(const HomelandTemplate&)>;

    static void Describe(ComponentType<HomelandItem>& type);
    static bool IsHomelandTokenPurchasable(const RequirementResult& requirement);
    static std::optional<Cost> GetCostForUnlockToken(const RequirementResult& requirement);

    void SetHomeland(const HomelandTemplate& homeland, SelectHandler handler);
    void Refresh();
    bool IsCurrentSelection() const;
    bool IsElegible() const;

    Ref<SimpleButtonSymbol> Button;

private:
    void OnSelectClicked() { onSelect(*template_); }

    Ref<UIImageWithPathSymbol> Image;
    Ref<LabelWidget> NameText, LockedText;
    const HomelandTemplate* template_ = nullptr;
    SelectHandler onSelect;
};

/// Tries a look on the village itself, and takes it off again unless the player keeps it.
class HomelandConfirmPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<HomelandConfirmPanel>& type);
    static HomelandConfirmPanel* Create(const HomelandTemplate& homeland);

    bool ShouldShowBlur() const override { return false; }
    void Close() override;

    std::function<void()> OnConfirmed;

protected:
    void Start() override;
    void WhenEnabled() override { SetShade(false); }
    void WhenDisabled() override { SetShade(true); }

private:
    static void SetShade(bool shown);
    static void Apply(const HomelandTemplate* t);
    void OnFullyShown();
    void OnConfirm();

    const HomelandTemplate* Template = nullptr;
};

}  // namespace bramble
