#pragma once

#include <string>
#include <vector>

#include "battle/RecordEntity.h"

namespace bramble {

enum class RecordActionType { Buy, Move, Upgrade };

struct RecordAction {
    RecordActionType type = RecordActionType::Buy;
    std::string templateId;
    int id = 0;
    int x = 0;
    int y = 0;
};

/// A village, and what was then done to it.
struct RecordedData {
    std::vector<RecordEntity> entities;
    std::vector<RecordAction> actions;
};

}  // namespace bramble
