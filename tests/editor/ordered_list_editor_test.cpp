#include "editor/ordered_list_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quenmarch {
namespace {

// Entries whose keys are single letters, so that an order reads as a word;
// sort texts as given.
std::vector<ListEntry> Entries(const std::string& keys, const std::vector<std::string>& texts) {
  std::vector<ListEntry> entries;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    entries.push_back({std::string(1, keys[i]), i < texts.size() ? texts[i] : ""});
  }
  return entries;
}

std::string Order(const OrderedListEditor& editor) {
  std::string order;
  for (const std::string& key : editor.OrderToSave()) order += key;
  return order;
}

using Edit = std::function<bool(OrderedListEditor&)>;

TEST(OrderedListEditor, EditsReorderAndUndoTakesThemBack) {
  struct Case {
    const char* what;
    Edit edit;
    bool changes;
    std::string order;
  };
  const std::vector<Case> cases = {
      {"move up", [](auto& e) { return e.MoveUp(2); }, true, "acbd"},
      {"move up the first", [](auto& e) { return e.MoveUp(0); }, false, "abcd"},
      {"move down", [](auto& e) { return e.MoveDown(0); }, true, "bacd"},
      {"move down the last", [](auto& e) { return e.MoveDown(3); }, false, "abcd"},
      {"to the top", [](auto& e) { return e.MoveToTop(3); }, true, "dabc"},
      {"to the bottom", [](auto& e) { return e.MoveToBottom(0); }, true, "bcda"},
      {"drop", [](auto& e) { return e.Move(1, 3); }, true, "acdb"},
      {"drop past the end", [](auto& e) { return e.Move(1, 4); }, false, "abcd"},
      // Ignoring ASCII case; equal texts keep their order.
      {"sort", [](auto& e) { return e.Sort(); }, true, "bdca"},
      {"placed first, unknown and repeated keys passed over",
       [](auto& e) {
         return e.PlaceFirst({"c", "x", "a", "c"});
       },
       true, "cabd"},
      {"placed first as they stand",
       [](auto& e) {
         return e.PlaceFirst({"a", "b"});
       },
       false, "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderedListEditor editor;
    editor.Load(Entries("abcd", {"zed", "Bob", "carl", "bob"}), DefaultRule::kFirst);
    EXPECT_EQ(c.edit(editor), c.changes);
    EXPECT_EQ(Order(editor), c.order);
    EXPECT_EQ(editor.IsModified(), c.changes);
    EXPECT_EQ(editor.CanUndo(), c.changes);
    if (!c.changes) continue;
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(Order(editor), "abcd");
    EXPECT_FALSE(editor.IsModified());
    EXPECT_TRUE(editor.Redo());
    EXPECT_EQ(Order(editor), c.order);
  }
}

TEST(OrderedListEditor, SavedStateAndHistory) {
  OrderedListEditor editor;
  editor.Load(Entries("abc", {"c", "b", "a"}), DefaultRule::kFirst);
  EXPECT_TRUE(editor.Sort());
  EXPECT_FALSE(editor.Sort());  // sorted now: a second sort records nothing
  editor.MarkSaved();
  EXPECT_FALSE(editor.IsModified());
  EXPECT_TRUE(editor.MoveDown(0));
  EXPECT_TRUE(editor.IsModified());
  EXPECT_TRUE(editor.Undo());
  EXPECT_FALSE(editor.IsModified());  // back at the saved state
  EXPECT_TRUE(editor.Undo());
  EXPECT_TRUE(editor.IsModified());  // past it
  EXPECT_EQ(editor.NextRedoChange().kind, RowChange::Kind::kReorder);
  // A new step ends the redo branch.
  EXPECT_TRUE(editor.MoveToTop(2));
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_EQ(editor.NextUndoChange().kind, RowChange::Kind::kMove);
  EXPECT_EQ(Order(editor), "cab");
  EXPECT_EQ(editor.FindPrefix("B", 0), 2u);
  EXPECT_EQ(editor.FindPrefix("x", 0), editor.RowCount());
}

TEST(OrderedListEditor, TheDefaultEntry) {
  struct Case {
    const char* what;
    DefaultRule rule;
    std::string namedDefault;
    Edit edit;
    std::optional<std::size_t> position;
    std::optional<std::string> toSave;
  };
  const auto moveCFirst = [](OrderedListEditor& e) { return e.MoveToTop(2); };
  const std::vector<Case> cases = {
      // The first identity is the default: it moves with the order and no
      // line of its own is written.
      {"the first, moved", DefaultRule::kFirst, "", moveCFirst, 0, std::nullopt},
      {"the first cannot be set", DefaultRule::kFirst, "",
       [](auto& e) { return e.SetAsDefault(1); }, 0, std::nullopt},
      // A named default stays with its entry.
      {"named, moved", DefaultRule::kNamed, "b", moveCFirst, 2, std::nullopt},
      {"named, set", DefaultRule::kNamed, "b", [](auto& e) { return e.SetAsDefault(2); }, 2, "c"},
      {"named, set to itself", DefaultRule::kNamed, "b", [](auto& e) { return e.SetAsDefault(1); },
       1, std::nullopt},
      // None named: the first at load is Thunderbird's, and a save keeps it.
      {"none named, moved", DefaultRule::kNamed, "", moveCFirst, 1, "a"},
      {"none named, unmoved", DefaultRule::kNamed, "", [](auto& e) { return e.MoveDown(1); }, 0,
       std::nullopt},
      // A named key that is no entry: Thunderbird has no default; nothing kept.
      {"named, missing", DefaultRule::kNamed, "x", moveCFirst, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrderedListEditor editor;
    editor.Load(Entries("abc", {}), c.rule, c.namedDefault);
    c.edit(editor);
    EXPECT_EQ(editor.DefaultPosition(), c.position);
    EXPECT_EQ(editor.DefaultToSave(), c.toSave);
    if (!editor.CanUndo()) continue;
    while (editor.Undo()) {
    }
    EXPECT_EQ(editor.DefaultToSave(), std::nullopt);
    EXPECT_FALSE(editor.IsModified());
  }
}

}  // namespace
}  // namespace quenmarch
