/*
 * Writes a clan's figures as lines of text and passes them to the clipboard or to a mail. Report
 * builds the text from top to bottom through the Add methods, so the order of the calls is the
 * order of the lines. The members are sorted once, which gives the honour, donation and
 * contribution blocks the same row order. Without a clan the text is empty.
 */
#include "clans/ClanReporter.h"

#include "clans/Clan.h"
#include "clans/ClanPresenter.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "services/Links.h"
#include "wars/ClanWar.h"

#include <unicode/coll.h>

#include <algorithm>

namespace bramble {
namespace {

// Sorts a copy, by ICU's rules for the default locale. If no collator can be made it compares
// bytes, which puts "Zoe" before "anna". Members with equal names keep their order.
Clan::Members SortedByName(Clan::Members members) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(status));
    std::stable_sort(members.begin(), members.end(), [&](const ClanMemberPtr& a, const ClanMemberPtr& b) {
        if (!collator) return a->username < b->username;
        return collator->compareUTF8(a->username, b->username, status) == UCOL_LESS;
    });
    return members;
}

std::string WithoutQuotes(const std::string& text) { return StringUtils::ReplaceAll(text, "\"", ""); }

std::string Quoted(const std::string& text) { return '"' + WithoutQuotes(text) + '"'; }

}  // namespace

std::string ClanReporter::Report(const Clan* clan, Format format) {
    if (!clan) return {};
    ClanReporter report(format);
    const Clan::Members members = SortedByName(clan->GetMembers());
    // Writes the total beside the heading and then a row for each member: 120 and 80 give 200,
    // then the two rows. The sum is 64 bits wide because many int values may not fit in one.
    const auto addColumn = [&](const std::string& heading, int ClanMember::*value) {
        std::int64_t total = 0;
        for (const ClanMemberPtr& member : members) total += (*member).*value;
        report.Add(heading, std::to_string(total), true);
        for (const ClanMemberPtr& member : members) report.Add(member->username, (*member).*value);
    };

    report.Add(clan->GetName());
    report.Add(ServerTime::Now().ToString());
    report.Add("Level", clan->Level);
    report.Add("Honor", clan->GetClanHonourPoints());
    report.Add();
    report.Add("Wars");
    report.Add("Won", clan->WarsWon);
    report.Add("Fought", clan->WarsFought);
    report.Add("Streak", clan->WarStreak);
    report.Add("Best streak", clan->WarBestStreak);
    report.Add();
    addColumn("Members Honor", &ClanMember::honourPoints);
    report.Add();
    addColumn("Donations", &ClanMember::troopsDonated);
    report.Add();
    report.AddRecentWar(*clan);
    report.Add();
    addColumn("Contributions", &ClanMember::contributionPoints);
    // The text is a member of a local object, so without the move it would be copied.
    return std::move(report.text);
}

void ClanReporter::AddRecentWar(const Clan& clan) {
    const ClanWar& war = *clan.ClanWar;
    // In any other state the whole section is left out.
    if (war.Status != ClanWarStatusTO::InProgress && war.Status != ClanWarStatusTO::Finished) return;
    Add("Recent war");
    Add("Start", war.StartTime.ToString());
    Add("End", war.EndTime.ToString());
    for (const auto& rival : war.Rivals()) Add(rival.clanName, rival.warPoints);
}

// An empty part is skipped, and with both empty only the line break remains, which makes a blank
// line. Quotes inside a text are dropped so that they cannot end its cell early: the name Al "Ace"
// becomes "Al Ace". Numbers stay without quotes.
void ClanReporter::Add(const std::string& key, const std::string& value, bool isValueNum) {
    if (!key.empty()) text += Quoted(key);
    if (!value.empty()) text += separator + (isValueNum ? WithoutQuotes(value) : Quoted(value));
    text += '\n';
}

void ClanReporter::CopyClipboard(const Clan* clan, Format format) {
    Presenter<ClanPresenter>().CopyToClipboard(Report(clan, format));
}

void ClanReporter::Email(const Clan* clan, Format format) {
    Links::OpenMail("", "AllianceReport", Report(clan, format));
}

}  // namespace bramble
