// File ▸ Open Profile and the first start's proposal: the Thunderbird profiles
// that profiles.ini records, offered by name.

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QString>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "editor/window_texts.h"
#include "profiles/profile_discovery.h"
#include "ui/FormUnitMain.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"

namespace quenmarch {
namespace {

QString FromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The default first; the others keep the order profiles.ini gives them.
std::vector<ThunderbirdProfile> DefaultFirst(std::vector<ThunderbirdProfile> profiles) {
  std::stable_partition(profiles.begin(), profiles.end(),
                        [](const ThunderbirdProfile& profile) { return profile.isDefault; });
  return profiles;
}

QString MenuText(const ThunderbirdProfile& profile) {
  // "&" would make the next letter an access key; "&&" shows one.
  QString text = FromBytes(profile.name).replace(QLatin1Char('&'), QStringLiteral("&&"));
  QStringList notes;
  if (profile.isDefault) notes << QStringLiteral("default");
  if (profile.running) notes << QStringLiteral("in use");
  if (!profile.hasPrefs) notes << QStringLiteral("no prefs.js");
  if (!notes.isEmpty()) text += QStringLiteral(" (") + notes.join(QStringLiteral(", ")) + ")";
  return text;
}

}  // namespace

std::string TformMain::FirstStartProposal() const {
  const std::vector<ThunderbirdProfile> profiles = DefaultFirst(FindThunderbirdProfiles());
  const auto usable =
      std::find_if(profiles.begin(), profiles.end(),
                   [](const ThunderbirdProfile& profile) { return profile.hasPrefs; });
  if (usable != profiles.end()) return usable->prefsFile;
  // No profile: the home folder, where the dialog can reach .thunderbird.
  return QFile::encodeName(QDir::homePath()).toStdString() + "/";
}

void TformMain::FillOpenProfileMenu() {
  mnuOpenProfile->clear();
  const std::vector<ThunderbirdProfile> profiles = DefaultFirst(FindThunderbirdProfiles());
  if (profiles.empty()) {
    QAction* none = mnuOpenProfile->addAction(QStringLiteral("No Thunderbird profiles found"));
    none->setEnabled(false);
    return;
  }
  for (const auto& profile : profiles) {
    QAction* action = mnuOpenProfile->addAction(MenuText(profile));
    action->setObjectName(QStringLiteral("aOpenProfile_") + FromBytes(profile.name));
    action->setEnabled(profile.hasPrefs);
    action->setToolTip(FromBytes(profile.prefsFile));
    const std::string prefsFile = profile.prefsFile;
    connect(action, &QAction::triggered, this, [this, prefsFile] { OpenProfile(prefsFile); });
  }
}

void TformMain::OpenProfile(const std::string& prefsFile) {
  try {
    if (!SaveOrDiscardChanges()) return;
    const std::optional<std::string> accepted =
        AcceptPreferencesFile(prefsFile, FromBytes(std::string(kNoValidFileOnOpenText)));
    if (accepted) OpenPreferences(*accepted);
  } catch (const std::exception& error) {
    dialogs_.ShowError(this, ApplicationTitle(), QString::fromUtf8(error.what()));
  }
}

}  // namespace quenmarch
