/*
 * Runs the command in one try block whose handlers go from the specific type to the general;
 * something thrown that is no std::exception passes on to the caller.
 */
#include "document/RunCommand.h"

#include "formats/Error.h"

#include <exception>
#include <new>

namespace tessaline {

bool RunCommand(Prompts& ui, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const Error& error) {
        ui.showError(QString::fromStdString(error.what()));
    } catch (const std::bad_alloc&) {
        ui.showError(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        ui.showError(QString::fromStdString(error.what()));
    }
    return false;
}

} // namespace tessaline
