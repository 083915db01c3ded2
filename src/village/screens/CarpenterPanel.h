#pragma once

#include <functional>

#include <vector>

#include "economy/Cost.h"
#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// One builder: at work, idle, for sale or still locked.
class CarpenterItemSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<CarpenterItemSymbol>& type);

    /// With neither work nor a free builder, the row offers one more.
    void SetContent(TileEntity* entityBeingUpgraded, bool carpenterAvailable);
    void SetLocked();

    std::function<void()> closeCallback;

protected:
    void FrameStep() override { RefreshTimes(); }

private:
    void PopulateForEntity();
    void PopulateOffer();
    void ShowPortrait(const EntityTemplate* shown);
    void ShowPrice(const Cost& price, const std::string& key);
    void RefreshTimes();
    void ButtonClicked();
    void OfferBuilder();

    Ref<CurrencyButtonSymbol> currencyButton;
    Ref<LabelWidget> label, timeLabel;
    Ref<ItemPortraitSymbol> portrait;
    Ref<TileEntity> entity;
    bool locked = false;
};

/// What every builder is doing. Opened for an action that lacks one, it goes on with that as soon as one is free.
class CarpenterPanel : public ClosablePanel {
public:
    using Action = std::function<void()>;

    static void Describe(ComponentType<CarpenterPanel>& type);
    static CarpenterPanel* AddToRootUI(Action breakCallback = {}, Action successCallback = {},
                                       Action cancelCallback = {});

    void Refresh() { Populate(); }
    void Close() override { close(false); }

protected:
    void FrameStep() override;

private:
    void Populate();
    void close(bool success);
    void CloseClicked() { Close(); }

    Ref<DialogPaneSymbol> dialog;
    Ref<SimpleButtonSymbol> okButton;
    std::vector<Ref<CarpenterItemSymbol>> items;
    /// The builders at work, and all of them, when the rows were last filled.
    int prevBusy = 0;
    int prevTotal = 0;
    Action breakCallback, successCallback, cancelCallback;
};

}  // namespace bramble
