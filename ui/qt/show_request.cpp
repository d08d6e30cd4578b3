#include "ui/qt/show_request.h"

#include <QWindow>

#include "ui/qt/window_frame.h"

namespace eleves {

namespace {

// The designed size is that of the whole window, frame included; the frame is
// known only once the window manager has framed the shown window, and is kept
// out of the client area then.
void showWithFrameOfSize(QWidget& window, QSize frameSize)
{
    window.show();
    applyNowAndOnceFramed(window, [&window, frameSize] {
        if (const QWindow* handle = window.windowHandle())
            window.resize(frameSize.shrunkBy(handle->frameMargins()));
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
        showWithFrameOfSize(window, window.size());
        return;
    }
}

}  // namespace eleves
