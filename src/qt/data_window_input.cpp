// The Data Window dialog between its widgets and its model: the model's state
// shown in the widgets, and the input the widgets cannot hand over by a
// simple connection (the pattern fields, the radix panel, the file buttons,
// the flash timer).
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include "qt/charset.h"
#include "qt/data_window_dialog.h"
#include "qt/dump_view.h"
#include "qt/guard.h"
#include "qt/screen_picture.h"

namespace qtui {

namespace {

// Refills the box only when its items differ, so the frequent calls from Mirror normally change
// just the index. The index is set after the refill because clear resets it; an index of -1 leaves
// nothing selected.
void ShowItems(QComboBox* combo, const TDataList& list) {
  QStringList items;
  for (const std::string& item : list.Items) items << QString::fromLatin1(item);
  QStringList shown;
  for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
  if (items != shown) {
    combo->clear();
    combo->addItems(items);
  }
  combo->setCurrentIndex(list.ItemIndex);
  combo->setVisible(list.Visible);
}

// The two flags exclude each other: opening demands an existing file, saving asks before it
// replaces one.
TFileDialogOptions BinaryFiles(bool save) {
  TFileDialogOptions options;
  options.Filter = "Binary files|*.*";
  options.FileMustExist = !save;
  options.OverwritePrompt = save;
  return options;
}

}  // namespace

// Lends the dialog to model until exec returns. The caller keeps ownership, and the model must
// outlive the call.
bool TDataWindowDialog::Run(TDataW& model) {
  Model = &model;
  DumpView->SetModel(Model);
  // Both are emptied together, because ShownLines must describe what TextArea holds. With only the
  // widget cleared, a model with the same lines as the last one would be taken as already shown
  // and the area would stay blank.
  ShownLines.clear();
  TextArea->clear();
  Mirror();
  // The dialog is not on screen yet, so isVisible would be false; isVisibleTo tells whether the
  // dump will appear with it.
  if (DumpView->isVisibleTo(this)) DumpView->setFocus(Qt::OtherFocusReason);
  const bool accepted = exec() == QDialog::Accepted;
  Flash->stop();
  model.FlashTimerOn = false;
  // The next opening may bring another model; until then the widgets hold
  // no reference to this one.
  Model = &Empty;
  DumpView->SetModel(Model);
  return accepted;
}

void TDataWindowDialog::Act(const std::function<void()>& action) {
  if (Mirroring || !Model) return;
  Guarded(Messages, action);
  // Also reached when the action failed, so the widgets show what the records hold after a call
  // that stopped halfway.
  Mirror();
}

void TDataWindowDialog::Show(const std::optional<TDataMessage>& message) {
  if (message) Messages.Message(message->Text, message->Title);
}

// Copies every bound record into its widget, then the lists, carets, text, picture and dump.
// Mirroring is set throughout, so signals raised by these changes do not call back into the model.
void TDataWindowDialog::Mirror() {
  if (!Model) return;
  Mirroring = true;
  for (const TBinding& binding : Bindings) {
    const TDataControl& control = binding.Record(*Model);
    QWidget* widget = binding.Widget;
    switch (binding.Kind) {
      case TKind::Label: {
        auto* label = static_cast<QLabel*>(widget);
        label->setText(Latin1Text(control.Text));
        label->setStyleSheet(control.Red ? QStringLiteral("color: red") : QString());
        break;
      }
      case TKind::Edit:
      case TKind::SpectrumEdit: {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString text =
            binding.Kind == TKind::SpectrumEdit ? SpectrumText(control.Text) : Latin1Text(control.Text);
        // setText would move the caret to the end. Skipping equal text lets the user type in the
        // middle of a header field although each keystroke runs a Mirror.
        if (edit->text() != text) edit->setText(text);
        break;
      }
      case TKind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(widget);
        // A record without a text keeps the caption given when the box was built.
        if (!control.Text.empty()) box->setText(Latin1Text(control.Text));
        box->setChecked(control.Checked);
        break;
      }
      case TKind::Button:
        if (!control.Text.empty()) static_cast<QPushButton*>(widget)->setText(Latin1Text(control.Text));
        break;
      case TKind::Area: break;
    }
    widget->setEnabled(control.Enabled);
    widget->setVisible(control.Visible);
  }
  ShowItems(ViewList, Model->ViewList);
  ShowItems(TypeList, Model->TypeList);
  // Must follow the loop above, where setText may have moved the caret.
  NumPattern->setCursorPosition(Model->NumPatternCaret);
  CharPattern->end(false);
  MirrorText();
  ShowPicture();
  DumpView->Mirror();
  // start on a running timer would begin its interval again, so Mirrors less than 320 ms apart
  // would keep putting off the flash.
  if (!Model->FlashTimerOn)
    Flash->stop();
  else if (!Flash->isActive())
    Flash->start();
  Mirroring = false;
}

// Replacing the text would lose the caret and the scroll position, so unchanged lines are left
// alone. While the area is hidden, ShownLines stays as it is and still matches the widget.
void TDataWindowDialog::MirrorText() {
  if (!Model->TextArea.Visible || Model->TextLines == ShownLines) return;
  ShownLines = Model->TextLines;
  QString text;
  for (size_t i = 0; i < ShownLines.size(); ++i) {
    // Breaks go between lines only: three lines give two breaks and three text blocks, so a block
    // number equals the line's index, as RadixClick needs.
    if (i > 0) text += u'\n';
    text += SpectrumText(ShownLines[i]);
  }
  TextArea->setPlainText(text);
}

void TDataWindowDialog::ShowPicture() {
  if (!Model->Picture.Visible) return;
  const QImage image = ScreenImage(Model->ShownPicture());
  // The fast transformation does not blend neighbouring pixels, so the enlarged picture keeps its
  // hard edges.
  Picture->setPixmap(
      QPixmap::fromImage(image.scaled(Picture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void TDataWindowDialog::RadixClick() {
  // The text views keep the caret's line number across the new radix.
  const int line = TextArea->textCursor().blockNumber();
  Act([&] { Model->RadixClick(); });
  if (Model->TextArea.Visible) {
    QTextCursor cursor(TextArea->document()->findBlockByNumber(line));
    // The new text may be shorter: if the caret was in block 40 and only 30 blocks remain, the
    // lookup finds none and the caret goes to the start.
    if (!cursor.block().isValid()) cursor = QTextCursor(TextArea->document());
    TextArea->setTextCursor(cursor);
    TextArea->ensureCursorVisible();
  }
}

void TDataWindowDialog::AppendFileClick() {
  // The file dialog runs outside Act; when it is cancelled, the model is not called and nothing is
  // mirrored.
  const std::optional<std::string> name = Messages.OpenFile(BinaryFiles(false));
  if (!name) return;
  std::optional<TDataMessage> message;
  Act([&] { message = Model->AppendFile(*name); });
  Show(message);
}

void TDataWindowDialog::SaveToFileClick() {
  const std::optional<std::string> name = Messages.SaveFile(BinaryFiles(true));
  if (!name) return;
  std::optional<TDataMessage> message;
  Act([&] { message = Model->SaveToFile(*name); });
  Show(message);
}

void TDataWindowDialog::SaveToScrClick() {
  TFileDialogOptions options;
  options.Filter = "SCR files|*.scr";
  options.OverwritePrompt = true;
  const std::optional<std::string> name = Messages.SaveFile(options);
  if (!name) return;
  std::optional<TDataMessage> message;
  Act([&] { message = Model->SaveToScr(*name); });
  Show(message);
}

// eventFilter calls this only for Backspace or a key with exactly one character, so at(0) has
// something to read. Backspace reaches both handlers as '\b'; in the character field, a key
// without a Spectrum code is ignored.
void TDataWindowDialog::PatternKey(QObject* field, QKeyEvent* key) {
  const bool backspace = key->key() == Qt::Key_Backspace;
  const QString text = key->text();
  if (field == NumPattern) {
    const char typed = backspace ? '\b' : char(text.at(0).toLatin1());
    Act([&] { Model->NumPatternKey(typed); });
  } else {
    const int code = backspace ? '\b' : SpectrumCode(text.at(0));
    if (code >= 0) Act([&] { Model->CharPatternKey(uint8_t(code)); });
  }
}

bool TDataWindowDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RadixPanel) {
    if (event->type() == QEvent::MouseButtonPress) {
      RadixClick();
      return true;
    }
    return QDialog::eventFilter(watched, event);
  }
  if (watched != NumPattern && watched != CharPattern) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      // Printable keys and Backspace edit the pattern; the others (Tab,
      // Enter, Escape, arrows) keep their usual meaning.
      if (key->key() == Qt::Key_Backspace || (text.size() == 1 && text.at(0).unicode() >= 32)) {
        PatternKey(watched, key);
        // Stops the event here, so the read-only field does not handle the key as well.
        return true;
      }
      break;
    }
    case QEvent::FocusOut:
      if (watched == NumPattern) Act([&] { Model->NumPatternLeave(); });
      break;
    case QEvent::FocusIn:
    case QEvent::MouseButtonRelease:
      // Entering or clicking a field puts its caret where the pattern's
      // entry stands, once the field has handled the event itself.
      QTimer::singleShot(0, this, [this] {
        if (Model) NumPattern->setCursorPosition(Model->NumPatternCaret);
        CharPattern->end(false);
      });
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void TDataWindowDialog::changeEvent(QEvent* event) {
  // Losing the focus stops the flashing.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && Model) {
    // Cleared in the model as well as in the timer; otherwise the next Mirror would start the
    // timer again.
    Model->FlashTimerOn = false;
    Flash->stop();
  }
  QDialog::changeEvent(event);
}

}  // namespace qtui
