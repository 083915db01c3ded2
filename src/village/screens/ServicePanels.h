#pragma once

#include <functional>
#include <vector>

#include "ui/root/GameUiPanel.h"
#include "world/WorldFwd.h"

namespace bramble {

/// Offers a service for the selected building, or for all that need it.
class OneOrAllPanel : public ClosablePanel {
public:
    using Action = std::function<void()>;

    static void Describe(ComponentType<OneOrAllPanel>& type);
    void Close() override;

protected:
    void SetBuildings(const EntityList& all, TileEntity& one, Action done);
    /// Each building has a check of its own, and one that fails does not hold up the next.
    virtual void Serve(TileEntity& building) = 0;
    virtual void ConfirmAllClicked();

    Ref<TileEntity> selected;
    std::vector<Ref<TileEntity>> listed;
    Ref<CurrencyButtonSymbol> ConfirmOneButton, ConfirmAllButton;

private:
    void ServeIfStanding(const Ref<TileEntity>& building);
    void ConfirmOneClicked();
    void CancelClicked() { Close(); }

    Action onDone;
};

class RefillTrapsPanel : public OneOrAllPanel {
public:
    static void Describe(ComponentType<RefillTrapsPanel>& type);
    /// `onDone` may run several times.
    static RefillTrapsPanel* Show(const EntityList& traps, TileEntity& trap, Action onDone = {});

protected:
    void Start() override;

private:
    void Serve(TileEntity& trap) override;

    Ref<CurrencyLabelSymbol> EssenceCost, JadeCost;
};

class RechargeCampsPanel : public OneOrAllPanel {
public:
    /// `onDone` may run several times.
    static RechargeCampsPanel* Show(const EntityList& camps, TileEntity& camp, Action onDone = {});

protected:
    void Start() override;

private:
    void Serve(TileEntity& building) override;
    void ConfirmAllClicked() override;
};

}  // namespace bramble
