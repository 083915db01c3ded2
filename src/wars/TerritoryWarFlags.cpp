/*
 * Makes the clans' flags distinguishable on the territory map and looks up flags and colours for
 * display. ProcessClanFlags reserves the colour of the player's clan, then walks the rivals in
 * list order and swaps a clashing colour for the first alternative that fits. The result is
 * written into the rivals, copied to the clans that ClanHandler knows and returned by clan id.
 * GetColorForClanId later turns the colour name of a flag into a real colour through the game
 * config.
 */
#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/ClanHandler.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

// Pairs that look too much alike to stand side by side.
constexpr std::pair<const char*, const char*> similarColours[] = {
    {"lightblue", "darkblue"}, {"lightblue", "turquoise"}, {"darkblue", "turquoise"}, {"salmon", "red"},
    {"orange", "salmon"},      {"indigo", "violet"},       {"indigo", "black"},       {"lightbrown", "darkbrown"}};
constexpr std::array alternativeColours{"green", "red", "darkblue", "gold"};
constexpr char fallbackIconColor[] = "white";

void ReplaceColor(ClanFlagSettingTO& flag, const std::string& color) {
    flag.flagColor = color;
    // An icon in the new flag colour would vanish into the flag. White is not among the
    // alternatives, so it stands out from whichever was chosen.
    if (flag.flagIconColor == color) flag.flagIconColor = fallbackIconColor;
}

void PropogateSettingsToAlliances(const WarRivals& rivals) {
    for (const ClanWarRivalTO& rival : rivals) {
        const auto clan = ClanHandler::GetInstance().FindClan(rival.clanId);
        if (clan && rival.clanFlagSetting) clan->ClanSettings->SetFlagSettings(FlagSettings(*rival.clanFlagSetting));
    }
}

}  // namespace

FlagsByClanId TerritoryWarHelper::ProcessClanFlags(WarRivals& rivals, const std::string& playerClanId) {
    // Needs its own pass: a rival listed before the player's clan would otherwise keep a colour
    // that clashes with ours.
    Colours used;
    for (const ClanWarRivalTO& rival : rivals) {
        if (rival.clanId == playerClanId) used.insert(rival.clanFlagSetting.OrDefault().flagColor);
    }
    FlagsByClanId flags;
    for (ClanWarRivalTO& rival : rivals) {
        if (!rival.clanFlagSetting) continue;
        ClanFlagSettingTO& flag = *rival.clanFlagSetting;
        // With red as our colour, a salmon rival clashes and turns green. A green rival after it
        // finds green and red used and turns dark blue.
        const bool clashes = rival.clanId != playerClanId && !IsColorValid(flag.flagColor, used);
        // When no alternative is left, the rival keeps its clashing colour and still gets its
        // entry.
        if (const auto other = clashes ? FindAlternativeColor(used) : std::nullopt) ReplaceColor(flag, *other);
        used.insert(flag.flagColor);
        flags[rival.clanId] = flag;
    }
    PropogateSettingsToAlliances(rivals);
    return flags;
}

bool TerritoryWarHelper::IsColorValid(const std::string& color, const Colours& used) {
    // A pair is listed in one direction, so both of its ends are compared with the colour.
    return !used.contains(color) && std::ranges::none_of(similarColours, [&](const auto& pair) {
        return (color == pair.first && used.contains(pair.second)) ||
               (color == pair.second && used.contains(pair.first));
    });
}

// The order of the alternatives is their priority. With green and salmon in use, green is taken
// and red is too close to salmon, so the answer is dark blue.
std::optional<std::string> TerritoryWarHelper::FindAlternativeColor(const Colours& used) {
    const auto* color =
        FindIf(alternativeColours, [&used](const char* candidate) { return IsColorValid(candidate, used); });
    return color ? std::optional<std::string>(*color) : std::nullopt;
}

const ClanFlagSettingTO* TerritoryWarHelper::GetFlagSettingsForClanId(const std::string& clanId) {
    const TerritoryState* state = PlayersTerritoryState();
    return state ? state->GetFlagSettingsForClanId(clanId) : nullptr;
}

Color TerritoryWarHelper::GetColorForClanId(const std::string& clanId, const TerritoryState& territoryState) {
    const ClanFlagSettingTO* flag = territoryState.GetFlagSettingsForClanId(clanId);
    // A clan without a flag and a colour name that the config does not know both end in white.
    const ClanFlagColor* entry = flag ? GameManager::gameConfig()->GetClanFlagColor(flag->flagColor) : nullptr;
    return entry ? StringUtils::GetColorFromHexString(entry->color) : Color::White();
}

}  // namespace bramble
