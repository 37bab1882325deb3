#include <windows.h>
// The other Win32 headers need windows.h before them.
#include <commctrl.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // As the program does: the list view, tool bar and status bar classes.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
