#pragma once

// The sizes both windows start with, in pixels at 96 dots per inch.

namespace quenmarch::layout {

inline constexpr int kWindowWidth = 599;  // outer size
inline constexpr int kWindowHeight = 422;
// The least outer size: the tool bar's buttons and a few rows stay in sight.
inline constexpr int kMinimumWidth = 360;
inline constexpr int kMinimumHeight = 220;
inline constexpr int kToolBarHeight = 30;
inline constexpr int kImageSize = 24;  // tool bar pictures
// The columns; "Server Name" takes what the other three leave.
inline constexpr int kAcctWidth = 46;
inline constexpr int kHostNameWidth = 150;
inline constexpr int kIdentitiesWidth = 250;

}  // namespace quenmarch::layout
