#pragma once

#include <QObject>
#include <QString>

namespace tessaline {

// A control missing where the program looks for it by name: a fault of the program itself,
// never of its input. Ends the program at once with qFatal, naming the control, in every
// build type.
[[noreturn]] void MissingControl(const QObject& root, const QString& name, const char* type);

// The control of type T named name among root's descendants. The designed name is how the
// window's parts, and the tests, find each other's controls; a control not found ends the
// program (MissingControl), so the result is never null.
template <typename T> T* NamedChild(const QObject& root, const QString& name) {
    T* child = root.findChild<T*>(name);
    if (child == nullptr)
        MissingControl(root, name, T::staticMetaObject.className());
    return child;
}

} // namespace tessaline
