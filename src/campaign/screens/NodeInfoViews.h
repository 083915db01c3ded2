#pragma once

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class StarsEarnedViewComp;
struct NodeTemplate;

/// The block that a kind of node adds to the map's panel. This one has fixed content.
class NodeInfoView : public Component {
public:
    static void Describe(ComponentType<NodeInfoView>& type);

    virtual void SetNode(const NodeTemplate&) {}

    Ref<LabelWidget> label;
};

/// The stars won so far, and the loot that is left.
class BattleNodeInfoView : public NodeInfoView {
public:
    static void Describe(ComponentType<BattleNodeInfoView>& type);

    void SetNode(const NodeTemplate& shown) override;

    Ref<StarsEarnedViewComp> stars;
    Ref<CurrencyLabelSymbol> SolidAmountLabel, LiquidAmountLabel;
};

class ResourceNodeInfoView : public NodeInfoView {
public:
    void SetNode(const NodeTemplate& shown) override;
};

class HonorGateInfoView : public NodeInfoView {
public:
    void SetNode(const NodeTemplate& shown) override;
};

class AllianceGateNodeInfoView : public NodeInfoView {};

}  // namespace bramble
