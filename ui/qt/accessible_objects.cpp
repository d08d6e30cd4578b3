// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/accessible_objects.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/qt/memo.h"
#include "ui/qt/memo_accessible.h"

namespace eleves {

namespace {

// Qt asks for the most derived class's name first, and a factory of the text
// component answers only for its own class's name.
QAccessibleInterface* ourObjects(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("eleves::Memo"))
        return new MemoAccessible(static_cast<Memo*>(object));
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ourObjects);
        return true;
    }();
    (void)installed;
}

void leaveAccessibilityToQt()
{
    qputenv("NO_AT_BRIDGE", "1");
}

}  // namespace eleves
