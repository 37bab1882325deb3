#pragma once

// Qt's own translations (the file dialog, the standard buttons, the context
// menus of its widgets) in the language our catalog speaks, so that one box
// does not mix two languages.

#include <QTranslator>
#include <string>

namespace quenmarch {

class QtTranslations {
 public:
  // Installs Qt's catalog for the language ("de", "pt_BR") in the running
  // application when Qt has one; the English texts stay otherwise. Removed again
  // when this object goes.
  explicit QtTranslations(const std::string& language);
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;
  ~QtTranslations() = default;

  bool Installed() const { return installed_; }

 private:
  QTranslator qtbase_;
  bool installed_ = false;
};

}  // namespace quenmarch
