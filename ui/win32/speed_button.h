// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include "ui/win32/window_class.h"

#include <functional>

#include "ui/screen_rect.h"
#include "ui/win32/accessible_object.h"

namespace eleves {

// A push button that never takes the focus: drawn raised in the system's theme,
// pressed while the left mouse button is held over it, and clicked when that
// button is released over it. No keyboard reaches it; a disabled one is greyed
// and takes no input. Assistive technology sees a push button named by its
// caption, which its default action clicks.
class SpeedButton {
public:
    SpeedButton(HWND parent, ScreenRect place, const wchar_t* caption, HFONT font);
    SpeedButton(const SpeedButton&) = delete;
    SpeedButton& operator=(const SpeedButton&) = delete;

    HWND handle() const { return handle_; }
    // What a click does.
    std::function<void()> OnClick;

private:
    friend LRESULT CALLBACK windowProcedure<SpeedButton>(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void press();
    void follow(LPARAM pointer);
    void release(LPARAM pointer);
    void endPress();
    void paint();
    bool isOver(LPARAM pointer) const;
    void click();

    HWND handle_ = nullptr;
    // What assistive technology is given, once it asks.
    class Accessible;
    AccessibleAnswer accessible_;
    HFONT font_;
    // The left button went down over it and is still held.
    bool tracking_ = false;
    // Drawn pressed: tracking, with the pointer over it.
    bool pressed_ = false;
};

}  // namespace eleves
