#include "document/document.h"

#include <exception>
#include <utility>

#include "document/case_fold.h"
#include "document/existing_file.h"
#include "document/first_start.h"
#include "document/open_warnings.h"
#include "document/prompts.h"
#include "document/title_name.h"
#include "document/window_texts.h"
#include "editor/account_marks.h"
#include "editor/account_rows.h"
#include "prefs/account_findings.h"
#include "prefs/file_error.h"
#include "prefs/ordered_lists.h"
#include "profiles/profile_offer.h"
#include "regtools/last_file.h"
#include "save/save_preferences.h"

namespace quenmarch {

Document::Document(Prompts& prompts, const Clock& clock, std::string caption)
    : prompts_(prompts), clock_(clock), caption_(std::move(caption)) {}

Document::~Document() = default;

std::string Document::Proposal() const {
  // A failed read leaves the proposal as it is: the file open now, or nothing
  // at the first start, which then proposes the default Thunderbird profile.
  std::string proposed = fileName_;
  ReadLastFile(proposed);
  return proposed.empty() ? FirstStartProposal() : proposed;
}

std::optional<std::string> Document::Accept(const std::string& chosen, std::string_view refusal) {
  if (!IsExistingFile(chosen)) {
    prompts_.ShowError(RefusedNameCaption(), std::string(refusal));
    return std::nullopt;
  }
  // Stored on every choice that gets here; a failed write is not worth a word.
  WriteLastFile(chosen);
  return chosen;
}

bool Document::Start() {
  // Nothing may escape towards the window's event loop; the user still learns why.
  try {
    const std::optional<std::string> chosen = prompts_.ChooseFile(Proposal());
    if (!chosen) return false;
    const std::optional<std::string> accepted = Accept(*chosen, Tr(kNoValidFileAtStartText));
    if (!accepted) return false;
    Open(*accepted);
    return true;
  } catch (const std::exception& error) {
    prompts_.ShowError(caption_, error.what());
    return false;
  }
}

void Document::OpenChosen() {
  try {
    if (!MayLeave()) return;
    // Refused or cancelled, the document keeps the file it has.
    const std::optional<std::string> chosen = prompts_.ChooseFile(Proposal());
    if (!chosen) return;
    const std::optional<std::string> accepted = Accept(*chosen, Tr(kNoValidFileOnOpenText));
    if (accepted) Open(*accepted);
  } catch (const std::exception& error) {
    prompts_.ShowError(caption_, error.what());
  }
}

std::vector<ProfileChoice> Document::OfferProfiles() {
  // Read anew each time: profiles come and go while the window is open.
  try {
    offered_ = ProfilesToOffer();
  } catch (const std::exception&) {
    offered_.clear();
  }
  std::vector<ProfileChoice> choices;
  choices.reserve(offered_.size());
  for (const ThunderbirdProfile& profile : offered_) {
    choices.push_back(
        {profile.name, ProfileMenuText(profile), profile.prefsFile, profile.hasPrefs});
  }
  return choices;
}

void Document::OpenProfile(std::size_t index) {
  if (index >= offered_.size()) return;
  const std::string prefsFile = offered_[index].prefsFile;
  try {
    if (!MayLeave()) return;
    const std::optional<std::string> accepted = Accept(prefsFile, Tr(kNoValidFileOnOpenText));
    if (accepted) Open(*accepted);
  } catch (const std::exception& error) {
    prompts_.ShowError(caption_, error.what());
  }
}

bool Document::Load() {
  if (view_ != nullptr) view_->RowsReplacing();
  bool read = true;
  std::string failure;
  try {
    preferences_.LoadPreferences(fileName_);
  } catch (const std::exception& error) {
    preferences_ = PreferenceIndex();
    failure = error.what();
    read = false;
  }
  // A README or any other text opened by mistake: nothing to arrange or save.
  savable_ = read && !preferences_.HoldsNoAccounts();
  editor_.Load(read ? AccountRowsFrom(preferences_) : std::vector<AccountRow>{},
               read ? preferences_.StoredDefaultAccount() : std::string(), &preferences_);
  // A new order must not change whom Thunderbird sends from unless asked.
  editor_.PinDefault();
  outgoingCount_ = 0;
  if (savable_) {
    std::vector<std::string> servers;
    for (const OutgoingServer& server : LoadOutgoingServers(preferences_.Bytes()).listed) {
      servers.push_back(server.key);
    }
    outgoingCount_ = DistinctKeys(servers).size();
  }
  if (view_ != nullptr) view_->RowsReplaced();
  if (!read) ShowError(failure);
  return read;
}

void Document::FillAccountList() {
  if (view_ != nullptr) view_->RowsReplacing();
  editor_.Load(AccountRowsFrom(preferences_), preferences_.StoredDefaultAccount(), &preferences_);
  editor_.PinDefault();
  if (view_ != nullptr) view_->RowsReplaced();
  Changed();
}

bool Document::Open(const std::string& fileName) {
  fileName_ = fileName;
  std::vector<ThunderbirdProfile> profiles;
  try {
    profiles = ProfilesToOffer();
  } catch (const std::exception&) {
    profiles.clear();  // the title then names the folder or the file
  }
  titleName_ = TitleNameOf(fileName_, profiles);
  // Whatever the document waited for belonged to the rows it had.
  waiting_ = false;
  status_ = {};
  warnings_.clear();
  if (!Load()) {
    Changed();
    return false;
  }
  const SkippedEntriesReport report = SkippedEntriesReportOf(FindAccountProblems(preferences_));
  status_ = {report.status, report.details, {}};
  // A check that fails says nothing here: Save meets it again and says why.
  if (savable_) {
    try {
      warnings_ = OpenWarnings(fileName_);
    } catch (const std::exception&) {
      warnings_.clear();
    }
  }
  Changed();
  if (!savable_) ShowError(NoAccountsText(fileName_));
  return true;
}

bool Document::ReloadKeepingArrangement() {
  const std::vector<std::string> arranged = editor_.OrderToSave();
  const std::optional<std::string> chosenDefault = editor_.DefaultToSave();
  if (!Open(fileName_)) return false;
  // Steps, not a new load: the arranged order and default stay unsaved, undoable changes.
  if (view_ != nullptr) view_->RowsReplacing();
  editor_.KeepArrangedOrder(arranged);
  if (chosenDefault) {
    for (std::size_t position = 0; position < editor_.RowCount(); ++position) {
      if (editor_.RowAt(position).accountNumber == *chosenDefault) {
        editor_.SetAsDefault(position);
        break;
      }
    }
  }
  if (view_ != nullptr) view_->RowsReplaced();
  Changed();
  return true;
}

void Document::Edited() {
  if (ShowsModified()) status_ = {};
  Changed();
}

void Document::SetStatus(StatusLine status) {
  status_ = std::move(status);
  Changed();
}

void Document::Changed() {
  if (view_ != nullptr) view_->StateChanged();
}

void Document::ShowError(const std::string& message) {
  prompts_.ShowError(caption_, ErrorBoxText(message));
}

void Document::ShowAbout(std::string_view version) {
  prompts_.ShowInformation(std::string(Tr(kAboutCaption)), AboutText(version));
}

void Document::ShowStatusDetails() {
  const StatusLine line = StatusWithWarnings();
  if (line.details.empty()) return;
  prompts_.ShowInformation(std::string(Tr(kStatusDetailsCaption)), line.details);
}

bool Document::Enabled(Command command, std::optional<std::size_t> selected) const {
  const bool hasRow = selected.has_value() && *selected < editor_.RowCount();
  const std::size_t position = hasRow ? *selected : 0;
  switch (CommandOf(command).enabled) {
    case EnabledRule::kAlways:
      return true;
    case EnabledRule::kHasFile:
      return !fileName_.empty();
    case EnabledRule::kHasChanges:
      return ShowsModified();
    case EnabledRule::kCanUndo:
      return editor_.CanUndo();
    case EnabledRule::kCanRedo:
      return editor_.CanRedo();
    case EnabledRule::kCanMoveUp:
      return hasRow && editor_.CanMoveUp(position);
    case EnabledRule::kCanMoveDown:
      return hasRow && editor_.CanMoveDown(position);
    case EnabledRule::kCanSort:
      return editor_.CanSortByServerName();
    case EnabledRule::kCanSetAsDefault:
      return hasRow && editor_.CanSetAsDefault(position);
    case EnabledRule::kCanArrangeIdentities:
      return savable_ && hasRow && IdentityCountOf(position) >= 2;
    case EnabledRule::kCanArrangeOutgoing:
      return savable_ && outgoingCount_ >= 2;
    case EnabledRule::kHasStatusDetails:
      return !warnings_.empty() || !status_.details.empty();
  }
  return false;
}

std::size_t Document::IdentityCountOf(std::size_t position) const {
  std::vector<std::string> keys;
  for (const IdentityItem& item :
       AccountIdentityList(preferences_, editor_.RowAt(position).accountNumber).items) {
    keys.push_back(item.key);
  }
  return DistinctKeys(keys).size();
}

std::unique_ptr<ListOrderDocument> Document::ArrangeList(OrderedList kind,
                                                         std::optional<std::size_t> selected,
                                                         Prompts* prompts) {
  Prompts& asks = prompts != nullptr ? *prompts : prompts_;
  const Command command =
      kind == OrderedList::kIdentities ? Command::kIdentities : Command::kOutgoingServers;
  if (!Enabled(command, selected)) return nullptr;
  std::unique_ptr<ListOrderDocument> list;
  if (kind == OrderedList::kIdentities) {
    const AccountRow& row = editor_.RowAt(*selected);
    list = std::make_unique<ListOrderDocument>(asks, clock_, caption_, fileName_, preferences_,
                                               kind, row.accountNumber, row.serverName);
  } else {
    list =
        std::make_unique<ListOrderDocument>(asks, clock_, caption_, fileName_, preferences_, kind);
  }
  // The rows' Identities column and every other detail come from the file anew;
  // the account order and default arranged here stay as they were, unsaved.
  list->OnSaved([this](const StatusLine& status) {
    if (ReloadKeepingArrangement()) SetStatus(status);
  });
  return list;
}

std::string Document::Title() const {
  return titleName_.empty() ? ProgramTitleText() : WindowTitleText(titleName_);
}

StatusLine Document::StatusWithWarnings() const {
  StatusLine line;
  for (const std::string& warning : warnings_) {
    line.text += line.text.empty() ? warning : " " + warning;
    line.details += line.details.empty() ? warning : "\n" + warning;
  }
  if (!status_.brief.empty()) {
    line.brief = line.text.empty() ? status_.brief : line.text + " " + status_.brief;
  }
  if (!status_.text.empty()) line.text += line.text.empty() ? status_.text : " " + status_.text;
  if (!status_.details.empty()) {
    line.details += line.details.empty() ? status_.details : "\n" + status_.details;
  }
  return line;
}

std::optional<std::size_t> Document::RowToSelectAfterLoad() const {
  if (editor_.RowCount() == 0) return std::nullopt;
  return 0;
}

TypeAheadResult Document::TypeAhead(std::string_view text, std::chrono::steady_clock::time_point at,
                                    std::optional<std::size_t> selected) {
  const auto first = text.empty() ? 0 : static_cast<unsigned char>(text.front());
  if (first < 0x20 || first == 0x7F) return {};
  const bool continues = typedAt_ && at - *typedAt_ <= kTypeAheadInterval;
  // A space begins no search; it only extends one.
  if (!continues && first == ' ') return {};
  typed_ = continues ? typed_ + std::string(text) : std::string(text);
  typedAt_ = at;
  const std::size_t count = editor_.RowCount();
  if (count == 0) return {true, std::nullopt};
  // A new search starts below the selected row, so the same letter again steps
  // through the accounts that begin with it; a longer text may stay on it.
  std::size_t start = selected && *selected < count ? *selected : 0;
  if (!continues && selected && *selected < count) start = (*selected + 1) % count;
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t position = (start + step) % count;
    if (StartsWithFolded(editor_.RowAt(position).serverName, typed_)) return {true, position};
  }
  return {true, std::nullopt};
}

}  // namespace quenmarch
