// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/show_request.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "ui/window_placement.h"

#include "ui/qt/window_frame.h"

namespace eleves {

namespace {

// `frame` where the work area of the screen it opens on holds it.
QRect placedWithinWorkArea(const QRect& frame, const QWidget& window)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    const QRect work = (screen ? screen : window.screen())->availableGeometry();
    const ScreenRect placed =
        placeWithin({frame.x(), frame.y(), frame.width(), frame.height()}, {work.x(), work.y(), work.width(), work.height()});
    return {placed.left, placed.top, placed.width, placed.height};
}

// The designed bounds are those of the whole window, frame included; the frame
// is known only once the window manager has framed the shown window, and is
// kept out of the client area then.
void showWithFrame(QWidget& window, const QRect& designed)
{
    window.show();
    applyNowAndOnceFramed(window, [&window, designed] {
        const QWindow* handle = window.windowHandle();
        if (!handle)
            return;
        const QRect frame = placedWithinWorkArea(designed, window);
        window.move(frame.topLeft());
        window.resize(frame.size().shrunkBy(handle->frameMargins()));
    });
}

}  // namespace

ShowRequest startupShowRequest()
{
    return ShowRequest::Normal;
}

void showMainWindow(QWidget& window, ShowRequest request)
{
    switch (request) {
    case ShowRequest::Maximized:
        window.showMaximized();
        return;
    case ShowRequest::MinimizedNotActive:
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.showMinimized();
        return;
    case ShowRequest::Normal:
        showWithFrame(window, QRect(window.pos(), window.size()));
        return;
    }
}

}  // namespace eleves
