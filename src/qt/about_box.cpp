/*
 * Builds the about dialog in its constructor: a picture beside a plain text with the version, the
 * build and the licence, and an OK button below them. The version strings are macros joined to the
 * literals at compile time, and an empty build string leaves its bracket out.
 */
#include "qt/about_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/pictures.h"
#include "ui/titles.h"
#include "vemblo_version.h"

namespace qtui {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Vemblo " VEMBLO_VERSION ", ") + QString::fromUtf8(AboutRelease));
  setObjectName(QStringLiteral("AboutBox"));

  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture(96));
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  auto* credits = new QLabel(this);
  credits->setObjectName(QStringLiteral("Credits"));
  // Plain text keeps the line breaks of the string and stops Qt from guessing at markup in it.
  credits->setTextFormat(Qt::PlainText);
  // The version, and the build when it is known.
  const QString build = *VEMBLO_BUILD ? QStringLiteral(" (build " VEMBLO_BUILD ")") : QString();
  credits->setText(QStringLiteral("Vemblo " VEMBLO_VERSION) + build +
                   QStringLiteral("\n"
                                  "\n"
                                  "Editor, analyser and player of ZX Spectrum tape images\n"
                                  "(TZX up to version 1.20, TAP and CSW recordings).\n"
                                  "\n"
                                  "Two tapes side by side; blocks are moved and copied\n"
                                  "by dragging, marked with the right mouse button,\n"
                                  "checked, compared, played and rendered to WAV.\n"
                                  "\n"
                                  "Free software under the GNU General Public License,\n"
                                  "version 3 or later."));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // The default button, so that Enter closes the box as well.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  row->addWidget(picture);
  row->addWidget(credits, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // The layout holds the dialog at its size hint, so the box fits its text and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace qtui
