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
  return {};
}

std::string RowMarkToolTip(const AccountEditor& editor, std::size_t position,
                           const AccountEditor::DefaultMark& mark) {
  std::string tip;
  if (mark.position == position) tip = DefaultMarkToolTip(mark);
  if (editor.RowAt(position).Has(kNotInStoredOrder)) {
    if (!tip.empty()) tip += '\n';
    tip += Tr(kNotInOrderText);
  }
  return tip;
}

SkippedEntriesReport SkippedEntriesReportOf(const std::vector<AccountFinding>& findings) {
  SkippedEntriesReport report;
  std::size_t count = 0;
  for (const auto& finding : findings) {
    if (finding.code == FindingCode::kNotInOrder || finding.code == FindingCode::kBadDefault ||
        finding.notInOrder) {
      continue;
    }
    ++count;
    if (!report.details.empty()) report.details += '\n';
    report.details += finding.text;
  }
  if (count == 0) return report;
  report.status = FormatText(
      NTr("Thunderbird skips %1 entry of the stored account order; point here for details.",
          "Thunderbird skips %1 entries of the stored account order; point here for details.",
          count),
      {std::to_string(count)});
  return report;
}

}  // namespace quenmarch
