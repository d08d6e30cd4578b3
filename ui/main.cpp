// eleves: the window that turns an ENT export into the student file.

#include <QApplication>

#include "ui/Unit1.h"
#include "ui/application_shell.h"
#include "ui/show_request.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    eleves::setUpApplication(application);
    TForm1 Form1;
    eleves::showMainWindow(Form1, eleves::startupShowRequest());
    return application.exec();
}
