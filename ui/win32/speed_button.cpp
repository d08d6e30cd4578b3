#include "ui/win32/speed_button.h"

#include <uxtheme.h>
#include <vsstyle.h>
#include <windowsx.h>

#include <string>

#include "ui/win32/window_class.h"

namespace eleves {

namespace {

constexpr const wchar_t* kClassName = L"ElevesSpeedButton";

std::wstring captionOf(HWND window)
{
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    return caption;
}

// The theme's push button, when themes are on.
bool drawThemed(HWND window, HDC context, RECT bounds, bool pressed, bool enabled, const std::wstring& caption)
{
    const HTHEME theme = OpenThemeData(window, L"BUTTON");
    if (!theme)
        return false;
    const int state = !enabled ? PBS_DISABLED : pressed ? PBS_PRESSED : PBS_NORMAL;
    // The theme's button has round corners: the window's ground shows there.
    FillRect(context, &bounds, GetSysColorBrush(COLOR_BTNFACE));
    DrawThemeBackground(theme, context, BP_PUSHBUTTON, state, &bounds, nullptr);
    DrawThemeText(theme, context, BP_PUSHBUTTON, state, caption.c_str(), static_cast<int>(caption.size()),
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, 0, &bounds);
    CloseThemeData(theme);
    return true;
}

void drawClassic(HDC context, RECT bounds, bool pressed, bool enabled, const std::wstring& caption)
{
    DrawFrameControl(context, &bounds, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    if (pressed)
        OffsetRect(&bounds, 1, 1);
    SetBkMode(context, TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (!enabled) {
        // Engraved, as the system greys a caption.
        RECT highlight = bounds;
        OffsetRect(&highlight, 1, 1);
        SetTextColor(context, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &highlight, format);
    }
    SetTextColor(context, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &bounds, format);
}

}  // namespace

SpeedButton::SpeedButton(HWND parent, ScreenRect place, const wchar_t* caption, HFONT font) : font_(font)
{
    registerWindowClass(kClassName, windowProcedure<SpeedButton>);
    CreateWindowExW(0, kClassName, caption, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
                    place.width, place.height, parent, nullptr, GetModuleHandleW(nullptr), this);
}

LRESULT SpeedButton::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        press();
        return 0;
    case WM_MOUSEMOVE:
        follow(lParam);
        return 0;
    case WM_LBUTTONUP:
        release(lParam);
        return 0;
    case WM_CAPTURECHANGED:
        endPress();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_THEMECHANGED: {
        const LRESULT result = DefWindowProcW(handle_, message, wParam, lParam);
        InvalidateRect(handle_, nullptr, TRUE);
        return result;
    }
    default:
        return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

bool SpeedButton::isOver(LPARAM pointer) const
{
    RECT bounds;
    GetClientRect(handle_, &bounds);
    const POINT point{GET_X_LPARAM(pointer), GET_Y_LPARAM(pointer)};
    return PtInRect(&bounds, point);
}

void SpeedButton::press()
{
    // The system gives a disabled window no mouse input; nor does a message sent
    // to it press it.
    if (!IsWindowEnabled(handle_))
        return;
    SetCapture(handle_);
    tracking_ = true;
    pressed_ = true;
    InvalidateRect(handle_, nullptr, TRUE);
}

void SpeedButton::follow(LPARAM pointer)
{
    if (!tracking_ || isOver(pointer) == pressed_)
        return;
    pressed_ = !pressed_;
    InvalidateRect(handle_, nullptr, TRUE);
}

void SpeedButton::release(LPARAM pointer)
{
    if (!tracking_)
        return;
    const bool click = isOver(pointer);
    ReleaseCapture();
    endPress();
    // Drawn raised before the command, which may take a while.
    UpdateWindow(handle_);
    if (click && OnClick)
        OnClick();
}

void SpeedButton::endPress()
{
    if (!tracking_ && !pressed_)
        return;
    tracking_ = false;
    pressed_ = false;
    InvalidateRect(handle_, nullptr, TRUE);
}

void SpeedButton::paint()
{
    PAINTSTRUCT paintStruct;
    const HDC context = BeginPaint(handle_, &paintStruct);
    RECT bounds;
    GetClientRect(handle_, &bounds);
    const HGDIOBJ oldFont = SelectObject(context, font_);
    const std::wstring caption = captionOf(handle_);
    const bool enabled = IsWindowEnabled(handle_);
    if (!drawThemed(handle_, context, bounds, pressed_, enabled, caption))
        drawClassic(context, bounds, pressed_, enabled, caption);
    SelectObject(context, oldFont);
    EndPaint(handle_, &paintStruct);
}

}  // namespace eleves
