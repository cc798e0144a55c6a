// The shared widgets and the program's look, headless.
#include "test_runner.h"

#include <QApplication>

QObject* makeFocusRingTest();

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return memora::test::runTests(argc, argv, {makeFocusRingTest});
}
