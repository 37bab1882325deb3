#pragma once

// The texts of the dialogs that put an account's identities or the outgoing
// servers in order, in one place for both windows. UTF-8 bytes.

#include <string>
#include <string_view>

namespace quenmarch {

// The dialogs' titles.
std::string IdentitiesTitleText(const std::string& accountName);
inline constexpr std::string_view kOutgoingServersTitle = "Outgoing Servers";

// The columns.
inline constexpr std::string_view kFullNameColumn = "Full Name";
inline constexpr std::string_view kAddressColumn = "Address";
inline constexpr std::string_view kHostNameColumn = "Host Name";
inline constexpr std::string_view kUserNameColumn = "User Name";

// The lists' tool tips.
inline constexpr std::string_view kIdentitiesHint =
    "Select an identity, then press Alt+Up or Alt+Down to move it. The first is the "
    "account's default identity.";
inline constexpr std::string_view kOutgoingServersHint =
    "Select a server, then press Alt+Up or Alt+Down to move it.";

// The mark column's tool tips.
inline constexpr std::string_view kDefaultIdentityTip =
    "The default identity: Thunderbird sends from it unless another is chosen.";
inline constexpr std::string_view kDefaultServerTip =
    "The default outgoing server: Thunderbird sends with it when an identity names none.";
inline constexpr std::string_view kNoLinesTip =
    "The file has no lines for this entry: Thunderbird shows it without a name.";

// Before a dialog with an unsaved order closes.
inline constexpr std::string_view kUnsavedIdentitiesQuestion =
    "Save the new order of the identities?";
inline constexpr std::string_view kUnsavedServersQuestion =
    "Save the new order of the outgoing servers?";

// The button that closes a dialog.
inline constexpr std::string_view kCloseButton = "&Close";

}  // namespace quenmarch
