/*
 * Moves the tutorial's highlight from one key to the next and keeps locked buttons in step with
 * the player's flags. Run clears what was lit, then tries the key as a pointer into the world and
 * lights the registered elements that carry it. Elements may register before or after their key is
 * run, because registration checks the current key too. World pointers all pass through
 * RaiseWorldPointer, which remembers whether this registry put the hand up.
 */
#include "triggers/TriggerHighlights.h"

#include "app/GameManager.h"
#include "config/ContentLookup.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "triggers/TriggersPresenter.h"
#include "triggers/conditions/Conditions.h"

namespace bramble {

void TriggerHighlights::Run(std::optional<std::string> highlight) {
    if (highlight == HighlightKey) return;
    const auto self = shared_from_this();
    const std::string key = highlight.value_or("");
    Logger::LogCh(LogChannels::Triggers, "TriggerHighlights run: " + key);
    // Set before any element is told, so that one registering during the calls below is compared
    // with the new key.
    HighlightKey = std::move(highlight);
    UnhighlightViewObjects();
    if (key.empty()) return;

    ProcessCustomHighlight(key);
    for (const Registration& entry : std::vector(keysByViewObject)) {
        if (entry.key == key && entry.element) HighlightViewObject(*entry.element);
    }
}

void TriggerHighlights::HighlightViewObject(HighlightTarget& element) {
    highlightedViewObjects.emplace_back(element);
    element.Highlight(true);
}

void TriggerHighlights::UnhighlightViewObjects() {
    // The list is emptied before the calls, so an element that deregisters in response does not
    // change the vector being walked.
    for (const auto& element : std::exchange(highlightedViewObjects, {})) {
        if (element) element->Highlight(false);
    }
    RaiseWorldPointer(false);
}

void TriggerHighlights::ProcessCustomHighlight(const std::string& highlight) {
    const std::size_t colon = highlight.find(':');
    // "worldtile:3,4" splits at index 9 into "worldtile" and "3,4". A key with no colon, or with
    // nothing before it, can only name elements.
    if (colon == 0 || colon == std::string::npos) return;
    RunCustomHighlightFeature(highlight.substr(0, colon), highlight.substr(colon + 1));
}

void TriggerHighlights::RunCustomHighlightFeature(const std::string& feature, const std::string& value) {
    if (feature == "worldtile") return PointToTile(value);
    if (feature != "world") return;
    const std::size_t comma = value.find(',');
    if (comma == 0 || comma == std::string::npos) return PointToWorldItem(value, 0, 0);
    auto parts = StringUtils::SplitByComma(value);
    // Padding to three makes both indexes valid: "barn,2" becomes "barn", "2" and "", which gives
    // level 2 and 0 seconds. Numbers that do not parse count as 0.
    parts.resize(3);
    PointToWorldItem(parts[0], NumberFormat::TryParseInt(parts[1]).value_or(0),
                     NumberFormat::TryParseInt(parts[2]).value_or(0));
}

// Tells whether the hand is to be pointed somewhere. One that this registry has not put up is left alone.
bool TriggerHighlights::RaiseWorldPointer(bool wanted) {
    TriggersPresenter& screen = Presenter<TriggersPresenter>();
    const bool hasWorld = screen.HasWorldView();
    if (hasWorld && pointingWorld && !wanted) screen.RemoveWorldPointer();
    // The assignment is intended: the flag becomes true only if there is a world view and a
    // pointer is wanted, and callers point only on true.
    return pointingWorld = hasWorld && wanted;
}

void TriggerHighlights::PointToTile(const std::string& value) {
    // An empty value still takes down this registry's earlier pointer before returning.
    if (!RaiseWorldPointer(!value.empty())) return;
    auto parts = StringUtils::SplitByComma(value);
    parts.resize(2);
    Presenter<TriggersPresenter>().PointAtGround(NumberFormat::TryParseFloat(parts[0]).value_or(0),
                                                 NumberFormat::TryParseFloat(parts[1]).value_or(0));
}

void TriggerHighlights::PointToWorldItem(const std::string& value, int minLevel, int seconds) {
    if (RaiseWorldPointer(!value.empty())) Presenter<TriggersPresenter>().PointAtItem(value, minLevel, seconds);
}

ButtonFlag* TriggerHighlights::GetFlagForButtonKey(const std::string& buttonKey) {
    return FindById(GameManager::gameConfig()->buttonFlags(), buttonKey);
}

// Without a profile a locked key stays locked, while a key with no lock counts as open.
bool TriggerHighlights::IsButtonKeyFlagged(const std::string& buttonKey) {
    ButtonFlag* lock = GetFlagForButtonKey(buttonKey);
    if (!lock) return true;
    const UserProfile* player = GameManager::profile();
    return player && FlagCondition::MeetsAnyRequiredFlags(GameConfigHelper::GetRequiredFlags(*lock), *player);
}

void TriggerHighlights::OnboardingFlagAdded(const std::string& newflag) {
    for (const Registration& entry : std::vector(keysByViewObject)) {
        ButtonFlag* lock = GetFlagForButtonKey(entry.key);
        if (!entry.element || !lock || !Contains(GameConfigHelper::GetRequiredFlags(*lock), newflag)) continue;
        // This asks the profile, not `newflag`, so the flag has to be in the profile before this
        // method is called.
        if (IsButtonKeyFlagged(entry.key)) entry.element->Unlock(true);
    }
}

// An element has one key at a time; registering it again replaces the key instead of adding a
// second entry.
void TriggerHighlights::RegisterHighlightKey(HighlightTarget& element, const std::string& key) {
    if (auto* known = FindIf(keysByViewObject, [&](const Registration& entry) { return entry.element == &element; })) {
        known->key = key;
    } else {
        keysByViewObject.push_back({element, key});
    }
    // Lights an element that appears after its key was run, such as a button on a screen that has
    // only now opened.
    if (HighlightKey == key) HighlightViewObject(element);
    if (!IsButtonKeyFlagged(key)) element.Unlock(false);
}

// Also sweeps out entries whose element no longer exists. The element is not told to drop its
// highlight.
void TriggerHighlights::DeRegisterHighlightKey(const HighlightTarget& element) {
    const auto isGone = [&](const Ref<HighlightTarget>& known) { return !known || known == &element; };
    std::erase_if(keysByViewObject, [&](const Registration& entry) { return isGone(entry.element); });
    std::erase_if(highlightedViewObjects, isGone);
}

}  // namespace bramble
