// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/window_frame.h"

#include <QEvent>
#include <QWindow>

namespace eleves {

namespace {

// Waits on a window's events for its frame, then applies once and goes.
class FrameWait : public QObject {
public:
    FrameWait(QWidget& window, std::function<void()> apply) : QObject(&window), window_(window), apply_(std::move(apply))
    {
        setObjectName(QStringLiteral("eleves-frame-wait"));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Framing moves the window, or only maps it anew where the window manager
        // keeps the client area in place: activated, painted.
        const QEvent::Type type = event->type();
        const bool framing = type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate ||
                             type == QEvent::Paint;
        if (framing && isFramed(window_)) {
            window_.removeEventFilter(this);
            deleteLater();
            apply_();
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> apply_;
};

}  // namespace

bool isFramed(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle && !handle->frameMargins().isNull();
}

void applyNowAndOnceFramed(QWidget& window, std::function<void()> apply)
{
    delete window.findChild<QObject*>(QStringLiteral("eleves-frame-wait"), Qt::FindDirectChildrenOnly);
    apply();
    if (!isFramed(window))
        new FrameWait(window, std::move(apply));
}

}  // namespace eleves
