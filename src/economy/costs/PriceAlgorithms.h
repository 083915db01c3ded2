#pragma once

#include "economy/Cost.h"

namespace bramble {

class GameConfig;

// The server repeats these sums and compares the premium spent, so the precision and order of every step is fixed.

class TimeCostAlgorithm {
public:
    TimeCostAlgorithm() = delete;

    // The premium price of skipping a wait; never below 1.
    static int GetCostForTime(int seconds);
    static int GetCostForTime(const GameConfig& config, int seconds);
};

class BuyResourceAlgorithm {
public:
    BuyResourceAlgorithm() = delete;

    // The premium price of a resource; never below 1. Throws InvalidBuyResourceTypeException for Premium.
    static int GetCostToBuyResource(ResourceTypes type, int quantity);
    static int GetCostToBuyResource(const GameConfig& config, ResourceTypes type, int quantity);
    // Halves round towards zero, and any fraction is dropped.
    static int RoundToSignificantDigits(double value, int digits);
};

class ConversionBuildingAlgorithm {
public:
    ConversionBuildingAlgorithm() = delete;

    static Cost GetCostForTimeToSkip(int seconds);
};

// A premium price times a tuning factor, rounded up.
Cost ScaledPremiumCost(int price, float factor);

}  // namespace bramble
