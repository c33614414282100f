// Tingaro9: reads Albanian text aloud, letter by letter.
#include "ui/Faqja0.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TForm1 form;
    Form1 = &form;
    form.show();
    app.exec();
    return 0;
}
