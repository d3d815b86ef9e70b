// The "Data Window" dialog over the toolkit-free TDataW: every control of the
// window as a widget named after its model record, shown as the record says
// after every call into the model, and every input handed to the model's
// handler. Made once and reused for every opening; modal.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "views/data_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qtui {

class TDumpView;

class TDataWindowDialog : public QDialog {
  Q_OBJECT
 public:
  // The window's message boxes and file dialogs go through messages.
  explicit TDataWindowDialog(TDialogs& messages, QWidget* parent = nullptr);

  // Shows the model as it stands, modally: true when closed with "OK".
  bool Run(TDataW& model);
  // Shows the model's state in the widgets (also after a test drove it).
  void Mirror();

  TDumpView* Dump() const { return DumpView; }
  QLabel* PictureLabel() const { return Picture; }
  QPlainTextEdit* Text() const { return TextArea; }
  QTimer* FlashTimer() const { return Flash; }

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // How a widget shows its record.
  enum class TKind { Label, Edit, SpectrumEdit, CheckBox, Button, Area };
  struct TBinding {
    std::function<TDataControl&(TDataW&)> Record;
    QWidget* Widget;
    TKind Kind;
  };

  void Build();
  QWidget* BuildUpperPanel();
  QWidget* BuildHeaderPanel();
  QLayout* BuildBottomRows();
  QWidget* BuildStatusBar();
  // The widgets of one record, named after it.
  QLineEdit* Edit(const char* name, std::function<TDataControl&(TDataW&)> record, int maxLength,
                  TKind kind = TKind::Edit);
  QLabel* Label(const char* name, std::function<TDataControl&(TDataW&)> record);
  QCheckBox* Box(const char* name, std::function<TDataControl&(TDataW&)> record, const char* caption);
  QPushButton* Button(const char* name, std::function<TDataControl&(TDataW&)> record, const char* caption);
  // An edit whose Enter runs handler when the user changed it.
  QLineEdit* EnterEdit(const char* name, std::function<TDataControl&(TDataW&)> record, int maxLength,
                       void (*handler)(TDataW&));

  // Runs a call into the model (nothing while the widgets are being set),
  // shows what it throws, then shows the model again.
  void Act(const std::function<void()>& action);
  void Show(const std::optional<TDataMessage>& message);
  void MirrorLists();
  void MirrorText();
  void ShowPicture();
  void RadixClick();
  void AppendFileClick();
  void SaveToFileClick();
  void SaveToScrClick();
  void PatternKey(QObject* field, QKeyEvent* key);

  TDialogs& Messages;
  TDataW* Model = nullptr;
  TDataW Empty;  // shown before the first opening
  bool Mirroring = false;
  std::vector<TBinding> Bindings;
  std::vector<std::string> ShownLines;  // what the text area holds

  QComboBox* ViewList = nullptr;
  QComboBox* TypeList = nullptr;
  TDumpView* DumpView = nullptr;
  QPlainTextEdit* TextArea = nullptr;
  QLabel* Picture = nullptr;
  QLineEdit* NumPattern = nullptr;
  QLineEdit* CharPattern = nullptr;
  QLabel* RadixPanel = nullptr;
  QTimer* Flash = nullptr;
};

}  // namespace qtui
