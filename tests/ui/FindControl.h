#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace tessaline::uitest {

// The control of type T named name among root's descendants, found by its designed name as
// the user's window has it. A control not found throws, which fails the test asking for it
// and names the control; the result is never null.
template <typename T> T* Find(const QObject& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (found == nullptr)
        throw std::logic_error("no control \"" + name.toStdString() + "\" (" +
                               T::staticMetaObject.className() + ") in \"" +
                               root.objectName().toStdString() + "\"");
    return found;
}

} // namespace tessaline::uitest
