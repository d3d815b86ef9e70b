#include "qt/main_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "qt/about_box.h"
#include "qt/block_panel_widget.h"
#include "qt/charset.h"
#include "qt/escape_poll.h"
#include "qt/file_label.h"
#include "qt/guard.h"
#include "qt/menu_actions.h"
#include "qt/pictures.h"
#include "qt/qt_dialogs.h"
#include "qt/status_panels.h"
#include "qt/tape_list.h"
#include "tape/settings.h"
#include "ui/titles.h"

namespace qtui {

namespace {

// The window starts at the design size and may grow; below the minimum
// something would be cut.
constexpr int DesignWidth = 1000;
constexpr int DesignHeight = 720;
constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 500;
constexpr int MinimumListHeight = 80;
constexpr int Gap = 8;  // pixels around and between the lists

int SideIndex(TMenu side) { return side == TMenu::Right ? 1 : 0; }

}  // namespace

TMainWindow::TMainWindow(TDialogs* dialogs, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromLatin1(ApplicationTitle));
  setWindowIcon(QIcon(AboutPicture(64)));
  About = new TAboutBox(this);
  if (!dialogs) {
    OwnDialogs = std::make_unique<TQtDialogs>(this, About);
    dialogs = OwnDialogs.get();
  }
  Dialogs = dialogs;
  // The model speaks to this window from its constructor on; every event
  // handler below waits for the widgets it touches.
  Model = std::make_unique<TMainForm>(*dialogs, this);
  // Escape stops a checksum script that runs too long (or for ever).
  auto* escape = new TEscapePoll(this);
  Model->ScriptStop = [escape] { return (*escape)(); };

  auto* central = new QWidget(this);
  auto* top = new QWidget(central);
  auto* grid = new QGridLayout(top);
  grid->setContentsMargins(Gap, Gap / 2, Gap, Gap);
  grid->setHorizontalSpacing(Gap);
  grid->setVerticalSpacing(4);  // a list sits 4 pixels below its label
  TTapeWindow* windows[2] = {&Model->LeftWindow, &Model->RightWindow};
  MenuItemsBuilt = new TMenuActions(*Model, *dialogs, menuBar(), this);
  for (int side = 0; side < 2; ++side) {
    Labels[side] = new TFileLabel(top);
    Labels[side]->setObjectName(side == 0 ? QStringLiteral("LWLabel") : QStringLiteral("RWLabel"));
    Lists[side] = new TTapeList(*Model, *windows[side], *dialogs, MenuItemsBuilt->Popup(), top);
    Lists[side]->setMinimumHeight(MinimumListHeight);
    Lists[side]->setObjectName(side == 0 ? QStringLiteral("LeftWindow") : QStringLiteral("RightWindow"));
    grid->addWidget(Labels[side], 0, side);
    grid->addWidget(Lists[side], 1, side);
    grid->setColumnStretch(side, 1);
  }
  grid->setRowStretch(1, 1);
  // The block editor panel lies below both lists, across a splitter: the
  // user may give the lists some of its height, and then scrolls the panel.
  auto* scroll = new QScrollArea(central);
  scroll->setObjectName(QStringLiteral("PanelScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PanelWidget = new TBlockPanelWidget(*Model, *dialogs, scroll);
  scroll->setWidget(PanelWidget);
  scroll->setMaximumHeight(PanelWidget->height());
  Splitter = new QSplitter(Qt::Vertical, central);
  Splitter->setObjectName(QStringLiteral("ListsAndPanel"));
  Splitter->setChildrenCollapsible(false);
  Splitter->addWidget(top);
  Splitter->addWidget(scroll);
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);

  Panels = new TStatusPanels(central);
  connect(Panels, &TStatusPanels::PanelClicked, this,
          [this](int panel) { Call([&] { Model->StatusBarClick(panel); }); });
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(Splitter, 1);
  column->addWidget(Panels);
  setCentralWidget(central);

  ScrollTimer = new QTimer(this);
  ScrollTimer->setObjectName(QStringLiteral("AutoScrollTimer"));
  ScrollTimer->setInterval(100);
  connect(ScrollTimer, &QTimer::timeout, this, &TMainWindow::AutoScrollTick);

  setMinimumSize(MinimumWidth, MinimumHeight);
  resize(DesignWidth, DesignHeight);
  // The panel starts whole; the lists take the rest.
  Splitter->setSizes({DesignHeight, PanelWidget->height()});
  ShowEverything();
  Lists[0]->setFocus(Qt::OtherFocusReason);

  // The Data Window's font stands in for the machine's character set; the
  // program goes on without it.
  if (!SpectrumFontAvailable()) dialogs->Message("Unable to load font DejaVu Sans Mono", TitleInitError);
}

TMainWindow::~TMainWindow() {
  // The lists, labels, panels and menu commands hold references into the
  // model, which as a member dies before Qt deletes this window's children.
  // Take them down first, while the model lives; from here on the model's
  // events find no widget to update.
  ScrollTimer->stop();
  QWidget* widgets = takeCentralWidget();
  QObject* menus = MenuItemsBuilt;
  Lists[0] = Lists[1] = nullptr;
  Labels[0] = Labels[1] = nullptr;
  Panels = nullptr;
  PanelWidget = nullptr;
  Splitter = nullptr;
  MenuItemsBuilt = nullptr;
  delete widgets;
  delete menus;
}

void TMainWindow::OpenCommandLine(const std::vector<std::string>& files) {
  Call([&] { Model->OpenCommandLine(files); });
}

bool TMainWindow::Call(const std::function<void()>& action) { return Guarded(*Dialogs, action); }

TTapeList* TMainWindow::List(TMenu side) const { return Lists[SideIndex(side)]; }

TFileLabel* TMainWindow::Label(TMenu side) const { return Labels[SideIndex(side)]; }

TTapeList* TMainWindow::ListOf(const TTapeWindow& window) const {
  for (TTapeList* list : Lists)
    if (list && &list->Window == &window) return list;
  return nullptr;
}

void TMainWindow::ShowEverything() {
  for (TTapeWindow* window : {&Model->LeftWindow, &Model->RightWindow}) {
    LinesChanged(*window);
    LabelChanged(*window);
  }
  StatusBarChanged();
  MenusChanged();
  PanelChanged();
}

void TMainWindow::LinesChanged(TTapeWindow& window) {
  if (TTapeList* list = ListOf(window)) list->LinesChanged();
}

void TMainWindow::Repaint(TTapeWindow& window) {
  if (TTapeList* list = ListOf(window)) list->viewport()->update();
}

void TMainWindow::LabelChanged(TTapeWindow& window) {
  TFileLabel* label = Labels[SideIndex(window.SideMenu)];
  if (label) label->Show(QFile::decodeName(QByteArray::fromStdString(window.LabelText())), window.LabelRed());
  // The title names both tapes and their unsaved state, which is what every
  // label change may have changed.
  if (Model) setWindowTitle(QFile::decodeName(QByteArray::fromStdString(Model->Title())));
}

void TMainWindow::ScrollChanged(TTapeWindow& window) {
  if (TTapeList* list = ListOf(window)) list->ScrollToTopLine();
}

void TMainWindow::MenusChanged() {
  if (MenuItemsBuilt) MenuItemsBuilt->Refresh();
}

void TMainWindow::StatusBarChanged() {
  if (!Panels) return;
  for (int i = 0; i < TStatusPanels::PanelCount; ++i)
    if (i != TStatusPanels::LockPanel) Panels->SetPanelText(i, QString::fromStdString(Model->PanelText(i)));
  Panels->SetUnlocked(Model->Settings.EditingUnlocked);
}

void TMainWindow::AutoScrollTimer(bool on) {
  if (!ScrollTimer) return;
  if (on)
    ScrollTimer->start();
  else
    ScrollTimer->stop();
}

void TMainWindow::DragCursor(bool copy) {
  // The cursor a drag of blocks shows: copy while Ctrl is held.
  CopyCursor = copy;
}

void TMainWindow::PanelChanged() {
  if (PanelWidget) PanelWidget->Mirror();
}

void TMainWindow::CloseWindow() { close(); }

bool TMainWindow::AutoScrolling() const { return ScrollTimer && ScrollTimer->isActive(); }

void TMainWindow::AutoScrollTick() {
  TTapeList* list = Model->ScrollWindow ? ListOf(*Model->ScrollWindow) : nullptr;
  if (!list) {
    ScrollTimer->stop();
    return;
  }
  const QPoint at = list->viewport()->mapFromGlobal(QCursor::pos());
  const bool ticked = Call(
      [&] { Model->Timer1Timer(at.x(), at.y(), list->viewport()->width(), list->viewport()->height()); });
  // A tick that failed would fail again every 100 ms, each time with a box.
  if (!ticked) ScrollTimer->stop();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  // Edits live only in memory: a modified tape is offered for saving first.
  // A question or save that failed keeps the window open, with its tapes.
  bool close = true;
  const bool asked = Call([&] { close = Model->QueryClose(); });
  if (asked && close)
    event->accept();
  else
    event->ignore();
}

}  // namespace qtui
