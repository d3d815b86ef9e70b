// The Data Window's widgets and their layout; data_window_input.cpp hands
// their input to the model and shows the model in them.
#include "qt/data_window_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "qt/charset.h"
#include "qt/dump_view.h"

namespace qtui {

namespace {

// The dump's width in characters: a decimal line and a little room.
constexpr int DumpChars = 91;
constexpr int FlashInterval = 320;  // ms
// Sets the fixed size of the picture label; ShowPicture scales the image to that label, so
// changing this number alone changes the magnification.
constexpr int PictureScale = 2;

// Turns a member pointer into a function that finds the record in whichever model it is given.
// Bindings hold such functions instead of references to records, so one set of widgets can serve
// Empty and every model passed to Run.
template <class T>
std::function<TDataControl&(TDataW&)> Member(TDataControl TDataW::*member) {
  return [member](TDataW& model) -> TDataControl& { return model.*member; };
}

// A fixed text without a binding: Mirror leaves it alone, and it disappears only together with the
// panel around it.
QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

#define RECORD(name) Member<TDataControl>(&TDataW::name)

// The order matters. The timer and the widgets must exist before Mirror, which uses them without a
// null check, and Model stays null until Build is done, so that a signal raised during
// construction is dropped by Act.
TDataWindowDialog::TDataWindowDialog(TDialogs& messages, QWidget* parent)
    : QDialog(parent), Messages(messages) {
  setWindowTitle(QStringLiteral("Data Window"));
  setObjectName(QStringLiteral("DataW"));
  setModal(true);
  Flash = new QTimer(this);
  Flash->setObjectName(QStringLiteral("FlashTimer"));
  Flash->setInterval(FlashInterval);
  // A tick redraws the picture alone; the other widgets are not mirrored again every 320 ms.
  connect(Flash, &QTimer::timeout, this, [this] {
    if (!Model) return;
    Model->FlashTick();
    ShowPicture();
  });
  Build();
  Model = &Empty;
  DumpView->SetModel(Model);
  Mirror();
}

// Makes a field whose typed text goes straight into its record, without a call into the model and
// without a Mirror. A handler that runs later therefore finds the current text in the record. A
// maxLength of 0 or less leaves QLineEdit's own limit in place.
QLineEdit* TDataWindowDialog::Edit(const char* name, std::function<TDataControl&(TDataW&)> record,
                                   int maxLength, TKind kind) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(name));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  // The short number fields are as wide as their digits; the pattern fields
  // take the room of the row.
  if (maxLength > 0 && maxLength <= 10) {
    // Two digits wider than the limit, to leave room for the frame: a field for 5 digits gets the
    // width of seven zeros. The measure is taken in the default font, before a SpectrumEdit gets
    // its own.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(maxLength + 2, QLatin1Char('0'))));
  }
  if (kind == TKind::SpectrumEdit) edit->setFont(SpectrumFont(8));
  // textEdited comes only from the user's typing, not from setText, so Mirror does not mark a
  // record as modified when it fills the field.
  connect(edit, &QLineEdit::textEdited, this, [this, record, kind](const QString& text) {
    if (Mirroring || !Model) return;
    TDataControl& control = record(*Model);
    if (kind == TKind::SpectrumEdit) {
      // The text is converted anew on each edit, one byte for each QChar; a character without a
      // Spectrum code is kept as a question mark, so the record has as many bytes as the field has
      // characters.
      control.Text.clear();
      for (QChar c : text) {
        const int code = SpectrumCode(c);
        control.Text.push_back(char(code < 0 ? '?' : code));
      }
    } else {
      control.Text = Latin1Bytes(text);
    }
    control.Modified = true;
  });
  // The lambda above already holds its own copy of record, so it can be moved from here. Mirror
  // casts the widget by its kind, so the kind must match the widget's real class.
  Bindings.push_back({std::move(record), edit, kind});
  return edit;
}

// The handler needs no text argument: Edit's connection has stored every keystroke in the record
// before Enter arrives. It is a plain function pointer, so the lambdas passed here cannot capture
// anything and work only on the model they are given.
QLineEdit* TDataWindowDialog::EnterEdit(const char* name, std::function<TDataControl&(TDataW&)> record,
                                        int maxLength, void (*handler)(TDataW&)) {
  QLineEdit* edit = Edit(name, std::move(record), maxLength);
  connect(edit, &QLineEdit::returnPressed, this,
          [this, handler] { Act([this, handler] { handler(*Model); }); });
  return edit;
}

QLabel* TDataWindowDialog::Label(const char* name, std::function<TDataControl&(TDataW&)> record) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name));
  Bindings.push_back({std::move(record), label, TKind::Label});
  return label;
}

// Binds the box for display only. The caller connects the click, because the boxes differ in what
// they store and which handler they call. An empty caption is filled by Mirror once the record has
// a text.
QCheckBox* TDataWindowDialog::Box(const char* name, std::function<TDataControl&(TDataW&)> record,
                                  const char* caption) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), this);
  box->setObjectName(QString::fromLatin1(name));
  Bindings.push_back({std::move(record), box, TKind::CheckBox});
  return box;
}

// A null record makes a button without a binding, which Mirror neither disables, hides nor
// renames. The caller connects the click.
QPushButton* TDataWindowDialog::Button(const char* name, std::function<TDataControl&(TDataW&)> record,
                                       const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), this);
  button->setObjectName(QString::fromLatin1(name));
  // Enter belongs to the fields: no button of this window is pressed by it.
  button->setAutoDefault(false);
  if (record) Bindings.push_back({std::move(record), button, TKind::Button});
  return button;
}

// The helpers create their widgets with the dialog as parent; adding the rows to the panel's
// layout moves them into the panel. That is why the single UpperPanel record can show or hide
// everything built here.
QWidget* TDataWindowDialog::BuildUpperPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("UpperPanel"));
  Bindings.push_back({RECORD(UpperPanel), panel, TKind::Area});
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);

  auto* first = new QHBoxLayout;
  first->addWidget(Caption("Base address", panel));
  first->addWidget(
      EnterEdit("BaseAddressEdit", RECORD(BaseAddressEdit), 5, [](TDataW& m) { m.BaseAddressEnter(); }));
  auto* spin = new QVBoxLayout;
  spin->setSpacing(0);
  // Up comes first because the layout stacks the arrows from top to bottom; the sign of delta
  // picks name, arrow and direction of the step.
  for (int delta : {1, -1}) {
    auto* arrow = new QToolButton(panel);
    arrow->setObjectName(delta > 0 ? QStringLiteral("BaseAddressUp") : QStringLiteral("BaseAddressDown"));
    arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setFixedSize(16, 11);
    connect(arrow, &QToolButton::clicked, this,
            [this, delta] { Act([&] { Model->BaseAddressSpin(delta); }); });
    spin->addWidget(arrow);
  }
  first->addLayout(spin);
  first->addSpacing(12);
  first->addWidget(Caption("View as", panel));
  ViewList = new QComboBox(panel);
  ViewList->setObjectName(QStringLiteral("ViewList"));
  // activated is sent only when the user picks an entry, not when ShowItems sets the index, so
  // showing the model does not change its view.
  connect(ViewList, &QComboBox::activated, this,
          [this](int index) { Act([&] { Model->ViewChange(index); }); });
  first->addWidget(ViewList);
  first->addSpacing(12);
  first->addWidget(Label("RawLengthLabel", RECORD(RawLengthLabel)));
  first->addSpacing(12);
  first->addWidget(Label("LengthLabel", RECORD(LengthLabel)));
  first->addStretch();
  column->addLayout(first);

  auto* boxes = new QHBoxLayout;
  // One row for each box: its widget name, its record and its handler. The handlers capture
  // nothing and so fit a plain function pointer.
  struct TOption {
    const char* Name;
    TDataControl TDataW::*Record;
    const char* Caption;
    void (*Click)(TDataW&, bool);
  };
  const TOption options[] = {
      {"FlipBytesBox", &TDataW::FlipBytesBox, "Flip bytes (RR L)",
       [](TDataW& m, bool on) { m.FlipBytesClick(on); }},
      {"ReverseOrderBox", &TDataW::ReverseOrderBox, "Reverse order (DEC IX)",
       [](TDataW& m, bool on) { m.ReverseOrderClick(on); }},
      {"HideFlagBox", &TDataW::HideFlagBox, "Hide flag byte",
       [](TDataW& m, bool on) { m.HideFlagClick(on); }},
      {"HideChecksumBox", &TDataW::HideChecksumBox, "Hide checksum byte",
       [](TDataW& m, bool on) { m.HideChecksumClick(on); }},
      {"DecryptBox", &TDataW::DecryptBox, "Decrypt data", [](TDataW& m, bool on) { m.DecryptClick(on); }},
  };
  for (const TOption& option : options) {
    QCheckBox* box = Box(option.Name, Member<TDataControl>(option.Record), option.Caption);
    // option is captured by value because the table is a local array that is gone when the click
    // arrives; a reference would dangle.
    connect(box, &QCheckBox::clicked, this, [this, option](bool checked) {
      Act([&] {
        // The box shows its new state when its click arrives, as the model expects.
        (Model->*option.Record).Checked = checked;
        option.Click(*Model, checked);
      });
    });
    boxes->addWidget(box);
  }
  boxes->addStretch();
  column->addLayout(boxes);

  auto* second = new QHBoxLayout;
  second->addWidget(Label("ProgLabel", RECORD(ProgLabel)));
  second->addWidget(EnterEdit("ProgEdit", RECORD(ProgEdit), 5, [](TDataW& m) { m.ProgEnter(); }));
  second->addWidget(Label("VarsLabel", RECORD(VarsLabel)));
  second->addWidget(EnterEdit("VarsEdit", RECORD(VarsEdit), 5, [](TDataW& m) { m.VarsEnter(); }));
  second->addWidget(Label("StartLabel", RECORD(StartLabel)));
  second->addWidget(EnterEdit("StartEdit", RECORD(StartEdit), 5, [](TDataW& m) { m.StartEnter(); }));
  second->addWidget(Label("DisLengthLabel", RECORD(DisLengthLabel)));
  second->addWidget(
      EnterEdit("DisLengthEdit", RECORD(DisLengthEdit), 5, [](TDataW& m) { m.DisLengthEnter(); }));
  second->addWidget(Label("CurrentAddressLabel", RECORD(CurrentAddressLabel)));
  second->addWidget(EnterEdit("CurrentAddressEdit", RECORD(CurrentAddressEdit), 5,
                              [](TDataW& m) { m.CurrentAddressEnter(); }));
  // Names count from 1 but records and OptionClick from 0: i = 0 makes OptionBox1 on OptionBox[0].
  // The captions are empty here and come from the records' texts through Mirror.
  for (int i = 0; i < 3; ++i) {
    const QByteArray name = "OptionBox" + QByteArray::number(i + 1);
    // name lives for one pass only. That is enough, because Box copies it into a QString, while
    // the record function captures just i.
    QCheckBox* box = Box(
        name.constData(), [i](TDataW& model) -> TDataControl& { return model.OptionBox[size_t(i)]; }, "");
    connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
      Act([&] {
        Model->OptionBox[size_t(i)].Checked = checked;
        Model->OptionClick(i, checked);
      });
    });
    second->addWidget(box);
  }
  second->addStretch();
  column->addLayout(second);

  // The row is a widget of its own, not just a layout, so that one record can hide the caption,
  // both fields and the buttons together.
  auto* search = new QWidget(panel);
  search->setObjectName(QStringLiteral("SearchRow"));
  Bindings.push_back({RECORD(SearchRow), search, TKind::Area});
  auto* row = new QHBoxLayout(search);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(Caption("Search pattern", search));
  NumPattern = Edit("NumPatternEdit", RECORD(NumPatternEdit), 128);
  NumPattern->setMinimumWidth(200);
  CharPattern = Edit("CharPatternEdit", RECORD(CharPatternEdit), 32, TKind::SpectrumEdit);
  // Room for the 32 characters of the limit and one more, measured in the Spectrum font that Edit
  // has already set.
  CharPattern->setMinimumWidth(CharPattern->fontMetrics().horizontalAdvance(QString(33, QLatin1Char('0'))));
  // The fields only show the pattern; the keys typed into them edit it.
  for (QLineEdit* field : {NumPattern, CharPattern}) {
    field->setReadOnly(true);
    // Keys go to eventFilter, which passes them to the model through PatternKey; the new pattern
    // comes back into the field through Mirror. Being read-only, the fields send no textEdited, so
    // the connection made in Edit stays silent.
    field->installEventFilter(this);
  }
  row->addWidget(NumPattern, 3);
  row->addWidget(CharPattern, 1);
  struct TFind {
    const char* Name;
    TDataControl TDataW::*Record;
    const char* Caption;
    std::optional<TDataMessage> (*Find)(TDataW&);
  };
  const TFind finds[] = {
      {"FindFirstButton", &TDataW::FindFirstButton, "Find first", [](TDataW& m) { return m.FindFirst(); }},
      {"FindNextButton", &TDataW::FindNextButton, "Find next", [](TDataW& m) { return m.FindNext(); }},
      {"FindPrevButton", &TDataW::FindPrevButton, "Find prev", [](TDataW& m) { return m.FindPrev(); }}};
  for (const TFind& find : finds) {
    QPushButton* button = Button(find.Name, Member<TDataControl>(find.Record), find.Caption);
    // The message is shown after Act has mirrored the model, so the window behind the box already
    // shows the result of the search. If the call throws, message stays empty and Show does
    // nothing more.
    connect(button, &QPushButton::clicked, this, [this, find] {
      std::optional<TDataMessage> message;
      Act([&] { message = find.Find(*Model); });
      Show(message);
    });
    row->addWidget(button);
  }
  column->addWidget(search);
  return panel;
}

// Builds the header editor as a grid of captions and fields. The captions of the start and third
// fields are bound labels because their texts come from the model, while the others are fixed.
QWidget* TDataWindowDialog::BuildHeaderPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("HeaderPanel"));
  Bindings.push_back({RECORD(HeaderPanel), panel, TKind::Area});
  auto* grid = new QGridLayout(panel);
  grid->addWidget(Caption("Type", panel), 0, 0);
  TypeList = new QComboBox(panel);
  TypeList->setObjectName(QStringLiteral("TypeList"));
  connect(TypeList, &QComboBox::activated, this,
          [this](int type) { Act([&] { Model->HeaderTypeChange(type); }); });
  grid->addWidget(TypeList, 0, 1);
  grid->addWidget(Caption("Name", panel), 1, 0);
  QLineEdit* fields[] = {
      Edit("NameEdit", RECORD(NameEdit), 10, TKind::SpectrumEdit),
      Edit("HeaderStartEdit", RECORD(HeaderStartEdit), 5),
      Edit("HeaderLengthEdit", RECORD(HeaderLengthEdit), 5),
      Edit("ThirdEdit", RECORD(ThirdEdit), 5),
  };
  // This is the second connection to the same signal. Qt calls slots in the order they were
  // connected, so Edit's slot has stored the new text in the record before HeaderFieldChanged
  // runs. Connecting this one first would hand the model the text from before the keystroke.
  for (QLineEdit* field : fields)
    connect(field, &QLineEdit::textEdited, this, [this] { Act([&] { Model->HeaderFieldChanged(); }); });
  grid->addWidget(fields[0], 1, 1);
  grid->addWidget(Label("HeaderStartLabel", RECORD(HeaderStartLabel)), 2, 0);
  grid->addWidget(fields[1], 2, 1);
  grid->addWidget(Caption("Length", panel), 3, 0);
  grid->addWidget(fields[2], 3, 1);
  grid->addWidget(Label("ThirdLabel", RECORD(ThirdLabel)), 4, 0);
  grid->addWidget(fields[3], 4, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* commit = Button("CommitButton", RECORD(CommitButton), "Commit");
  connect(commit, &QPushButton::clicked, this, [this] {
    std::optional<TDataMessage> message;
    // Act returns before Show runs, so a message about the commit appears over fields that already
    // show the model's state after it.
    Act([&] { message = Model->HeaderCommit(); });
    Show(message);
  });
  QPushButton* revert = Button("RevertButton", RECORD(RevertButton), "Revert");
  connect(revert, &QPushButton::clicked, this, [this] { Act([&] { Model->HeaderRevert(); }); });
  buttons->addWidget(commit);
  buttons->addWidget(revert);
  buttons->addStretch();
  grid->addLayout(buttons, 5, 0, 1, 2);
  // Column 2 and row 6 hold nothing; they take up the spare room and so keep the fields together
  // at the top left.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(6, 1);
  return panel;
}

// Returns a layout without a parent. Its widgets belong to the dialog from the start, and Build's
// addLayout takes over the layout itself.
QLayout* TDataWindowDialog::BuildBottomRows() {
  auto* bottom = new QHBoxLayout;

  auto* edits = new QGridLayout;
  struct TStep {
    const char* Name;
    TDataControl TDataW::*Record;
    const char* Caption;
    void (*Click)(TDataW&);
  };
  const TStep bits[] = {
      {"BitDropButton", &TDataW::BitDropButton, "Drop", [](TDataW& m) { m.BitDropClick(); }},
      {"BitAddButton", &TDataW::BitAddButton, "Add", [](TDataW& m) { m.BitAddClick(); }},
      {"BitShiftLeftButton", &TDataW::BitShiftLeftButton, "Shift left",
       [](TDataW& m) { m.BitShiftLeftClick(); }},
      {"BitShiftRightButton", &TDataW::BitShiftRightButton, "Shift right",
       [](TDataW& m) { m.BitShiftRightClick(); }},
  };
  const TStep bytes[] = {
      {"ByteDropButton", &TDataW::ByteDropButton, "Drop", [](TDataW& m) { m.ByteDropClick(); }},
      {"ByteAddButton", &TDataW::ByteAddButton, "Add", [](TDataW& m) { m.ByteAddClick(); }},
      {"ByteShiftLeftButton", &TDataW::ByteShiftLeftButton, "Shift left",
       [](TDataW& m) { m.ByteShiftLeftClick(); }},
      {"ByteShiftRightButton", &TDataW::ByteShiftRightButton, "Shift right",
       [](TDataW& m) { m.ByteShiftRightClick(); }},
  };
  // The parameter is a reference to an array of exactly four steps, so a table of another length
  // does not compile. Column 4 is left for the unit behind the buttons.
  auto addRow = [&](const TStep(&steps)[4], int row, const char* unit) {
    for (int i = 0; i < 4; ++i) {
      // A copy, since the lambda below outlives the local tables.
      const TStep step = steps[i];
      QPushButton* button = Button(step.Name, Member<TDataControl>(step.Record), step.Caption);
      connect(button, &QPushButton::clicked, this,
              [this, step] { Act([this, step] { step.Click(*Model); }); });
      edits->addWidget(button, row, i);
    }
    edits->addWidget(Caption(unit, this), row, 4);
  };
  addRow(bits, 0, "bit(s)");
  // The one count field sits in row 1 between the bit and the byte buttons, centred across columns
  // 1 and 2.
  edits->addWidget(Edit("CountEdit", RECORD(CountEdit), 5), 1, 1, 1, 2, Qt::AlignCenter);
  addRow(bytes, 2, "byte(s)");
  bottom->addLayout(edits);
  bottom->addSpacing(12);

  auto* middle = new QVBoxLayout;
  auto* mask = new QHBoxLayout;
  mask->addWidget(Caption("Last byte mask", this));
  // k counts from 1 in the name and in LastByteMaskClick, but the record index is one less: k = 8
  // is LastByteMask8 on LastByteMask[7].
  for (int k = 1; k <= 8; ++k) {
    const QByteArray name = "LastByteMask" + QByteArray::number(k);
    QCheckBox* box = Box(
        name.constData(), [k](TDataW& model) -> TDataControl& { return model.LastByteMask[size_t(k - 1)]; },
        "");
    // Unlike the option boxes, the click does not store the new check mark in the record. The
    // model gets only k, and the Mirror that follows sets the box to whatever the record then
    // says.
    connect(box, &QCheckBox::clicked, this, [this, k] { Act([&] { Model->LastByteMaskClick(k); }); });
    mask->addWidget(box);
  }
  mask->addStretch();
  middle->addLayout(mask);
  middle->addWidget(Label("ChecksumLabel", RECORD(ChecksumLabel)));
  middle->addStretch();
  bottom->addLayout(middle, 1);

  auto* files = new QGridLayout;
  QPushButton* append = Button("AppendFileButton", RECORD(AppendFileButton), "Append file");
  // The file buttons go to methods of their own instead of straight to Act, because a file name
  // has to be asked for before the model is called.
  connect(append, &QPushButton::clicked, this, &TDataWindowDialog::AppendFileClick);
  QPushButton* save = Button("SaveToFileButton", RECORD(SaveToFileButton), "Save to file");
  connect(save, &QPushButton::clicked, this, &TDataWindowDialog::SaveToFileClick);
  QPushButton* ok = Button("OkButton", RECORD(OkButton), "OK");
  // OK and Cancel only end exec and make no call into the model; Run passes the outcome on to its
  // caller.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QPushButton* cancel = Button("CancelButton", nullptr, "Cancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  files->addWidget(append, 0, 0);
  files->addWidget(save, 0, 1);
  files->addWidget(ok, 1, 0);
  files->addWidget(cancel, 1, 1);
  bottom->addLayout(files);
  return bottom;
}

// The left panel is a bound label that also acts as a button. QLabel has no clicked signal, so the
// event filter catches the mouse press and calls RadixClick. The label beside it only fills the
// row.
QWidget* TDataWindowDialog::BuildStatusBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  RadixPanel = Label("StatusPanel", RECORD(StatusPanel));
  RadixPanel->setFixedWidth(50);
  RadixPanel->setAlignment(Qt::AlignCenter);
  RadixPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  RadixPanel->installEventFilter(this);
  auto* rest = new QLabel(bar);
  rest->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  row->addWidget(RadixPanel);
  row->addWidget(rest, 1);
  return bar;
}

void TDataWindowDialog::Build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 2);
  // The window keeps one size whichever view it shows: the upper panel keeps
  // the height of all its rows (built all shown), and the view area the size
  // of its largest view, the screen picture with its button.
  QWidget* upper = BuildUpperPanel();
  // The hint must be read now: once Mirror has hidden a row, the layout no longer counts it and
  // the minimum would come out too small.
  upper->setMinimumHeight(upper->sizeHint().height());
  column->addWidget(upper);

  // All views stand in one column, and each is shown or hidden by its own record, so changing the
  // view needs no other switch here.
  auto* views = new QWidget(this);
  auto* area = new QVBoxLayout(views);
  area->setContentsMargins(0, 0, 0, 0);
  DumpView = new TDumpView(this);
  DumpView->setObjectName(QStringLiteral("DumpList"));
  DumpView->setMinimumWidth(DumpView->WidthFor(DumpChars));
  DumpView->setMinimumHeight(DumpView->LineHeight() * 16 + 4);
  Bindings.push_back({RECORD(DumpList), DumpView, TKind::Area});
  // The empty action is there for what Act does around it: the other widgets are mirrored after a
  // change in the dump, and a signal sent during a Mirror is dropped, which prevents endless
  // recursion.
  connect(DumpView, &TDumpView::Changed, this, [this] { Act([] {}); });
  area->addWidget(DumpView, 1);

  TextArea = new QPlainTextEdit(this);
  TextArea->setObjectName(QStringLiteral("TextArea"));
  TextArea->setReadOnly(true);
  TextArea->setLineWrapMode(QPlainTextEdit::NoWrap);
  TextArea->setFont(SpectrumFont(8));
  Bindings.push_back({RECORD(TextArea), TextArea, TKind::Area});
  area->addWidget(TextArea, 1);

  Picture = new QLabel(this);
  Picture->setObjectName(QStringLiteral("Picture"));
  Picture->setFixedSize(TScreenPicture::Width * PictureScale, TScreenPicture::Height * PictureScale);
  Bindings.push_back({RECORD(Picture), Picture, TKind::Area});
  area->addWidget(Picture, 0, Qt::AlignHCenter);
  QPushButton* scr = Button("SaveToScrButton", RECORD(SaveToScrButton), "Save to SCR");
  connect(scr, &QPushButton::clicked, this, &TDataWindowDialog::SaveToScrClick);
  area->addWidget(scr, 0, Qt::AlignHCenter);

  area->addWidget(BuildHeaderPanel(), 1);
  // Computed from the picture and its button whether or not they are visible later, so hiding them
  // does not let the window shrink.
  views->setMinimumSize(std::max(DumpView->minimumWidth(), Picture->width()),
                        Picture->height() + area->spacing() + scr->sizeHint().height());
  column->addWidget(views, 1);
  column->addLayout(BuildBottomRows());
  column->addWidget(BuildStatusBar());
}

#undef RECORD

}  // namespace qtui
