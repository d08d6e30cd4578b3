/*
 * Turns a show request into the matching QWidget show call; the startup request is fixed at
 * Normal.
 */
#include "ui/show_request.h"

namespace eleves {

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
        // Must come before the show call, because Qt reads this attribute while showing the
        // window.
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.showMinimized();
        return;
    case ShowRequest::Normal:
        window.show();
        return;
    }
}

}  // namespace eleves
