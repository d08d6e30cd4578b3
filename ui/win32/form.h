// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include "ui/win32/window_class.h"

#include <memory>
#include <type_traits>

#include "ui/screen_rect.h"

namespace eleves {

// The main window's frame, as a toolkit's form gives it: the designed bounds,
// caption, font and button-face background, scaled to the screen's pixel
// density; controls that keep their place when it is resized, scrolled into
// view when the client area is smaller than they need; the focus given to the
// first control that takes it; closing it ends the event loop.
class Form {
public:
    // Made hidden, owned by the application's window `owner`, which holds the
    // taskbar entry and is what minimising the form minimises.
    explicit Form(HWND owner);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form();

    HWND handle() const { return handle_; }
    HFONT font() const { return font_.get(); }
    // A place of the designed layout on this screen.
    ScreenRect scaled(ScreenRect designed) const;

private:
    friend LRESULT CALLBACK windowProcedure<Form>(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    int scaled(int pixels) const;
    void fitScrollBars();
    void fitScrollBar(int bar, int content, int page);
    void scroll(int bar, WORD request);
    void scrollTo(int bar, int position);
    void focusFirstControl();

    struct FontDeleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };

    HWND handle_ = nullptr;
    HWND owner_;
    int dpi_;
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font_;
    // How far the controls are scrolled, across and down.
    int scrolledX_ = 0;
    int scrolledY_ = 0;
};

}  // namespace eleves
