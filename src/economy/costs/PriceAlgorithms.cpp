/*
 * Works out premium prices for skipping time and for buying resources, from values in the global
 * settings. Time costs a price per whole week plus a remainder that lies on straight lines between
 * configured prices. Resources follow a power curve that is rounded to two significant digits.
 * Skipping a conversion scales the time price by its own multiplier. The overloads without a
 * config take the current one from GameManager.
 */
#include "economy/costs/PriceAlgorithms.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Rounding.h"

#include <algorithm>
#include <cmath>

namespace bramble {
namespace {

constexpr int kHoursPerWeek = 7 * 24;

// On the straight line from the price of 1 unit to the price of 1 + span units.
float PriceBetween(int lowPrice, int highPrice, float units, float span) {
    // With prices of 20 and 260 and a span of 23, 12.5 units cost 20 + 11.5 * 240 / 23 = 140.
    return static_cast<float>(lowPrice) + (units - 1.0f) * static_cast<float>(highPrice - lowPrice) / span;
}

// The largest unit that is filled at least once picks the line: 36 hours count as 1.5 days, and 90
// minutes as 1.5 hours. Below a minute the price grows from zero, so a remainder of zero adds
// nothing to the whole weeks.
float PriceWithinWeek(const GlobalSettings& prices, int wholeHours, int wholeMinutes, int wholeSeconds) {
    const int wholeDays = wholeHours / 24;
    const auto days = static_cast<float>(wholeDays);
    const auto hours = static_cast<float>(wholeHours % 24);
    const auto minutes = static_cast<float>(wholeMinutes);
    const auto seconds = static_cast<float>(wholeSeconds);
    if (days >= 1.0f) {
        const float inDays = days + hours / 24.0f + minutes / 1440.0f + seconds / 86400.0f;
        return PriceBetween(prices.timeSkipDay, prices.timeSkipWeek, inDays, 6.0f);
    }
    if (hours >= 1.0f) {
        return PriceBetween(prices.timeSkipHour, prices.timeSkipDay, hours + minutes / 60.0f + seconds / 3600.0f,
                            23.0f);
    }
    if (minutes >= 1.0f) return PriceBetween(prices.timeSkipMin, prices.timeSkipHour, minutes + seconds / 60.0f, 59.0f);
    return seconds * static_cast<float>(prices.timeSkipMin) / 60.0f;
}

}  // namespace

int TimeCostAlgorithm::GetCostForTime(int seconds) { return GetCostForTime(*GameManager::gameConfig(), seconds); }

int TimeCostAlgorithm::GetCostForTime(const GameConfig& config, int seconds) {
    if (seconds < 1) return 1;
    const GlobalSettings& prices = config.globalSettings();
    // 694800 seconds are 193 hours, which is one week and 25 hours, so the rest is priced as 1 day
    // and 1 hour.
    const int hours = seconds / 3600;
    const int wholeWeeks = hours / kHoursPerWeek;
    const float forWholeWeeks = static_cast<float>(wholeWeeks) * static_cast<float>(prices.timeSkipWeek);
    const float forTheRest = PriceWithinWeek(prices, hours % kHoursPerWeek, seconds / 60 % 60, seconds % 60);
    return std::max(1, CeilToInt(forWholeWeeks + forTheRest));
}

int BuyResourceAlgorithm::GetCostToBuyResource(ResourceTypes type, int quantity) {
    return GetCostToBuyResource(*GameManager::gameConfig(), type, quantity);
}

int BuyResourceAlgorithm::GetCostToBuyResource(const GameConfig& config, ResourceTypes type, int quantity) {
    if (type == ResourceTypes::Premium) throw InvalidBuyResourceTypeException();
    if (quantity < 1) return 1;
    const GlobalSettings& curve = config.globalSettings();
    // A quantity of 100 gives an exponent of about 0 and so a price of resConvCo; each tenfold
    // step multiplies the price by resConvBase.
    const double decades = std::log(static_cast<double>(quantity)) / std::log(10.0) - 2.0;
    const double price =
        static_cast<double>(curve.resConvCo) * std::pow(static_cast<double>(curve.resConvBase), decades);
    return std::max(1, RoundToSignificantDigits(price, 2));
}

int BuyResourceAlgorithm::RoundToSignificantDigits(double value, int digits) {
    if (value == 0.0) return 0;
    // The power of ten above the value. For 1234 and two digits it is 10000, leading is 12.34,
    // rounded is 12 and the result 1200. For 125 the half in 12.5 is dropped, which gives 120.
    const double scale = std::pow(10.0, std::floor(std::log10(std::abs(value))) + 1.0);
    const double steps = std::pow(10.0, digits);
    const double leading = steps * value / scale;
    const double rounded = leading < 0.0 ? std::floor(leading + 0.5) : std::ceil(leading - 0.5);
    return FloorToInt(scale * (rounded / steps));
}

Cost ConversionBuildingAlgorithm::GetCostForTimeToSkip(int seconds) {
    return ScaledPremiumCost(TimeCostAlgorithm::GetCostForTime(seconds),
                             GameManager::gameConfig()->globalSettings().conversionPayToSkipMultiplier);
}

Cost ScaledPremiumCost(int price, float factor) {
    // A price of 5 at a factor of 0.5 gives 2.5 and so 3. No least price applies here: a factor of
    // 0 gives 0.
    return {CeilToInt(static_cast<float>(price) * factor), ResourceTypes::Premium};
}

}  // namespace bramble
