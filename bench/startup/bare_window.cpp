// The yardstick for start-up: a main window with a menu bar, a text box and a status bar, and
// nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("BareWindow");
    window.menuBar()->addMenu("File")->addAction("Exit", &window, &QWidget::close);
    window.setCentralWidget(new QPlainTextEdit("Some text."));
    window.statusBar();
    window.resize(794, 325);
    window.show();
    return app.exec();
}
