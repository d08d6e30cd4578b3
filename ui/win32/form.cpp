// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/form.h"

#include <algorithm>

#include "ui/form_design.h"
#include "ui/window_placement.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_class.h"

namespace eleves {

namespace {

constexpr const wchar_t* kClassName = L"ElevesForm";
// A scroll bar's arrow moves the controls by this many designed pixels.
constexpr int kScrollLine = 8;

int screenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignedDpi;
}

int& scrolledAlong(int bar, int& across, int& down)
{
    return bar == SB_HORZ ? across : down;
}

// The work area of the monitor that `bounds` lie on, or lie nearest to.
ScreenRect workAreaAt(ScreenRect bounds)
{
    const RECT rect{bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

// Whether the window's style shows the scroll bar `style` now.
bool shows(HWND window, LONG_PTR style)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & style) != 0;
}

}  // namespace

Form::Form(HWND owner) : owner_(owner), dpi_(screenDpi())
{
    // The program's icon: the form has none of its own.
    registerWindowClass(kClassName, windowProcedure<Form>, LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"),
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    font_.reset(CreateFontW(-MulDiv(kFormFontPoints, dpi_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, wideText(kFormFontName).c_str()));
    // The designed place, with the size that the density gives, as long as the
    // monitor's work area holds it.
    const ScreenRect size = scaled(kFormBounds);
    const ScreenRect designed{kFormBounds.left, kFormBounds.top, size.width, size.height};
    const ScreenRect bounds = placeWithin(designed, workAreaAt(designed));
    CreateWindowExW(0, kClassName, wideText(kFormCaption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, bounds.left, bounds.top,
                    bounds.width, bounds.height, owner, nullptr, GetModuleHandleW(nullptr), this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    fitScrollBars();
}

Form::~Form()
{
    if (handle_)
        DestroyWindow(handle_);
}

int Form::scaled(int pixels) const
{
    return MulDiv(pixels, dpi_, kDesignedDpi);
}

ScreenRect Form::scaled(ScreenRect designed) const
{
    return {scaled(designed.left), scaled(designed.top), scaled(designed.width), scaled(designed.height)};
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        fitScrollBars();
        return 0;
    case WM_HSCROLL:
        scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_SETFOCUS:
        focusFirstControl();
        return 0;
    case WM_SYSCOMMAND:
        // The program is minimised as a whole: its taskbar entry is the owner's.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && owner_) {
            ShowWindow(owner_, SW_MINIMIZE);
            return 0;
        }
        return DefWindowProcW(handle_, message, wParam, lParam);
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

void Form::fitScrollBars()
{
    // The bars follow from the client area as it is without them, whatever
    // they show now; each one that shows takes its room from the other's page.
    RECT client;
    GetClientRect(handle_, &client);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int width = client.right + (shows(handle_, WS_VSCROLL) ? barWidth : 0);
    const int height = client.bottom + (shows(handle_, WS_HSCROLL) ? barHeight : 0);
    const int contentWidth = scaled(kContentWidth);
    const int contentHeight = scaled(kContentHeight);
    bool across = width < contentWidth;
    bool down = height < contentHeight;
    across = across || (down && width - barWidth < contentWidth);
    down = down || (across && height - barHeight < contentHeight);
    fitScrollBar(SB_HORZ, contentWidth, width - (down ? barWidth : 0));
    fitScrollBar(SB_VERT, contentHeight, height - (across ? barHeight : 0));
}

void Form::fitScrollBar(int bar, int content, int page)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = content - 1;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    SetScrollInfo(handle_, bar, &info, TRUE);
    // A larger page may have moved the position back.
    info.fMask = SIF_POS;
    GetScrollInfo(handle_, bar, &info);
    scrollTo(bar, info.nPos);
}

void Form::scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(handle_, bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (request) {
    case SB_LINEUP:
        position -= scaled(kScrollLine);
        break;
    case SB_LINEDOWN:
        position += scaled(kScrollLine);
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    position = std::clamp(position, info.nMin, std::max(info.nMin, info.nMax - page + 1));
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(handle_, bar, &info, TRUE);
    scrollTo(bar, position);
}

void Form::scrollTo(int bar, int position)
{
    int& scrolled = scrolledAlong(bar, scrolledX_, scrolledY_);
    const int moved = scrolled - position;
    if (moved == 0)
        return;
    scrolled = position;
    ScrollWindowEx(handle_, bar == SB_HORZ ? moved : 0, bar == SB_VERT ? moved : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void Form::focusFirstControl()
{
    if (const HWND first = GetNextDlgTabItem(handle_, nullptr, FALSE))
        SetFocus(first);
}

}  // namespace eleves
