#pragma once

#include "clans/Clan.h"
#include "clans/ClanJoinType.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class ClanFlagSymbol;

/// A clan that a search found. A tap opens its details.
class ClanInfoItem : public Component {
public:
    static void Describe(ComponentType<ClanInfoItem>& type);
    static ClanInfoItem* CreateForParent(Node& parent);

    virtual void SetClan(ClanPtr shown);
    virtual void OnClick();
    virtual ClanJoinType GetJoinType() const { return ClanJoinType::Search; }

    std::function<void()> OnJoined;

protected:
    ClanPtr clan;

private:
    Ref<LabelWidget> ClanName, MembersLabel, OpenCloseLabel, HonorLabel, MessageLabel;
    Ref<SimpleLabelSymbol> ClanLevel;
    Ref<ClanFlagSymbol> ClanFlag;
};

class SuggestedClanItemSlot : public ClanInfoItem {
public:
    static SuggestedClanItemSlot* CreateForParent(Node& parent);

    ClanJoinType GetJoinType() const override;
};

/// A plainer row, with a button whose meaning is its owner's. Its view is "UI/clan/ClanSearchItem".
class ClanSearchItem : public Component {
public:
    using OnClickClanType = std::function<void(const ClanPtr&)>;

    static void Describe(ComponentType<ClanSearchItem>& type);

    void SetClan(ClanPtr shown);

    OnClickClanType onClickClan;

private:
    void OnClickClan();

    ClanPtr clan;
    Ref<LabelWidget> nameLabel, typeLabel, memberLabel, trophiesLabel, buttonLabel;
    Ref<ClanFlagSymbol> ClanFlag;
};

}  // namespace bramble
