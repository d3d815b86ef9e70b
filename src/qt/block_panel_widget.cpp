/*
 * Shows the model's control records as Qt widgets and carries the user's actions back. The
 * constructor makes a widget for each record of Panel.Controls(), connects its signals and mirrors
 * the records. Afterwards an action typically stores its value in the record, runs the model's
 * handler through UserAction and ends in Mirror, which copies the records out again. The model
 * therefore holds the truth, and what a widget shows gives way to it at the next Mirror. Since
 * some Qt signals also fire when the program sets a value, the Mirroring flag marks those moments.
 */
#include "qt/block_panel_widget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "qt/charset.h"
#include "qt/guard.h"

namespace qtui {

namespace {

// What each button of the panel does, as its tooltip.
QString ButtonTip(std::string_view name) {
  if (name == "Button1") return QStringLiteral("Write the fields into the block under the cursor");
  if (name == "Button2") return QStringLiteral("Show the stored block again, dropping the changes");
  if (name == "Button3")
    return QStringLiteral("Open the block's data in the Data Window (also a double click on its line)");
  if (name == "Button4" || name == "Button7")
    return QStringLiteral("Replace the chosen entry with the fields");
  if (name == "Button5" || name == "Button8") return QStringLiteral("Add the fields as a new entry");
  if (name == "Button6" || name == "Button9") return QStringLiteral("Remove the chosen entry");
  return {};
}

// Rows and columns of the panel, in pixels.
constexpr int PanelHeight = 272;
constexpr int RowHeight = 24;
constexpr int Margin = 8;
constexpr int Row0 = 4, Row1 = 34, Row2 = 62, Row3 = 90;  // header row and the timing grid
constexpr int LowerCaptions = 124, LowerMemos = 142, LowerHeight = 92;
constexpr int BottomRow = 242;
constexpr int GridLabel1 = 8, GridEdit1 = 180, GridLabel2 = 270, GridEdit2 = 440, LabelWidth = 168,
              EditWidth = 70;
constexpr int FactsLeft = 540;  // the data facts at the grid's right
constexpr int UpperMemoWidth = 524;
// Beside the upper memo the facts keep this much, so that "Data length ... of
// 8-bit symbols, takes ... bytes" is whole in a narrow window; the memo gives
// way.
constexpr int FactsBesideMemo = 340;
constexpr int ButtonWidth = 88;

// Where a control of the panel lies: within the panel, or within its group
// panel for the controls a group panel holds. width: the panel's width.
QRect Place(const std::string& name, int width, bool memo2Enlarged, bool memo1Shown) {
  // Two columns with a margin at either side and one between: a width of 1000 gives 488 each, the
  // right one running from 504 to 992.
  const int half = (width - 3 * Margin) / 2;
  // The memo gets what the facts leave, between 200 and 524 pixels: a panel 800 wide gives 800 -
  // 24 - 340 = 436, one 1000 wide would give 636 and is held at 524. Below 564 the memo stops
  // shrinking and the facts narrow instead.
  const int upperMemoWidth = std::clamp(width - 3 * Margin - FactsBesideMemo, 200, UpperMemoWidth);
  if (name == "Label22") return {Margin, Row1, upperMemoWidth, 18};
  if (name == "Memo1") return {Margin, Row1 + 18, upperMemoWidth, Row3 + RowHeight - Row1 - 18};
  // With the memo shown the facts start right after it, at 452 in a panel 800 wide, which leaves
  // them their 340 pixels; otherwise they start clear of the timing grid, which ends at 510.
  const int factsLeft = memo1Shown ? Margin + upperMemoWidth + Margin : FactsLeft;
  const int right = Margin * 2 + half;
  const int groupWidth = width - 2 * Margin;
  // Built once, on the first call, so an entry must not depend on the width or the other
  // arguments; places that do are worked out outside the map.
  static const std::map<std::string, QRect> fixed = {
      {"Label1", {Margin, Row0, 100, RowHeight}},
      {"ComboBox1", {110, Row0, 160, RowHeight}},
      {"ComboBox2", {110, Row0, 100, RowHeight}},
      {"Label2", {GridLabel1, Row1, LabelWidth, RowHeight}},
      {"Edit1", {GridEdit1, Row1, EditWidth, RowHeight}},
      {"Label3", {GridLabel2, Row1, LabelWidth, RowHeight}},
      {"Edit2", {GridEdit2, Row1, EditWidth, RowHeight}},
      {"Label4", {GridLabel1, Row2, LabelWidth, RowHeight}},
      {"Edit3", {GridEdit1, Row2, EditWidth, RowHeight}},
      {"Label5", {GridLabel2, Row2, LabelWidth, RowHeight}},
      {"Edit4", {GridEdit2, Row2, EditWidth, RowHeight}},
      {"Label6", {GridLabel1, Row3, LabelWidth, RowHeight}},
      {"Edit5", {GridEdit1, Row3, EditWidth, RowHeight}},
      {"Label7", {GridLabel2, Row3, LabelWidth, RowHeight}},
      {"Edit6", {GridEdit2, Row3, EditWidth, RowHeight}},
      {"Label9", {Margin, BottomRow, 90, RowHeight}},
      {"Edit7", {100, BottomRow, EditWidth, RowHeight}},
      {"Label25", {176, BottomRow, 200, RowHeight}},
      // Archive info: four rows of two fields.
      {"Label12", {0, 0, 176, RowHeight}},
      {"Label13", {0, 28, 176, RowHeight}},
      {"Label14", {0, 56, 176, RowHeight}},
      {"Label15", {0, 84, 176, RowHeight}},
      // Decode info.
      {"CheckBox3", {0, 0, 120, RowHeight}},
      {"Edit17", {124, 0, 64, RowHeight}},
      {"CheckBox4", {220, 0, 200, RowHeight}},
      {"Label20", {430, 0, 80, RowHeight}},
      {"Edit18", {512, 0, 40, RowHeight}},
      {"CheckBox2", {0, 28, 200, RowHeight}},
      {"CheckBox7", {220, 28, 200, RowHeight}},
      {"CheckBox1", {430, 28, 220, RowHeight}},
      {"CheckBox5", {0, 56, 300, RowHeight}},
      {"Label21", {320, 56, 110, RowHeight}},
      {"Edit19", {432, 56, 80, RowHeight}},
      {"Label29", {530, 56, 110, RowHeight}},
      {"Edit20", {644, 56, 30, RowHeight}},
      {"CheckBox6", {0, 84, 300, RowHeight}},
      // Trainers.
      {"Label26", {0, 0, 120, 18}},
  };
  if (auto it = fixed.find(name); it != fixed.end()) return it->second;
  const int factsWidth = width - factsLeft - Margin;
  const int archiveColumn = groupWidth / 2;
  if (name == "Edit8") return {110, Row0, width - 110 - Margin - ButtonWidth - Margin, RowHeight};
  if (name == "Button3") return {width - Margin - ButtonWidth, Row0, ButtonWidth, RowHeight + 2};
  if (name == "Label8") return {factsLeft, Row1, factsWidth, RowHeight};
  if (name == "Label10") return {factsLeft, Row2, factsWidth, RowHeight};
  if (name == "Label11") return {factsLeft, Row3, factsWidth, RowHeight};
  if (name == "Label23" || name == "Label27") return {Margin, LowerCaptions, half, 18};
  if (name == "Label24" || name == "Label28") return {right, LowerCaptions, half, 18};
  if (name == "Memo2") {
    // Enlarged, the memo takes the room of the grid and of both lower memos but keeps their bottom
    // edge: from 34, a height of 200 ends at 234.
    if (memo2Enlarged) return {Margin, Row1, width - 2 * Margin, LowerMemos + LowerHeight - Row1};
    return {Margin, LowerMemos, half, LowerHeight};
  }
  if (name == "Memo3") return {right, LowerMemos, half, LowerHeight};
  if (name == "Button1")
    return {width - 2 * (ButtonWidth + Margin), BottomRow - 1, ButtonWidth, RowHeight + 2};
  if (name == "Button2") return {width - ButtonWidth - Margin, BottomRow - 1, ButtonWidth, RowHeight + 2};
  // The group panels: archive and decode info above the lower memos, the
  // trainer editor at the upper memo's right, the hardware editor over all.
  if (name == "Panel1" || name == "Panel2") return {Margin, Row0, groupWidth, Row3 + RowHeight - Row0};
  if (name == "Panel4") return {factsLeft, Row0, factsWidth, Row3 + RowHeight - Row0};
  if (name == "Panel3") return {Margin, Row0, groupWidth, LowerMemos + LowerHeight - Row0};
  // Archive info fields: the four of the left column above, then the right column.
  static const char* archive[] = {"Edit9",  "Edit10", "Edit11", "Edit12",
                                  "Edit13", "Edit14", "Edit15", "Edit16"};
  static const char* archiveLabels[] = {"Label12", "Label13", "Label14", "Label15",
                                        "Label16", "Label17", "Label18", "Label19"};
  // The index gives column and row: i = 5 is Edit14, in the right column and the second row, y =
  // 28. The left column's labels were already found in the map, so among the labels this loop
  // places Label16 to Label19.
  for (int i = 0; i < 8; ++i) {
    const int x = i < 4 ? 0 : archiveColumn;
    const int y = (i % 4) * 28;
    if (name == archive[i]) return {x + 180, y, archiveColumn - 188, RowHeight};
    if (name == archiveLabels[i]) return {x, y, 176, RowHeight};
  }
  // Hardware editor, inside its titled frame.
  const int listWidth = groupWidth / 2;
  if (name == "ListBox1") return {8, 22, listWidth - 16, LowerMemos + LowerHeight - Row0 - 30};
  if (name == "ComboBox3") return {listWidth, 22, 240, RowHeight};
  if (name == "ComboBox4") return {listWidth, 52, groupWidth - listWidth - 8, RowHeight};
  if (name == "RadioGroup1") return {listWidth, 80, groupWidth - listWidth - 8, 112};
  if (name == "Button4") return {listWidth, 198, ButtonWidth, RowHeight + 2};
  if (name == "Button5") return {listWidth + ButtonWidth + 8, 198, ButtonWidth, RowHeight + 2};
  if (name == "Button6") return {listWidth + 2 * (ButtonWidth + 8), 198, ButtonWidth, RowHeight + 2};
  // Trainer editor: the list with its buttons at the right.
  const int trainerList = factsWidth - ButtonWidth - 8;
  if (name == "ListBox2") return {0, 18, trainerList, Row3 + RowHeight - Row0 - 18};
  if (name == "Button7") return {trainerList + 8, 18, ButtonWidth, RowHeight + 2};
  if (name == "Button8") return {trainerList + 8, 48, ButtonWidth, RowHeight + 2};
  if (name == "Button9") return {trainerList + 8, 78, ButtonWidth, RowHeight + 2};
  // An empty rectangle tells TBlockPanelWidget::Place to leave the widget's geometry alone.
  return {};
}

// Memo text: the model keeps CR LF line breaks, the widget plain "\n".
QString MemoShown(const std::string& text) {
  QString shown = Latin1Text(text);
  // The pairs go first: if lone carriage returns were replaced before them, a CR LF would come out
  // as two line breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QChar('\r'), QChar('\n'));
  return shown;
}

// The reverse of MemoShown, except that a lone CR in the stored text returns as CR LF once the
// memo is edited. A line break becomes two characters here, so it counts twice against a memo's
// MaxLength.
std::string MemoStored(const QString& shown) {
  QString text = shown;
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return Latin1Bytes(text);
}

QStringList ItemsShown(const std::vector<std::string>& items) {
  QStringList shown;
  for (const std::string& item : items) shown << Latin1Text(item);
  return shown;
}

}  // namespace

TBlockPanelWidget::TBlockPanelWidget(TMainForm& form, TDialogs& dialogs, QWidget* parent)
    : QWidget(parent), Form(form), Panel(form.Panel), Dialogs(dialogs) {
  setObjectName(QStringLiteral("BlockPanel"));
  setFixedHeight(PanelHeight);
  setFocusPolicy(Qt::ClickFocus);
  // The group panels first, so that their controls can go into them.
  std::map<std::string, QWidget*> groups;
  const std::vector<TNamedControl> controls = Panel.Controls();
  for (const TNamedControl& named : controls)
    if (named.Kind == TControlKind::Panel) groups[named.Name] = nullptr;
  Items.reserve(controls.size());
  for (const TNamedControl& named : controls) {
    // A panel's entry in groups stays null until its own turn in this loop, so Controls() has to
    // list a panel ahead of the controls it holds; they would otherwise be made without a parent.
    // A parent name that is no panel makes at() throw.
    QWidget* parentWidget = named.Parent ? groups.at(named.Parent) : this;
    TItem item{named, Make(named, parentWidget)};
    item.Widget->setObjectName(QString::fromLatin1(named.Name));
    if (named.Kind == TControlKind::Button) item.Widget->setToolTip(ButtonTip(named.Name));
    if (named.Kind == TControlKind::Panel) groups[named.Name] = item.Widget;
    Items.push_back(item);
  }
  for (TItem& item : Items) Connect(item);
  Place();
  Mirror();
}

QSize TBlockPanelWidget::sizeHint() const { return {1000, PanelHeight}; }

QWidget* TBlockPanelWidget::Make(const TNamedControl& named, QWidget* parent) {
  switch (named.Kind) {
    case TControlKind::Label: return new QLabel(parent);
    case TControlKind::Edit: return new QLineEdit(parent);
    case TControlKind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setTabChangesFocus(true);
      return memo;
    }
    case TControlKind::ComboBox: return new QComboBox(parent);
    case TControlKind::CheckBox: return new QCheckBox(parent);
    case TControlKind::Button: return new QPushButton(parent);
    case TControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      // Mouse presses go to the viewport, not to the list itself, so the filter has to sit there.
      list->viewport()->installEventFilter(this);
      return list;
    }
    case TControlKind::RadioGroup: {
      auto* group = new QGroupBox(parent);
      auto* column = new QVBoxLayout(group);
      column->setContentsMargins(6, 4, 6, 4);
      column->setSpacing(2);
      auto* buttons = new QButtonGroup(group);
      // A button's id is its index in Items, which lets a click store the id as ItemIndex and lets
      // MirrorItem find the button by it. The buttons are made here once; MirrorItem does not
      // rebuild them.
      for (size_t i = 0; i < named.Control->Items.size(); ++i) {
        auto* button = new QRadioButton(Latin1Text(named.Control->Items[i]), group);
        buttons->addButton(button, int(i));
        column->addWidget(button);
      }
      return group;
    }
    // The choice is made once, from the caption the record has now: a panel that starts without
    // one stays a plain widget, and a title set later does not show.
    case TControlKind::Panel:
      // A panel with a caption is a titled frame; the others only group.
      if (!named.Control->Text.empty()) return new QGroupBox(parent);
      return new QWidget(parent);
  }
  return new QWidget(parent);
}

std::function<void()> TBlockPanelWidget::HandlerOf(const std::string& name) {
  TBlockPanel& p = Panel;
  // Pointers to members, not bound calls: the map is static and shared by all widgets of this
  // class, so the panel to call is added on return. CheckBox7 runs the same handler as CheckBox2.
  static const std::map<std::string, void (TBlockPanel::*)()> handlers = {
      {"ComboBox1", &TBlockPanel::ComboBox1Change}, {"ComboBox2", &TBlockPanel::ComboBox2Change},
      {"ComboBox3", &TBlockPanel::ComboBox3Change}, {"CheckBox1", &TBlockPanel::CheckBox1Click},
      {"CheckBox2", &TBlockPanel::CheckBox2Click},  {"CheckBox3", &TBlockPanel::CheckBox3Click},
      {"CheckBox4", &TBlockPanel::CheckBox4Click},  {"CheckBox5", &TBlockPanel::CheckBox5Click},
      {"CheckBox6", &TBlockPanel::CheckBox6Click},  {"CheckBox7", &TBlockPanel::CheckBox2Click},
      {"ListBox1", &TBlockPanel::ListBox1Click},    {"ListBox2", &TBlockPanel::ListBox2Click},
      {"Button4", &TBlockPanel::Button4Click},      {"Button5", &TBlockPanel::Button5Click},
      {"Button6", &TBlockPanel::Button6Click},      {"Button7", &TBlockPanel::Button7Click},
      {"Button8", &TBlockPanel::Button8Click},      {"Button9", &TBlockPanel::Button9Click},
  };
  if (name == "Button1") return [this] { Form.Button1Click(); };
  if (name == "Button2") return [this] { Form.Button2Click(); };
  if (name == "Button3") return [this] { Form.OpenDataWindow(-1); };
  if (auto it = handlers.find(name); it != handlers.end())
    return [&p, handler = it->second] { (p.*handler)(); };
  // A callable that does nothing, because calling an empty std::function would throw.
  return [] {};
}

void TBlockPanelWidget::Connect(TItem& item) {
  TControl& control = *item.Named.Control;
  const std::function<void()> handler = HandlerOf(item.Named.Name);
  switch (item.Named.Kind) {
    case TControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(item.Widget);
      // textEdited comes from the user only, never from setText.
      connect(edit, &QLineEdit::textEdited, this, [this, &control](const QString& text) {
        // The record is brought up to date before EditChange is handed it. The lambda refers to
        // the model's control and not to the local variable, so it stays good after Connect
        // returns, as long as the model lives.
        control.Text = Latin1Bytes(text);
        control.Modified = true;
        UserAction([&] { Panel.EditChange(control); });
      });
      break;
    }
    case TControlKind::Memo: {
      auto* memo = static_cast<QPlainTextEdit*>(item.Widget);
      // item must be an element of Items: its offset is what the signal handler keeps to find it
      // again.
      const size_t index = &item - Items.data();
      connect(memo, &QPlainTextEdit::textChanged, this, [this, index] {
        // textChanged also fires when Mirror sets the text; without this test that would count as
        // typing and start UserAction and another Mirror.
        if (!Mirroring) MemoEdited(Items[index]);
      });
      break;
    }
    case TControlKind::ComboBox:
      // activated comes from the user's choice and not from setCurrentIndex, so Mirroring need not
      // be asked; the same holds for clicked and setChecked below.
      connect(static_cast<QComboBox*>(item.Widget), &QComboBox::activated, this,
              [this, &control, handler](int i) {
                control.ItemIndex = i;
                UserAction(handler);
              });
      break;
    case TControlKind::CheckBox:
      connect(static_cast<QCheckBox*>(item.Widget), &QCheckBox::clicked, this,
              [this, &control, handler](bool on) {
                control.Checked = on;
                UserAction(handler);
              });
      break;
    case TControlKind::Button:
      connect(static_cast<QPushButton*>(item.Widget), &QPushButton::clicked, this,
              [this, handler] { UserAction(handler); });
      break;
    case TControlKind::ListBox:
      // currentRowChanged fires for changes by the program as well, such as the refill in
      // MirrorItem, hence the test of Mirroring.
      connect(static_cast<QListWidget*>(item.Widget), &QListWidget::currentRowChanged, this,
              [this, &control, handler](int row) {
                if (Mirroring) return;
                control.ItemIndex = row;
                UserAction(handler);
              });
      break;
    case TControlKind::RadioGroup: {
      auto* buttons = item.Widget->findChild<QButtonGroup*>();
      // The choice is just stored, without a call to a model handler, so Mirror is called directly
      // and not through UserAction.
      connect(buttons, &QButtonGroup::idClicked, this, [this, &control](int id) {
        control.ItemIndex = id;
        Mirror();
      });
      break;
    }
    case TControlKind::Label:
    case TControlKind::Panel: break;
  }
}

void TBlockPanelWidget::MemoEdited(TItem& item) {
  TControl& control = *item.Named.Control;
  auto* memo = static_cast<QPlainTextEdit*>(item.Widget);
  const std::string text = MemoStored(memo->toPlainText());
  // The memo's limit holds for typing, as it does for an edit; a text the
  // program put there may be longer.
  if (control.MaxLength > 0 && text.size() > size_t(control.MaxLength) && text.size() > control.Text.size()) {
    // Reached when the text is over the limit and also longer than before: with a limit of 100 and
    // a stored text of 120, cutting it to 119 is accepted and growing it to 121 refused. The
    // blocker keeps setPlainText from sending textChanged and coming back here.
    const QSignalBlocker block(memo);
    // setPlainText puts the cursor at the start, so the position is kept and set again, no further
    // than the restored text goes: an eleventh character typed after ten gives position 11,
    // brought back to 10.
    const int position = memo->textCursor().position();
    memo->setPlainText(MemoShown(control.Text));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(std::min(position, int(memo->toPlainText().size())));
    memo->setTextCursor(cursor);
    return;
  }
  control.Text = text;
  control.Modified = true;
  UserAction([&] { Panel.EditChange(control); });
}

void TBlockPanelWidget::UserAction(const std::function<void()>& action) {
  // Guarded deals with what the action throws, so Mirror is reached after a failure too and the
  // widgets show the state the model was left in.
  Guarded(Dialogs, action);
  Mirror();
}

bool TBlockPanelWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // A press below the last line of a list clears its selection.
    struct TList {
      const char* Name;
      TControl& Control;
      void (TBlockPanel::*MouseDown)();
    };
    const TList lists[] = {{"ListBox1", Panel.ListBox1, &TBlockPanel::ListBox1MouseDown},
                           {"ListBox2", Panel.ListBox2, &TBlockPanel::ListBox2MouseDown}};
    for (const TList& l : lists) {
      auto* list = static_cast<QListWidget*>(Widget(l.Name));
      if (watched != list->viewport()) continue;
      if (list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != nullptr) break;
      // Set ahead of the handler, so that it finds no entry chosen; the Mirror after it clears the
      // row in the widget. Returning true then uses the press up, and the list does not see it.
      l.Control.ItemIndex = -1;
      UserAction([&] { (Panel.*l.MouseDown)(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TBlockPanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

void TBlockPanelWidget::Place() {
  for (const TItem& item : Items) {
    // The qualified name is needed, as the member Place hides the free function. The width passed
    // is the whole panel's, even for controls inside a group, whose rectangles are relative to
    // that group.
    const QRect at = qtui::Place(item.Named.Name, width(), Panel.Memo2Enlarged, Panel.Memo1.Visible);
    if (!at.isEmpty()) item.Widget->setGeometry(at);
  }
}

void TBlockPanelWidget::Mirror() {
  // The flag stays on throughout, so that memo and list signals caused here are not taken for the
  // user's. The focus has to move before MirrorItem hides or disables the control that holds it.
  Mirroring = true;
  KeepFocusInPanel();
  Place();  // the "Instructions" view enlarges Memo2
  for (const TItem& item : Items) MirrorItem(item);
  Mirroring = false;
}

void TBlockPanelWidget::KeepFocusInPanel() {
  // A focused control that is hidden or disabled hands the focus on along the
  // tab chain, which may end in a tape list: the list would take that as the
  // user entering it and show its own block, so that a Commit would switch
  // lists. The panel keeps the focus itself instead.
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || !isAncestorOf(focus)) return;
  for (const TItem& item : Items) {
    const TControl& c = *item.Named.Control;
    // Passes over controls that stay usable and those unrelated to the focus. The ancestor test
    // catches a field whose own record is visible and enabled but whose group panel is about to be
    // hidden or disabled.
    if ((c.Visible && c.Enabled) || (item.Widget != focus && !item.Widget->isAncestorOf(focus))) continue;
    setFocus(Qt::OtherFocusReason);
    return;
  }
}

void TBlockPanelWidget::MirrorItem(const TItem& item) {
  const TControl& c = *item.Named.Control;
  QWidget* widget = item.Widget;
  const QString text = Latin1Text(c.Text);
  switch (item.Named.Kind) {
    case TControlKind::Label: {
      auto* label = static_cast<QLabel*>(widget);
      label->setText(text);
      label->setStyleSheet(c.Red ? QStringLiteral("color: red;") : QString());
      break;
    }
    case TControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      // A limit holds for typing only: a longer text the program puts in (a
      // block number past 99999, say) is shown whole.
      edit->setMaxLength(c.MaxLength > 0 ? std::max<int>(c.MaxLength, int(text.size())) : 32767);
      // Set after the limit, because QLineEdit cuts a text to its maximum length. An equal text is
      // not set again: setText would move the cursor to the end while the user types in the
      // middle.
      if (edit->text() != text) edit->setText(text);
      break;
    }
    case TControlKind::Memo: {
      auto* memo = static_cast<QPlainTextEdit*>(widget);
      const QString shown = MemoShown(c.Text);
      // setPlainText would send the cursor to the start and drop the undo history, so an unchanged
      // text is left alone.
      if (memo->toPlainText() != shown) memo->setPlainText(shown);
      memo->setLineWrapMode(c.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
      break;
    }
    case TControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(widget);
      const QStringList items = ItemsShown(c.Items);
      QStringList current;
      for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
      // A refill changes the current index, so the index is set after it. An ItemIndex of -1 shows
      // no choice.
      if (current != items) {
        combo->clear();
        combo->addItems(items);
      }
      combo->setCurrentIndex(c.ItemIndex);
      break;
    }
    case TControlKind::CheckBox:
      static_cast<QCheckBox*>(widget)->setText(text);
      static_cast<QCheckBox*>(widget)->setChecked(c.Checked);
      break;
    case TControlKind::Button: static_cast<QPushButton*>(widget)->setText(text); break;
    case TControlKind::ListBox: {
      auto* list = static_cast<QListWidget*>(widget);
      const QStringList items = ItemsShown(c.Items);
      QStringList current;
      for (int i = 0; i < list->count(); ++i) current << list->item(i)->text();
      if (current != items) {
        list->clear();
        list->addItems(items);
      }
      if (list->currentRow() != c.ItemIndex) list->setCurrentRow(c.ItemIndex);
      break;
    }
    case TControlKind::RadioGroup: {
      auto* buttons = widget->findChild<QButtonGroup*>();
      // button() returns null for an index that has no button, such as -1, and the radio buttons
      // then stay as they are.
      if (QAbstractButton* chosen = buttons->button(c.ItemIndex)) chosen->setChecked(true);
      break;
    }
    case TControlKind::Panel:
      if (auto* frame = qobject_cast<QGroupBox*>(widget)) frame->setTitle(text);
      break;
  }
  // Done for all kinds alike. A control inside a hidden or disabled group stays so whatever its
  // own record says, as Qt passes both states down to children.
  widget->setEnabled(c.Enabled);
  widget->setVisible(c.Visible);
}

QWidget* TBlockPanelWidget::Widget(const std::string& name) const {
  for (const TItem& item : Items)
    if (name == item.Named.Name) return item.Widget;
  return nullptr;
}

}  // namespace qtui
