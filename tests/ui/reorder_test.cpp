/*
 * Sends scripted key messages to the account list of a real window and compares the rows and the
 * selection with what each case expects. Small builders compose the messages into sequences, and
 * Send delivers them one by one, so the list has handled them all before the checks run. The
 * parameterised test reopens the same five accounts for each case and states the expected order by
 * former row numbers, not by captions. Two further tests cover the QTest helpers and lists too
 * short to reorder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"

namespace quenmarch::test {
namespace {

// One key message as the platform delivers it to the list.
struct KeyMessage {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  // Set on both halves of a repeat pair, the release and the press, so a handler can tell them
  // from the real release at the end.
  bool autoRepeat;
};
using KeySequence = std::vector<KeyMessage>;

constexpr auto kPress = QEvent::KeyPress;
constexpr auto kRelease = QEvent::KeyRelease;

// Which key goes up first decides whether the arrow's last release still carries Ctrl.
enum class Release { kArrowFirst, kCtrlFirst };

// Ctrl (with any extra modifiers) held while the arrow is pressed, held through
// `repeats` auto-repeats, then both let go in the given order.
KeySequence CtrlHeld(int key, int repeats, Release order = Release::kArrowFirst,
                     Qt::KeyboardModifiers extra = {}) {
  // The extra modifiers outlast Ctrl: the release of Ctrl carries `extra` alone.
  const Qt::KeyboardModifiers held = Qt::ControlModifier | extra;
  KeySequence keys{{kPress, Qt::Key_Control, held, false}, {kPress, key, held, false}};
  // Each repeat is a release and a press, so the arrow is pressed 1 + repeats times. With repeats
  // = 3 that is four presses in ten messages: two to start, six for the repeats, two to let go.
  for (int i = 0; i < repeats; ++i) {
    keys.push_back({kRelease, key, held, true});
    keys.push_back({kPress, key, held, true});
  }
  if (order == Release::kArrowFirst) {
    keys.push_back({kRelease, key, held, false});
    keys.push_back({kRelease, Qt::Key_Control, extra, false});
  } else {
    // With Ctrl already up, the arrow's release looks like one of plain navigation. It must
    // neither move the row again nor shift the selection.
    keys.push_back({kRelease, Qt::Key_Control, extra, false});
    keys.push_back({kRelease, key, extra, false});
  }
  return keys;
}

KeySequence CtrlPress(int key, Qt::KeyboardModifiers extra = {}) {
  return CtrlHeld(key, 0, Release::kArrowFirst, extra);
}

// Sends no message for the modifier keys themselves; they show only as flags on the key. With kAlt
// or kCtrl the result is therefore still a modified key press.
KeySequence Plain(int key, Qt::KeyboardModifiers modifiers = {}) {
  return {{kPress, key, modifiers, false}, {kRelease, key, modifiers, false}};
}

// `first` is taken by value, so the appended sequence is a copy and the caller's own stays as it
// was.
KeySequence Then(KeySequence first, const KeySequence& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

void Send(QWidget& list, const KeySequence& keys) {
  for (const KeyMessage& m : keys) {
    QKeyEvent event(m.type, m.key, m.modifiers, QString(), m.autoRepeat);
    // sendEvent returns after the event has been handled, so the event can live on the stack and
    // the next message meets the list as this one left it.
    QApplication::sendEvent(&list, &event);
  }
}

struct ReorderCase {
  const char* name;
  int selected;  // -1: as loaded
  KeySequence keys;
  // For {0, 2, 1, 3, 4}, row 1 now shows what row 2 showed: captions 2, 4, 1, 5, 3 become 2, 1, 4,
  // 5, 3.
  std::vector<int> order;  // the former row of each row afterwards
  int selectedAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ReorderCase& c, std::ostream* out) { *out << c.name; }

// WindowTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Reorder : public WindowTest, public ::testing::WithParamInterface<ReorderCase> {};

// Five rows, shown as accounts 2, 4, 1, 5, 3 (rows 0 to 4).
TEST_P(Reorder, MovesTheSelectedAccountOneRowPerPress) {
  const ReorderCase& c = GetParam();
  OpenWindowOnFixture("five_accounts/prefs.js");
  const std::vector<std::string> before = Captions();
  // Fatal, because the numbers in `order` index `before` up to 4.
  ASSERT_EQ(before.size(), 5u);
  if (c.selected >= 0) SelectRow(c.selected);

  Send(List(), c.keys);

  std::vector<std::string> expected;
  for (const int from : c.order) expected.push_back(before[static_cast<std::size_t>(from)]);
  EXPECT_EQ(Captions(), expected);
  EXPECT_EQ(SelectedRow(), c.selectedAfter);
  // Selection and current row are separate in Qt, and the next arrow key starts from the current
  // one, so both must follow the moved account.
  if (c.selectedAfter >= 0) {
    EXPECT_EQ(List().currentIndex().row(), c.selectedAfter);
  }
}

// Every row keeps its place: for moves stopped at an end of the list, and for keys that only
// navigate.
const std::vector<int> kUnchanged{0, 1, 2, 3, 4};
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kAlt = Qt::AltModifier;
constexpr auto kCtrl = Qt::ControlModifier;

// A held key moves the row once per press and stops at the end. HeldUpToTheTop presses 1 + 3 times
// and takes row 4 to row 0. HeldUpPastTheTopCtrlFirst presses seven times from row 3: three
// presses move it, the other four change nothing. In TwoPressesUp the order goes from {0, 1, 3, 2,
// 4} to {0, 3, 1, 2, 4}.
INSTANTIATE_TEST_SUITE_P(
    KeySequences, Reorder,
    ::testing::Values(
        ReorderCase{"UpInTheMiddle", 2, CtrlPress(Qt::Key_Up), {0, 2, 1, 3, 4}, 1},
        ReorderCase{"DownInTheMiddle", 2, CtrlPress(Qt::Key_Down), {0, 1, 3, 2, 4}, 3},
        ReorderCase{"UpFromTheSecondRow", 1, CtrlPress(Qt::Key_Up), {1, 0, 2, 3, 4}, 0},
        ReorderCase{"DownFromTheLastButOne", 3, CtrlPress(Qt::Key_Down), {0, 1, 2, 4, 3}, 4},
        ReorderCase{"UpAtTheFirstRow", 0, CtrlPress(Qt::Key_Up), kUnchanged, 0},
        ReorderCase{"DownAtTheLastRow", 4, CtrlPress(Qt::Key_Down), kUnchanged, 4},
        ReorderCase{"TwoPressesUp",
                    3,
                    Then(CtrlPress(Qt::Key_Up), CtrlPress(Qt::Key_Up)),
                    {0, 3, 1, 2, 4},
                    1},
        ReorderCase{"UpThenDownRestores", 2, Then(CtrlPress(Qt::Key_Up), CtrlPress(Qt::Key_Down)),
                    kUnchanged, 2},
        ReorderCase{"CtrlReleasedFirst",
                    2,
                    CtrlHeld(Qt::Key_Up, 0, Release::kCtrlFirst),
                    {0, 2, 1, 3, 4},
                    1},
        ReorderCase{"HeldUpToTheTop", 4, CtrlHeld(Qt::Key_Up, 3), {4, 0, 1, 2, 3}, 0},
        ReorderCase{"HeldUpPastTheTopCtrlFirst",
                    3,
                    CtrlHeld(Qt::Key_Up, 6, Release::kCtrlFirst),
                    {3, 0, 1, 2, 4},
                    0},
        ReorderCase{"HeldDownTwoRepeats", 0, CtrlHeld(Qt::Key_Down, 2), {1, 2, 3, 0, 4}, 3},
        ReorderCase{"HeldDownPastTheBottomCtrlFirst",
                    1,
                    CtrlHeld(Qt::Key_Down, 5, Release::kCtrlFirst),
                    {0, 2, 3, 4, 1},
                    4},
        ReorderCase{"ShiftWithCtrl", 2, CtrlPress(Qt::Key_Up, kShift), {0, 2, 1, 3, 4}, 1},
        ReorderCase{"AltWithCtrl", 2, CtrlPress(Qt::Key_Down, kAlt), {0, 1, 3, 2, 4}, 3},
        // As loaded, the first row is selected and current.
        ReorderCase{"AsLoaded", -1, Plain(Qt::Key_Down, kAlt), {1, 0, 2, 3, 4}, 1},
        ReorderCase{"UpWithoutCtrlNavigates", 2, Plain(Qt::Key_Up), kUnchanged, 1},
        ReorderCase{"DownWithoutCtrlNavigates", 2, Plain(Qt::Key_Down), kUnchanged, 3},
        ReorderCase{"ShiftDownNavigates", 2, Plain(Qt::Key_Down, kShift), kUnchanged, 3},
        ReorderCase{"CtrlLeftRight", 2,
                    Then(Plain(Qt::Key_Left, kCtrl), Plain(Qt::Key_Right, kCtrl)), kUnchanged, 2},
        ReorderCase{"CtrlEnd", 2, Plain(Qt::Key_End, kCtrl), kUnchanged, 4},
        ReorderCase{"CtrlHome", 2, Plain(Qt::Key_Home, kCtrl), kUnchanged, 0},
        ReorderCase{"CtrlPageDown", 1, Plain(Qt::Key_PageDown, kCtrl), kUnchanged, 4},
        ReorderCase{"CtrlLetter", 2, Plain(Qt::Key_A, kCtrl), kUnchanged, 2}),
    [](const ::testing::TestParamInfo<ReorderCase>& param) {
      // The name becomes part of the test's name, so it must be unique among the cases and hold
      // only letters, digits and underscores.
      return std::string(param.param.name);
    });

// The QTest helpers take the same path as the platform's key messages.
TEST_F(WindowTest, QTestKeyClicksMoveRows) {
  OpenWindowOnFixture("five_accounts/prefs.js");
  SelectRow(1);
  QTest::keyClick(&List(), Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(&List(), Qt::Key_Down, Qt::ControlModifier);
  // Account 4 starts in row 1 and passes 1, then 5: 2, 4, 1, 5, 3 becomes 2, 1, 4, 5, 3 and then
  // 2, 1, 5, 4, 3.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"2", "1", "5", "4", "3"}));
  EXPECT_EQ(SelectedRow(), 3);
}

TEST_F(WindowTest, OneRowOrNoneNeverMoves) {
  const std::string oneAccount = "user_pref(\"mail.account.account7.server\", \"server7\");\n";
  for (const std::string& prefs : {oneAccount, std::string("// no accounts\n")}) {
    OpenWindowOn(prefs);
    const int rows = RowCount();
    if (rows == 1) SelectRow(0);
    // Taken from the window and not assumed, so the same checks serve the list with one row and
    // the empty one.
    const int selected = SelectedRow();
    for (const KeySequence& keys :
         {CtrlPress(Qt::Key_Up), CtrlPress(Qt::Key_Down), CtrlHeld(Qt::Key_Up, 3),
          CtrlHeld(Qt::Key_Down, 3, Release::kCtrlFirst)}) {
      // The sequences follow one another on the same window, so a change left by one would also
      // show in the next.
      Send(List(), keys);
      EXPECT_EQ(RowCount(), rows);
      EXPECT_EQ(SelectedRow(), selected);
    }
    if (rows == 1) {
      EXPECT_EQ(Captions(), std::vector<std::string>{"7"});
    }
  }
}

}  // namespace
}  // namespace quenmarch::test
