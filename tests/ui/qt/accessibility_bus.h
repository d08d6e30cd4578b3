// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

namespace eleves::test {

// Whether Qt's bridge to the accessibility bus came up, which it does with the
// event loop, within a deadline; not without a bus (tests/ui/qt/with_atspi.sh).
inline bool accessibilityIsOn()
{
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 30000);
}

}  // namespace eleves::test
