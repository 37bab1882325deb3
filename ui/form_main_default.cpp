// The default account and the accounts Thunderbird will not show: Set as
// Default, and the report of skipped order entries after a load.

#include <QStatusBar>
#include <string>

#include "editor/account_marks.h"
#include "prefs/account_findings.h"
#include "ui/FormUnitMain.h"

namespace quenmarch {
namespace {

QString FromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

void TformMain::SetSelectedRowAsDefault() { model_->SetAsDefault(SelectedRow()); }

void TformMain::ReportSkippedEntries() {
  const SkippedEntriesReport report = SkippedEntriesReportOf(FindAccountProblems(preferences_));
  if (report.status.empty()) return;
  statusBar()->showMessage(FromBytes(report.status));
  statusBar()->setToolTip(FromBytes(report.details));
}

}  // namespace quenmarch
