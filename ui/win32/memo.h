// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/screen_rect.h"
#include "ui/text_view_utf16.h"
#include "ui/win32/accessible_object.h"

namespace eleves {

// A multi-line edit control whose text is bytes. It shows them in the encoding
// that gives every byte back, and gives back the bytes of what it holds, the
// user's edits included, with CR LF between lines, as the control stores them.
// Enter adds no line; Tab moves the focus instead of adding a tab. What is
// typed or pasted goes in as the save will write it. Assistive technology
// knows it by the rows area's name.
class Memo {
public:
    Memo(HWND parent, ScreenRect place, HFONT font);
    Memo(const Memo&) = delete;
    Memo& operator=(const Memo&) = delete;
    ~Memo();

    HWND handle() const { return handle_; }
    // Replaces the whole text.
    void setBytes(std::string_view bytes);
    std::string bytes() const;
    TextEncoding encoding() const { return encoding_; }

private:
    static LRESULT CALLBACK subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR memo);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A typed UTF-16 unit as the save will write it; false to drop it.
    bool typedAsSaved(WPARAM& unit);
    void pasteAsSaved();
    void replaceAllAsSaved(std::u16string_view text);

    HWND handle_ = nullptr;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    // The first half of a surrogate pair typed, until its second comes.
    wchar_t typedHigh_ = 0;
    class Accessible;
    AccessibleAnswer accessible_;
};

}  // namespace eleves
