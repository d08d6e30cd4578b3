// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/speed_button.h"

#include "ui/accessible_names.h"
#include "ui/win32/accessible_object.h"
#include "ui/win32/wide_text.h"

#include <uxtheme.h>
#include <vsstyle.h>
#include <windowsx.h>

#include <string>

#include "ui/win32/window_class.h"

namespace eleves {

namespace {

// Used both to register the class and to create the window; the two must agree.
constexpr const wchar_t* kClassName = L"ElevesSpeedButton";

// The theme's push button, when themes are on.
bool drawThemed(HWND window, HDC context, RECT bounds, bool pressed, bool enabled, const std::wstring& caption)
{
    // Without theme data the result is false, and paint() turns to drawClassic.
    const HTHEME theme = OpenThemeData(window, L"BUTTON");
    if (!theme)
        return false;
    // Disabled is tested first, so it wins over pressed.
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
    // The caption moves one pixel with the pushed face. The frame is already drawn and `bounds` is
    // a copy, so neither the frame nor the caller's rectangle moves.
    if (pressed)
        OffsetRect(&bounds, 1, 1);
    // With an opaque background, the grey caption drawn second would wipe out part of the
    // highlight under it.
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

// Sent to the button to click it when assistive technology asks: after the
// asking call has returned, as a click comes from the message loop.
constexpr UINT kAccessibleClick = WM_APP + 1;

// Holds no pointer to the SpeedButton: the caption and state are read from the window at each
// call, and a click goes to it as a message. Questions about anything but the button itself are
// left to the base class.
class SpeedButton::Accessible : public AccessibleObject {
public:
    using AccessibleObject::AccessibleObject;

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return isSelf(child) ? give(windowText(window()), name) : AccessibleObject::get_accName(child, name);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!isSelf(child) || missing(role))
            return AccessibleObject::get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!isSelf(child) || missing(state))
            return AccessibleObject::get_accState(child, state);
        state->vt = VT_I4;
        // An enabled, visible button has state 0; one both disabled and hidden carries both flags.
        state->lVal = (IsWindowEnabled(window()) ? 0 : STATE_SYSTEM_UNAVAILABLE) |
                      (IsWindowVisible(window()) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return isSelf(child) ? give(wideText(kPressActionName), action)
                             : AccessibleObject::get_accDefaultAction(child, action);
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!isSelf(child))
            return AccessibleObject::accDoDefaultAction(child);
        if (!IsWindowEnabled(window()))
            return E_FAIL;
        // S_OK says only that the click is queued. click() checks again that the button is
        // enabled, since that may change before the message arrives.
        return PostMessageW(window(), kAccessibleClick, 0, 0) ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        // No key reaches the button.
        if (!isSelf(child) || missing(shortcut))
            return AccessibleObject::get_accKeyboardShortcut(child, shortcut);
        *shortcut = nullptr;
        // S_FALSE with a null string tells the caller that there is no shortcut, which is not an
        // error.
        return S_FALSE;
    }
};

SpeedButton::SpeedButton(HWND parent, ScreenRect place, const wchar_t* caption, HFONT font) : font_(font)
{
    // No background brush is given, so paint() has to cover the whole client area itself.
    registerWindowClass(kClassName, windowProcedure<SpeedButton>);
    // The result is not kept: windowProcedure takes `this` from WM_NCCREATE and sets handle_ from
    // then on. The window keeps this address, so the object must outlive it.
    CreateWindowExW(0, kClassName, caption, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
                    place.width, place.height, parent, nullptr, GetModuleHandleW(nullptr), this);
}

LRESULT SpeedButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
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
    // Comes from ReleaseCapture in release(), and also when another window takes the capture
    // during a press; the press then ends without a click.
    case WM_CAPTURECHANGED:
        endPress();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case kAccessibleClick:
        click();
        return 0;
    case WM_GETOBJECT:
        if (const auto answer = accessible_.answer(wParam, lParam, [this] { return new Accessible(handle_); }))
            return *answer;
        return DefWindowProcW(handle_, message, wParam, lParam);
    case WM_DESTROY:
        accessible_.letGo();
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_THEMECHANGED: {
        // Default handling goes first because WM_SETTEXT stores the caption that paint() reads
        // back. Its result is kept, as the sender of WM_SETTEXT is told whether that worked.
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
    // While the mouse is captured the pointer may be left of or above the button, so the
    // coordinates are read as signed: a low word of 0xFFFF is -1, not 65535. PtInRect leaves out
    // the right and bottom edges: in a width of 75, 74 is inside and 75 is not.
    const POINT point{GET_X_LPARAM(pointer), GET_Y_LPARAM(pointer)};
    return PtInRect(&bounds, point);
}

void SpeedButton::press()
{
    // The system gives a disabled window no mouse input; nor does a message sent
    // to it press it.
    if (!IsWindowEnabled(handle_))
        return;
    // Capture brings the moves and the release here even when the pointer has left the button;
    // without it, a release elsewhere would leave the button drawn pressed.
    SetCapture(handle_);
    tracking_ = true;
    pressed_ = true;
    InvalidateRect(handle_, nullptr, TRUE);
}

void SpeedButton::follow(LPARAM pointer)
{
    // Redraws only when the pointer crosses the edge: with pressed_ true, moves inside change
    // nothing, and the first one outside raises the button.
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
    // Sends WM_CAPTURECHANGED before it returns, so endPress() has normally run by the next line,
    // where the second call finds nothing to do.
    ReleaseCapture();
    endPress();
    // Drawn raised before the command, which may take a while.
    UpdateWindow(handle_);
    if (click)
        this->click();
}

// Reached from a mouse release and from kAccessibleClick. An OnClick not set is skipped, as
// calling an empty std::function throws.
void SpeedButton::click()
{
    if (IsWindowEnabled(handle_) && OnClick)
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
    const std::wstring caption = windowText(handle_);
    const bool enabled = IsWindowEnabled(handle_);
    if (!drawThemed(handle_, context, bounds, pressed_, enabled, caption))
        drawClassic(context, bounds, pressed_, enabled, caption);
    // The font belongs to the caller of the constructor; it is taken out of the context before the
    // context is given back.
    SelectObject(context, oldFont);
    EndPaint(handle_, &paintStruct);
}

}  // namespace eleves
