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

RowMark RowMarkOf(const AccountEditor& editor, std::size_t position,
                  const AccountEditor::DefaultMark& mark) {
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
      return "Thunderbird skips this account: the file has no mail.account." + account +
             ".server line.";
    case Reason::kNoServerType:
      return "Thunderbird skips this account: its server, " + row.serverKey +
             ", has no mail.server." + row.serverKey + ".type line.";
    case Reason::kSharedServer:
      return "Thunderbird skips this account: account" + editor.RowAt(skip.sharer).accountNumber +
             " above it uses the same server, " + row.serverKey + ".";
  }
  return {};
}

std::string RowMarkToolTip(const AccountEditor& editor, std::size_t position,
                           const AccountEditor::DefaultMark& mark) {
  std::string tip;
  const auto add = [&tip](std::string_view line) {
    if (line.empty()) return;
    if (!tip.empty()) tip += '\n';
    tip += line;
  };
  if (mark.position == position) add(DefaultMarkToolTip(mark));
  add(SkipReasonText(editor, position));
  if (editor.RowAt(position).Has(kNotInStoredOrder)) add(kNotInOrderText);
  return tip;
}

std::string RowAccessibleText(const AccountEditor& editor, std::size_t position,
                              const AccountEditor::DefaultMark& mark) {
  const AccountRow& row = editor.RowAt(position);
  std::string text = row.accountNumber;
  const auto add = [&text](std::string_view words) {
    text += ", ";
    text += words;
  };
  if (mark.position == position) add(kDefaultMarkWords);
  if (editor.SkipAt(position).reason != AccountEditor::Skip::Reason::kNotSkipped) {
    add(kSkippedMarkWords);
  }
  if (row.Has(kNotInStoredOrder)) add(kNotInOrderMarkWords);
  return text;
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
