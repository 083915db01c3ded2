#pragma once

namespace bramble {

struct BadgeTemplate;

/// One player-level badge, as the screens hand it around.
class BadgeTemplateWrapper {
public:
    /// Logs an error when there is no record.
    explicit BadgeTemplateWrapper(const BadgeTemplate* badge);

    const BadgeTemplate* record;
};

}  // namespace bramble
