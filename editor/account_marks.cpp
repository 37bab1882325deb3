/*
 * Turns what the editor knows about a row into the picture and texts a window shows for it, and
 * condenses the findings of a load into a status line with details. Nothing is kept between calls,
 * so an answer about a row holds only until the editor's next change. RowMarkOf settles on a
 * single picture, while RowMarkToolTip joins every reason that applies, using DefaultMarkToolTip
 * and SkipReasonText for its lines. The caller passes a mark that belongs to the editor's current
 * state and a position below RowCount().
 */
#include "editor/account_marks.h"

#include "translation/translate.h"

namespace quenmarch {

std::string DefaultMarkToolTip(const AccountEditor::DefaultMark& mark) {
  using Reason = DefaultAccountChoice::Reason;
  switch (mark.reason) {
    case Reason::kNamed:
      return std::string(Tr(kDefaultAccountToolTip));
    case Reason::kNoneNamed:
      return std::string(
          Tr("Thunderbird uses this account as the default account: the file names no default "
             "account."));
    case Reason::kNamedNotLoaded:
      return FormatText(Tr("Thunderbird uses this account as the default account: the default "
                           "account the file names, %1, is not one that Thunderbird loads."),
                        {mark.named});
    case Reason::kNamedCannotBe:
      return FormatText(
          Tr("Thunderbird uses this account as the default account: the default account the "
             "file names, %1, cannot be the default (Local Folders, news, feeds and chat "
             "cannot)."),
          {mark.named});
  }
  // Reached only by a value outside the enumerators. Leaving out a default label lets compilers
  // warn when a new reason has no text.
  return {};
}

RowMark RowMarkOf(const AccountEditor& editor, std::size_t position,
                  const AccountEditor::DefaultMark& mark) {
  // An empty mark.position equals no position, so without a usable default no row gets this
  // picture. A default row that the stored order does not name shows as the default here; its tool
  // tip still tells both.
  if (mark.position == position) return RowMark::kDefault;
  if (editor.SkipAt(position).reason != AccountEditor::Skip::Reason::kNotSkipped) {
    return RowMark::kSkipped;
  }
  if (editor.RowAt(position).Has(kNotInStoredOrder)) return RowMark::kNotInOrder;
  return RowMark::kNone;
}

std::string SkipReasonText(const AccountEditor& editor, std::size_t position) {
  using Reason = AccountEditor::Skip::Reason;
  const AccountEditor::Skip skip = editor.SkipAt(position);
  const AccountRow& row = editor.RowAt(position);
  const std::string account = "account" + row.accountNumber;
  switch (skip.reason) {
    case Reason::kNotSkipped:
      return {};
    case Reason::kNoServer:
      return FormatText(
          // TRANSLATORS: %1 is the account's key, as in mail.account.account3.server.
          // xgettext:no-c-format
          Tr("Thunderbird skips this account: the file has no mail.account.%1.server line."),
          {account});
    case Reason::kNoServerType:
      return FormatText(
          // TRANSLATORS: %1 is the server's key, as in mail.server.server3.type.
          Tr("Thunderbird skips this account: its server, %1, has no mail.server.%1.type line."),
          {row.serverKey});
    case Reason::kSharedServer:
      // The sharer is meaningful for this reason only; otherwise it is just 0. If account2 at
      // position 0 and account5 at position 1 both use server1, the text for position 1 names
      // account2 and server1.
      return FormatText(
          // TRANSLATORS: %1 is the account above it ("account2"), %2 the server's key.
          Tr("Thunderbird skips this account: %1 above it uses the same server, %2."),
          {"account" + editor.RowAt(skip.sharer).accountNumber, row.serverKey});
  }
  return {};
}

std::string RowMarkToolTip(const AccountEditor& editor, std::size_t position,
                           const AccountEditor::DefaultMark& mark) {
  std::string tip;
  const auto add = [&tip](std::string_view line) {
    // Dropping empty lines here lets the skip reason be added without a test and keeps blank lines
    // out of the tip.
    if (line.empty()) return;
    if (!tip.empty()) tip += '\n';
    tip += line;
  };
  if (mark.position == position) add(DefaultMarkToolTip(mark));
  add(SkipReasonText(editor, position));
  if (editor.RowAt(position).Has(kNotInStoredOrder)) add(Tr(kNotInOrderText));
  return tip;
}

SkippedEntriesReport SkippedEntriesReportOf(const std::vector<AccountFinding>& findings) {
  SkippedEntriesReport report;
  std::size_t count = 0;
  for (const auto& finding : findings) {
    // These findings concern the default or accounts the order does not name, not entries of the
    // order, so they add neither to the count nor to the details.
    if (finding.code == FindingCode::kNotInOrder || finding.code == FindingCode::kBadDefault ||
        finding.notInOrder) {
      continue;
    }
    ++count;
    if (!report.details.empty()) report.details += '\n';
    report.details += finding.text;
  }
  if (count == 0) return report;
  // The count is passed twice: as a number to choose the singular or plural text, and as digits to
  // fill %1.
  report.status = FormatText(
      NTr("Thunderbird skips %1 entry of the stored account order; point here for details.",
          "Thunderbird skips %1 entries of the stored account order; point here for details.",
          count),
      {std::to_string(count)});
  return report;
}

}  // namespace quenmarch
