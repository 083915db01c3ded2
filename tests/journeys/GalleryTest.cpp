/*
 * Opens single panels directly, with chosen prices, offers and names in place of a played journey,
 * checks the words that they show and photographs each.
 */
#include <algorithm>

#include "config/Lang.h"
#include "economy/requirements/CostReasons.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "economy/screens/rewards/StarterPackPanel.h"
#include "tests/support/screens/VillageJourney.h"
#include "ui/dialogs/BasicDialog.h"

namespace bramble {
namespace {

// The panels that the other journeys pass by, opened with what a player would see, for the gallery of screenshots.
using Gallery = VillageJourney;

TEST_F(Gallery, APriceInHoneyThatThePlayerCannotPay) {
    Start();
    // The price is 40 of ResourceTypes::Gold, yet the player has to read Honey: the name on the
    // screen is not the enum's.
    RequirementNotMetDialog::Show(std::make_shared<CantAffordGoldCostReason>(Cost(40, ResourceTypes::Gold), profile()),
                                  false, {});
    EXPECT_TRUE(Shows("Honey"));
    Screenshot("gallery_no_honey");
}

TEST_F(Gallery, AnOfferWithNothingBesideItsBerries) {
    // The pack is altered before Start and found again by its id in the loaded config afterwards.
    // The other packs keep their bonuses.
    for (auto& pack : content.inAppPurchases) {
        if (pack.id != "pack_starter") continue;
        pack.bonusBundleIds.clear();
        pack.descKey = "berries_desc";
    }
    Start();
    const auto& packs = config().inAppPurchases();
    const auto pack = std::ranges::find(packs, "pack_starter", &InAppPurchaseTemplate::id);
    // Ends the test when the pack is missing, since the iterator is dereferenced next.
    ASSERT_NE(pack, packs.end());
    ASSERT_TRUE(StarterPackPanel::Show(*pack));
    EXPECT_TRUE(Shows("Berries hurry anything along."));
    Screenshot("gallery_starter_plain");
}

TEST_F(Gallery, AMessageWithAPicture) {
    Start();
    BasicDialog::ShowWithImage(
        Lang::GetString("WCD_Done", {{"clan", "Acorn Alliance"}, {"amount", "1,000"}, {"resource", "Acorns"}}),
        Lang::GetString("DialogOKButton"), "s3/WcDonateConfirm");
    EXPECT_TRUE(Shows("Acorn Alliance thanks you"));
    Screenshot("gallery_dialog_image");
}

}  // namespace
}  // namespace bramble
