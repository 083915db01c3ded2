/*
 * Turns the state and message names written in view assets into enumeration values, and connects
 * parts of a view to the entity that the view shows. Parsing looks the text up in a name table and
 * takes its position as the value, so table order and enumeration order must agree. At Start a
 * listener searches its own node and the parents for the entity view, subscribes there or on the
 * entity, and passes what it hears to a virtual method of the derived class. Without a view it
 * stays silent.
 */
#include "views/effects/EntityListeners.h"

#include <span>

#include "platform/scene/ComponentType.h"
#include "views/entities/TileEntityViewComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Both in the order of their enumerations.
constexpr std::string_view kStateNames[] = {"Idle",
                                            "Walking",
                                            "Attacking",
                                            "AttackDefensiveUnit",
                                            "Underconstruction",
                                            "PostBattle",
                                            "Active",
                                            "Casting",
                                            "AttackCooldown",
                                            "PursuingUnit",
                                            "BeingKnockedBack",
                                            "Dying",
                                            "FallingOver",
                                            "Celebrate",
                                            "BattleLost",
                                            "BattleWon",
                                            "GettingUp",
                                            "SeasonalAnimation",
                                            "AttackDefensiveBlocker",
                                            "Stunned"};
constexpr std::string_view kMessageNames[] = {"Attack",
                                              "ArrivedAtTile",
                                              "TargetNodeSelected",
                                              "DoneAttacking",
                                              "AttackedByDefensiveUnit",
                                              "AttackDefensiveUnit",
                                              "KnockedBack",
                                              "Death",
                                              "FallOver",
                                              "TeleportOut",
                                              "TeleportIn",
                                              "Freeze",
                                              "Thaw",
                                              "AttackDonePreCooldown",
                                              "RanOutOfBounds",
                                              "JumpStart",
                                              "JumpMiddle",
                                              "JumpEnd",
                                              "StunStart",
                                              "StunEnd",
                                              "DoingAttack",
                                              "AttackDefensiveBlocker",
                                              "DoneKnockedBack"};
// The position of the last enumerator plus one must equal the number of names: Stunned is 19 and
// there are 20 state names. A value appended after the last one needs its name here and a new last
// enumerator in the check. Two swapped names keep the size and still compile, so the order has to
// be checked by eye.
static_assert(std::size(kStateNames) == static_cast<std::size_t>(TileEntityState_Stunned) + 1);
static_assert(std::size(kMessageNames) == static_cast<std::size_t>(TileEntityMessageType::DoneKnockedBack) + 1);

// Looks for an exact, case-sensitive match and casts its index, so "Attacking", third in the state
// table, becomes value 2. This holds only while the enumeration counts up from 0 without gaps and
// the caller passes the table that belongs to Enum. Any other text, a prefixed name included,
// throws a FieldError that quotes it.
template <class Enum>
Enum Named(std::string_view text, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, text);
    if (found == names.end()) throw FieldError("unknown value \"" + std::string(text) + "\"");
    return static_cast<Enum>(found - names.begin());
}

}  // namespace

void ParseField(std::string_view text, const FieldContext& /*context*/, TileEntityStateType& value) {
    value = Named<TileEntityStateType>(text, kStateNames);
}

void ParseField(std::string_view text, const FieldContext& /*context*/, TileEntityMessageType& value) {
    value = Named<TileEntityMessageType>(text, kMessageNames);
}

BRAMBLE_COMPONENT(EntityMessageListener);

// The entity is looked up once, here, so a view that has none at this moment leaves the listener
// without a subscription.
void EntityMessageListener::Start() {
    const auto* view = node().GetInParents<TileEntityViewComponent>();
    TileEntity* entity = view ? view->GetTileEntity() : nullptr;
    if (!entity) return;
    entity->onMessage.Add(this, [this, entity](TileEntity* about, TileEntityMessageType type, const MessagePayload&) {
        // The event names the entity that each message is about, and messages about another one
        // are dropped. The captured pointer is only compared, not followed.
        if (about == entity) OnMessage(type);
    });
}

BRAMBLE_COMPONENT(EntityStateListener);

void EntityStateListener::Start() { ListenTo(node().GetInParents<TileEntityViewComponent>()); }

// Kept apart from Start so that a derived class can pass a view that it found in another way. A
// null view is ignored.
void EntityStateListener::ListenTo(TileEntityViewComponent* entityView) {
    if (!entityView) return;
    entityView->StateChangedCallbacks.Add(this, [this](TileEntityStateType current) { OnStateChanged(current); });
    // A new listener would otherwise know nothing until the next change, so the current state is
    // reported at once. The subscription comes first, so a change set off by this very call is
    // heard too. With no entity yet, only later changes arrive.
    if (const TileEntity* entity = entityView->GetTileEntity()) OnStateChanged(entity->State());
}

}  // namespace bramble
