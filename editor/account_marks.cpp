#include "editor/account_marks.h"

namespace quenmarch {

std::string DefaultMarkToolTip(const AccountEditor::DefaultMark& mark) {
  using Reason = DefaultAccountChoice::Reason;
  const std::string prefix = "Thunderbird uses this account as the default account: ";
  switch (mark.reason) {
    case Reason::kNamed:
      return std::string(kDefaultAccountToolTip);
    case Reason::kNoneNamed:
      return prefix + "the file names no default account.";
    case Reason::kNamedNotLoaded:
      return prefix + "the default account the file names, " + mark.named +
             ", is not one that Thunderbird loads.";
    case Reason::kNamedCannotBe:
      return prefix + "the default account the file names, " + mark.named +
             ", cannot be the default (Local Folders, news, feeds and chat cannot).";
  }
  return {};
}

std::string RowMarkToolTip(const AccountEditor& editor, std::size_t position,
                           const AccountEditor::DefaultMark& mark) {
  std::string tip;
  if (mark.position == position) tip = DefaultMarkToolTip(mark);
  if (editor.RowAt(position).Has(kNotInStoredOrder)) {
    if (!tip.empty()) tip += '\n';
    tip += kNotInOrderText;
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
  report.status = "Thunderbird skips " + std::to_string(count) +
                  (count == 1 ? " entry" : " entries") +
                  " of the stored account order; point here for details.";
  return report;
}

}  // namespace quenmarch
