#pragma once

#include <QLatin1String>
#include <QString>

// A new widget, action or layout with its object name set, so that a form is
// written as one expression per control and tests find each control by the
// name it is given here.
template <typename T> T *named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

template <typename T> T *named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}
