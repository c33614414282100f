#include "ui/about/TForm2.h"

#include "resources/Resources.h"
#include "ui/scaling/DesignScale.h"
#include "ui/scaling/SvgPictures.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace ui {

namespace {

// The drawing `file` at `size` from the top-left corner of its place.
QLabel *picture(QWidget *parent, const char *name, const QString &file, QRect place, QSize size) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    showSvg(*label, file, size);
    return label;
}

QLabel *textLine(QWidget *parent, const char *name, const QString &text, QPoint place) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(place);
    label->adjustSize();
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect place) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent) {
    resources::init();
    setObjectName("Form2");
    setWindowTitle("Tingaro9");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // A larger desktop font makes the whole design larger (1 at the usual sizes).
    const DesignScale scale = DesignScale::desktop();
    setFixedSize(scale(QSize(601, 258)));
    // Only the main window's closing ends the program, even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // The text stands on that white whatever the desktop's colours: a dark theme's light text
    // would be unreadable on it.
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    // Tahoma is rarely installed on Linux: its metric look-alikes stand in.
    if (!QFont::substitutes("Tahoma").contains("Liberation Sans"))
        QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans"});
    setFont(scale.font("Tahoma", 11));

    // The banner, 332 x 117 as drawn, is made as wide as its place, which is 2 px narrower.
    Image1 = picture(this, "Image1", ":/pictures/about.svg", scale({0, 0, 265, 257}),
                     scale(QSize(256, 256)));
    Image2 = picture(this, "Image2", ":/pictures/banner.svg", scale({271, 8, 330, 121}),
                     scale(QSize(330, 116)));
    Label1 = textLine(this, "Label1", "Tingaro9   V.2.0", scale({280, 147, 0, 0}).topLeft());
    Label2 = textLine(this, "Label2", {}, scale({280, 163, 0, 0}).topLeft());
    Label3 = textLine(this, "Label3", QString::fromUtf8("Tingaro9 — lexim shkronjë pas shkronje"),
                      scale({280, 179, 0, 0}).topLeft());
    Label4 = textLine(this, "Label4", "tingaro9@example.org", scale({280, 195, 0, 0}).topLeft());

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(scale({271, 140, 322, 75}));
    RadioGroup1->setFocusPolicy(Qt::NoFocus);
    RadioGroup1->lower(); // a frame around the text lines, never over them

    Button1 = button(this, "Button1", {}, scale({383, 221, 210, 29}));
    Button3 = button(this, "Button3", "OK", scale({271, 221, 106, 29}));
    Button3->setDefault(true);

    setTabOrder(RadioGroup1, Button3);
    setTabOrder(Button3, Button1);

    retranslate();
    fitTextLines();

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
}

QString TForm2::developmentEnvironment() {
    return QStringLiteral("C++ / Qt 6");
}

void TForm2::retranslate() {
    Label2->setText(tr("Gjuha programuese: %1").arg(developmentEnvironment()));
    Button1->setText(tr("Donacion me Paypal."));
    // What a screen reader says of the pictures, which carry no text of their own.
    Image1->setAccessibleName(tr("Shqiponja e zezë në fushë të kuqe"));
    Image2->setAccessibleName(tr("Tingaro9, me shqiponjën dhe shkronjat shqipe"));
}

void TForm2::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void TForm2::Button1Click() {
    emit donationRequested();
}

void TForm2::Button3Click() {
    hide();
}

void TForm2::closeEvent(QCloseEvent *event) {
    // The window lives for the whole run: closing it is hiding it.
    event->accept();
    hide();
}

bool TForm2::event(QEvent *event) {
    // A text line that gets a new text while the window is shown asks for a new layout; one that
    // gets it while the window is hidden is fitted when the window is shown.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        fitTextLines();
    return QDialog::event(event);
}

void TForm2::fitTextLines() {
    for (QLabel *line : {Label1, Label2, Label3, Label4})
        line->adjustSize();
}

} // namespace ui
