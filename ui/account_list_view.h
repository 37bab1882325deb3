#pragma once

// The account list's view: a report of rows that all have one height, so that
// the list never shifts under the pointer as a row gains or loses its mark, and
// columns the user can each widen while one of them takes the width the others
// leave.

#include <QTreeView>

class QWidget;

namespace quenmarch {

class AccountListView final : public QTreeView {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AccountListView)

 public:
  // The marks' pictures, and the space kept above and below them.
  static constexpr int kMarkSize = 16;
  static constexpr int kMarkGap = 2;

  explicit AccountListView(QWidget* parent = nullptr);
  ~AccountListView() override;

  // The column that takes what the others leave, at every change of the list's
  // width and of another column's width; every column can be resized.
  void SetFillingColumn(int section);

 protected:
  void updateGeometries() override;

 private:
  void FitFillingColumn();

  int fillingColumn_ = -1;
  bool fitting_ = false;
};

}  // namespace quenmarch
