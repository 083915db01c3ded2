/*
 * Keeps the badge pointer it is given, even a null one, which is logged as an error but not
 * refused.
 */
#include "config/BadgeTemplateWrapper.h"

#include "foundation/Logger.h"

namespace bramble {

BadgeTemplateWrapper::BadgeTemplateWrapper(const BadgeTemplate* badge) : record(badge) {
    if (!badge) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::BADGE_ERROR,
                        "Cannot make an badge template wrapper without a template.");
    }
}

}  // namespace bramble
