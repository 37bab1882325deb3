#pragma once

// What the windows say about the default account and the accounts Thunderbird
// will not show: the rows' tool tips and the report after a load. UTF-8 bytes.

#include <string>
#include <string_view>
#include <vector>

#include "editor/account_editor.h"
#include "prefs/account_findings.h"
#include "translation/translate.h"

namespace quenmarch {

inline constexpr std::string_view kDefaultAccountToolTip = TrNoop("Default account");
inline constexpr std::string_view kSetAsDefaultText = "Set as Default";

// The tool tip of the row that DefaultAccount() marks: "Default account" when
// it is the named one, else why Thunderbird will use it.
std::string DefaultMarkToolTip(const AccountEditor::DefaultMark& mark);

// The picture in a row's Acct# cell. A skipped row is never the default, and
// its skip outlasts a Save, so it wins over "not in the order".
enum class RowMark { kNone, kDefault, kSkipped, kNotInOrder };
RowMark RowMarkOf(const AccountEditor& editor, std::size_t position,
                  const AccountEditor::DefaultMark& mark);

// Why Thunderbird skips the row where it stands; empty when it does not.
std::string SkipReasonText(const AccountEditor& editor, std::size_t position);

// The tool tip of a row: its default mark's, why Thunderbird skips it, and for
// a row the stored order does not name, why Thunderbird does not show it now;
// empty when none applies.
std::string RowMarkToolTip(const AccountEditor& editor, std::size_t position,
                           const AccountEditor::DefaultMark& mark);

// After a load: the entries of the stored order that Thunderbird skips. The
// status-bar line ("" when there are none) and its details, one per line.
struct SkippedEntriesReport {
  std::string status;
  std::string details;
};
SkippedEntriesReport SkippedEntriesReportOf(const std::vector<AccountFinding>& findings);

}  // namespace quenmarch
