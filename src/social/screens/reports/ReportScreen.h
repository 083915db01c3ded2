#pragma once

#include <functional>
#include <span>

#include "config/Lang.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Asks why a player or a clan is being reported, and tells customer support.
class ReportScreen : public ClosablePanel {
public:
    static void Describe(ComponentType<ReportScreen>& type);
    /// `clide` is the clan's id for a clan. `chatTimestamp` is that of the offending line, or -1.
    static ReportScreen* Show(const std::string& clide, const std::string& username, bool isClan,
                              std::int64_t chatTimestamp);

    void Close() override;

    std::function<void()> onClose;

private:
    void Populate();
    /// Text keys, which are also what the report sends.
    std::span<const char* const> Reasons() const;
    /// Null when none is ticked.
    const char* SelectedReason() const;
    std::string Localise(const std::string& key) const;
    void ReportClicked();
    void OnConfirm(bool confirmed);

    Ref<LabelWidget> infoText;
    std::vector<Ref<CheckboxSymbol>> reasonList;
    std::string clide, username;
    bool clan = false;
    std::int64_t chatTimestamp = -1;
};

}  // namespace bramble
