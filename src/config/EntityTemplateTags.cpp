/*
 * Turns a comma list into a tag set, so the order of the items is lost and a repeated tag counts
 * once.
 */
#include "config/EntityTemplateTags.h"

#include "config/ContentLookup.h"

namespace bramble {

EntityTemplateTagSet ParseEnumSetFromCommaSeperatedList(const std::string& text) {
    EntityTemplateTagSet tags;
    for (const std::string& item : StringUtils::SplitByComma(text)) {
        if (const auto tag = ParseContentEnum<EntityTemplateTags>(item, "EntityTemplateTags")) tags.Add(*tag);
    }
    return tags;
}

}  // namespace bramble
