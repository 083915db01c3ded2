/*
 * Converts clan settings and flags between the server's records and the objects the client works
 * with, and draws random flags. The constructors decode a record and GetTO and CreateTO build one
 * again, so the code in between never handles Base64. A missing flag record becomes a default
 * flag, while a separate marker remembers that there was none until SetFlagSettings is called.
 */
#include "clans/AllianceSettings.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/StringUtils.h"

namespace bramble {
namespace {

// The result is used as an index just as it comes, so callers rule out an empty list first.
int DrawIndex(std::size_t count) { return NonBattleRandomGenerator::GetInstance().Range(0, static_cast<int>(count)); }

}  // namespace

FlagSettings::FlagSettings(const ClanFlagSettingTO& to)
    : flagIcon(to.flagIcon), flagColor(to.flagColor), flag(to.flag), flagIconColor(to.flagIconColor) {}

ClanFlagSettingTO FlagSettings::CreateTO() const {
    ClanFlagSettingTO to;
    to.flagIcon = flagIcon;
    to.flagIconColor = flagIconColor;
    to.flag = flag;
    to.flagColor = flagColor;
    return to;
}

// "s1,c2,e3,c4" gives flag s1, flagIconColor c2, flagIcon e3 and flagColor c4. Parts after the
// fourth are ignored.
void FlagSettings::PopulateFromString(const std::string& text) {
    const std::vector<std::string> parts = StringUtils::SplitByComma(text);
    if (parts.size() < 4) return;
    flag = parts[0];
    flagIconColor = parts[1];
    flagIcon = parts[2];
    flagColor = parts[3];
}

// A part for which the content has no rows keeps the value it had.
void RandomizeClanFlag(FlagSettings& settings) {
    const GameConfig& config = *GameManager::gameConfig();
    std::vector<std::string> shapes;
    std::vector<std::string> emblems;
    for (const ClanFlagSprite& sprite : config.clanFlagSprites()) {
        (sprite.layer == 0 ? shapes : emblems).push_back(sprite.id);
    }
    if (!shapes.empty()) settings.flag = shapes[DrawIndex(shapes.size())];
    if (!emblems.empty()) settings.flagIcon = emblems[DrawIndex(emblems.size())];

    const std::vector<ClanFlagColor>& colours = config.clanFlagColors();
    if (colours.empty()) return;
    const int background = DrawIndex(colours.size());
    // Starting equal forces at least one draw for the emblem. With a single colour the size test
    // skips the loop, which could otherwise never end, and both parts get that colour.
    int emblem = background;
    while (colours.size() > 1 && emblem == background) emblem = DrawIndex(colours.size());
    settings.flagColor = colours[background].id;
    settings.flagIconColor = colours[emblem].id;
}

AllianceSettings::AllianceSettings(const ClanSettingsTO& to)
    : clanType(to.clanType),
      flagSetting(to.flagSetting.OrDefault()),
      clanWebsite(StringUtils::FromBase64(to.clanWebsite)),
      clanMotD(StringUtils::FromBase64(to.clanMotD)),
      clanDescription(StringUtils::FromBase64(to.clanDescription)),
      hasFlagSetting(static_cast<bool>(to.flagSetting)) {}

void AllianceSettings::SetFlagSettings(const FlagSettings& flag) {
    flagSetting = flag;
    hasFlagSetting = true;
}

ClanSettingsTO AllianceSettings::GetTO() const {
    ClanSettingsTO to;
    to.clanType = clanType;
    to.flagSetting = flagSetting.CreateTO();
    to.clanWebsite = StringUtils::ToBase64(clanWebsite);
    to.clanMotD = StringUtils::ToBase64(clanMotD);
    to.clanDescription = StringUtils::ToBase64(clanDescription);
    return to;
}

}  // namespace bramble
