/*
 * Creates the process's QApplication on demand; a later call finds the existing instance and
 * returns.
 */
#include "OffscreenApplication.h"

#include <QApplication>

namespace tessaline::bench {

void EnsureApplication() {
    // QApplication keeps references to these, hence static.
    static int argc = 1;
    static char name[] = "tessaline-bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

} // namespace tessaline::bench
