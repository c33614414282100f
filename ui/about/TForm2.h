#pragma once
// The About window: the program's name and version, its language and toolkit, a notice and a
// contact address, two pictures, OK and a donation button. It is created hidden and lives until
// the program ends; closing it only hides it.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    // ---- Components, named as in the window design --------------------------------------
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr; // rewritten by the Language menu
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QPushButton *Button1 = nullptr; // donation; rewritten by the Language menu
    QPushButton *Button3 = nullptr; // OK, the default button

    void Button1Click();
    void Button3Click();

    // What Label2 names as the program's language and toolkit.
    static QString developmentEnvironment();

signals:
    // The donation button was clicked: the main window opens the donation page.
    void donationRequested();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fitTextLines();
    // Label2, the donation button and the pictures' descriptions in the language in use.
    void retranslate();
};

} // namespace ui
