/*
 * Declares the dialog in which a player gives to the clan's war chest. Show is the way in, as it
 * picks the prefab and hands over the clan; from then on button clicks and server answers drive
 * the private methods.
 */
#pragma once

#include "clans/Clan.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "proto/messages/BaseResp.pb.h"
#include "ui/UiFwd.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Gives a share of the player's stock to the clan's war chest.
class DonateWarChestPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<DonateWarChestPanel>& type);
    static DonateWarChestPanel* Show(ClanPtr clan);

    void Close() override { CancelClicked(); }

protected:
    void Start() override;
    // Only the bars are redrawn each frame; the buttons keep their offers until Refresh or a
    // server answer renews them.
    void FrameStep() override { PopulateBars(); }

private:
    using Buttons = std::vector<Ref<CurrencyButtonSymbol>>;

    void Refresh();
    void PopulateBars();
    void PopulateButtons();
    void SetUpButtons(const Buttons& buttons, ResourceTypes resource);
    void DoDonation(Cost cost);
    void DoDonationInternal(Cost cost);
    void Send(Cost cost);
    void OnDonateSuccess(Cost cost, const BaseResp& response);
    void OnDonateError(const BaseResp& response);
    void SetLoading(bool isLoading);
    void CancelClicked();

    Ref<CurrencyBarSymbol> SolidBar, LiquidBar, PremiumBar, PlayerSolidBar, PlayerLiquidBar, PlayerPremiumBar;
    Buttons SolidButtons, LiquidButtons, PremiumButtons;
    std::vector<Ref<Node>> HideWhileLoading, ShowWhileLoading;
    Ref<Node> PremiumHolder, NoPremiumHolder;
    // Null until Show has set it.
    ClanPtr clan;
    // True while a donation is on its way to the server; Close has no effect during that time.
    bool loading = false;
};

}  // namespace bramble
