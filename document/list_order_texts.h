#pragma once

// The texts of the dialogs that put an account's identities or the outgoing
// servers in order, in one place for both windows. UTF-8 bytes, in the user's
// language: the constants are source texts that Tr() translates where shown.

#include <string>
#include <string_view>

#include "translation/translate.h"

namespace quenmarch {

// The dialogs' titles.
std::string IdentitiesTitleText(const std::string& accountName);
inline constexpr std::string_view kOutgoingServersTitle = TrNoop("Outgoing Servers");

// The columns.
inline constexpr std::string_view kFullNameColumn = TrNoop("Full Name");
inline constexpr std::string_view kAddressColumn = TrNoop("Address");
inline constexpr std::string_view kHostNameColumn = TrNoop("Host Name");
inline constexpr std::string_view kUserNameColumn = TrNoop("User Name");

// The lists' tool tips.
inline constexpr std::string_view kIdentitiesHint = TrNoop(
    "Select an identity, then press Alt+Up or Alt+Down to move it. The first is the "
    "account's default identity.");
inline constexpr std::string_view kOutgoingServersHint =
    TrNoop("Select a server, then press Alt+Up or Alt+Down to move it.");

// The mark column's tool tips.
inline constexpr std::string_view kDefaultIdentityTip =
    TrNoop("The default identity: Thunderbird sends from it unless another is chosen.");
inline constexpr std::string_view kDefaultServerTip =
    TrNoop("The default outgoing server: Thunderbird sends with it when an identity names none.");
inline constexpr std::string_view kNoLinesTip =
    TrNoop("The file has no lines for this entry: Thunderbird shows it without a name.");

// Before a dialog with an unsaved order closes.
inline constexpr std::string_view kUnsavedIdentitiesQuestion =
    TrNoop("Save the new order of the identities?");
inline constexpr std::string_view kUnsavedServersQuestion =
    TrNoop("Save the new order of the outgoing servers?");

// The button that closes a dialog.
inline constexpr std::string_view kCloseButton = TrNoop("&Close");

}  // namespace quenmarch
