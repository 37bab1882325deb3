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
#include "profiles/profile_offer.h"
#include "ui/FormUnitMain.h"
#include "ui/application_title.h"
#include "ui/dialogs.h"

namespace quenmarch {
namespace {

QString FromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// The bytes are in the file system's encoding, and the trailing slash makes the path name the
// folder itself.
std::string TformMain::FirstStartProposal() const {
  const std::string prefsFile = FirstStartPrefsFile(ProfilesToOffer());
  if (!prefsFile.empty()) return prefsFile;
  // No profile: the home folder, where the dialog can reach .thunderbird.
  return QFile::encodeName(QDir::homePath()).toStdString() + "/";
}

void TformMain::FillOpenProfileMenu() {
  // Clearing first keeps a refill from adding the profiles a second time.
  mnuOpenProfile->clear();
  const std::vector<ThunderbirdProfile> profiles = ProfilesToOffer();
  if (profiles.empty()) {
    QAction* none = mnuOpenProfile->addAction(QString::fromUtf8(kNoProfilesFoundText));
    none->setEnabled(false);
    return;
  }
  for (const auto& profile : profiles) {
    QAction* action = mnuOpenProfile->addAction(FromBytes(ProfileMenuText(profile)));
    action->setObjectName(QStringLiteral("aOpenProfile_") + FromBytes(profile.name));
    // A profile without a preferences file stays visible but cannot be picked.
    action->setEnabled(profile.hasPrefs);
    action->setToolTip(FromBytes(profile.prefsFile));
    // The lambda needs its own copy: `profile` refers into the local vector, which is gone by the
    // time the action is triggered.
    const std::string prefsFile = profile.prefsFile;
    connect(action, &QAction::triggered, this, [this, prefsFile] { OpenProfile(prefsFile); });
  }
}

void TformMain::OpenProfile(const std::string& prefsFile) {
  try {
    // This has to come before AcceptPreferencesFile, which already stores the file as the last one
    // used. Cancelling here, or a failed save, leaves that record alone.
    if (!SaveOrDiscardChanges()) return;
    const std::optional<std::string> accepted =
        AcceptPreferencesFile(prefsFile, FromBytes(std::string(kNoValidFileOnOpenText)));
    // Without a value the refusal has already been shown, and the window keeps its file.
    if (accepted) OpenPreferences(*accepted);
  } catch (const std::exception& error) {
    dialogs_.ShowError(this, ApplicationTitle(), QString::fromUtf8(error.what()));
  }
}

}  // namespace quenmarch
