#pragma once

#include <string>

#include "config/EntityTemplate.h"
#include "world/TileEntity.h"

namespace bramble {

/// A building as the developer tools' recording of village actions notes it.
struct RecordEntity {
    RecordEntity() = default;
    explicit RecordEntity(const TileEntity& entity)
        : x(entity.tilePos.x), y(entity.tilePos.y), templateId(entity.Template()->id), id(entity.GetId()) {}

    int x = 0;
    int y = 0;
    std::string templateId;
    int id = 0;
};

}  // namespace bramble
