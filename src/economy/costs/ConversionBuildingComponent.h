#pragma once

#include "economy/Cost.h"
#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "world/TileEntityComponent.h"

#include <optional>

namespace bramble {

struct ConversionTemplate;

enum class ConversionState { notConverting, conversionInProgress, readyToCollect };

// Turns a fixed amount of one resource into another over time. Nothing ticks: the state follows from the end time.
class ConversionBuildingComponent : public TileEntityComponent {
public:
    explicit ConversionBuildingComponent(const ConversionTemplate* conversionTemplate)
        : conversionTemplate(conversionTemplate) {}

    void Init() override { UpdateParentState(); }
    void PopulateFromTransferObject(const BuildingTO& to) override;
    void PopulateToTransferObject(BuildingTO& to) override;

    ConversionState GetConversionState() const;
    bool CanGather() const { return GetConversionState() == ConversionState::readyToCollect; }
    // Rounded down, and negative once the end has passed.
    int GetSecondsRemaining() const;
    Cost GetCostToSkip() const;

    // Nothing without a template.
    std::optional<Cost> GetCostToStartConverting() const;
    std::optional<Cost> GetClaimAmount() const;
    TimeSpan GetTimeToConvert() const;
    const ConversionTemplate* GetConversionTemplate() const { return conversionTemplate; }

    // Recorded actions. The caller has checked the price and the state.
    void StartConversion();
    void ClaimConversion();
    void SkipConversion();

    // What the three commands do to the model.
    void DoStartConversion();
    void DoClaimConversion();
    void DoSkipConversion(Cost cost);

    void UpdateParentState();

    Event<> OnStateChanged;

private:
    std::optional<DateTime> conversionEndTime;
    const ConversionTemplate* conversionTemplate;
};

}  // namespace bramble
